/*
 * Checks how a document window names its open documents, reports their errors and shows the error
 * panel. The StatusTest cases open forms in the fixture's frame, set captions, main documents or
 * field errors on them, have the frame refresh, and compare the captions, status line, print
 * notice or stored settings that result. The ErrorPanelOnScreen cases build their own forms
 * instead, because real sizes and screen positions matter there, and move time on by hand with a
 * tick source before looking at the panel. Settings go through the shared GetApliParams(), so a
 * value stored by one window is seen by the next.
 */
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/frame/tests/SetFixture.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

namespace {

class StatusTest : public test::SetFixture {
protected:
    std::string status() const { return frame.StatusBar->currentMessage().toStdString(); }
    // Callers use the result at once without a check, so the symbol has to be one that the opened
    // form contains.
    formdoc::TFormulField* field(TFormulData* d, const char16_t* symbol) {
        return d->GetField_(symbol, u"");
    }
};

TEST_F(StatusTest, EqualShortCaptionsAreNumberedOnlyWhenAsked) {
    TFormulData* first = open(u"PITO_22");
    TFormulData* second = open(u"PITO_22");
    TFormulData* other = open(u"PITB_1");
    // The two PITO_22 documents share a short caption and get [1] and [2] in the order they were
    // opened, while PITB_1 has no double and stays bare. The long caption takes the same prefix.
    frame.UpdateStatus(true);
    EXPECT_EQ(first->UserShortCaption, u"[1] PIT/O");
    EXPECT_EQ(second->UserShortCaption, u"[2] PIT/O");
    EXPECT_EQ(other->UserShortCaption, u"PITB_1");
    EXPECT_EQ(first->UserCaption, u"[1] PIT/O(22) Informacja");
    // The captions are worked out afresh, so the prefixes from the call above vanish instead of
    // piling up.
    frame.UpdateStatus(false);
    EXPECT_EQ(first->UserShortCaption, u"PIT/O");
    EXPECT_EQ(second->UserShortCaption, u"PIT/O");

    // The host's own caption wins over the form's.
    second->SetClipboard(u"ShortUserCaption", formdoc::TextVar(u"PIT/O małżonka"));
    // Numbering is asked for again, but the second document's own caption now differs, so no two
    // are equal and the first gets no prefix either.
    frame.UpdateStatus(true);
    EXPECT_EQ(first->UserShortCaption, u"PIT/O");
    EXPECT_EQ(second->UserShortCaption, u"PIT/O małżonka");
}

TEST_F(StatusTest, TheStatusLineNamesTheMainDocumentsOfAnAnnex) {
    TFormulData* pit37 = open(u"PIT37_23");
    TFormulData* pit36 = open(u"PIT36_24");
    TFormulData* annex = open(u"PITO_22");
    annex->AddMainData(pit37);
    annex->AddMainData(pit36);
    // Selecting the tab refreshes the line. The main documents come after "do:" in the order they
    // were added.
    frame.SelectTab(tabOf(annex));
    EXPECT_EQ(status(), "PIT/O(22) Informacja do: PIT-37(23) Zeznanie, PIT-36(24) Zeznanie");
    frame.SelectTab(tabOf(pit37));
    EXPECT_EQ(status(), "PIT-37(23) Zeznanie");
}

TEST_F(StatusTest, OnlyErrorsBeyondInformationStopPrinting) {
    TFormulData* main = open(u"PIT37_23");
    TFormulData* annex = open(u"PITO_22");
    annex->AddMainData(main);
    frame.UpdateStatus(true);
    RecordingUiServices ui;
    // Starts non-empty so that the empty result below proves the call itself clears it.
    std::u16string text = u"x";
    // An error of this kind is information only: printing goes on, nothing is listed and no
    // question is put.
    field(main, u"11")->SetError(formdoc::fe_UserTextError0);
    EXPECT_TRUE(frame.CanOpenPrint(main, true, text));
    EXPECT_EQ(text, u"");
    EXPECT_TRUE(ui.entries.empty());

    // An annex's error counts for its return.
    field(annex, u"12")->SetError(formdoc::fe_TextNotValid);
    // With false as the second argument the call asks nothing: it returns true even though there
    // are errors, and only fills the text.
    EXPECT_TRUE(frame.CanOpenPrint(main, false, text));
    // The notice names each error: the annex's with the annex's caption.
    const std::u16string listed = u"W formularzu \"PIT-37\" wykryto błędy:\n   PIT/O, poz. 12: "
                                  u"Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem "
                                  u"matematycznym";
    EXPECT_EQ(text, listed);
    EXPECT_TRUE(ui.entries.empty());
    // The question offers to go back and mend the errors, so a "no" lets printing go on (true) and
    // a "yes" stops it (false). The answers are used up in this order.
    ui.answers = {false, true};
    EXPECT_TRUE(frame.CanOpenPrint(main, true));
    EXPECT_FALSE(frame.CanOpenPrint(main, true));
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_TRUE(ui.entries[0].question);
    EXPECT_EQ(ui.entries[0].text,
              u"UWAGA!\n\n" + listed + u".\n\nAby powrócić i naprawić błędy, naciśnij Tak.");

    field(annex, u"12")->SetError(formdoc::fe_none);
    // The full stop ending the message is dropped in the list. Asked about the annex itself, the
    // entry has no caption before "poz. 12".
    field(annex, u"12")->ExtErrors.Add(u"brak.", formdoc::fe_TextNotValid, u"x");
    EXPECT_TRUE(frame.CanOpenPrint(annex, false, text));
    EXPECT_EQ(text, u"W formularzu \"PIT/O\" wykryto błędy:\n   poz. 12: brak");
    // A message of several lines stays one line of the list.
    field(annex, u"12")->ExtErrors.List.clear();
    field(annex, u"12")
        ->ExtErrors.Add(u"Wskaż organizację.\r\nUrząd przekaże 1%!", formdoc::fe_TextNotValid,
                        u"x");
    EXPECT_TRUE(frame.CanOpenPrint(annex, false, text));
    EXPECT_EQ(text, u"W formularzu \"PIT/O\" wykryto błędy:\n   poz. 12: Wskaż organizację. "
                    u"Urząd przekaże 1%!");

    // Past the errors named, the rest is counted.
    for (int n = 1; n <= 10; ++n)
        field(main, u"11")
            ->ExtErrors.Add(u"Błąd " + utf8ToUtf16(std::to_string(n)), formdoc::fe_TextNotValid,
                            u"x");
    EXPECT_TRUE(frame.CanOpenPrint(main, false, text));
    EXPECT_NE(text.find(u"poz. 11: Błąd 1\n"), std::u16string::npos) << utf16ToUtf8(text);
    EXPECT_NE(text.find(u"\n   (i 3 innych)"), std::u16string::npos) << utf16ToUtf8(text);
}

TEST_F(StatusTest, TheUsersCaptionsTravelInTheDataText) {
    TFormulData* d = open(u"PIT37_23");
    d->SetClipboard(u"UserCaption", formdoc::TextVar(u"Zeznanie Jana"));
    d->SetClipboard(u"ShortUserCaption", formdoc::TextVar(u"Jan"));
    formdoc::TStrings lines;
    d->DataSave(&lines, false, false, false, true);
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"UC=Zeznanie Jana"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"USC=Jan"), lines.end());

    TFormulData* copy = open(u"PIT37_23");
    // The ID line is left out so that the copy does not take the ID of the document still open
    // beside it.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::u16string& l) { return l.starts_with(u"ID="); }),
                lines.end());
    copy->DataLoad(&lines, false, true, false);
    frame.UpdateStatus(true);
    // The loaded captions equal those of the first document, hence the number 2 in front of both.
    EXPECT_EQ(copy->UserShortCaption, u"[2] Jan");
    EXPECT_EQ(copy->UserCaption, u"[2] Zeznanie Jana");
}

