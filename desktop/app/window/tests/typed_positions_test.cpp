// Every position a person types opens an editor in every way of settling: from the field box
// ("Pole") and from a click on its box, and what is typed there reaches the calculation. The
// positions come from the forms themselves (those the field box lists that no calculation
// fills), the sets from the wizard's own pages: each return with the annexes its page offers,
// in each way of settling the page stands for. A joint PIT-37 with PIT/O claims the child
// relief of three children through the boxes of part E, as it is filled on paper.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/app/wizard/PageLinkTables.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace vimo;
using namespace vimo::app;

namespace {

class TypedPositions : public vimo::app::test::EngineWindowTest {
protected:
    // The window stays on the screen, taking clicks, keys and the focus, but draws nothing: what
    // is checked is which editors open and what reaches the calculation, and drawing each page
    // the walk turns to cost most of its time.
    void SetUp() override {
        EngineWindowTest::SetUp();
        window->setUpdatesEnabled(false);
    }
    // The text typed into the field box and given with Enter, as a person does.
    void typeIntoFieldBox(const QString& text) {
        docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
        QToolTip::hideText();
        frame.l_Fields->setFocus();
        frame.l_Fields->setEditText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(frame.l_Fields->lineEdit(), &press);
        QApplication::processEvents();
    }
    docwindow::TFormulEditManager& manager() {
        return *window->FormulWindowFrame->FormulEditManager();
    }
    // The engine's item of the position in the document's form.
    ComPtr<dti::IDataTransferItem> engineItem(formdoc::TFormulData& d, int nr) {
        auto* calc = dynamic_cast<calc::TPolaFormulVimoCalc*>(
            window->FormulWindowFrame->CalcManager().FormulCalcByData(&d));
        if (!calc || !calc->MainForm())
            return {};
        return ComPtr<dti::IDataTransferItem>::attach(
            calc->MainForm()->FindItem(static_cast<uint16_t>(nr)));
    }
};

// The positions of a document a person types: those the field box lists (shown, editable on
// the form, each once) that its calculation does not fill.
std::vector<formdoc::TFormulField*> typedPositions(formdoc::TFormulData& d) {
    std::vector<std::pair<std::u16string, formdoc::TFormulField*>> list;
    d.GetFieldList(&list);
    std::vector<formdoc::TFormulField*> typed;
    for (const auto& [label, f] : list)
        if (f && f->Source && !f->IsResultField())
            typed.push_back(f);
    return typed;
}

// Whether the window gives the position an editor, asked as a click and the field box ask it
// without making one: shown and editable on its form, and no editor refused by the form's
// window procedure (a frame it makes is dropped at once).
bool opensEditor(docwindow::TFrame_FormulWindow& frame, formdoc::TFormulField* f) {
    formdoc::TFormulField* edited = docwindow::TFormulEditManager::EditedField(f);
    if (!docwindow::TFormulEditManager::OpensEditor(edited))
        return false;
    formdoc::TFormulField* asked = edited->MainField() ? edited->MainField() : edited;
    calc::TCustomFormulCalc* calc = nullptr;
    const formdoc::TInfoProc proc = frame.WindowProcOf(asked, calc);
    if (!proc)
        return true;
    void* editor = proc(222, &frame, calc, frame.FormulEditManager(), asked);
    if (!editor)
        editor = proc(1, &frame, calc, frame.FormulEditManager(), asked);
    if (editor == reinterpret_cast<void*>(intptr_t(1)))
        return false;
    delete static_cast<QWidget*>(editor);
    return true;
}

// One set of the walk: a return with the annexes the wizard offers it, in one way of settling.
struct TWalkSet {
    std::string name;
    std::vector<test::TSetDocument> documents;
    TSettlementFlags flags;
};

bool buttonListed(std::string_view list, std::string_view button) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (list.substr(start, end - start) == button)
            return true;
        start = end + 1;
    }
    return false;
}

std::u16string firstAliasOf(std::u16string_view pattern) {
    std::u16string alias(pattern);
    if (const size_t at = alias.find(u"%n"); at != std::u16string::npos)
        alias.replace(at, 2, u"1");
    return alias;
}

