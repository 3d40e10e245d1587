// Changes of a set's structure as a person makes them: the new-set wizard opened from "Plik",
// its tabs and buttons clicked with the mouse, "Twórz"; an annex detached from its return and
// attached again from the "Dokument" menu. After every change the window holds the documents
// the person chose, any annex that holds data is dropped only after a question naming it, and
// every figure and message is what the same data opened afresh in a window of its own gives,
// which "Przelicz dokument" does not change.

#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/ShownSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/app/wizardwindow/NewSetWizard.h"
#include "desktop/docwindow/structure/SelectMainDataForm.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/RollOut.h"
#include "platform/TextCodec.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vimo;
using namespace vimo::app;

// Named, not anonymous: the tests of this folder are compiled together.
namespace set_structure_changes {

using test::ShownDifferences;
using test::ShownSetOf;
using test::TShownSet;

// The wizard's tabs in their order.
constexpr int kTaxpayerTab = 1;
constexpr int kJointlyTab = 3;
constexpr int kSeparatelyTab = 4;
// The spouse's tab of the separately page.
constexpr int kSpouseTab = 1;

// A click on a tab of the wizard.
void clickTab(Tform_New2016& wizard, int index) {
    QTabBar* bar = wizard.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
}

// A click on a button of the wizard's page; a section that hides it is opened first by a click
// on its header, and the page scrolled to it. False when the button is not there to click.
bool clickButton(Tform_New2016& wizard, const char* name) {
    auto* button = wizard.findChild<QToolButton*>(QString::fromUtf8(name));
    if (!button)
        return false;
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
        if (auto* section = dynamic_cast<widgets::TRollOut*>(w); section && section->Collapsed())
            QTest::mouseClick(section->Header(), Qt::LeftButton);
    QApplication::processEvents();
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            scroll->ensureWidgetVisible(button);
    if (!button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

// A click on a tab of the separately page: the taxpayer's or the spouse's.
void clickSpouseTab(Tform_New2016& wizard, int index) {
    auto* spouses = wizard.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
    ASSERT_NE(spouses, nullptr);
    QTabBar* bar = spouses->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
}

bool pressed(Tform_New2016& wizard, const char* name) {
    auto* button = wizard.findChild<QToolButton*>(QString::fromUtf8(name));
    return button && button->isChecked();
}

void clickCreate(Tform_New2016& wizard) {
    QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("b_OK")), Qt::LeftButton);
    QApplication::processEvents();
}

class SetStructureChanges : public vimo::app::test::PanelWindowTest {
public:
    using PanelWindowTest::driver;
    using PanelWindowTest::ui;
    docwindow::TFrame_FormulWindow& frame() { return *window->FormulWindowFrame; }
    void SetUp() override {
        PanelWindowTest::SetUp();
        InstallNewSetWizard();
    }

    // "Dołącz / odłącz zeznanie i załączniki" of "Plik"; the person works in the wizard as
    // `work` says. A wizard still open afterwards is cancelled, and the step fails.
    bool inWizard(const std::function<void(Tform_New2016&)>& work) {
        struct TDriving {
            std::function<void(Tform_New2016&)> work;
            bool waiting = true;
            bool shown = false;
            bool leftOpen = false;
        };
        auto state = std::make_shared<TDriving>();
        state->work = work;
        // Runs once the wizard is up in its own loop (the menu's closing comes first); it stops
        // looking when the command has ended without one.
        std::function<void()> drive = [state, &drive] {
            if (!state->waiting)
                return;
            Tform_New2016* wizard = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* candidate = dynamic_cast<Tform_New2016*>(w); candidate && w->isVisible())
                    wizard = candidate;
            if (!wizard) {
                QTimer::singleShot(0, drive);
                return;
            }
            state->waiting = false;
            state->shown = true;
            state->work(*wizard);
            if (wizard->isVisible()) {
                state->leftOpen = true;
                wizard->reject();
            }
        };
        QTimer::singleShot(0, drive);
        const bool clicked = driver().menuClick("m_File", u"menu_Add");
        state->waiting = false;
        driver().settle();
        EXPECT_FALSE(state->leftOpen) << "the wizard was left open";
        return clicked && state->shown && !state->leftOpen;
    }