TEST_F(StatusTest, HidingTheStatusBarIsKeptInTheSettings) {
    frame.show();
    frame.Action(u"m_Hide")->trigger();
    EXPECT_TRUE(frame.StatusBar->isHidden());
    EXPECT_EQ(GetApliParams().GetParam(u"StatBarHide").value_or(u""), u"True");
    frame.Action(u"menu_HideStatus")->setChecked(false);
    // QAction::setChecked does not emit triggered, so the handler is called directly.
    frame.m_HideStatusbarClick(false);
    EXPECT_FALSE(frame.StatusBar->isHidden());
    EXPECT_EQ(GetApliParams().GetParam(u"StatBarHide").value_or(u""), u"False");
}

TEST_F(StatusTest, DeferredCommandsRunAfterTheCurrentEvent) {
    struct Counter {
        int calls = 0;
    } counter;
    TFrameEventRecord record;
    // Data is a bare pointer to a local, so counter has to live until processEvents below has run
    // the command.
    record.Data = &counter;
    record.Code = [](void* data, TFrameEventRecord*) { ++static_cast<Counter*>(data)->calls; };
    frame.PostFrameCommand(2, &record);
    // A command posted without a record: the count below stays at one, so it does not call the
    // counter.
    frame.PostFrameCommand(99);
    EXPECT_EQ(counter.calls, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.calls, 1);
}

} // namespace

