// "Cofnij dane" and "Przywróć dane" as a person uses them: each set of the table is opened or
// made, changed step by step with clicks and keys (an amount in a sub-field panel, a ticked box,
// a child's row, the child-relief choice 41c, an annex attached and taken off), and then every
// step is undone and redone from the Edycja menu. After each of them the window holds every
// value, tick and row the person had given the set at that step (and which values were typed
// over calculated ones), every position and message is what the same data gives when it is
// opened afresh in a window of its own, and "Przelicz dokument" changes nothing.

#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/ShownSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

// Named, not anonymous: the tests of this folder are compiled together.
namespace undo_whole_set {

using test::TWindowDriver;

using test::ShownDifferences;
using test::ShownSetOf;
using test::TShownSet;

// Every field of the set by "alias symbol" with its value ("[nc]" added when the value is typed
// over a calculated one). The boxes of a group of squares are left out: they show the group's
// value, which is listed.
std::map<std::string, std::string> fieldValues(docwindow::TFrame_FormulWindow& frame,
                                               bool typedOnly) {
    std::map<std::string, std::string> out;
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData& d = *frame.FormulDataList.FormulData(k);
        const std::string alias = utf16ToUtf8(d.AliasSymbol());
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d.FieldList.FormulField(i);
            if ((typedOnly && f.IsResultField() && !f.NoCalc) ||
                (f.DataType == formdoc::dt_Boolean && f.BitsField()))
                continue;
            out[alias + " " + utf16ToUtf8(f.LongSymbol())] =
                utf16ToUtf8(f.ValueText()) + (f.NoCalc ? " [nc]" : "");
        }
    }
    return out;
}

// What the person gave the set: the fields the engine does not calculate, or calculates but
// the value is typed over, with their values.
TShownSet typedSet(docwindow::TFrame_FormulWindow& frame) {
    TShownSet out;
    for (const auto& [key, value] : fieldValues(frame, true))
        out.push_back(key + " = " + value);
    std::sort(out.begin(), out.end());
    return out;
}