    // The current document detached from its return ("Odłącz od głównego"), or attached to
    // the main document of the first row of the choice at the first free place of its set
    // table ("Załącz do głównego"), the row clicked, the place ticked with the keyboard.
    bool structureCommand(std::u16string_view alias, bool attach) {
        formdoc::TFormulData* d = driver().document(alias);
        if (!d || !frame().GoFormulWindow(d))
            return false;
        bool chosen = false;
        frame().SelectMainDataExec = [&](docwindow::TForm_SelectMainData& form) {
            form.show();
            QApplication::processEvents();
            QListWidget* mains = form.MainDataListBox;
            if (mains->count() == 0)
                return int(QDialog::Rejected);
            QTest::mouseClick(mains->viewport(), Qt::LeftButton, {},
                              mains->visualItemRect(mains->item(0)).center());
            QListWidget* places = form.AliasListBox;
            for (int i = 0; i < places->count() && !chosen; ++i) {
                if (!(places->item(i)->flags() & Qt::ItemIsEnabled))
                    continue;
                QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                                  places->visualItemRect(places->item(i)).center());
                QTest::keyClick(places, Qt::Key_Space);
                chosen = !form.Alias().empty();
            }
            return int(chosen ? QDialog::Accepted : QDialog::Rejected);
        };
        const bool clicked =
            driver().menuClick("m_Document", attach ? u"menu_AttachMain" : u"menu_DetachMain");
        frame().SelectMainDataExec = {};
        return clicked && (!attach || chosen);
    }

    // A data text opened in the window, as "Otwórz" opens one.
    bool openText(const formdoc::TStrings& text) {
        if (!window->Data().LoadData(u"", false, &text, false, true, true, false))
            return false;
        driver().settle();
        return true;
    }

    bool openSample() {
        window->LoadFormul(test::SampleSetFile());
        driver().settle();
        return frame().FormulDataList.Count() == 2;
    }

    std::vector<std::u16string> aliases() {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < frame().FormulDataList.Count(); ++i)
            out.push_back(frame().FormulDataList.FormulData(i)->AliasSymbol());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The questions asked since `from`, one text a line.
    std::u16string questionsSince(size_t from) {
        std::u16string out;
        for (size_t i = from; i < ui.entries.size(); ++i)
            if (ui.entries[i].question)
                out += ui.entries[i].caption + u": " + ui.entries[i].text + u"\n";
        return out;
    }
};

// One change of the set's structure, and what the window holds after it.
struct TChange {
    const char* name;
    std::function<bool(SetStructureChanges&)> make;
    std::vector<std::u16string> documents;
    // The answers to the questions asked, in turn.
    std::vector<bool> answers = {};
    // A text the questions asked must hold; empty: no question may be asked.
    std::u16string question = {};
    // What else holds after the change.
    std::function<void(SetStructureChanges&)> check = {};
};

struct TStructureCase {
    const char* name;
    std::function<bool(SetStructureChanges&)> open;
    std::vector<TChange> changes;
};

// The wizard: a tab, then the buttons in turn, then "Twórz".
std::function<bool(SetStructureChanges&)> wizard(int tab, std::vector<const char*> buttons) {
    return [=](SetStructureChanges& t) {
        return t.inWizard([&](Tform_New2016& w) {
            if (tab >= 0)
                clickTab(w, tab);
            for (const char* b : buttons)
                EXPECT_TRUE(clickButton(w, b)) << b;
            clickCreate(w);
        });
    };
}

std::u16string fieldOf(SetStructureChanges& t, std::u16string_view alias,
                       std::u16string_view symbol) {
    return t.driver().shown(alias, symbol);
}

