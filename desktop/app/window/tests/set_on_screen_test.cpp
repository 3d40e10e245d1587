// A set on the screen as a person works with it: the window is driven by clicks and keys, and
// what it shows is compared with the engine set it holds. What is typed into an annex reaches
// the return it feeds at once; a new set shows the way of settlement the wizard was given.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/docwindow/edit/AutoFieldFrame.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QLineEdit>

using namespace vimo;
using namespace vimo::app;

namespace {

class SetOnScreen : public vimo::app::test::EngineWindowTest {
protected:
    // The engine item of a position of a document the window shows.
    ComPtr<dti::IDataTransferItem> engineItem(std::u16string_view alias, uint16_t nr) {
        auto* c = dynamic_cast<calc::TPolaFormulVimoCalc*>(
            driver().frame().CalcManager().FormulCalcByData(driver().document(alias)));
        if (!c || !c->MainForm())
            return {};
        return ComPtr<dti::IDataTransferItem>::attach(c->MainForm()->FindItem(nr));
    }
    // The amounts of the positions as the screen shows them and as the engine holds them; an
    // empty position is "-".
    std::vector<std::string> screenAmounts(std::u16string_view alias, uint16_t from, uint16_t to) {
        std::vector<std::string> out;
        for (uint16_t nr = from; nr <= to; ++nr) {
            formdoc::TFormulField* f =
                driver().document(alias)->GetField_(formdoc::IntToText(nr), u"");
            if (!f || f->DataType != formdoc::dt_Currency)
                continue;
            out.push_back(std::to_string(nr) + "=" +
                          (f->ValueText().empty() ? "-" : std::to_string(f->AsCurrency())));
        }
        return out;
    }
    std::vector<std::string> engineAmounts(std::u16string_view alias, uint16_t from, uint16_t to) {
        std::vector<std::string> out;
        for (uint16_t nr = from; nr <= to; ++nr) {
            formdoc::TFormulField* f =
                driver().document(alias)->GetField_(formdoc::IntToText(nr), u"");
            if (!f || f->DataType != formdoc::dt_Currency)
                continue;
            auto item = engineItem(alias, nr);
            out.push_back(std::to_string(nr) + "=" +
                          (!item || item->GetIsEmpty() ? "-" : std::to_string(item->GetAsCurr())));
        }
        return out;
    }
};

} // namespace

TEST_F(SetOnScreen, AChildTypedIntoThePITOChangesThePIT37TaxAtOnce) {
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                                {.Podatnika = true}));
    ASSERT_TRUE(driver().enter(u"PIT37_23", u"37", u"60000"_qs));
    ASSERT_TRUE(driver().enter(u"PIT37_23", u"40", u"5000"_qs));
    const std::vector<std::string> withoutChild = screenAmounts(u"PIT37_23", 111, 135);

    ASSERT_TRUE(driver().enter(u"PITO_Z1", u"151", u"10231501232"_qs));
    ASSERT_TRUE(driver().enter(u"PITO_Z1", u"152", u"Anna"_qs));
    ASSERT_TRUE(driver().enter(u"PITO_Z1", u"153", u"Kowalska"_qs));
    // The twelve months of the year, ticked one by one.
    for (int month = 1; month <= 12; ++month)
        ASSERT_TRUE(driver().click(u"PITO_Z1", u"157", formdoc::IntToText(month))) << month;
    driver().frame().StopEdit();
    QApplication::processEvents();

    EXPECT_EQ(driver().shown(u"PITO_Z1", u"41"), u"1 112,04");
    // One PIT/O attached: position 142 shows "1", not a cross over an empty box.
    formdoc::TFormulField* attached = driver().document(u"PIT37_23")->GetField_(u"142", u"");
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->ValueVisible(), u"1");
    const formdoc::TStrikeOutDecision look = formdoc::StrikeOutDecision(
        attached->StrikeOut(), attached->StrikeOutChar, attached->ValueVisible());
    EXPECT_TRUE(look.DrawText);
    EXPECT_FALSE(look.DrawStrike);
    EXPECT_EQ(driver().shown(u"PIT37_23", u"120"), u"1 112,04");
    EXPECT_NE(screenAmounts(u"PIT37_23", 111, 135), withoutChild);
    EXPECT_EQ(screenAmounts(u"PIT37_23", 111, 135), engineAmounts(u"PIT37_23", 111, 135));
}

