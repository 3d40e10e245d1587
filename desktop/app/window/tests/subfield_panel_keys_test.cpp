// The keyboard inside the sub-field panels of the engine-backed returns, with the panels
// installed as at start-up: the panel takes the focus on its first box however it was opened,
// Tab and Shift+Tab walk its boxes and then leave it for the neighbouring position of the form,
// Enter confirms as "Dalej >" does, and the 1 % designation takes its KRS number and name.

#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdlib>
#include <set>

using namespace vimo;
using namespace vimo::app;

namespace {

class SubfieldPanelKeys : public vimo::app::test::PanelWindowTest {
protected:
    void beforeWindow() override {
        // No default organisation left by another test: the person chooses.
        calc::ClearOPPDesignation();
        PanelWindowTest::beforeWindow();
    }
    docwindow::TFormulEditManager& manager() { return *driver().frame().FormulEditManager(); }
    void openSample() {
        window->LoadFormul(test::SampleSetFile());
        QApplication::processEvents();
        ticks.Advance(10);
    }
    // The panel open over the edited position; null when the editor is no panel.
    widgets::TFrame_FormulFieldFormFMX* panel() {
        docwindow::TFormulEditor* editor = manager().Editor();
        return editor ? dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(editor->Control())
                      : nullptr;
    }
    // The name of the box that has the keyboard focus inside the open panel, "-" when the
    // focus is elsewhere.
    std::string focusInPanel() {
        QWidget* focus = QApplication::focusWidget();
        widgets::TFrame_FormulFieldFormFMX* p = panel();
        if (!focus || !p || !p->isAncestorOf(focus))
            return "-";
        return focus->objectName().toStdString();
    }
    std::string edited() {
        formdoc::TFormulField* f = manager().EditField();
        return f && manager().IsEdit() ? utf16ToUtf8(f->ExtSymbol()) : "-";
    }
    // The position typed into the "Pole:" box, then Enter.
    void openThroughFieldsBox(const QString& symbol) {
        QComboBox* box = driver().frame().l_Fields;
        box->setFocus();
        box->setEditText(symbol);
        test::TWindowDriver::key(Qt::Key_Return);
        QApplication::processEvents();
    }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        test::TWindowDriver::key(k, {}, m);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(SubfieldPanelKeys, APanelTakesTheFocusOnItsFirstBoxHoweverItWasOpened) {
    openSample();
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(focusInPanel(), "S_1038") << "opened by a click";
    ASSERT_TRUE(driver().frame().StopEdit());

    openThroughFieldsBox(u"38"_qs);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(focusInPanel(), "S_1038") << "opened through the \"Pole:\" box";
    // What is typed replaces the amount the box shows.
    test::TWindowDriver::type(QStringLiteral("1000"));
    key(Qt::Key_Return);
    EXPECT_EQ(utf16ToUtf8(driver().shown(u"PIT37_23", u"38")), "1 000,00");
    ASSERT_TRUE(driver().frame().StopEdit());

    // From the amount before it, Tab reaches the position and its panel.
    ASSERT_TRUE(driver().click(u"PIT37_23", u"37"));
    key(Qt::Key_Tab);
    EXPECT_EQ(edited(), "38");
    EXPECT_EQ(focusInPanel(), "S_1038") << "opened by Tab from 37";
}

// In a new return, whose panels hold nothing yet, Tab from 37 stops at 38 all the same.
// On a small screen a panel taller than the pages' view opens with its title and the box that has
// the keys in view, not centred on the position with both above the view.
TEST_F(SubfieldPanelKeys, APanelOpensWithItsTitleAndItsFocusedBoxInView) {
    driver().frame().SetNoSave(true);
    window->resize(1000, 560);
    const struct {
        const char16_t* form;
        const char* field;
    } panels[] = {{u"PIT36_23", "44"}, {u"PIT36_23", "329"}, {u"PIT37_23", "38"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(utf16ToUtf8(p.form) + " " + p.field);
        ASSERT_TRUE(driver().newSet({{p.form, p.form}}, {.Podatnika = true}));
        QApplication::processEvents();
        openThroughFieldsBox(QString::fromUtf8(p.field));
        ASSERT_NE(panel(), nullptr);
        QWidget* view = driver().frame().FormulWindow()->viewport();
        const QRect shown = view->rect();
        const QRect frame(panel()->mapTo(view, QPoint(0, 0)), panel()->size());
        EXPECT_GE(frame.top(), shown.top()) << "the panel's title";
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && panel()->isAncestorOf(focus));
        const QRect box(focus->mapTo(view, QPoint(0, 0)), focus->size());
        EXPECT_TRUE(shown.contains(box)) << focus->objectName().toStdString() << " at " << box.y()
                                         << " in a view " << shown.height() << " high";
        ASSERT_TRUE(driver().frame().StopEdit());
    }
}

// An amount typed into a panel's box with either separator key shows and keeps the comma every
// other amount shows (the 1 % panel's 138a, a box of the frame of sub-fields), as the position's
// own editor does; opened again the panel shows it so.
TEST_F(SubfieldPanelKeys, APanelsAmountBoxTakesEitherSeparatorKeyAndShowsTheComma) {
    driver().frame().SetNoSave(true);
    const struct {
        std::vector<test::TSetDocument> set;
        const char16_t* document;
        const char16_t* position;
        const char* box;
        const char* typed;
        const char* shown;
        int64_t amount;
        const char* reopened; // as the page shows it
    } cases[] = {
        {{{u"PIT37_23", u"PIT37_23"}},
         u"PIT37_23",
         u"138",
         "S_1138",
         "33.90",
         "33,90",
         339000,
         "33,90"},
        {{{u"PIT37_23", u"PIT37_23"}},
         u"PIT37_23",
         u"138",
         "S_1138",
         "12,5",
         "12,5",
         125000,
         "12,50"},
        {{{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
         u"PITB_Z1",
         u"10",
         "S_1010",
         "1250.75",
         "1250,75",
         12507500,
         "1 250,75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        ASSERT_TRUE(driver().newSet(c.set, {.Podatnika = true}));
        ASSERT_TRUE(driver().click(c.document, c.position));
        auto* box = driver().frame().findChild<QLineEdit*>(QString::fromUtf8(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        test::TWindowDriver::type(QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.shown);
        ASSERT_TRUE(driver().frame().StopEdit());
        formdoc::TFormulField* f =
            driver().document(c.document)->GetField_(utf8ToUtf16(c.box + 2), u"");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->AsCurrency(), c.amount);
        EXPECT_TRUE(ui.entries.empty()) << utf16ToUtf8(ui.entries.front().text);
        ASSERT_TRUE(driver().click(c.document, c.position));
        box = driver().frame().findChild<QLineEdit*>(QString::fromUtf8(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), c.reopened);
        ASSERT_TRUE(driver().frame().StopEdit());
        ui.entries.clear();
    }
}

TEST_F(SubfieldPanelKeys, TabFromAnAmountReachesTheNextPanelOfANewReturn) {
    driver().frame().SetNoSave(true);
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    ASSERT_TRUE(driver().click(u"PIT37_23", u"37"));
    key(Qt::Key_Tab);
    EXPECT_EQ(edited(), "38");
}

TEST_F(SubfieldPanelKeys, TabWalksThePanelsBoxesAndThenTheFormsPositions) {
    openSample();
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_NE(panel(), nullptr);
    const std::vector<QWidget*> stops = panel()->TabSequence();
    ASSERT_GE(stops.size(), 3u);
    const int pages = driver().frame().TabCount();
    // Typed digits stay in the box, Tab goes on to the next box of the panel.
    test::TWindowDriver::type(u"7"_qs);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusInPanel(), stops[1]->objectName().toStdString());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusInPanel(), "S_1038");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edited(), "37") << "Shift+Tab before the first box goes to the previous position";
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    for (size_t i = 0; i < stops.size() && edited() == "38"; ++i)
        key(Qt::Key_Tab);
    EXPECT_NE(edited(), "38") << "Tab past the last box goes on to the next position";
    EXPECT_NE(edited(), "-");
    EXPECT_EQ(driver().frame().TabCount(), pages);
}

TEST_F(SubfieldPanelKeys, EnterConfirmsThePanelAsDalejDoes) {
    openSample();
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_EQ(focusInPanel(), "S_1038");
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    test::TWindowDriver::type(u"1000"_qs);
    key(Qt::Key_Return);
    EXPECT_NE(edited(), "38") << "the panel closed and editing went on";
    EXPECT_EQ(QApplication::focusWidget(), manager().Editor()->Control())
        << "the next position takes the keys";
    EXPECT_EQ(driver().document(u"PIT37_23")->GetField_(u"1038", u"")->AsCurrency(), 10000000);
}

// With no register beside the program the person types the organisation's KRS number and its
// name in the panel of the KRS position: the number's box takes digits only and is left with
// all ten; Shift+Tab from the purpose of the 1 % comes back to the number.
TEST_F(SubfieldPanelKeys, TheKRSNumberAndTheNameAreTypedInTheirPanel) {
    calc::ClearOPPDesignation();
    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    ASSERT_TRUE(driver().enter(u"PIT37_23", u"37", u"60000"_qs));
    ASSERT_TRUE(driver().click(u"PIT37_23", u"137"));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(focusInPanel(), "S_137") << "the number's own box comes first";
    auto* number = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(number, nullptr);
    number->selectAll();
    test::TWindowDriver::type(u"12a345"_qs);
    EXPECT_EQ(number->text(), u"12345"_qs) << "a letter goes nowhere";
    key(Qt::Key_Tab);
    EXPECT_EQ(focusInPanel(), "S_137") << "five digits are no KRS number";
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_NE(ui.entries[0].text.find(u16("ma 10 cyfr")), std::u16string::npos)
        << utf16ToUtf8(ui.entries[0].text);
    key(Qt::Key_Return);
    EXPECT_EQ(focusInPanel(), "S_137") << "nor is the panel confirmed with them";
    EXPECT_EQ(ui.entries.size(), 2u);

    number->selectAll();
    test::TWindowDriver::type(u"0000012345"_qs);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusInPanel(), "S_1137");
    test::TWindowDriver::type(u"Fundacja Pomocy"_qs);
    key(Qt::Key_Return);
    EXPECT_EQ(ui.entries.size(), 2u);
    formdoc::TFormulData* pit37 = driver().document(u"PIT37_23");
    EXPECT_EQ(pit37->GetField_(u"137", u"")->ValueText(), u"0000012345");
    EXPECT_EQ(pit37->GetField_(u"1137", u"")->ValueText(), u"Fundacja Pomocy");

    ASSERT_TRUE(driver().click(u"PIT37_23", u"139"));
    for (int i = 0; i < 3 && edited() != "137"; ++i)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edited(), "137");
}

// Every return with the 1 % designation has the number's box and the name's box in the panel
// of its KRS position.
TEST_F(SubfieldPanelKeys, EveryReturnWithTheDesignationHasTheKRSNumbersBox) {
    const struct {
        const char16_t* form;
        const char16_t* krs;
    } returns[] = {{u"PIT37_23", u"137"}, {u"PIT36_23", u"329"}, {u"P36L_12", u"97"},
                   {u"PIT38_11A", u"57"}, {u"P28_19A", u"134"},  {u"PIT39_7A", u"51"}};
    for (const auto& r : returns) {
        SCOPED_TRACE(utf16ToUtf8(r.form));
        ASSERT_TRUE(driver().newSet({{r.form, r.form}}, {.Podatnika = true}));
        ASSERT_TRUE(driver().click(r.form, r.krs));
        ASSERT_NE(panel(), nullptr);
        const std::string number = "S_" + utf16ToUtf8(r.krs);
        EXPECT_EQ(focusInPanel(), number);
        auto* box = panel()->findChild<QLineEdit*>(QString::fromStdString(number));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxLength(), 10);
        // The name's box follows the number's.
        const std::vector<QWidget*> stops = panel()->TabSequence();
        ASSERT_GE(stops.size(), 2u);
        EXPECT_EQ(stops[0], box);
        EXPECT_NE(qobject_cast<QLineEdit*>(stops[1]), nullptr);
        ASSERT_TRUE(driver().frame().StopEdit());
        window->FormulWindowFrame->SetNoSave(true);
    }
}