const std::u16string kPit37 = u"PIT37_23";
const std::u16string kPitO = u"PITO_Z1";

// The spouse's identifier, names and address as a person types them into a return of the
// taxpayer alone, and the warning that such a return gives for them.
const std::vector<std::pair<std::u16string, QString>> kSpouseTyped = {
    {u"2", QStringLiteral("72030512345")}, {u"24", QStringLiteral("KOWALSKA")},
    {u"25", QStringLiteral("ANNA")},       {u"27", QStringLiteral("POLSKA")},
    {u"31", QStringLiteral("DŁUGA")},      {u"34", QStringLiteral("WARSZAWA")}};
const std::u16string kSpouseInSingleReturn = u"Wpisano dane małżonka w poz. 2.";

// A joint PIT-36: the taxpayer's business on a PIT/B, the spouse's employment in the second
// column (revenue, costs, advances and contributions: 42,000 of revenue), each spouse's internet
// relief on the joint PIT/O.
formdoc::TStrings jointPit36Text() {
    formdoc::TStrings text;
    for (const char* line : {"[BEGINDATA]",
                             "[Files]",
                             "ProjectSymbol=PIT36_23",
                             "ProjectFileName=PIT36_23.ZrDEF",
                             "[PARAM]",
                             "ID=WSPOLNY-PIT36",
                             "ALIAS=PIT36_23",
                             "SysValues=1",
                             "[FormulData]",
                             "65535=3",
                             "6=001",
                             "1=\"70020112359\"",
                             "2=\"72030512345\"",
                             "9=\"PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE\"",
                             "10=01",
                             "11=\"KOWALSKI\"",
                             "12=\"JAN\"",
                             "13=25600",
                             "14=\"POLSKA\"",
                             "15=\"MAZOWIECKIE\"",
                             "16=\"WARSZAWA\"",
                             "17=\"WARSZAWA\"",
                             "18=\"DŁUGA\"",
                             "19=\"5\"",
                             "21=\"WARSZAWA\"",
                             "22=\"00-238\"",
                             "23=\"WARSZAWA\"",
                             "24=\"KOWALSKA\"",
                             "25=\"ANNA\"",
                             "26=26363",
                             "27=\"POLSKA\"",
                             "28=\"MAZOWIECKIE\"",
                             "29=\"WARSZAWA\"",
                             "30=\"WARSZAWA\"",
                             "31=\"DŁUGA\"",
                             "32=\"5\"",
                             "34=\"WARSZAWA\"",
                             "35=\"00-238\"",
                             "36=\"WARSZAWA\"",
                             "1094=42000.00",
                             "1095=1335.00",
                             "98=2900.00",
                             "1154=5700.00",
                             "1197=3200.00",
                             "[ENDDATA]",
                             "[BEGINDATA]",
                             "[Files]",
                             "ProjectSymbol=PITB_14A",
                             "ProjectFileName=PITB_14A.ZrDEF",
                             "[PARAM]",
                             "ID=WSPOLNY-PITB",
                             "MDID1=WSPOLNY-PIT36",
                             "ALIAS=PITB_Z1",
                             "SysValues=1",
                             "[FormulData]",
                             "7=\"HANDEL\"",
                             "1010=150000.00",
                             "1011=60000.00",
                             "[ENDDATA]",
                             "[BEGINDATA]",
                             "[Files]",
                             "ProjectSymbol=PITO_22",
                             "ProjectFileName=PITO_22.ZrDEF",
                             "[PARAM]",
                             "ID=WSPOLNY-PITO",
                             "MDID1=WSPOLNY-PIT36",
                             "ALIAS=PITO_Z1",
                             "SysValues=1",
                             "[FormulData]",
                             "1025=500.00",
                             "1026=760.00",
                             "[ENDDATA]"})
        text.push_back(utf8ToUtf16(line));
    return text;
}

