// The questions the tax-return window asks while a return is edited: each with its buttons, its
// default button and its icon, and what the refusing answer leaves behind.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "platform/TextCodec.h"

#include <QAction>

#include <functional>
#include <string>

using namespace vimo;
using formdoc::TFormulData;
using formdoc::TFormulField;

namespace {

// The frame and its document are borrowed pointers, read again for each test once the sample is
// loaded. The base SetUp has to run first, because the window used here comes from it.
class WindowQuestions : public vimo::app::test::EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        window->LoadFormul(
            utf8ToUtf16(std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG"));
        // Lets the events queued by the load run before the frame's current document is read.
        QApplication::processEvents();
        frame = window->FormulWindowFrame;
        doc = frame->FormulData();
    }
    docwindow::TFrame_FormulWindow* frame = nullptr;
    TFormulData* doc = nullptr;
};

// The cases share one document and run in the order listed. Each ask brings about the state its
// own question needs and clears what the case before it left, so a case moved or dropped can
// change what the next one meets.
TEST_F(WindowQuestions, EachQuestionOffersItsButtonsAndDefaultAndNieChangesNothing) {
    ASSERT_NE(doc, nullptr);
    docwindow::TFormulEditManager* manager = frame->FormulEditManager();
    ASSERT_NE(manager, nullptr);
    TFormulField* income = doc->GetField_(u"37", u"");
    ASSERT_NE(income, nullptr);
    using Answer = UiServices::Answer;
    using Buttons = UiServices::Buttons;
    using Icon = UiServices::Icon;
    // ask prepares the document and gives the command that raises the question; the other fields
    // are what the recorded question must show.
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::u16string caption;
        std::u16string text;
        Answer defaultAnswer;
        Icon icon;
        // Holds after the answer Nie.
        std::function<bool()> unchanged;
    };
    // Counted before any case runs, so that a refused delete can be checked against the full set.
    const int documents = frame->FormulDataList.Count();
    const Case cases[] = {
        {"unlock",
         [&] {
             income->NoCalc = true;
             manager->FieldLockExec(income);
         },
         u"Pytanie?", u"To pole ma zablokowane obliczenia. Czy odblokować?", Answer::No,
         Icon::Question, [&] { return income->NoCalc; }},
        {"adder",
         [&] {
             // Takes off the lock that the refused first question left in place, so that only the
             // addends stand in the way of editing.
             income->NoCalc = false;
             income->SetAddendsString(u"1000=");
             manager->FieldReadOnly(income, false);
         },
         u"UWAGA!",
         u"To pole zawiera dane wprowadzone w sumatorze i nie jest dostępne do bezpośredniej "
         u"edycji. Czy otworzyć sumator?",
         Answer::Yes, Icon::Information, [&] { return true; }},
        {"edit printed",
         [&] {
             income->SetAddendsString(u"");
             // The flag is cleared here and expected to be true after Nie: a refusal leaves the
             // printed document read-only, and still marked as printed.
             doc->ReadOnlyData = false;
             doc->SetPrinted(true);
             manager->ReadOnly();
         },
         u"UWAGA!",
         u"Ten dokument został już wydrukowany lub wysłany! Czy ma być ponownie edytowany?",
         Answer::Yes, Icon::Question, [&] { return doc->ReadOnlyData && doc->Printed(); }},
        {"attach printed",
         [&] {
             // The printed mark is still set from the case before, which checks that Nie keeps it;
             // only the read-only flag has to be cleared again.
             doc->ReadOnlyData = false;
             frame->menu_ConnectToMainFormClick();
         },
         u"UWAGA!",
         u"Ten dokument został już wydrukowany!\n\nCzy załączyć ten załącznik co może zmienić "
         u"jego zawartość?",
         Answer::Yes, Icon::Question, [&] { return doc->MainDataCount() == 0; }},
        {"delete",
         [&] {
             doc->SetPrinted(false);
             // Only a document outside any set may go: an annex taken off its return.
             for (int i = 0; i < frame->TabCount(); ++i) {
                 TFormulData* d = frame->TabView(i)->FormulData();
                 // Passes over documents without a main document and those with annexes of their
                 // own, so the first pure annex is taken.
                 if (d->MainDataCount() == 0 || d->SubDataCount() > 0)
                     continue;
                 // Removal shortens the list, so the first main document is taken off until none
                 // is left.
                 while (d->MainDataCount() > 0)
                     d->RemoveMainData(d->MainData(0));
                 // The delete command names no document, so the detached annex is selected first.
                 frame->SelectTab(i);
                 break;
             }
             frame->menu_DocDeleteClick();
         },
         u"UWAGA!", u"Czy usunąć ten dokument bez zapisania jego danych?", Answer::No,
         Icon::Question, [&] { return frame->FormulDataList.Count() == documents; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.entries.clear();
        // Exactly one Nie is queued. The list must be empty afterwards, which shows that the
        // question really took its answer.
        ui.answers = {false};
        c.ask();
        QApplication::processEvents();
        // A fatal check, because front() below needs an entry; a second message from the same
        // command fails here too.
        ASSERT_EQ(ui.entries.size(), 1u);
        const RecordingUiServices::Entry& asked = ui.entries.front();
        EXPECT_EQ(asked.kind, RecordingUiServices::Kind::Question);
        EXPECT_EQ(asked.caption, c.caption);
        EXPECT_EQ(asked.text, c.text);
        EXPECT_EQ(asked.buttons, Buttons::YesNo);
        EXPECT_EQ(asked.defaultAnswer, c.defaultAnswer);
        EXPECT_EQ(asked.icon, c.icon);
        EXPECT_TRUE(ui.answers.empty()) << "the answer was taken";
        EXPECT_TRUE(c.unchanged());
    }
}

} // namespace
