// The message list of the tax-return window as a person meets it: a new PIT-37 with a PIT/O,
// values typed through the in-place editor, and the list under the pages read after each
// calculation.

#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/ScreenClick.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimo;
using namespace vimo::app;

namespace {

// DoubleClickAsOnScreen lets the window's timers run between the two clicks, as they do on the
// screen while the person's finger goes up and down again.
enum class GotoWay { Click, DoubleClick, DoubleClickAsOnScreen, Enter, ArrowButton };

class MessageList : public vimo::app::test::EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool,
                                  TSettlementFlags& flags, formdoc::TStrings&) {
            documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
            documents.Add(u"PITO_Z1", u"PITO_22", {0});
            flags.Podatnika = true;
            return true;
        };
        ASSERT_TRUE(window->NewFunction());
        settle();
        frame = window->FormulWindowFrame;
        pit37 = frame->FormulDataList.DataByAlias(u"PIT37_23");
        pito = frame->FormulDataList.DataByAlias(u"PITO_Z1");
        ASSERT_NE(pit37, nullptr);
        ASSERT_NE(pito, nullptr);
    }
    void settle() {
        QApplication::processEvents();
        ticks.Advance(300);
        QApplication::processEvents();
    }
    static void key(QWidget* w, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    // Opens the field of the current document, types the text over its value and leaves it
    // with Tab, as a person does.
    void typeInto(std::u16string_view symbol, const QString& text) {
        typeUnsettled(symbol, text);
        settle();
    }
    // The same, leaving the timers unticked: the list has not been refreshed yet.
    void typeUnsettled(std::u16string_view symbol, const QString& text) {
        docwindow::TFormulEditManager* editor = frame->FormulEditManager();
        editor->EditToField(symbol, u"", false);
        ASSERT_TRUE(editor->IsEdit());
        QWidget* memo = editor->Editor()->Control();
        ASSERT_NE(memo, nullptr);
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(memo, &all);
        for (QChar c : text)
            key(memo, 0, QString(c));
        key(memo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Where the middle of the field's box is on the screen.
    QPoint onScreen(formdoc::TFormulData* d, std::u16string_view symbol) {
        formdoc::TFormulField* f = d->GetField_(symbol, u"");
        formdoc::TFormulScrollBox* box = frame->FormulEditManager()->FormulScrollBox();
        formdoc::TFormulPanel* panel = box ? box->PanelByPage(f->PageNum()) : nullptr;
        QRect r;
        if (!panel || !panel->GetElementRect(f->Source, r))
            return {};
        return panel->mapToGlobal(r.center());
    }
    // A press and release of the left button at the point of the screen, on the page lying
    // there: the list must not cover it.
    void clickAt(const QPoint& global) {
        formdoc::TFormulScrollBox* box = frame->FormulEditManager()->FormulScrollBox();
        QWidget* under = QApplication::widgetAt(global);
        ASSERT_NE(under, nullptr);
        ASSERT_FALSE(under == frame->ErrPanel || frame->ErrPanel->isAncestorOf(under));
        formdoc::TFormulPanel* panel =
            box->PanelByPoint(box->viewport()->mapFromGlobal(global), 0, 0);
        ASSERT_NE(panel, nullptr);
        const QPoint at = panel->mapFromGlobal(global);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(panel, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(panel, &release);
        QApplication::processEvents();
    }
    void showDocument(formdoc::TFormulData* d) {
        frame->SelectTab(frame->FormulDataList.IndexOf(d));
        settle();
    }
    std::vector<std::u16string> listed() const {
        return frame->ErrPanel->ErrListBox()->DisplayedTexts();
    }
    bool isListed(std::u16string_view text) const {
        const auto all = listed();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Goes to the field of the listed message the given way, as a person does with the mouse
    // or the keyboard on the list.
    void goFromList(std::u16string_view text, GotoWay way) {
        widgets::TErrListBox* box = frame->ErrPanel->ErrListBox();
        const auto texts = listed();
        const auto at = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(at, texts.end()) << joined(texts);
        const int row = static_cast<int>(at - texts.begin());
        const QModelIndex index = box->model()->index(row, 0);
        box->scrollTo(index);
        const QPoint point = box->visualRect(index).center();
        auto mouse = [&](QEvent::Type type) {
            QMouseEvent e(type, point, box->viewport()->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &e);
        };
        switch (way) {
        case GotoWay::Click:
            mouse(QEvent::MouseButtonPress);
            mouse(QEvent::MouseButtonRelease);
            break;
        case GotoWay::DoubleClick:
            mouse(QEvent::MouseButtonPress);
            mouse(QEvent::MouseButtonRelease);
            mouse(QEvent::MouseButtonDblClick);
            mouse(QEvent::MouseButtonRelease);
            break;
        case GotoWay::DoubleClickAsOnScreen:
            mouse(QEvent::MouseButtonPress);
            mouse(QEvent::MouseButtonRelease);
            settle();
            mouse(QEvent::MouseButtonDblClick);
            mouse(QEvent::MouseButtonRelease);
            break;
        case GotoWay::Enter:
            box->SetItemIndex(row);
            key(box, Qt::Key_Return);
            break;
        case GotoWay::ArrowButton:
            box->SetItemIndex(row);
            frame->ErrPanel->UpdateButtons();
            ASSERT_TRUE(frame->ErrPanel->btn_Goto->isEnabled());
            frame->ErrPanel->btn_Goto->click();
            break;
        }
        settle();
    }
    static std::string joined(const std::vector<std::u16string>& texts) {
        std::string out;
        for (const auto& t : texts)
            out += utf16ToUtf8(t) + "\n";
        return out;
    }

    docwindow::TFrame_FormulWindow* frame = nullptr;
    formdoc::TFormulData* pit37 = nullptr;
    formdoc::TFormulData* pito = nullptr;
};

} // namespace

TEST_F(MessageList, EachFormListsTheIdentificationErrorsOfItsOwnPositions) {
    frame->Action(u"menu_CalcAllErrors")->trigger();
    settle();
    showDocument(pit37);
    // Nothing typed yet: the return misses its own identifier and office as the annex does.
    EXPECT_TRUE(isListed(u"(Poz.1) Nie podano identyfikatora podatkowego NIP / numer PESEL."))
        << joined(listed());
    EXPECT_TRUE(isListed(u"(Poz.9) Nie podano urzędu, do którego jest adresowane zeznanie."));
    EXPECT_TRUE(
        isListed(u"[PIT/O](Poz.1) Nie podano identyfikatora podatkowego NIP / numer PESEL."));

    typeInto(u"1", QStringLiteral("12345678901"));
    EXPECT_TRUE(isListed(u"(Poz.1) Wpisano błędny numer PESEL.")) << joined(listed());
    showDocument(pito);
    EXPECT_TRUE(isListed(u"(Poz.1) Wpisano błędny numer PESEL.")) << joined(listed());
    EXPECT_TRUE(isListed(u"[PIT-37](Poz.1) Wpisano błędny numer PESEL."));
}

// Position 10 is a required position of the return: left empty it is listed with the other
// missing data, at their low severity.
TEST_F(MessageList, AnEmptyPurposeOfFilingIsListed) {
    frame->Action(u"menu_CalcAllErrors")->trigger();
    settle();
    showDocument(pit37);
    // The message sits on a box of the choice and is listed under the position's number, in
    // its place among the positions.
    const auto texts = listed();
    const auto at = std::find(texts.begin(), texts.end(),
                              std::u16string(u"(Poz.10) Nie podano celu złożenia formularza."));
    ASSERT_NE(at, texts.end()) << joined(texts);
    for (auto later = at + 1; later != texts.end(); ++later)
        EXPECT_FALSE(later->starts_with(u"(Poz.1)") || later->starts_with(u"(Poz.9)"))
            << joined(texts);
    const widgets::TErrRec* rec =
        frame->ErrPanel->ErrListBox()->GetErrRec(static_cast<int32_t>(at - texts.begin()));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->ErrMsgType, widgets::emt_Low);
}

TEST_F(MessageList, AMendedCauseLeavesTheListAtTheNextCalculation) {
    frame->Action(u"menu_CalcAllErrors")->trigger();
    settle();
    showDocument(pit37);
    typeInto(u"1", QStringLiteral("12345678901"));
    ASSERT_TRUE(isListed(u"(Poz.1) Wpisano błędny numer PESEL.")) << joined(listed());

    typeInto(u"1", QStringLiteral("44051401359"));
    for (formdoc::TFormulData* d : {pit37, pito}) {
        showDocument(d);
        for (const std::u16string& text : listed()) {
            SCOPED_TRACE(utf16ToUtf8(text));
            EXPECT_EQ(text.find(u"PESEL."), std::u16string::npos);
            EXPECT_EQ(text.find(u"Nie podano identyfikatora"), std::u16string::npos);
        }
    }
}

TEST_F(MessageList, AClickDoubleClickEnterOrTheArrowOpensTheFieldOfTheMessage) {
    showDocument(pit37);
    typeInto(u"1", QStringLiteral("12345678901"));
    struct Case {
        const char* name;
        GotoWay way;
        formdoc::TFormulData* from;
        std::u16string text;
        formdoc::TFormulData* to;
    };
    const std::u16string pesel = u"Wpisano błędny numer PESEL.";
    const Case cases[] = {
        {"click on the annex's message", GotoWay::Click, pit37, u"[PIT/O](Poz.1) " + pesel, pito},
        {"double click", GotoWay::DoubleClick, pit37, u"[PIT/O](Poz.1) " + pesel, pito},
        {"Enter", GotoWay::Enter, pit37, u"[PIT/O](Poz.1) " + pesel, pito},
        {"arrow button", GotoWay::ArrowButton, pit37, u"[PIT/O](Poz.1) " + pesel, pito},
        {"click on the return's message from the annex", GotoWay::Click, pito,
         u"[PIT-37](Poz.1) " + pesel, pit37},
        {"the document's own message", GotoWay::Enter, pit37, u"(Poz.1) " + pesel, pit37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showDocument(c.from);
        frame->StopEdit();
        ASSERT_FALSE(frame->FormulEditManager()->IsEdit());
        ASSERT_NO_FATAL_FAILURE(goFromList(c.text, c.way));
        EXPECT_EQ(frame->FormulData(), c.to);
        docwindow::TFormulEditManager* editor = frame->FormulEditManager();
        ASSERT_TRUE(editor->IsEdit());
        EXPECT_EQ(editor->EditField(), c.to->GetField_(u"1", u""));
    }
}

// The first click on a message of the other form already shows that form, and the list is
// filled anew for it: its own messages come first, so another message lies under the pointer
// when the second click of a double click comes. Before, the double click opened the field of
// that other message ("[PIT/O](Poz.E.2.7a)" opened the return's post code). Every message of
// the other form, from the return and from the annex, leads to its own field by a double click,
// a click and Enter.
TEST_F(MessageList, EveryMessageOfTheOtherFormLeadsToItsFieldWhateverTheListDoesBetweenClicks) {
    frame->Action(u"menu_CalcAllErrors")->trigger();
    settle();
    showDocument(pit37);
    typeInto(u"1", QStringLiteral("12345678901"));
    // The position a message names, or none for a message of the document itself.
    const auto positionOf = [](const std::u16string& text) {
        const size_t at = text.find(u"(Poz.");
        if (at == std::u16string::npos)
            return std::u16string();
        const size_t end = text.find(u')', at);
        return text.substr(at + 5, end - at - 5);
    };
    const auto positionOfField = [](const formdoc::TFormulField* f) {
        return f->SubSymbol().empty() ? f->ExtSymbol() : f->Symbol();
    };
    const std::pair<const char*, GotoWay> ways[] = {
        {"double click", GotoWay::DoubleClickAsOnScreen},
        {"click", GotoWay::Click},
        {"Enter", GotoWay::Enter}};
    const std::pair<formdoc::TFormulData*, formdoc::TFormulData*> roads[] = {{pit37, pito},
                                                                             {pito, pit37}};
    for (const auto& [from, to] : roads) {
        showDocument(from);
        const std::u16string label = u"[" + to->GetShortCaption(true) + u"]";
        std::vector<std::u16string> others;
        for (const std::u16string& text : listed())
            if (text.starts_with(label))
                others.push_back(text);
        ASSERT_GE(others.size(), 2u) << joined(listed());
        for (const std::u16string& text : others)
            for (const auto& [name, way] : ways) {
                SCOPED_TRACE(utf16ToUtf8(text) + " by " + name);
                showDocument(from);
                frame->StopEdit();
                ASSERT_NO_FATAL_FAILURE(goFromList(text, way));
                EXPECT_EQ(frame->FormulData(), to);
                const std::u16string position = positionOf(text);
                if (position.empty())
                    continue;
                docwindow::TFormulEditManager* editor = frame->FormulEditManager();
                ASSERT_TRUE(editor->IsEdit());
                EXPECT_EQ(editor->EditField()->FormulData, to);
                EXPECT_EQ(positionOfField(editor->EditField()), position);
            }
    }
    frame->StopEdit();
}

// A box opened from its message, by any way of the list, takes the mouse at once: the first
// click on it ticks it and the message goes, the next clears it again. Before, the click on
// the box under its open editor was taken twice, by the editor's square and by the page
// beneath, and the box stayed as it was however often it was clicked.
TEST_F(MessageList, ABoxOpenedFromItsMessageTakesTheFirstClick) {
    frame->Action(u"menu_CalcAllErrors")->trigger();
    settle();
    showDocument(pit37);
    const std::u16string message = u"(Poz.10) Nie podano celu złożenia formularza.";
    const std::pair<const char*, GotoWay> ways[] = {{"click", GotoWay::Click},
                                                    {"double click", GotoWay::DoubleClick},
                                                    {"Enter", GotoWay::Enter}};
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(goFromList(message, way));
        docwindow::TFormulEditManager* editor = frame->FormulEditManager();
        ASSERT_TRUE(editor->IsEdit());
        formdoc::TFormulField* box = editor->EditField();
        ASSERT_EQ(box->DataType, formdoc::dt_Boolean);
        ASSERT_EQ(box->Symbol(), u"10");
        QPoint at;
        formdoc::TFormulPanel* panel = app::test::FieldBoxCentre(*editor, *box, at);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(app::test::ClickOnScreen(*panel, at));
        settle();
        EXPECT_TRUE(box->GetAsBoolean()) << "the first click did nothing";
        EXPECT_FALSE(isListed(message)) << joined(listed());
        ASSERT_TRUE(app::test::ClickOnScreen(*panel, at));
        settle();
        EXPECT_FALSE(box->GetAsBoolean());
        EXPECT_TRUE(isListed(message)) << joined(listed());
    }
}

TEST_F(MessageList, TheEditorRefusesWhatTheFieldCannotHoldAndKeepsTheTypedText) {
    struct Case {
        const char* name;
        const char16_t* symbol;
        QString typed;
        bool refused;
        std::u16string kept; // the value after a taken text
        int leaveKey;
    };
    const Case cases[] = {
        {"letters in an amount, Tab", u"41", QStringLiteral("abc"), true, u"", Qt::Key_Tab},
        {"letters in an amount, Enter", u"37", QStringLiteral("12a"), true, u"", Qt::Key_Return},
        {"an expression in an amount", u"41", QStringLiteral("100*3"), false, u"300,00",
         Qt::Key_Tab},
        {"a day February does not have", u"13", QStringLiteral("31.02.2016"), true, u"",
         Qt::Key_Tab},
        {"a leap day", u"13", QStringLiteral("29.02.1980"), false, u"29-02-1980", Qt::Key_Tab},
    };
    showDocument(pit37);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.entries.clear();
        // "OK": the person mends the text.
        ui.answers = {true};
        docwindow::TFormulEditManager* editor = frame->FormulEditManager();
        editor->EditToField(c.symbol, u"", false);
        ASSERT_TRUE(editor->IsEdit());
        formdoc::TFormulField* field = editor->EditField();
        const std::u16string before = field->ValueText();
        auto* memo = dynamic_cast<QPlainTextEdit*>(editor->Editor()->Control());
        ASSERT_NE(memo, nullptr);
        memo->selectAll();
        for (QChar ch : c.typed)
            key(memo, 0, QString(ch));
        key(memo, c.leaveKey);
        settle();
        if (!c.refused) {
            EXPECT_TRUE(ui.entries.empty());
            EXPECT_EQ(field->ValueText(), c.kept);
            frame->StopEdit();
            continue;
        }
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
        EXPECT_EQ(ui.entries[0].buttons, UiServices::Buttons::OkCancel);
        EXPECT_EQ(ui.entries[0].defaultAnswer, UiServices::Answer::Yes);
        EXPECT_NE(ui.entries[0].text.find(field->DataType == formdoc::dt_Date
                                              ? u"Wprowadzona data nie jest prawidłowa."
                                              : u"nie jest prawidłową liczbą"),
                  std::u16string::npos);
        // The editor stays on the field with the text to mend; the field is untouched.
        ASSERT_TRUE(editor->IsEdit());
        EXPECT_EQ(editor->EditField(), field);
        EXPECT_EQ(memo->toPlainText(), c.typed);
        EXPECT_EQ(field->ValueText(), before);
        EXPECT_EQ(field->Error(), formdoc::fe_none);
        // Escape gives the typing up.
        key(memo, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(editor->IsEdit());
        EXPECT_EQ(field->ValueText(), before);
    }
}

TEST_F(MessageList, AnAmountTooLargeLeftUncorrectedKeepsThePreviousAmount) {
    showDocument(pit37);
    typeInto(u"37", QStringLiteral("60000"));
    typeInto(u"41", QStringLiteral("6400"));
    auto figures = [this] {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < pit37->FieldList.Count(); ++i)
            out.push_back(pit37->FieldList.FormulField(i)->ValueText());
        return out;
    };
    const auto before = figures();
    formdoc::TFormulField* advances = pit37->GetField_(u"41", u"");
    ASSERT_EQ(advances->AsCurrency(), 64'000'000);
    ASSERT_FALSE(pit37->GetField_(u"127", u"")->ValueText().empty());

    // Thirty digits, and "Nie" to the question whether to correct them.
    ui.entries.clear();
    ui.answers = {false};
    typeInto(u"41", QString(30, QLatin1Char('9')));
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_TRUE(ui.entries[0].question);
    EXPECT_EQ(ui.entries[0].text,
              u"Kwota jest nieprawidłowa (zbyt duża ?).. Czy poprawisz zapis ?");
    EXPECT_FALSE(ui.entries[1].question);
    EXPECT_EQ(ui.entries[1].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[1].text,
              u"Kwoty nie zapisano, bo jest zbyt duża. Pole zachowało poprzednią wartość.");
    // The amount and everything computed from it stay as they were.
    EXPECT_EQ(advances->AsCurrency(), 64'000'000);
    EXPECT_EQ(advances->Error(), formdoc::fe_none);
    EXPECT_EQ(figures(), before);
    // Back in the field, the editor shows the amount kept.
    docwindow::TFormulEditManager* editor = frame->FormulEditManager();
    editor->EditToField(u"41", u"", false);
    ASSERT_TRUE(editor->IsEdit());
    auto* memo = dynamic_cast<QPlainTextEdit*>(editor->Editor()->Control());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("6400"));
    frame->StopEdit();
}