const std::u16string kPit36 = u"PIT36_23";
const std::u16string kPitB = u"PITB_Z1";
const std::u16string kSpousePit36 = u"PIT36_23_M";
const std::u16string kSpousePitO = u"PITO_M_Z1";
const std::u16string kOrdZu36 = u"ORDZUPIT36";
const std::u16string kOrdZu37 = u"ORDZUPIT37";
const std::u16string kSpouseOrdZu36 = u"ORDZUPIT36_M";
const std::u16string kSpouseOrdZu37 = u"ORDZUPIT37_M";
const std::u16string kSpousePit37 = u"PIT37_23_M";

// The separately page as the wizard opens it on a joint set: the taxpayer's returns kept, the
// spouse's own PIT-36 (the kind the conversion gives her part of a joint PIT-36) and PIT/O
// chosen for the spouse's data; the spouse's buttons in `clicks` are then pressed.
std::function<bool(SetStructureChanges&)> separately(std::vector<const char*> clicks = {}) {
    return [=](SetStructureChanges& t) {
        return t.inWizard([&](Tform_New2016& w) {
            clickTab(w, kSeparatelyTab);
            for (const char* b : {"b_PIT36_op", "b_PITB36_op", "b_PITO36_op"})
                EXPECT_TRUE(pressed(w, b)) << b;
            clickSpouseTab(w, kSpouseTab);
            for (const char* b : {"b_PIT36_om", "b_PITO36_om"})
                EXPECT_TRUE(pressed(w, b)) << b;
            EXPECT_FALSE(pressed(w, "b_PIT37_om"));
            for (const char* b : clicks)
                EXPECT_TRUE(clickButton(w, b)) << b;
            clickCreate(w);
        });
    };
}

// The question of a joint set made from separate returns: the spouse's return and PIT/O are
// carried, nothing is lost.
const std::u16string kCarriedIntoJoint =
    u"Dane tych dokumentów zostaną przeniesione do wspólnego zeznania (dane małżonka do jego "
    u"kolumny i do wspólnych załączników), a same dokumenty zostaną usunięte z zestawu:\n\n"
    u"- PIT-36 żony\n- PIT/O do: PIT-36 żony\n\nŻadne dane nie zostaną utracone.";

// The spouse's figures in the joint return's second column, and the taxpayer's business.
void spouseInJointReturn(SetStructureChanges& t) {
    for (const auto& [symbol, value] : std::vector<std::pair<std::u16string, std::string>>{
             {u"94", "42 000,00"}, {u"98", "2 900,00"}, {u"24", "KOWALSKA"}, {u"53", "150 000,00"}})
        EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, symbol)), value) << utf16ToUtf8(symbol);
    EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPitO, u"26")), "760,00");
}

// The spouse's figures in the spouse's own PIT-36 and PIT/O; the taxpayer's return keeps the
// business and no spouse column.
void spouseInOwnReturn(SetStructureChanges& t) {
    for (const auto& [symbol, value] : std::vector<std::pair<std::u16string, std::string>>{
             {u"43", "42 000,00"}, {u"47", "2 900,00"}, {u"11", "KOWALSKA"}})
        EXPECT_EQ(utf16ToUtf8(fieldOf(t, kSpousePit36, symbol)), value) << utf16ToUtf8(symbol);
    EXPECT_EQ(utf16ToUtf8(fieldOf(t, kSpousePitO, u"25")), "760,00");
    EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, u"53")), "150 000,00");
    EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, u"94")), "");
    formdoc::TFormulData* pito = t.driver().document(kSpousePitO);
    ASSERT_NE(pito, nullptr);
    EXPECT_TRUE(HoldsData(t.frame(), *pito)) << "her relief is typed in a sub-field";
}