// The returns with annexes, each with its annexes, on each page of the wizard: the returns of
// a page's persons go into one set (spouses settling separately file one each).
std::vector<TWalkSet> walkSets() {
    const std::u16string_view returns[] = {u"PIT36_23", u"PIT37_23", u"P28_19A", u"P36L_12",
                                           u"PIT38_11A"};
    const struct {
        TWizardPage page;
        const char* way;
        TSettlementFlags flags;
    } pages[] = {
        {TWizardPage::Podatnik, "alone", {.Podatnika = true}},
        {TWizardPage::Samotna, "single parent", {.Samotne = true}},
        {TWizardPage::MalzonkowieR, "jointly", {.Wspolne = true}},
        {TWizardPage::MalzonkowieO, "separately", {.Malzonkow = true}},
    };
    std::vector<TWalkSet> sets;
    for (const auto& p : pages) {
        const auto rows = LinkRowsOfPage(p.page);
        for (std::u16string_view form : returns) {
            TWalkSet set{utf16ToUtf8(form) + " " + p.way, {}, p.flags};
            std::vector<std::string_view> taken;
            for (const TLinkRow& r : rows) {
                // One entry a form: the page may offer a return on two buttons (PIT-28 on
                // records and without).
                if (!r.Main || r.Symbol != form ||
                    std::any_of(set.documents.begin(), set.documents.end(),
                                [&](const test::TSetDocument& d) { return d.alias == r.Alias; }))
                    continue;
                const int main = static_cast<int>(set.documents.size());
                set.documents.push_back({std::u16string(r.Alias), std::u16string(r.Symbol)});
                for (const TLinkRow& a : rows) {
                    const std::u16string alias = firstAliasOf(a.Alias);
                    if (a.Main || !buttonListed(a.MainButtons, r.Button) ||
                        a.Symbol.find(u'%') != std::u16string_view::npos ||
                        std::any_of(set.documents.begin(), set.documents.end(),
                                    [&](const test::TSetDocument& d) { return d.alias == alias; }))
                        continue;
                    set.documents.push_back({alias, std::u16string(a.Symbol), main});
                }
            }
            if (set.documents.size() > 1)
                sets.push_back(std::move(set));
        }
    }
    return sets;
}

// Each set of the walk: every position a person types gets an editor; of each document, its
// first such position taking keys opens from the field box and from a click on its box; an amount
// typed into the return's first amount reaches the engine.
TEST_F(TypedPositions, EveryTypedPositionOpensInEveryWayOfSettling) {
    const std::vector<TWalkSet> sets = walkSets();
    ASSERT_GE(sets.size(), 12u);
    for (const TWalkSet& set : sets) {
        SCOPED_TRACE(set.name);
        test::TWindowDriver drive(*window, ticks);
        // The set before is left without a question.
        drive.frame().SetNoSave(true);
        ASSERT_TRUE(drive.newSet(set.documents, set.flags));
        docwindow::TFrame_FormulWindow& frame = drive.frame();
        for (const test::TSetDocument& doc : set.documents) {
            SCOPED_TRACE(utf16ToUtf8(doc.alias));
            formdoc::TFormulData* d = drive.document(doc.alias);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(frame.GoFormulWindow(d));
            QApplication::processEvents();
            const std::vector<formdoc::TFormulField*> typed = typedPositions(*d);
            ASSERT_FALSE(typed.empty());
            std::vector<std::string> closed;
            for (formdoc::TFormulField* f : typed)
                if (!opensEditor(frame, f))
                    closed.push_back(utf16ToUtf8(f->ExtSymbol()));
            EXPECT_TRUE(closed.empty()) << ::testing::PrintToString(closed);
            manager().StopEdit();

            // A click ticks a box and the set is calculated again: the sample is the first
            // position that takes keys.
            const auto keyed = std::find_if(typed.begin(), typed.end(), [](auto* f) {
                return f->DataType != formdoc::dt_Boolean && f->DataType != formdoc::dt_Bits;
            });
            if (keyed == typed.end())
                continue;
            formdoc::TFormulField* first = *keyed;
            typeIntoFieldBox(ToQString(first->ExtSymbol()));
            EXPECT_TRUE(manager().IsEdit()) << utf16ToUtf8(first->ExtSymbol());
            manager().StopEdit();
            EXPECT_TRUE(test::ClickFieldBox(manager(), *first));
            EXPECT_TRUE(manager().IsEdit()) << utf16ToUtf8(first->ExtSymbol());
            manager().StopEdit();
        }
        // An amount typed into the return's first amount reaches the engine.
        formdoc::TFormulData* main = drive.document(set.documents.front().alias);
        const std::vector<formdoc::TFormulField*> typed = typedPositions(*main);
        const auto amount = std::find_if(typed.begin(), typed.end(), [&](auto* f) {
            return f->DataType == formdoc::dt_Currency && f->SubFieldCount() == 0 &&
                   f->SubSymbol().empty() && engineItem(*main, f->SymbolAsInteger());
        });
        ASSERT_NE(amount, typed.end());
        const std::u16string symbol = (*amount)->Symbol();
        SCOPED_TRACE(utf16ToUtf8(symbol));
        ASSERT_TRUE(drive.enter(set.documents.front().alias, symbol, QStringLiteral("123")));
        auto item = engineItem(*main, (*amount)->SymbolAsInteger());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetAsCurr(), 1230000);
    }
}

} // namespace