// The list opens under the pages when a message comes and closes when the last one goes: the
// page keeps its place and scale on the screen both times (the list takes the bottom of the
// page view), and a click lands on the position it was aimed at.
TEST_F(MessageList, OpeningOrClosingTheListLeavesThePageUnderThePointer) {
    // With the thumbnails beside the pages, as the program starts.
    frame->SetIconsVisible(true);
    showDocument(pit37);
    ASSERT_TRUE(frame->IconsVisible());
    ASSERT_FALSE(frame->ErrPanel->isVisible()) << joined(listed());
    typeUnsettled(u"1", QStringLiteral("12345678901"));
    const QPoint aimed = onScreen(pit37, u"2");
    ASSERT_FALSE(aimed.isNull());
    ASSERT_NE(QApplication::widgetAt(aimed), nullptr);
    settle();
    ASSERT_TRUE(frame->ErrPanel->isVisible()) << "a wrong PESEL is listed";
    EXPECT_EQ(onScreen(pit37, u"2"), aimed) << "opening the list moved the page";
    frame->StopEdit();
    clickAt(aimed);
    docwindow::TFormulEditManager* editor = frame->FormulEditManager();
    ASSERT_TRUE(editor->IsEdit());
    EXPECT_EQ(editor->EditField(), pit37->GetField_(u"2", u""));
    frame->StopEdit();

    typeUnsettled(u"1", QStringLiteral("85811501236"));
    const QPoint again = onScreen(pit37, u"2");
    settle();
    ASSERT_FALSE(frame->ErrPanel->isVisible()) << joined(listed());
    EXPECT_EQ(onScreen(pit37, u"2"), again) << "closing the list moved the page";
    frame->StopEdit();
}