// F1 in a field opens its help, or the form's help at its position; in a panel's box the help
// of that box's position.
TEST_F(SubfieldPanelKeys, F1OpensTheHelpOfThePositionBeingTyped) {
    QApplication::setActiveWindow(window);
    openSample();
    std::vector<std::string> asked;
    driver().frame().OnOpenDocumentHelp = [&](QWidget*, const std::u16string&,
                                              const std::u16string&, std::u16string_view bookmark,
                                              bool) {
        asked.push_back(utf16ToUtf8(bookmark));
        return true;
    };
    ASSERT_TRUE(driver().click(u"PIT37_23", u"37"));
    key(Qt::Key_F1);
    ASSERT_TRUE(driver().click(u"PIT37_23", u"38"));
    ASSERT_EQ(focusInPanel(), "S_1038");
    key(Qt::Key_F1);
    EXPECT_EQ(asked, (std::vector<std::string>{"poz37", "poz38"}));
    EXPECT_EQ(focusInPanel(), "S_1038") << "the panel stays open behind the help";
}

// Tab from the first amount to the end of the return: a return the taxpayer files alone (taxed
// individually or as a single parent) never stops at a position of the spouse's column, such
// as the spouse's health contribution (117) and its panel; a joint return walks them.
TEST_F(SubfieldPanelKeys, TheTabWalkOfAReturnFiledAloneLeavesTheSpousesPositionsOut) {
    const struct {
        const char* name;
        TSettlementFlags flags;
        bool spouseWalked;
    } cases[] = {
        {"taxpayer alone", {.Podatnika = true}, false},
        {"single parent", {.Samotne = true}, false},
        {"spouses jointly", {.Wspolne = true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, c.flags));
        auto* calc = dynamic_cast<calc::TPolaFormulVimoCalc*>(
            driver().frame().CalcManager().FormulCalcByData(driver().document(u"PIT37_23")));
        ASSERT_TRUE(calc && calc->MainForm());
        ASSERT_TRUE(driver().click(u"PIT37_23", u"37"));
        std::vector<std::string> spouses;
        std::set<std::string> walked;
        for (int i = 0; i < 800 && edited() != "-"; ++i) {
            const std::string at = edited();
            walked.insert(at);
            auto item = ComPtr<dti::IDataTransferItem>::attach(
                calc->MainForm()->FindItem(static_cast<uint16_t>(std::atoi(at.c_str()))));
            if (item && item->KogoDane() == dti::kdtMal &&
                std::find(spouses.begin(), spouses.end(), at) == spouses.end())
                spouses.push_back(at);
            key(Qt::Key_Tab);
            if (edited() == "37")
                break;
        }
        EXPECT_TRUE(walked.count("116")) << "the taxpayer's health contribution is walked";
        EXPECT_EQ(walked.count("117") == 1, c.spouseWalked);
        if (!c.spouseWalked) {
            std::string listed;
            for (const std::string& s : spouses)
                listed += s + " ";
            EXPECT_TRUE(spouses.empty()) << listed;
        }
        driver().frame().StopEdit();
    }
}