// A couple settling jointly fills part E of its PIT/O as on paper: each child's PESEL, names,
// the whole year and the months of both columns open from the field box and from a click, and
// three children for the whole year give the couple the relief of 4 224,12 zł.
TEST_F(TypedPositions, AJointReturnClaimsTheReliefOfThreeChildren) {
    test::TWindowDriver drive(*window, ticks);
    ASSERT_TRUE(
        drive.newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}}, {.Wspolne = true}));
    ASSERT_TRUE(drive.enter(u"PIT37_23", u"37", QStringLiteral("90000")));
    ASSERT_TRUE(drive.enter(u"PIT37_23", u"68", QStringLiteral("70000")));
    formdoc::TFormulData* pito = drive.document(u"PITO_Z1");
    ASSERT_NE(pito, nullptr);
    ASSERT_TRUE(drive.frame().GoFormulWindow(pito));
    QApplication::processEvents();

    // The field box opens every position of a child's row.
    for (int nr = 151; nr <= 180; ++nr) {
        const std::u16string symbol = formdoc::IntToText(nr);
        SCOPED_TRACE(nr);
        typeIntoFieldBox(ToQString(symbol));
        EXPECT_TRUE(manager().IsEdit());
        EXPECT_EQ(QToolTip::text().toStdString(), "");
        ASSERT_TRUE(manager().StopEdit());
    }
    const char16_t* pesels[] = {u"10231501232", u"12270402464", u"05420101236"};
    for (int child = 0; child < 3; ++child) {
        SCOPED_TRACE(child);
        const int row = 151 + 10 * child;
        ASSERT_TRUE(drive.enter(u"PITO_Z1", formdoc::IntToText(row), ToQString(pesels[child])));
        // The months of both parents, ticked one by one with the mouse.
        for (int month = 1; month <= 12; ++month)
            for (int column : {6, 7}) {
                const std::u16string box = formdoc::IntToText(row + column);
                ASSERT_TRUE(drive.click(u"PITO_Z1", box, formdoc::IntToText(month)))
                    << utf16ToUtf8(box) << "/" << month;
            }
        drive.frame().StopEdit();
        QApplication::processEvents();
        auto pesel = engineItem(*pito, row);
        ASSERT_TRUE(pesel);
        EXPECT_EQ(BstrHolder(pesel->GetAsString()).str(), pesels[child]);
    }
    drive.settle();
    const int64_t relief =
        pito->GetField_(u"41", u"")->AsCurrency() + pito->GetField_(u"42", u"")->AsCurrency();
    EXPECT_EQ(relief, 422412 * 100) << utf16ToUtf8(drive.shown(u"PITO_Z1", u"41")) << " + "
                                    << utf16ToUtf8(drive.shown(u"PITO_Z1", u"42"));

    // Part E's picture, from the first child's row on, when VIMO_SCREEN_OUT names a file.
    if (const char* out = std::getenv("VIMO_SCREEN_OUT")) {
        window->setUpdatesEnabled(true);
        window->resize(1200, 1000);
        QApplication::processEvents();
        manager().EditToField(u"151", u"", false);
        ASSERT_TRUE(manager().IsEdit());
        ASSERT_TRUE(manager().StopEdit());
        drive.settle();
        EXPECT_TRUE(window->grab().save(QString::fromUtf8(out)));
    }
}