// The box that refuses a text promises that Escape brings the previous value back: one Escape
// on the box does it; after "OK" the text stays to be mended, and one Escape in the field gives
// it up.
TEST_F(MessageList, OneEscapeOnTheRefusalBoxRestoresThePreviousValue) {
    widgets::QtUiServices boxes;
    UiServices* recording = setUiServices(&boxes);
    struct Restore {
        UiServices* services;
        ~Restore() { setUiServices(services); }
    } restore{recording};
    showDocument(pit37);
    typeInto(u"41", QStringLiteral("6400"));
    formdoc::TFormulField* advances = pit37->GetField_(u"41", u"");
    const std::u16string before = advances->ValueText();
    ASSERT_EQ(advances->AsCurrency(), 64'000'000);

    for (int boxKey : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(boxKey == Qt::Key_Escape ? "Escape on the box" : "OK, then Escape");
        docwindow::TFormulEditManager* editor = frame->FormulEditManager();
        editor->EditToField(u"41", u"", false);
        ASSERT_TRUE(editor->IsEdit());
        auto* memo = dynamic_cast<QPlainTextEdit*>(editor->Editor()->Control());
        ASSERT_NE(memo, nullptr);
        memo->selectAll();
        for (QChar ch : QStringLiteral("abc"))
            key(memo, 0, QString(ch));
        QString said;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            said = box->text();
            key(box, boxKey);
        });
        answer.start(5);
        key(memo, Qt::Key_Tab);
        settle();
        EXPECT_NE(said.indexOf(QStringLiteral("naciśnij Esc")), -1) << said.toStdString();
        if (boxKey == Qt::Key_Return) {
            ASSERT_EQ(editor->EditField(), advances) << "OK keeps the text to be mended";
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
            key(memo, Qt::Key_Escape);
            settle();
            EXPECT_FALSE(editor->IsEdit() && editor->EditField() == advances);
        } else {
            EXPECT_NE(editor->EditField(), advances) << "Escape gave the typing up and Tab went on";
        }
        EXPECT_EQ(advances->ValueText(), before);
        EXPECT_EQ(advances->AsCurrency(), 64'000'000);
        EXPECT_EQ(advances->Error(), formdoc::fe_none);
        frame->StopEdit();
    }
}

// Grosze typed into a position of whole złoty are rounded as the position rounds, and the
// person is told what was typed and what was kept.
TEST_F(MessageList, GroszeTypedIntoAWholeZlotyPositionAreNamedWhenRounded) {
    showDocument(pit37);
    for (const auto& [typed, said] :
         {std::pair{QStringLiteral("12,34"), u"12,34 zł zapisano jako 12,00 zł."},
          std::pair{QStringLiteral("12,345"), u"12,345 zł zapisano jako 12,00 zł."}}) {
        SCOPED_TRACE(typed.toStdString());
        ui.entries.clear();
        typeInto(u"41", typed);
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_NE(ui.entries[0].text.find(u"pełnych złotych"), std::u16string::npos);
        EXPECT_NE(ui.entries[0].text.find(said), std::u16string::npos)
            << utf16ToUtf8(ui.entries[0].text);
        EXPECT_EQ(pit37->GetField_(u"41", u"")->AsCurrency(), 120'000);
    }
    // The amount with grosze in 37 is kept without a word.
    ui.entries.clear();
    typeInto(u"37", QStringLiteral("12,34"));
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(pit37->GetField_(u"37", u"")->AsCurrency(), 123'400);
}