TEST_F(SetOnScreen, ThePITBAmountsReachThePIT36AsTheyAreTyped) {
    ASSERT_TRUE(driver().newSet({{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
                                {.Podatnika = true}));
    // Positions 10 and 11 open their sub-field frames; the typing goes into the first box.
    ASSERT_TRUE(driver().enter(u"PITB_Z1", u"10", u"200000"_qs));
    ASSERT_TRUE(driver().enter(u"PITB_Z1", u"11", u"120000"_qs));
    driver().frame().StopEdit();
    QApplication::processEvents();

    EXPECT_EQ(driver().shown(u"PITB_Z1", u"12"), u"80 000,00");
    EXPECT_EQ(driver().shown(u"PIT36_23", u"53"), u"200 000,00");
    EXPECT_EQ(driver().shown(u"PIT36_23", u"54"), u"120 000,00");
    EXPECT_EQ(driver().shown(u"PIT36_23", u"55"), u"80 000,00");
    EXPECT_EQ(screenAmounts(u"PIT36_23", 37, 200), engineAmounts(u"PIT36_23", 37, 200));
}

TEST_F(SetOnScreen, RecalculatingTheDocumentShowsEveryValueTheEngineHolds) {
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    ASSERT_TRUE(driver().enter(u"PIT37_23", u"37", u"60000"_qs));
    driver().frame().StopEdit();
    // A value that reached the engine by another road, its change already taken by a reader
    // other than the window: the screen did not see it.
    auto item = engineItem(u"PIT37_23", 37);
    ASSERT_TRUE(item);
    item->SetAsCurr(700000000);
    window->ZestawVimoCalc()->zestaw->Calculate();
    auto* c = dynamic_cast<calc::TPolaFormulVimoCalc*>(
        driver().frame().CalcManager().FormulCalcByData(driver().document(u"PIT37_23")));
    takeWordArray(c->MainForm()->GetCalcNrPolList());
    ASSERT_EQ(driver().shown(u"PIT37_23", u"37"), u"60 000,00");

    QAction* recalc = driver().frame().Action(u"menu_CalcDoc");
    ASSERT_NE(recalc, nullptr);
    recalc->trigger();
    EXPECT_EQ(driver().shown(u"PIT37_23", u"37"), u"70 000,00");
    EXPECT_EQ(screenAmounts(u"PIT37_23", 37, 135), engineAmounts(u"PIT37_23", 37, 135));
}

TEST_F(SetOnScreen, AClickOnAFieldWithSubFieldsPutsTheKeyboardInItsFirstBox) {
    ASSERT_TRUE(driver().newSet({{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
                                {.Podatnika = true}));
    for (const char16_t* position : {u"10", u"11"}) {
        ASSERT_TRUE(driver().click(u"PITB_Z1", position)) << utf16ToUtf8(position);
        auto* frame = dynamic_cast<docwindow::TFrame_AutoField*>(
            driver().frame().FormulEditManager()->Editor()->Control());
        ASSERT_NE(frame, nullptr) << utf16ToUtf8(position);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr) << utf16ToUtf8(position);
        EXPECT_TRUE(frame->isAncestorOf(box));
        EXPECT_EQ(box->objectName(), u"S_10"_qs + QString::fromStdU16String(position));
        test::TWindowDriver::type(u"1234"_qs);
        EXPECT_EQ(box->text(), u"1234"_qs) << utf16ToUtf8(position);
        driver().frame().StopEdit();
    }
}

TEST_F(SetOnScreen, ANewSetShowsTheWayOfSettlementTheWizardWasGiven) {
    const struct {
        TSettlementFlags flags;
        const char16_t* form;
        const char16_t* boxes;
        const char16_t* ticked;
    } cases[] = {
        {{.Podatnika = true}, u"PIT37_23", u"01", u"1"},
        {{.Wspolne = true}, u"PIT37_23", u"001", u"2"},
        {{.WspolneWdow = true}, u"PIT37_23", u"0001", u"3"},
        {{.Samotne = true}, u"PIT37_23", u"00001", u"4"},
        {{.Wspolne = true}, u"PIT36_23", u"001", u"2"},
        {{.Podatnika = true}, u"PIT36_23", u"01", u"1"},
    };
    for (const auto& c : cases) {
        const std::string label = utf16ToUtf8(c.form) + " " + utf16ToUtf8(c.boxes);
        ASSERT_TRUE(driver().newSet({{c.form, c.form}}, c.flags)) << label;
        formdoc::TFormulData* doc = driver().document(c.form);
        ASSERT_NE(doc, nullptr) << label;
        formdoc::TFormulField* group = doc->FieldList.FieldBySymbol(u"6", u"", true, false, false);
        ASSERT_NE(group, nullptr) << label;
        EXPECT_EQ(group->ValueText(), c.boxes) << label;
        for (const char16_t* box : {u"1", u"2", u"3", u"4"}) {
            formdoc::TFormulField* f = doc->GetField_(u"6", box);
            ASSERT_NE(f, nullptr) << label;
            EXPECT_EQ(f->GetAsBoolean(), std::u16string_view(box) == c.ticked)
                << label << " box " << utf16ToUtf8(box);
        }
        auto item = engineItem(c.form, 6);
        ASSERT_TRUE(item) << label;
        EXPECT_EQ(item->GetAsBits(), calc::DocumentBitsToEngine(group->AsBits())) << label;
        driver().frame().SetNoSave(true);
    }
}

TEST_F(SetOnScreen, ASubFieldFrameEndsInsideTheVisiblePage) {
    window->resize(700, 600);
    QApplication::processEvents();
    ASSERT_TRUE(driver().newSet({{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
                                {.Podatnika = true}));
    for (const char16_t* position : {u"10", u"11"}) {
        ASSERT_TRUE(driver().click(u"PITB_Z1", position)) << utf16ToUtf8(position);
        QWidget* frame = driver().frame().FormulEditManager()->Editor()->Control();
        ASSERT_NE(frame, nullptr);
        QWidget* port = driver().frame().FormulEditManager()->FormulScrollBox()->viewport();
        const QPoint right = frame->mapTo(port, QPoint(frame->width(), 0));
        EXPECT_LE(right.x(), port->width()) << utf16ToUtf8(position);
        EXPECT_GE(frame->mapTo(port, QPoint(0, 0)).x(), 0) << utf16ToUtf8(position);
        driver().frame().StopEdit();
    }
}

// Leaving a new set with typed data for another new one asks whether to save it, with the
// answers Tak, Nie and Anuluj: Anuluj keeps the set as it is, Nie drops it unsaved.
TEST_F(SetOnScreen, LeavingANewSetAsksTakNieOrAnuluj) {
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    ASSERT_TRUE(driver().enter(u"PIT37_23", u"37", u"60000"_qs));
    const auto asked = [this] {
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u16("UWAGA! Zamykanie dokumentów!"));
        EXPECT_EQ(ui.entries[0].text, u16("Czy zapisać zmienione dane w formularzach?"));
        EXPECT_TRUE(ui.choices.empty()) << "asked as a question of three answers";
    };

    ui.entries.clear();
    ui.choices = {UiServices::Answer::Cancel};
    EXPECT_FALSE(window->NewFunction());
    asked();
    EXPECT_EQ(driver().shown(u"PIT37_23", u"37"), u"60 000,00");

    ui.entries.clear();
    ui.choices = {UiServices::Answer::No};
    EXPECT_TRUE(window->NewFunction());
    asked();
    EXPECT_EQ(driver().shown(u"PIT37_23", u"37"), u"");
    EXPECT_TRUE(window->Data().DataFileName().empty()) << "nothing was saved";
}

// A joint PIT-37 whose spouses both live in a house without flats: the full check asks neither
// the taxpayer's flat number (20) nor the spouse's (33), and the spouse's address is asked for
// what the taxpayer's is asked for.
TEST_F(SetOnScreen, AJointReturnAsksNoFlatNumberOfEitherSpouse) {
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, {.Wspolne = true}));
    driver().frame().Action(u"menu_CalcAllErrors")->trigger();
    // The taxpayer's address from 14, the spouse's from 27: country, street, house, town, code.
    for (int first : {14, 27}) {
        const std::pair<int, QString> typed[] = {{first, u"POLSKA"_qs},
                                                 {first + 4, u"DŁUGA"_qs},
                                                 {first + 5, u"1"_qs},
                                                 {first + 7, u"WARSZAWA"_qs},
                                                 {first + 8, u"00-238"_qs}};
        for (const auto& [nr, text] : typed)
            ASSERT_TRUE(driver().enter(u"PIT37_23", formdoc::IntToText(nr), text)) << nr;
    }
    driver().frame().StopEdit();
    QApplication::processEvents();
    formdoc::TFormulData* pit37 = driver().document(u"PIT37_23");
    for (int flat : {20, 33}) {
        const std::u16string said =
            test::FieldMessagesOf(*pit37->GetField_(formdoc::IntToText(flat), u""));
        EXPECT_EQ(said.find(u"Wymagane"), std::u16string::npos)
            << flat << ": " << utf16ToUtf8(said);
    }
    // Every other position of the spouse's address says what the taxpayer's says.
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE(14 + k);
        EXPECT_EQ(test::FieldMessagesOf(*pit37->GetField_(formdoc::IntToText(27 + k), u"")),
                  test::FieldMessagesOf(*pit37->GetField_(formdoc::IntToText(14 + k), u"")));
    }
}

namespace {

// A press and release of the left button on whatever lies at the middle of the field's box,
// as the screen delivers a person's click: to the editor's square when one lies there.
bool clickWhatLiesOver(docwindow::TFormulEditManager& manager, const formdoc::TFormulField& field) {
    formdoc::TFormulScrollBox* box = manager.FormulScrollBox();
    formdoc::TFormulPanel* panel = box ? box->PanelByPage(field.PageNum()) : nullptr;
    QRect r;
    if (!panel || !panel->GetElementRect(field.Source, r))
        return false;
    QWidget* target = panel->childAt(r.center());
    if (!target)
        target = panel;
    const QPoint at = target->mapFrom(panel, r.center());
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    return true;
}

} // namespace

// PIT/O's child rows: a month box ticked by a click is cleared by the next click on it, as by
// Space, and a month claimed for a child nobody identified is said at once, in the default
// checking, beside the relief it gives.
TEST_F(SetOnScreen, AChildsMonthTicksAndClearsByClicksAndAnUnidentifiedChildIsSaid) {
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                                {.Podatnika = true}));
    ASSERT_TRUE(driver().enter(u"PIT37_23", u"37", u"60000"_qs));
    formdoc::TFormulData* pito = driver().document(u"PITO_Z1");
    formdoc::TFormulField* january = pito->GetField_(u"157", u"1");
    ASSERT_NE(january, nullptr);
    ASSERT_TRUE(driver().click(u"PITO_Z1", u"157", u"1"));
    ASSERT_TRUE(january->GetAsBoolean());
    docwindow::TFormulEditManager& manager = *driver().frame().FormulEditManager();
    for (bool after : {false, true, false}) {
        ASSERT_TRUE(clickWhatLiesOver(manager, *january));
        EXPECT_EQ(january->GetAsBoolean(), after);
    }
    // Space on the square toggles it as well.
    test::TWindowDriver::key(Qt::Key_Space, u" "_qs);
    QApplication::processEvents();
    EXPECT_TRUE(january->GetAsBoolean());
    driver().frame().StopEdit();
    QApplication::processEvents();

    // January claimed with no PESEL, name or birth date: 92,67 of relief, and the message.
    EXPECT_EQ(driver().shown(u"PITO_Z1", u"159"), u"92,67");
    const std::u16string said = test::AllMessagesOf(*pito);
    EXPECT_NE(said.find(u"zaznaczono miesiąc(-e), za które przysługuje odliczenie a nie wpisano "
                        u"danych dziecka."),
              std::u16string::npos)
        << utf16ToUtf8(said);
    // Identified by a PESEL, the child is said nothing more.
    ASSERT_TRUE(driver().enter(u"PITO_Z1", u"151", u"10231501232"_qs));
    driver().frame().StopEdit();
    QApplication::processEvents();
    EXPECT_EQ(test::AllMessagesOf(*pito).find(u"nie wpisano danych dziecka"), std::u16string::npos);
}