// The same fields as the window holds them now. A field the document has not made (a sub-field
// made only when its panel is used) holds nothing.
TShownSet sameFieldsNow(docwindow::TFrame_FormulWindow& frame, const TShownSet& typed) {
    const std::map<std::string, std::string> now = fieldValues(frame, false);
    TShownSet out;
    for (const std::string& line : typed) {
        const std::string key = line.substr(0, line.find(" = "));
        const auto it = now.find(key);
        out.push_back(key + " = " + (it == now.end() ? std::string() : it->second));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The figures of a data text, "project symbol" -> value, read from the lines of each
// document's [FormulData]: a value in quotes is the text inside them, a line with settings the
// value before them; a number is written with a point and no blanks, and 0 as nothing (the
// batch road writes 0.00 where the window leaves an amount empty, and points where the window
// writes decimal commas).
std::map<std::string, std::string> figuresOf(const std::vector<std::u16string>& text) {
    std::map<std::string, std::string> out;
    std::string project;
    bool data = false;
    for (const std::u16string& l16 : text) {
        const std::string l = utf16ToUtf8(l16);
        if (l.starts_with("ProjectSymbol="))
            project = l.substr(l.find('=') + 1);
        if (l.starts_with("[")) {
            data = l == "[FormulData]";
            continue;
        }
        const size_t eq = l.find('=');
        if (!data || eq == std::string::npos)
            continue;
        std::string v = l.substr(eq + 1);
        if (v.starts_with("v="))
            v.clear();
        else if (v.starts_with("\""))
            v = v.substr(1, v.find('"', 1) - 1);
        else
            v = v.substr(0, v.find(','));
        std::string number;
        for (char c : v)
            if (c != ' ' && c != '\xC2' && c != '\xA0')
                number += c == ',' ? '.' : c;
        char* end = nullptr;
        const double d = number.empty() ? 0 : std::strtod(number.c_str(), &end);
        if (number.empty() || (end && *end == '\0')) {
            std::ostringstream f;
            f.precision(2);
            f << std::fixed << d;
            v = d == 0 ? std::string() : f.str();
        }
        out[project + " " + l.substr(0, eq)] = v;
    }
    return out;
}

// The figures that differ between two data texts, each with both values.
std::string figureDifferences(const std::map<std::string, std::string>& got,
                              const std::map<std::string, std::string>& wanted) {
    std::map<std::string, std::pair<std::string, std::string>> both;
    for (const auto& [k, v] : got)
        both[k].first = v;
    for (const auto& [k, v] : wanted)
        both[k].second = v;
    std::string out;
    for (const auto& [k, v] : both)
        if (v.first != v.second)
            out += "  " + k + ": " + v.first + " / " + v.second + "\n";
    return out;
}

const test::TSetDocument kPit37{u"PIT37_23", u"PIT37_23"};
const test::TSetDocument kPitO{u"PITO_Z1", u"PITO_22", 0};
const test::TSetDocument kPit36{u"PIT36_23", u"PIT36_23"};
const test::TSetDocument kPitB{u"PITB_Z1", u"PITB_14A", 0};

class UndoWholeSet : public vimo::app::test::PanelWindowTest {
public:
    // The case table's functions drive the window too.
    using PanelWindowTest::driver;
    docwindow::TFrame_FormulWindow& frame() { return *window->FormulWindowFrame; }

    // Lets the window's short timers run: the undo step of a change is recorded by one.
    void settle() { driver().settle(); }

    // A click on the item of the window's menu, as the mouse gives it; false when the item is
    // not there or greyed.
    bool menuClick(const char* menuName, std::u16string_view item) {
        return driver().menuClick(menuName, item);
    }

    // The panel the click on the position opened.
    QWidget* panelOf(std::u16string_view alias, std::u16string_view position) {
        if (!driver().click(alias, position))
            return nullptr;
        docwindow::TFormulEditManager* m = frame().FormulEditManager();
        return m && m->Editor() ? m->Editor()->Control() : nullptr;
    }

    // An amount typed into a box of a position's sub-field panel, confirmed with Enter.
    bool typeIntoPanel(std::u16string_view alias, std::u16string_view position, const QString& box,
                       const QString& amount) {
        QWidget* panel = panelOf(alias, position);
        auto* edit = panel ? panel->findChild<QLineEdit*>(box) : nullptr;
        if (!edit || !edit->isEnabled())
            return false;
        const QPoint at = edit->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &release);
        if (QApplication::focusWidget() != edit)
            edit->setFocus(Qt::MouseFocusReason);
        TWindowDriver::key(Qt::Key_A, {}, Qt::ControlModifier);
        TWindowDriver::type(amount);
        TWindowDriver::key(Qt::Key_Return, QStringLiteral("\r"));
        settle();
        return true;
    }

    // A box of a panel clicked by its caption (a choice such as 41c's "niepozostający w
    // związku"), the panel then confirmed with "Dalej >".
    bool tickInPanel(std::u16string_view alias, std::u16string_view position,
                     const QString& caption) {
        QWidget* panel = panelOf(alias, position);
        if (!panel)
            return false;
        QAbstractButton* box = nullptr;
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
            if (b->text() == caption && b->isEnabled())
                box = b;
        if (!box)
            return false;
        box->click();
        auto* next = panel->findChild<QToolButton*>(QStringLiteral("b_Next"));
        if (!next)
            return false;
        next->click();
        settle();
        return true;
    }

    bool typeInto(std::u16string_view alias, std::u16string_view symbol, const QString& text) {
        const bool typed = driver().enter(alias, symbol, text);
        settle();
        return typed;
    }
    bool tick(std::u16string_view alias, std::u16string_view symbol, std::u16string_view box) {
        const bool ticked = driver().click(alias, symbol, box);
        settle();
        return ticked;
    }

    // "Dołącz / odłącz" with the wizard answering the set's documents with or without the annex.
    bool attach(const test::TSetDocument& annex, bool with) {
        NewSetWizardRunner() = [annex, with](TForm_PITWindow*, TDocumentList& list, bool modify,
                                             TSettlementFlags&, formdoc::TStrings&) {
            if (!modify)
                return false;
            const int32_t at = list.IndexOfAlias(annex.alias);
            if (with && at < 0)
                list.Add(annex.alias, annex.form, TIntegers{annex.mainIndex});
            if (!with && at >= 0) {
                TDocumentList kept;
                for (int32_t i = 0; i < list.Count(); ++i)
                    if (i != at)
                        kept.Add(&list.GetItems(i));
                list.Assign(&kept);
            }
            return true;
        };
        // An annex taken off that holds data is dropped after a question: the person agrees.
        if (!with)
            ui.answers.push_back(true);
        const int32_t before = frame().FormulDataList.Count();
        frame().Action(u"menu_Add")->trigger();
        settle();
        return frame().FormulDataList.Count() == before + (with ? 1 : -1);
    }

    bool openSample() {
        window->LoadFormul(test::SampleSetFile());
        settle();
        return frame().FormulDataList.Count() == 2;
    }

    // The set the window holds opened afresh in a window of its own, with the same checking.
    TShownSet openedAfresh() { return test::OpenedAfresh(*window, ticks); }

    // The figures the window's set gives through the batch road ("DTX", "CALC", "DTXOUT") and
    // those the window holds, both as figuresOf reads them.
    std::string againstTheBatchRoad() {
        formdoc::TStrings text;
        window->Data().SaveData(&text, false, false, false, true);
        std::string bytes;
        for (const std::u16string& l : text)
            bytes += utf16ToUtf8(l) + "\r\n";
        const std::filesystem::path in = savedSets.path() / "partia.dtx";
        const std::filesystem::path out = savedSets.path() / "wynik.dtx";
        std::ofstream(in, std::ios::binary | std::ios::trunc) << bytes;
        TBatchFormWindow batch;
        TBatchRoadRequest request;
        request.Input = utf8ToUtf16(in.string());
        request.Output = utf8ToUtf16(out.string());
        request.Calculate = true;
        if (RunBatchRoad(batch, request) != 0)
            return "the batch road failed";
        std::ifstream file(out, std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        std::vector<std::u16string> calculated;
        std::u16string line;
        for (char16_t c : cp1250ToUtf16(read.str())) {
            if (c == u'\n') {
                calculated.push_back(line);
                line.clear();
            } else if (c != u'\r') {
                line += c;
            }
        }
        return figureDifferences(figuresOf(calculated), figuresOf(text));
    }

    // The window after an undo or redo step: what the person gave the set at that step, every
    // figure and message as the same data opened afresh gives them, and nothing changed by
    // "Przelicz dokument".
    void expectStep(const TShownSet& typedAtStep) {
        EXPECT_EQ(ShownDifferences(sameFieldsNow(frame(), typedAtStep), typedAtStep), "")
            << "against what was typed when the step was made";
        const TShownSet shown = ShownSetOf(frame());
        EXPECT_EQ(ShownDifferences(shown, openedAfresh()), "")
            << "against the same set opened afresh";
        EXPECT_TRUE(menuClick("m_Document", u"menu_CalcDoc"));
        EXPECT_EQ(ShownDifferences(ShownSetOf(frame()), shown), "") << "after Przelicz dokument";
    }
};

// One change a person makes, named for the messages.
struct TStep {
    const char* name;
    std::function<bool(UndoWholeSet&)> make;
};

struct TUndoCase {
    const char* name;
    // Opens or makes the set; the window's undo steps start here.
    std::function<bool(UndoWholeSet&)> open;
    std::vector<TStep> steps;
};

bool newSetOf(UndoWholeSet& t, std::vector<test::TSetDocument> documents) {
    return t.driver().newSet(documents, {.Podatnika = true});
}

bool sampleSet(UndoWholeSet& t) {
    return t.openSample();
}

TStep typed(const char* name, std::u16string alias, std::u16string symbol, QString text) {
    return {name, [=](UndoWholeSet& t) { return t.typeInto(alias, symbol, text); }};
}
TStep ticked(const char* name, std::u16string alias, std::u16string symbol, std::u16string box) {
    return {name, [=](UndoWholeSet& t) { return t.tick(alias, symbol, box); }};
}
TStep inPanel(const char* name, std::u16string alias, std::u16string position, QString box,
              QString amount) {
    return {name, [=](UndoWholeSet& t) { return t.typeIntoPanel(alias, position, box, amount); }};
}
TStep choice(const char* name, std::u16string alias, std::u16string position, QString caption) {
    return {name, [=](UndoWholeSet& t) { return t.tickInPanel(alias, position, caption); }};
}
TStep attached(const char* name, test::TSetDocument annex, bool with) {
    return {name, [=](UndoWholeSet& t) { return t.attach(annex, with); }};
}

std::vector<TUndoCase> undoCases() {
    const QString notInUnion = QString::fromUtf8("niepozostający w związku");
    const test::TSetDocument secondPitO{u"PITO_Z2", u"PITO_22", 0};
    return {
        {"the sample",
         sampleSet,
         {typed("a child's PESEL", u"PITO_Z1", u"151", QStringLiteral("03221508124")),
          typed("its first name", u"PITO_Z1", u"152", QStringLiteral("Anna")),
          typed("its surname", u"PITO_Z1", u"153", QStringLiteral("Kowalska")),
          ticked("the whole year, 155", u"PITO_Z1", u"155", u"1"),
          inPanel("38a = 1 000", u"PIT37_23", u"38", QStringLiteral("S_1038"),
                  QStringLiteral("1000")),
          ticked("the consent of 140", u"PIT37_23", u"140", u"1")}},
        {"a new PIT-37 with a PIT/O",
         [](UndoWholeSet& t) {
             return newSetOf(t, {kPit37, kPitO});
         },
         {typed("revenue 37", u"PIT37_23", u"37", QStringLiteral("60000")),
          inPanel("costs 38a", u"PIT37_23", u"38", QStringLiteral("S_1038"),
                  QStringLiteral("1335")),
          typed("a child's PESEL", u"PITO_Z1", u"151", QStringLiteral("10231501232")),
          typed("its first name", u"PITO_Z1", u"152", QStringLiteral("Jan")),
          typed("its surname", u"PITO_Z1", u"153", QStringLiteral("Nowak")),
          ticked("the whole year, 155", u"PITO_Z1", u"155", u"1"),
          choice("41c not in a union", u"PITO_Z1", u"41", notInUnion),
          attached("a second PIT/O attached", secondPitO, true),
          typed("a child in the second PIT/O", u"PITO_Z2", u"151", QStringLiteral("12270402464")),
          attached("the second PIT/O taken off", secondPitO, false)}},
        {"a new PIT-36 with a PIT/B",
         [](UndoWholeSet& t) {
             return newSetOf(t, {kPit36, kPitB});
         },
         {inPanel("PIT/B revenue 10a", u"PITB_Z1", u"10", QStringLiteral("S_1010"),
                  QStringLiteral("200000")),
          inPanel("PIT/B costs 11a", u"PITB_Z1", u"11", QStringLiteral("S_1011"),
                  QStringLiteral("120000")),
          attached("a PIT/O attached", kPitO, true),
          typed("a child's PESEL", u"PITO_Z1", u"151", QStringLiteral("10231501232")),
          ticked("the whole year, 155", u"PITO_Z1", u"155", u"1"),
          attached("the PIT/O taken off", kPitO, false),
          inPanel("PIT/B revenue 10a again", u"PITB_Z1", u"10", QStringLiteral("S_1010"),
                  QStringLiteral("90000"))}},
    };
}

} // namespace undo_whole_set

using undo_whole_set::UndoWholeSet;

TEST_F(UndoWholeSet, EveryUndoAndRedoGivesBackTheWholeSetOfItsStep) {
    for (const undo_whole_set::TUndoCase& c : undo_whole_set::undoCases()) {
        SCOPED_TRACE(c.name);
        frame().SetNoSave(true);
        ASSERT_TRUE(c.open(*this));
        // The set as opened, then after each step: what the person had given it and where the
        // undo list stood.
        std::vector<undo_whole_set::TShownSet> typed{undo_whole_set::typedSet(frame())};
        std::vector<int32_t> positions{frame().UndoPos};
        std::vector<std::string> names{"the set as opened"};
        for (const undo_whole_set::TStep& step : c.steps) {
            SCOPED_TRACE(step.name);
            ASSERT_TRUE(step.make(*this));
            frame().StopEdit();
            settle();
            EXPECT_GT(frame().UndoPos, positions.back()) << "the step left no undo entry";
            typed.push_back(undo_whole_set::typedSet(frame()));
            positions.push_back(frame().UndoPos);
            names.push_back(step.name);
        }
        for (size_t k = typed.size() - 1; k-- > 0;) {
            SCOPED_TRACE("undone back to " + names[k]);
            ASSERT_TRUE(menuClick("m_Edit", u"menu_UndoData"));
            EXPECT_EQ(frame().UndoPos, positions[k]);
            expectStep(typed[k]);
        }
        EXPECT_FALSE(frame().Action(u"menu_UndoData")->isEnabled());
        for (size_t k = 1; k < typed.size(); ++k) {
            SCOPED_TRACE("redone to " + names[k]);
            ASSERT_TRUE(menuClick("m_Edit", u"menu_RedoData"));
            EXPECT_EQ(frame().UndoPos, positions[k]);
            expectStep(typed[k]);
        }
        EXPECT_FALSE(frame().Action(u"menu_RedoData")->isEnabled());
    }
}

// Undoing an attached annex loads the whole set again; the set stays the one saved in its file,
// so "Zapisz" writes there and asks for no new name, and the window's caption keeps naming it
// after each step (it lost the name until Plik was opened).
TEST_F(UndoWholeSet, UndoingAnAttachedAnnexKeepsTheSetsFile) {
    ASSERT_TRUE(openSample());
    const std::u16string file = window->Data().DataFileName();
    ASSERT_FALSE(file.empty());
    const QString caption = window->windowTitle();
    const QString stem = QString::fromStdString(std::filesystem::path(utf16ToUtf8(file)).stem());
    ASSERT_TRUE(caption.contains(stem + QStringLiteral(" - "))) << caption.toStdString();
    ASSERT_TRUE(attach({u"PITO_Z2", u"PITO_22", 0}, true));
    EXPECT_EQ(window->windowTitle(), caption);
    ASSERT_TRUE(menuClick("m_Edit", u"menu_UndoData"));
    EXPECT_EQ(frame().FormulDataList.Count(), 2);
    EXPECT_EQ(window->Data().DataFileName(), file);
    EXPECT_EQ(window->windowTitle(), caption) << "after Cofnij dane";
    ASSERT_TRUE(menuClick("m_Edit", u"menu_RedoData"));
    EXPECT_EQ(frame().FormulDataList.Count(), 3);
    EXPECT_EQ(window->Data().DataFileName(), file);
    EXPECT_EQ(window->windowTitle(), caption) << "after Przywróć dane";
}

// A set whose window holds no undo step yet (as the command line's data text leaves it): the box
// the first click ticks is a step of its own, and "Cofnij dane" unticks it.
TEST_F(UndoWholeSet, TheFirstClickOnABoxOfASetWithoutStepsIsUndone) {
    ASSERT_TRUE(openSample());
    frame().UndoList.clear();
    frame().UndoPos = -1;
    const undo_whole_set::TShownSet before = undo_whole_set::typedSet(frame());
    ASSERT_TRUE(tick(u"PIT37_23", u"7", u"1"));
    frame().StopEdit();
    settle();
    ASSERT_TRUE(frame().Action(u"menu_UndoData")->isEnabled());
    ASSERT_TRUE(menuClick("m_Edit", u"menu_UndoData"));
    expectStep(before);
}

// A new PIT-28, without and with a PIT-28/A, whose 22a (own business at 8,5 %, from Poland, not
// exempt) is typed over what the annexes give, and whose 117 is then ticked box by box: 3
// ("nie"), 1, 2 and 3 again. After every tick 22a keeps the typed 20 000,00 with its red
// message, the return follows from it (8,5 % of 20 000 is a lump-sum of 1 700, to pay in full
// with box 3), and the window shows what the same data give opened afresh and through the
// batch road; each tick undone gives back the window of the step before.
TEST_F(UndoWholeSet, ATypedCarriedAmountStaysThroughEveryAnswerOf117) {
    const test::TSetDocument pit28{u"P28_19A", u"P28_19A"};
    const test::TSetDocument pit28a{u"PIT28A_Z1", u"P28A_16A", 0};
    const std::u16string at22a = u"[P28_19A] (Poz.1022) ";
    const struct {
        const char* name;
        std::vector<test::TSetDocument> documents;
        QString annex; // typed into the PIT-28/A's 10a, own business at 8,5 % from Poland
        std::u16string message;
    } rows[] = {
        {"a new PIT-28 without PIT-28/A",
         {pit28},
         {},
         u16("Nie załączono załącznika(-ów) PIT-28/A. Do poz. 22a zostanie przeniesiona kwota z "
             "załącznika(-ów) PIT-28/A - proszę załączyć PIT-28/A i wypełnić na nim odpowiednie "
             "pozycje.")},
        {"a new PIT-28 with a PIT-28/A of 15 000",
         {pit28, pit28a},
         QStringLiteral("15000"),
         u16("Do poz. 22a zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/A. Proszę "
             "wypełnić odpowiednie pozycje w załączniku(-ach) PIT-28/A.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frame().SetNoSave(true);
        ASSERT_TRUE(undo_whole_set::newSetOf(*this, row.documents));
        if (!row.annex.isEmpty()) {
            ASSERT_TRUE(typeIntoPanel(u"PIT28A_Z1", u"10", QStringLiteral("S_1010"), row.annex));
        }
        ASSERT_TRUE(
            typeIntoPanel(u"P28_19A", u"22", QStringLiteral("S_1022"), QStringLiteral("20000")));
        frame().StopEdit();
        settle();
        std::vector<undo_whole_set::TShownSet> typed{undo_whole_set::typedSet(frame())};
        std::vector<int32_t> positions{frame().UndoPos};
        for (const char16_t* box : {u"3", u"1", u"2", u"3"}) {
            SCOPED_TRACE("box " + utf16ToUtf8(box) + " of 117");
            ASSERT_TRUE(tick(u"P28_19A", u"117", box));
            frame().StopEdit();
            settle();
            EXPECT_EQ(driver().shown(u"P28_19A", u"1022"), u"20 000,00");
            const std::vector<std::u16string> red = test::RedMessagesOf(frame());
            EXPECT_NE(std::ranges::find(red, at22a + row.message), red.end())
                << "the red message of 22a is gone";
            EXPECT_EQ(driver().shown(u"P28_19A", u"45"), u"20 000,00");
            EXPECT_EQ(driver().shown(u"P28_19A", u"114"), u"1 700,00");
            EXPECT_EQ(driver().shown(u"P28_19A", u"119"),
                      std::u16string_view(box) == u"3" ? u"1 700,00" : u"");
            EXPECT_EQ(test::ShownDifferences(test::ShownSetOf(frame()), openedAfresh()), "")
                << "against the same set opened afresh";
            EXPECT_EQ(againstTheBatchRoad(), "") << "the batch road's figures / the window's";
            typed.push_back(undo_whole_set::typedSet(frame()));
            positions.push_back(frame().UndoPos);
        }
        for (size_t k = typed.size() - 1; k-- > 0;) {
            SCOPED_TRACE("undone back to step " + std::to_string(k));
            ASSERT_TRUE(menuClick("m_Edit", u"menu_UndoData"));
            EXPECT_EQ(frame().UndoPos, positions[k]);
            EXPECT_EQ(driver().shown(u"P28_19A", u"1022"), u"20 000,00");
            expectStep(typed[k]);
        }
    }
}