// The wizard on a separate set: the spouse's tab, its buttons in turn, "Twórz".
std::function<bool(SetStructureChanges&)> spouseButtons(std::vector<const char*> clicks) {
    return [=](SetStructureChanges& t) {
        return t.inWizard([&](Tform_New2016& w) {
            clickSpouseTab(w, kSpouseTab);
            for (const char* b : clicks)
                EXPECT_TRUE(clickButton(w, b)) << b;
            clickCreate(w);
        });
    };
}

std::vector<TStructureCase> structureCases() {
    const auto kindIs = [](const char16_t* six) {
        return [six](SetStructureChanges& t) {
            formdoc::TFormulData* d = t.driver().document(u"PIT37_23");
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->FieldList.FieldBySymbol(u"6", u"", true, false, false)->ValueText(), six);
        };
    };
    const auto annexOf = [](std::u16string annex, std::u16string main) {
        return [=](SetStructureChanges& t) {
            formdoc::TFormulData* d = t.driver().document(annex);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->MainDataCount(), 1);
            EXPECT_EQ(d->MainData(0)->AliasSymbol(), main);
        };
    };
    return {
        {"the sample to a joint return and back",
         [](SetStructureChanges& t) { return t.openSample(); },
         {{"made joint", wizard(kJointlyTab, {}), {kPit37, kPitO}, {}, {}, kindIs(u"001")},
          {"back to the taxpayer alone",
           wizard(kTaxpayerTab, {}),
           {kPit37, kPitO},
           {},
           {},
           kindIs(u"01")}}},
        {"the sample made joint with PIT 37 un-pressed and pressed again",
         [](SetStructureChanges& t) { return t.openSample(); },
         {{"PIT 37 clicked twice",
           wizard(kJointlyTab, {"b_PIT37_w", "b_PIT37_w"}),
           {kPit37, kPitO},
           {},
           {},
           [](SetStructureChanges& t) {
               EXPECT_EQ(fieldOf(t, u"PITO_Z1", u"5"), u"KOWALSKI");
               EXPECT_EQ(fieldOf(t, u"PIT37_23", u"142"), u"1");
           }}}},
        {"the spouse typed in the taxpayer's own return, made joint",
         [](SetStructureChanges& t) {
             if (!t.openSample())
                 return false;
             for (const auto& [symbol, text] : kSpouseTyped)
                 if (!t.driver().enter(kPit37, symbol, text))
                     return false;
             t.driver().settle();
             formdoc::TFormulData* d = t.driver().document(kPit37);
             return d &&
                    test::AllMessagesOf(*d).find(kSpouseInSingleReturn) != std::u16string::npos;
         },
         {{"made joint",
           wizard(kJointlyTab, {}),
           {kPit37, kPitO},
           {},
           {},
           [kindIs](SetStructureChanges& t) {
               kindIs(u"001")(t);
               for (const auto& [symbol, text] : kSpouseTyped)
                   EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit37, symbol)), text.toStdString())
                       << utf16ToUtf8(symbol);
               formdoc::TFormulData* d = t.driver().document(kPit37);
               ASSERT_NE(d, nullptr);
               EXPECT_EQ(test::AllMessagesOf(*d).find(kSpouseInSingleReturn), std::u16string::npos);
           }}}},
        {"an annex holding data, dropped with No and then with Yes",
         [](SetStructureChanges& t) { return t.openSample(); },
         {{"PIT/O un-pressed, No",
           wizard(-1, {"b_PITO36"}),
           {kPit37, kPitO},
           {false},
           u"PIT/O",
           [](SetStructureChanges& t) {
               EXPECT_EQ(fieldOf(t, u"PITO_Z1", u"5"), u"KOWALSKI");
               EXPECT_FALSE(t.frame().Action(u"menu_UndoData")->isEnabled())
                   << "a change refused leaves no undo step";
           }},
          {"PIT/O un-pressed, Yes",
           wizard(-1, {"b_PITO36"}),
           {kPit37},
           {true},
           u"PIT/O",
           [](SetStructureChanges& t) {
               // No PIT/O is counted in the return once none is attached.
               EXPECT_EQ(fieldOf(t, u"PIT37_23", u"142"), u"");
           }}}},
        {"a new PIT-36 with a PIT/B, the PIT/B detached and attached again",
         [](SetStructureChanges& t) {
             if (!t.driver().newSet({{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
                                    {.Podatnika = true}))
                 return false;
             InstallNewSetWizard();
             t.driver().settle();
             return t.driver().enter(u"PITB_Z1", u"7", QStringLiteral("HANDEL"));
         },
         {{"detached",
           [](SetStructureChanges& t) { return t.structureCommand(u"PITB_Z1", false); },
           {u"PIT36_23", u"PITB_Z1"},
           {},
           {},
           [](SetStructureChanges& t) {
               EXPECT_EQ(t.driver().document(u"PITB_Z1")->MainDataCount(), 0);
           }},
          {"attached again",
           [](SetStructureChanges& t) { return t.structureCommand(u"PITB_Z1", true); },
           {u"PIT36_23", u"PITB_Z1"},
           {},
           {},
           [annexOf](SetStructureChanges& t) {
               annexOf(u"PITB_Z1", u"PIT36_23")(t);
               EXPECT_EQ(fieldOf(t, u"PITB_Z1", u"7"), u"HANDEL");
           }},
          {"PIT/B dropped in the wizard, Yes",
           wizard(-1, {"b_PITB36"}),
           {u"PIT36_23"},
           {true},
           u"PIT/B"}}},
        {"a joint PIT-36 made separate and joint twice",
         [](SetStructureChanges& t) { return t.openText(jointPit36Text()); },
         {{"the spouse's return un-pressed on the separately page, No",
           separately({"b_PIT36_om"}),
           {kPit36, kPitB, kPitO},
           {false},
           u"dane małżonka ze wspólnego zeznania (nie wybrano zeznania PIT-36 małżonka",
           spouseInJointReturn},
          {"made separate",
           separately(),
           {kPit36, kPitB, kPitO, kSpousePit36, kSpousePitO},
           {},
           {},
           spouseInOwnReturn},
          // Her relief is typed in a sub-field, which the PIT/O shows only as its total.
          {"the spouse's PIT/O un-pressed, No",
           spouseButtons({"b_PITO36_om"}),
           {kPit36, kPitB, kPitO, kSpousePit36, kSpousePitO},
           {false},
           u"Dane tych dokumentów zostaną utracone",
           spouseInOwnReturn},
          {"made joint, No",
           wizard(kJointlyTab, {}),
           {kPit36, kPitB, kPitO, kSpousePit36, kSpousePitO},
           {false},
           kCarriedIntoJoint,
           spouseInOwnReturn},
          {"made joint",
           wizard(kJointlyTab, {}),
           {kPit36, kPitB, kPitO},
           {true},
           kCarriedIntoJoint,
           spouseInJointReturn},
          {"made separate again",
           separately(),
           {kPit36, kPitB, kPitO, kSpousePit36, kSpousePitO},
           {},
           {},
           spouseInOwnReturn},
          {"made joint again",
           wizard(kJointlyTab, {}),
           {kPit36, kPitB, kPitO},
           {true},
           kCarriedIntoJoint,
           spouseInJointReturn}}},
        {"the taxpayer's PIT-37 and the spouse's PIT-36 made joint",
         [](SetStructureChanges& t) {
             if (!t.driver().newSet({{kPit37, kPit37}, {kSpousePit36, kPit36}},
                                    {.Malzonkow = true}))
                 return false;
             InstallNewSetWizard();
             t.driver().settle();
             return t.driver().enter(kPit37, u"11", QStringLiteral("KOWALSKI")) &&
                    t.driver().enter(kPit37, u"37", QStringLiteral("90000")) &&
                    t.driver().enter(kSpousePit36, u"11", QStringLiteral("KOWALSKA"));
         },
         {{"the jointly page, as it opens",
           [](SetStructureChanges& t) {
               return t.inWizard([](Tform_New2016& w) {
                   clickTab(w, kJointlyTab);
                   // The conversion makes the joint return a PIT-36, the spouse's kind.
                   EXPECT_TRUE(pressed(w, "b_PIT36_w"));
                   EXPECT_FALSE(pressed(w, "b_PIT37_w"));
                   clickCreate(w);
               });
           },
           {kPit36},
           {true},
           u"- PIT-37 męża\n- PIT-36 żony\n\nŻadne dane nie zostaną utracone.",
           [](SetStructureChanges& t) {
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, u"11")), "KOWALSKI");
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, u"43")), "90 000,00");
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, u"24")), "KOWALSKA");
           }}}},
        {"the taxpayer's PIT-37 with its ORD-ZU and the spouse's PIT-36 made joint",
         [](SetStructureChanges& t) {
             if (!t.driver().newSet(
                     {{kPit37, kPit37}, {kOrdZu37, u"ORZU_2B", 0}, {kSpousePit36, kPit36}},
                     {.Malzonkow = true}))
                 return false;
             InstallNewSetWizard();
             t.driver().settle();
             return t.driver().enter(kPit37, u"11", QStringLiteral("KOWALSKI")) &&
                    t.driver().enter(kOrdZu37, u"13", QStringLiteral("BŁĄD W KWOCIE")) &&
                    t.driver().enter(kSpousePit36, u"11", QStringLiteral("KOWALSKA"));
         },
         {{"the jointly page, as it opens",
           [](SetStructureChanges& t) {
               return t.inWizard([](Tform_New2016& w) {
                   clickTab(w, kJointlyTab);
                   // The explanation goes with the joint return the conversion makes, a
                   // PIT-36 of the spouse's kind.
                   EXPECT_TRUE(pressed(w, "b_PIT36_w"));
                   EXPECT_TRUE(pressed(w, "b_ORDZU_PIT36_w"));
                   EXPECT_FALSE(pressed(w, "b_ORDZU_PIT37_w"));
                   clickCreate(w);
               });
           },
           {kPit36, kOrdZu36},
           {true},
           u"- PIT-37 męża\n- ORD-ZU do: PIT-37 męża\n- PIT-36 żony\n\nŻadne dane nie zostaną "
           u"utracone.",
           [](SetStructureChanges& t) {
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kPit36, u"11")), "KOWALSKI");
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kOrdZu36, u"13")), "BŁĄD W KWOCIE");
               formdoc::TFormulData* d = t.driver().document(kOrdZu36);
               ASSERT_NE(d, nullptr);
               ASSERT_EQ(d->MainDataCount(), 1);
               EXPECT_EQ(d->MainData(0)->AliasSymbol(), kPit36);
           }},
          {"made separate again",
           [](SetStructureChanges& t) {
               return t.inWizard([](Tform_New2016& w) {
                   clickTab(w, kSeparatelyTab);
                   for (const char* b : {"b_PIT36_op", "b_ORDZU_PIT36_op"})
                       EXPECT_TRUE(pressed(w, b)) << b;
                   clickSpouseTab(w, kSpouseTab);
                   // The conversion gives the spouse's own return an ORD-ZU of its kind too.
                   for (const char* b : {"b_PIT36_om", "b_ORDZU_PIT36_om"})
                       EXPECT_TRUE(pressed(w, b)) << b;
                   EXPECT_FALSE(pressed(w, "b_ORDZU_PIT37_om"));
                   clickCreate(w);
               });
           },
           {kPit36, kOrdZu36, kSpousePit36, kSpouseOrdZu36},
           {},
           {},
           [](SetStructureChanges& t) {
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kSpousePit36, u"11")), "KOWALSKA");
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kSpouseOrdZu36, u"13")), "BŁĄD W KWOCIE");
               formdoc::TFormulData* d = t.driver().document(kSpouseOrdZu36);
               ASSERT_NE(d, nullptr);
               ASSERT_EQ(d->MainDataCount(), 1);
               EXPECT_EQ(d->MainData(0)->AliasSymbol(), kSpousePit36);
           }}}},
        {"the spouse's ORD-ZU to her PIT-37 alone, made joint",
         [](SetStructureChanges& t) {
             if (!t.driver().newSet(
                     {{kPit37, kPit37}, {kSpousePit37, kPit37}, {kSpouseOrdZu37, u"ORZU_2B", 1}},
                     {.Malzonkow = true}))
                 return false;
             InstallNewSetWizard();
             t.driver().settle();
             return t.driver().enter(kSpouseOrdZu37, u"13", QStringLiteral("BŁĄD W KWOCIE"));
         },
         {{"the jointly page, as it opens",
           [](SetStructureChanges& t) {
               return t.inWizard([](Tform_New2016& w) {
                   clickTab(w, kJointlyTab);
                   // The conversion joins her explanation into one of the joint return.
                   EXPECT_TRUE(pressed(w, "b_PIT37_w"));
                   EXPECT_TRUE(pressed(w, "b_ORDZU_PIT37_w"));
                   clickCreate(w);
               });
           },
           {kPit37, kOrdZu37},
           {true},
           u"- ORD-ZU do: PIT-37 żony\n\nŻadne dane nie zostaną utracone.",
           [](SetStructureChanges& t) {
               EXPECT_EQ(utf16ToUtf8(fieldOf(t, kOrdZu37, u"13")), "BŁĄD W KWOCIE");
           }}}},
        {"a new PIT-37 with an empty PIT/O",
         [](SetStructureChanges& t) {
             if (!t.driver().newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                                    {.Podatnika = true}))
                 return false;
             InstallNewSetWizard();
             return true;
         },
         {{"the PIT/O dropped without a question", wizard(-1, {"b_PITO36"}), {kPit37}}}},
    };
}

} // namespace set_structure_changes

