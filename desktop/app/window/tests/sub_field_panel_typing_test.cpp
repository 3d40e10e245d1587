// Amounts typed into the sub-field panels ("Podpola do poz. N") as a person types them: the
// panel opened by a click on its position, keys into its first box, and the panel confirmed by
// "Dalej >", by its "X" or by a click on another position. The position and the set follow at
// once, with no recalculation command; a set saved before its sub-fields were recalculated
// opens with figures that agree with them.

#include "base/formats/tests/TempFolder.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/TextCodec.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace vimo;
using namespace vimo::app;

namespace {

// The panels installed as at start-up.
class SubFieldPanelTyping : public vimo::app::test::PanelWindowTest {
protected:
    QWidget* panel() {
        docwindow::TFormulEditManager* m = window->FormulWindowFrame->FormulEditManager();
        return m && m->Editor() ? m->Editor()->Control() : nullptr;
    }
};

enum class TConfirm { Next, Close, ClickElsewhere };

const char* confirmName(TConfirm c) {
    switch (c) {
    case TConfirm::Next:
        return "Dalej";
    case TConfirm::Close:
        return "X";
    case TConfirm::ClickElsewhere:
        return "a click on another position";
    }
    return "";
}

struct TPanelCase {
    const char* name;
    std::vector<test::TSetDocument> documents;
    std::u16string alias;
    std::u16string position;
    QString typed;
    // Main positions typed first (the contributions are limited by the income and the tax).
    std::vector<std::pair<std::u16string, QString>> before;
    // Figures shown after the confirmed panel, whatever else the set shows.
    std::vector<std::pair<std::u16string, std::u16string>> shown;
};

const test::TSetDocument kPit37{u"PIT37_23", u"PIT37_23"};
const test::TSetDocument kPit28{u"P28_19A", u"P28_19A"};

std::vector<TPanelCase> panelCases() {
    std::vector<TPanelCase> cases = {
        {"PIT-37 costs",
         {kPit37},
         u"PIT37_23",
         u"38",
         "1335",
         {{u"37", "60000"}},
         {{u"38", u"1 335,00"}, {u"39", u"58 665,00"}}},
        {"PIT-37 social contributions",
         {kPit37},
         u"PIT37_23",
         u"99",
         "8226",
         {{u"37", "60000"}},
         {{u"99", u"8 226,00"}}},
        {"PIT-37 health contribution",
         {kPit37},
         u"PIT37_23",
         u"116",
         "4000",
         {{u"37", "60000"}},
         {{u"116", u"4 000,00"}}},
        {"PIT/B revenue",
         {{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
         u"PITB_Z1",
         u"10",
         "200000",
         {},
         {{u"10", u"200 000,00"}}},
        {"PIT/B costs",
         {{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
         u"PITB_Z1",
         u"11",
         "120000",
         {},
         {{u"11", u"120 000,00"}}},
    };
    // PIT-28: revenue at every rate of the taxpayer; 8,5 % of 100 000 is a lump sum of 8 500.
    for (const char16_t* rate : {u"20", u"21", u"22", u"23", u"24", u"25"}) {
        TPanelCase c{"PIT-28 revenue", {kPit28}, u"P28_19A", rate, "100000", {}, {}};
        c.shown.push_back({rate, u"100 000,00"});
        if (std::u16string_view(rate) == u"22")
            c.shown.push_back({u"99", u"8 500,00"});
        cases.push_back(std::move(c));
    }
    return cases;
}

} // namespace

// Every way of confirming a panel carries its amount to the position and recalculates the set;
// the panel opened again shows the amount.
TEST_F(SubFieldPanelTyping, AConfirmedPanelRecalculatesTheSetAtOnce) {
    test::TWindowDriver driver(*window, ticks);
    for (const TPanelCase& c : panelCases())
        for (TConfirm confirm : {TConfirm::Next, TConfirm::Close, TConfirm::ClickElsewhere}) {
            SCOPED_TRACE(std::string(c.name) + " " + utf16ToUtf8(c.position) + ", " +
                         confirmName(confirm));
            driver.frame().SetNoSave(true);
            ASSERT_TRUE(driver.newSet(c.documents, {.Podatnika = true}));
            for (const auto& [symbol, text] : c.before)
                ASSERT_TRUE(driver.enter(c.alias, symbol, text));
            ASSERT_TRUE(driver.click(c.alias, c.position));
            ASSERT_NE(panel(), nullptr);
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr) << "the panel's first box has no keyboard focus";
            test::TWindowDriver::type(c.typed);
            switch (confirm) {
            case TConfirm::Next:
                panel()->findChild<QToolButton*>("b_Next")->click();
                break;
            case TConfirm::Close:
                panel()->findChild<QToolButton*>("b_Close2")->click();
                break;
            case TConfirm::ClickElsewhere:
                // The document's first position, outside the panel.
                ASSERT_TRUE(driver.click(c.alias, u"1"));
                break;
            }
            QApplication::processEvents();
            ticks.Advance(10);
            for (const auto& [symbol, value] : c.shown)
                EXPECT_EQ(utf16ToUtf8(driver.shown(c.alias, symbol)), utf16ToUtf8(value))
                    << "position " << utf16ToUtf8(symbol);
            ASSERT_TRUE(driver.frame().StopEdit());
            // The panel opened again keeps what was typed.
            ASSERT_TRUE(driver.click(c.alias, c.position));
            auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->text().remove(u' '), c.typed + ",00");
            ASSERT_TRUE(driver.frame().StopEdit());
        }
}

// The costs of the sample changed in 38's panel: the income, the tax and the refund follow at
// once, as for a typed main position.
TEST_F(SubFieldPanelTyping, TheSampleFollowsItsChangedCostsWithoutARecalculationCommand) {
    window->FormulWindowFrame->SetCalcAllErrors(true);
    window->LoadFormul(test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    test::TWindowDriver driver(*window, ticks);
    ASSERT_EQ(driver.shown(u"PIT37_23", u"38"), u"1 335,00");
    ASSERT_TRUE(driver.click(u"PIT37_23", u"38"));
    test::TWindowDriver::key(Qt::Key_A, {}, Qt::ControlModifier);
    test::TWindowDriver::type("1000");
    panel()->findChild<QToolButton*>("b_Close2")->click();
    QApplication::processEvents();
    ticks.Advance(10);
    EXPECT_EQ(driver.shown(u"PIT37_23", u"38"), u"1 000,00");
    EXPECT_EQ(driver.shown(u"PIT37_23", u"39"), u"59 000,00");
    EXPECT_EQ(driver.shown(u"PIT37_23", u"129"), u"1 417,00");
    const std::u16string said = test::AllMessagesOf(*driver.document(u"PIT37_23"));
    EXPECT_EQ(said.find(u16("niezgodna z obliczoną")), std::u16string::npos) << utf16ToUtf8(said);
}

// A set saved while its costs stood beside a changed sub-field (38 = 1 335, 38a = 1 000) opens
// with the figures the sub-field gives and no message of a value unlike the computed one.
TEST_F(SubFieldPanelTyping, ASetSavedWithAStaleAmountOpensAgreeingWithItsSubFields) {
    window->LoadFormul(test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    test::TWindowDriver driver(*window, ticks);
    // The sub-field changed with nothing recalculated, as the panel once left it.
    driver.document(u"PIT37_23")->GetField_(u"1038", u"")->SetValueText(u"1000");
    TempFolder files;
    const std::u16string file = utf8ToUtf16((files.path() / "stale.VIMO2016NG").string());
    window->Data().SetDataFileName(file);
    ASSERT_TRUE(window->Data().SaveData(nullptr, false, false, false, false));
    for (bool allErrors : {true, false}) {
        SCOPED_TRACE(allErrors ? "all errors" : "first errors");
        window->FormulWindowFrame->SetCalcAllErrors(allErrors);
        window->LoadFormul(file);
        QApplication::processEvents();
        ticks.Advance(10);
        EXPECT_EQ(driver.shown(u"PIT37_23", u"38"), u"1 000,00");
        EXPECT_EQ(driver.shown(u"PIT37_23", u"39"), u"59 000,00");
        EXPECT_EQ(driver.shown(u"PIT37_23", u"129"), u"1 417,00");
        const std::u16string said = test::AllMessagesOf(*driver.document(u"PIT37_23"));
        EXPECT_EQ(said.find(u16("niezgodna z obliczoną")), std::u16string::npos)
            << utf16ToUtf8(said);
    }
}

// The rate panels of the PIT-28 annexes typed with keys and confirmed with Enter: the annex and
// the return it feeds follow at once. PIT-28/A: 100 000 at 8,5 % of one's own business is a
// lump sum of 8 500; PIT-28/B: half of a partnership's 100 000 at 8,5 % is 50 000 and 4 250.
TEST_F(SubFieldPanelTyping, TheRatePanelsOfThePIT28AnnexesReachTheReturnAtOnce) {
    const struct {
        const char* name;
        test::TSetDocument annex;
        std::vector<std::pair<std::u16string, QString>> before;
        std::u16string position;
        std::vector<std::pair<std::u16string, std::u16string>> annexShows, returnShows;
    } cases[] = {
        {"PIT-28/A",
         {u"PIT28A_Z1", u"P28A_16A", 0},
         {},
         u"10",
         {{u"10", u"100 000,00"}},
         {{u"22", u"100 000,00"}, {u"99", u"8 500,00"}}},
        {"PIT-28/B",
         {u"PIT28B_Z1", u"P28B_14", 0},
         {{u"9", "50"}},
         u"13",
         {{u"13", u"100 000,00"}, {u"67", u"50 000,00"}},
         {{u"29", u"50 000,00"}, {u"99", u"4 250,00"}}},
    };
    test::TWindowDriver driver(*window, ticks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.frame().SetNoSave(true);
        ASSERT_TRUE(driver.newSet({kPit28, c.annex}, {.Podatnika = true}));
        for (const auto& [symbol, text] : c.before)
            ASSERT_TRUE(driver.enter(c.annex.alias, symbol, text));
        ASSERT_TRUE(driver.click(c.annex.alias, c.position));
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
            << "the panel's first box has no keyboard focus";
        test::TWindowDriver::type("100000");
        test::TWindowDriver::key(Qt::Key_Return);
        QApplication::processEvents();
        ticks.Advance(10);
        for (const auto& [symbol, value] : c.annexShows)
            EXPECT_EQ(utf16ToUtf8(driver.shown(c.annex.alias, symbol)), utf16ToUtf8(value))
                << "annex position " << utf16ToUtf8(symbol);
        for (const auto& [symbol, value] : c.returnShows)
            EXPECT_EQ(utf16ToUtf8(driver.shown(u"P28_19A", symbol)), utf16ToUtf8(value))
                << "return position " << utf16ToUtf8(symbol);
        driver.frame().StopEdit();
    }
}

// Letters typed into an amount box of a panel (PIT/B 10 here) are refused as the position's own
// box refuses them, however the box is left: the same message with OK and Anuluj. OK keeps the
// text in its box to be mended and the panel where it is; Anuluj gives the typing up, the box
// shows the amount it had, and the panel goes on as asked. The sub-field never holds the
// letters.
TEST_F(SubFieldPanelTyping, LettersInAnAmountBoxAreRefusedAsThePositionsOwnBoxRefusesThem) {
    enum class Leave { Tab, Enter, Next, Close, ClickElsewhere, AnotherBoxThenClose };
    const std::pair<Leave, const char*> ways[] = {
        {Leave::Tab, "Tab"},
        {Leave::Enter, "Enter"},
        {Leave::Next, "Dalej"},
        {Leave::Close, "X"},
        {Leave::ClickElsewhere, "another position"},
        {Leave::AnotherBoxThenClose, "another box of the panel, then X"}};
    test::TWindowDriver driver(*window, ticks);
    for (const auto& way : ways) {
        const Leave leave = way.first;
        SCOPED_TRACE(way.second);
        driver.frame().SetNoSave(true);
        ASSERT_TRUE(driver.newSet({{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
                                  {.Podatnika = true}));
        ASSERT_TRUE(driver.enter(u"PITB_Z1", u"10", u"5000"_qs));
        ASSERT_TRUE(driver.frame().StopEdit());
        ASSERT_TRUE(driver.click(u"PITB_Z1", u"10"));
        // The panel may go once it is left: both are watched.
        QPointer<QWidget> opened = panel();
        ASSERT_NE(opened, nullptr);
        QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        formdoc::TFormulField* sub =
            driver.document(u"PITB_Z1")->GetField_(FromQString(box->objectName().mid(2)), u"");
        ASSERT_NE(sub, nullptr);
        const std::u16string before = sub->ValueText();
        const QString shown = box->text();
        auto leaveThePanel = [&] {
            switch (leave) {
            case Leave::Tab:
                test::TWindowDriver::key(Qt::Key_Tab);
                break;
            case Leave::Enter:
                test::TWindowDriver::key(Qt::Key_Return);
                break;
            case Leave::Next:
                opened->findChild<QToolButton*>("b_Next")->click();
                break;
            case Leave::Close:
                opened->findChild<QToolButton*>("b_Close2")->click();
                break;
            case Leave::ClickElsewhere:
                driver.click(u"PITB_Z1", u"1");
                break;
            case Leave::AnotherBoxThenClose: {
                // The letters stay in their box, out of the sub-field, until the panel is left.
                auto* fmx = dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(opened.data());
                ASSERT_NE(fmx, nullptr);
                ASSERT_GE(fmx->TabSequence().size(), 2u);
                fmx->TabSequence()[1]->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                EXPECT_TRUE(ui.entries.empty());
                EXPECT_EQ(sub->ValueText(), before);
                EXPECT_EQ(box->text(), u"12a"_qs);
                opened->findChild<QToolButton*>("b_Close2")->click();
                break;
            }
            }
            QApplication::processEvents();
            ticks.Advance(10);
        };
        for (bool ok : {true, false}) {
            SCOPED_TRACE(ok ? "OK" : "Anuluj");
            if (ok) {
                test::TWindowDriver::key(Qt::Key_A, {}, Qt::ControlModifier);
                test::TWindowDriver::type(u"12a"_qs);
            }
            ui.entries.clear();
            ui.answers = {ok};
            leaveThePanel();
            ASSERT_EQ(ui.entries.size(), 1u);
            EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
            EXPECT_EQ(ui.entries[0].buttons, UiServices::Buttons::OkCancel);
            EXPECT_EQ(ui.entries[0].defaultAnswer, UiServices::Answer::Yes);
            EXPECT_NE(ui.entries[0].text.find(u"nie jest prawidłową liczbą"), std::u16string::npos)
                << utf16ToUtf8(ui.entries[0].text);
            EXPECT_EQ(sub->ValueText(), before);
            EXPECT_EQ(sub->Error(), formdoc::fe_none);
            if (ok) {
                // The panel stays, the box keeps the text and the keyboard.
                EXPECT_EQ(panel(), opened);
                EXPECT_TRUE(opened->isVisible());
                EXPECT_EQ(box->text(), u"12a"_qs);
                EXPECT_EQ(QApplication::focusWidget(), box);
            } else if (leave == Leave::Tab) {
                // The typing given up: the box shows the amount again and Tab went on.
                ASSERT_TRUE(box);
                EXPECT_EQ(box->text(), shown);
                EXPECT_NE(QApplication::focusWidget(), box);
            } else {
                // The typing given up and the panel left.
                EXPECT_TRUE(!opened || !opened->isVisible() || panel() != opened);
            }
        }
        EXPECT_EQ(utf16ToUtf8(driver.shown(u"PITB_Z1", u"10")), "5 000,00");
        driver.frame().StopEdit();
    }
    // Mended after OK in the box the screen shows, the amount goes in as typed.
    widgets::QtUiServices boxes;
    UiServices* recording = setUiServices(&boxes);
    struct Restore {
        UiServices* services;
        ~Restore() { setUiServices(services); }
    } restore{recording};
    ASSERT_TRUE(driver.click(u"PITB_Z1", u"10"));
    QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    test::TWindowDriver::key(Qt::Key_A, {}, Qt::ControlModifier);
    test::TWindowDriver::type(u"12a"_qs);
    QString said;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* shownBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shownBox)
            return;
        answer.stop();
        said = shownBox->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(shownBox, &enter);
    });
    answer.start(5);
    test::TWindowDriver::key(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(said.indexOf(u"nie jest prawidłową liczbą"_qs), -1) << said.toStdString();
    // The window need not be the active one again at once: the keys reach the box its panel
    // focused last, and Tab from it writes it.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->window()->focusWidget(), box.data());
    EXPECT_EQ(box->selectedText(), u"12a"_qs);
    for (QChar c : u"250"_qs) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(box, &tab);
    QApplication::processEvents();
    ticks.Advance(10);
    EXPECT_EQ(utf16ToUtf8(driver.shown(u"PITB_Z1", u"10")), "250,00");
    driver.frame().StopEdit();
}