namespace {

TEST(ErrorPanelOnScreen, APanelThatAppearsCanBeReadAndKeepsItsHeight) {
    test::AppInit init;
    widgets::TTickSource ticks;
    GetApliParams().SetParam(u"ErrPanelH", u"");
    // Hands the frame back through a reference because the ASSERT macros need a function that
    // returns void. A failed one leaves only this lambda, not the test.
    auto showWithAnError = [&](QWidget& form, TFrame_FormulWindow*& frame) {
        auto* layout = new QVBoxLayout(&form);
        frame = new TFrame_FormulWindow(&form);
        layout->addWidget(frame);
        form.resize(800, 600);
        form.show();
        TFormulData* d = frame->CreateNewFormul(true);
        d->SetActive(true);
        frame->SelectTab(0);
        ticks.Advance(200);
        ASSERT_FALSE(frame->ErrPanel->isVisible());
        formdoc::TFormulField* field = d->GetField(u"10", u"", true, nullptr);
        field->SetError(formdoc::fe_UserTextError2);
        field->SetErrorText(u"Wpisano błędny numer PESEL.");
        frame->ErrPanel->UpdateErrors();
        frame->OpenErrPanel();
        ticks.Advance(200);
        ASSERT_TRUE(frame->ErrPanel->isVisible());
    };
    {
        // The inner block destroys the first window, and the frame it owns, before the second one
        // opens, so the height can pass between them only through the settings.
        QWidget form;
        TFrame_FormulWindow* frame = nullptr;
        showWithAnError(form, frame);
        // The list shows its entries: the panel is not squeezed to nothing.
        EXPECT_GE(frame->ErrPanel->height(), 60);
        EXPECT_LE(frame->ErrPanel->height(), 300);
        // The user makes it taller; the next window opens it as tall.
        QSplitter* splitter = frame->findChild<QSplitter*>(QStringLiteral("Splitter1"));
        ASSERT_NE(splitter, nullptr);
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        splitter->setSizes({total - 150, 150});
        // QSplitter::setSizes does not emit splitterMoved, so the signal that a user's drag would
        // give is sent by hand. The lower pane is 150 high, which is the value stored.
        emit splitter->splitterMoved(total - 150, 1);
    }
    EXPECT_EQ(GetApliParams().GetParam(u"ErrPanelH").value_or(u""), u"150");
    QWidget form;
    TFrame_FormulWindow* frame = nullptr;
    showWithAnError(form, frame);
    EXPECT_EQ(frame->ErrPanel->height(), 150);
}

TEST(ErrorPanelOnScreen, AFormWhosePanelLiesBelowTheScreenMovesUp) {
    test::AppInit init;
    widgets::TTickSource ticks;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* frame = new TFrame_FormulWindow(&form);
    layout->addWidget(frame);
    TFormulData* d = frame->CreateNewFormul(true);
    d->SetActive(true);
    formdoc::TFormulField* field = d->GetField(u"10", u"", true, nullptr);
    field->SetError(formdoc::fe_UserTextError2);
    field->SetErrorText(u"Błędna wartość");
    form.show();
    const QRect work = form.screen()->availableGeometry();
    // Only the top 60 pixels of a 400 pixel form are on the work area, so a panel at its bottom
    // lies some way below the edge.
    form.setGeometry(work.left() + 10, work.top() + work.height() - 60, 500, 400);
    frame->SelectTab(0);
    ticks.Advance(200);
    ASSERT_TRUE(frame->ErrPanel->isVisible());
    // Measured anew at each call, as the form moves between the checks.
    const auto centreY = [&] {
        return frame->ErrPanel->mapToGlobal(frame->ErrPanel->rect().center()).y();
    };
    // Makes sure the panel really starts out of sight; otherwise the move below would prove
    // nothing.
    ASSERT_GT(centreY(), work.top() + work.height());
    const int top = form.y();
    frame->ShowErrPanelOnScreen();
    EXPECT_LT(form.y(), top);
    EXPECT_LE(centreY(), work.top() + work.height());
    EXPECT_EQ(form.height(), 400);
}

} // namespace