using set_structure_changes::SetStructureChanges;

TEST_F(SetStructureChanges, AfterEveryChangeTheWindowShowsWhatTheSameDataOpenedAfreshShows) {
    for (const set_structure_changes::TStructureCase& c : set_structure_changes::structureCases()) {
        SCOPED_TRACE(c.name);
        frame().SetNoSave(true);
        ASSERT_TRUE(c.open(*this));
        for (const set_structure_changes::TChange& change : c.changes) {
            SCOPED_TRACE(change.name);
            const size_t said = ui.entries.size();
            ui.answers.assign(change.answers.begin(), change.answers.end());
            ASSERT_TRUE(change.make(*this));
            frame().StopEdit();
            driver().settle();
            const std::u16string questions = questionsSince(said);
            if (change.question.empty())
                EXPECT_EQ(utf16ToUtf8(questions), "");
            else
                EXPECT_NE(questions.find(change.question), std::u16string::npos)
                    << utf16ToUtf8(questions);
            std::vector<std::u16string> wanted = change.documents;
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(aliases(), wanted);
            if (change.check)
                change.check(*this);
            const test::TShownSet shown = test::ShownSetOf(frame());
            EXPECT_EQ(test::ShownDifferences(shown, test::OpenedAfresh(*window, ticks)), "")
                << "against the same set opened afresh";
            EXPECT_TRUE(driver().menuClick("m_Document", u"menu_CalcDoc"));
            EXPECT_EQ(test::ShownDifferences(test::ShownSetOf(frame()), shown), "")
                << "after Przelicz dokument";
        }
        // A set changed without a file of its own leaves no empty line among the recent files.
        const TApliParams& params = GetApliParams();
        for (size_t i = 0; i < params.HistoryCount(); ++i)
            EXPECT_FALSE(params.GetHistoryItem(i).empty())
                << "recent file " << i + 1 << " is empty";
    }
}
