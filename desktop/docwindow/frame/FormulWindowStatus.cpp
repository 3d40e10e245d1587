// What the document window shows about its documents outside the pages: the captions with
// numbers for equal ones and the status line, the error check before printing, the error
// panel kept on the screen, the window's deferred commands and changed settings.

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/docwindow/data/DocumentCaptions.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/DeviceScaler.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>
#include <charconv>

namespace vimo::docwindow {

using formdoc::TFormulData;

namespace {

// The user's own captions as they travel in a document's data text.
void saveUserCaptions(TFormulData* d, formdoc::TStrings& lines) {
    // An empty caption writes no line, so loading such text leaves that caption untouched instead
    // of setting it to nothing.
    const std::u16string caption = formdoc::VarToText(d->GetClipboard(u"UserCaption"));
    if (!caption.empty())
        lines.push_back(u"UC=" + caption);
    const std::u16string shortCaption = formdoc::VarToText(d->GetClipboard(u"ShortUserCaption"));
    if (!shortCaption.empty())
        lines.push_back(u"USC=" + shortCaption);
}

// The counterpart of saveUserCaptions: the keys must match the prefixes written there, so "USC="
// comes back as ShortUserCaption. Other keys are passed over, and key and value are left
// unchanged.
void loadUserCaption(TFormulData* d, std::u16string& key, std::u16string& value) {
    if (key == u"UC")
        d->SetClipboard(u"UserCaption", formdoc::TextVar(value));
    else if (key == u"USC")
        d->SetClipboard(u"ShortUserCaption", formdoc::TextVar(value));
}

// True at the first entry that is neither empty nor a plain user text; entries of those two kinds
// alone give false.
bool hasBlockingError(const formdoc::TErrorList& errors) {
    for (const formdoc::TErrorRec& e : errors.List)
        if (e.err != formdoc::fe_none && e.err != formdoc::fe_UserTextError0)
            return true;
    return false;
}

// Errors of a document and of its annexes that are more than information.
int32_t countErrors(TFormulData* d, std::vector<TFormulData*>& seen) {
    // A document already met counts as 0. This ends the recursion when documents refer to each
    // other and keeps an annex reached by two ways from counting twice.
    if (!d || std::find(seen.begin(), seen.end(), d) != seen.end())
        return 0;
    seen.push_back(d);
    int32_t count = 0;
    // The loop stops at the first field with an error, so a document adds at most 1. Three wrong
    // fields in a return and one in its annex give 2; the caller needs only zero or not zero.
    for (int32_t i = 0; i < d->FieldList.Count() && count == 0; ++i) {
        const formdoc::TFormulField* f = d->FieldList.FormulField(i);
        const formdoc::TFormulError e = f->Error();
        if ((e != formdoc::fe_none && e != formdoc::fe_UserTextError0) ||
            hasBlockingError(f->ExtErrors))
            ++count;
    }
    for (int32_t i = 0; i < d->SubDataCount(); ++i)
        count += countErrors(d->SubData(i), seen);
    return count;
}

// What a person reads about one error: the box it sits in and the message, without the
// closing full stop (the list of errors puts its own punctuation).
std::u16string describeStatusError(const TFormulData* d, const TFormulData* main,
                                   const formdoc::TFormulField& f, std::u16string text) {
    // One line per error: a message of several lines is joined with spaces.
    std::u16string joined;
    // A line break becomes one space, and none at the start or after a space: "Brak\r\nkwoty." is
    // joined as "Brak kwoty." and loses its full stop below.
    for (char16_t c : text) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            if (!joined.empty() && joined.back() != u' ')
                joined += u' ';
            continue;
        }
        joined += c;
    }
    text = std::move(joined);
    // Strips a mixed run of stops and spaces, so a text ending in ". ." is cut back to its last
    // other character.
    while (!text.empty() && (text.back() == u'.' || text.back() == u' '))
        text.pop_back();
    // Named as the error list names it.
    std::u16string line = u"poz. " + f.MessagePosition() + u": " + text;
    // Only a document other than the one the notice is about is named: an annex with the short
    // caption A gives "A, poz. 5: Brak kwoty", the main document just "poz. 5: Brak kwoty".
    if (d != main && !d->UserShortCaption.empty())
        line = d->UserShortCaption + u", " + line;
    return line;
}

// The errors (more than information) of a document and its annexes as lines, at most limit
// of them; more counts those left out.
void listStatusErrors(const TFormulData* d, const TFormulData* main,
                      std::vector<const TFormulData*>& seen, std::vector<std::u16string>& lines,
                      size_t limit, size_t& more) {
    // The seen list belongs to the caller and may already hold documents from earlier notices;
    // those give no lines here, and neither do their annexes by this way.
    if (!d || std::find(seen.begin(), seen.end(), d) != seen.end())
        return;
    seen.push_back(d);
    // A repeat of a line already listed is dropped before the limit is looked at, so it neither
    // takes a place nor adds to more. Ten different lines with a limit of 8 leave 8 in the list
    // and more at 2.
    const auto add = [&](std::u16string line) {
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            return;
        if (lines.size() < limit)
            lines.push_back(std::move(line));
        else
            ++more;
    };
    for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
        const formdoc::TFormulField* f = d->FieldList.FormulField(i);
        const formdoc::TFormulError e = f->Error();
        if (e != formdoc::fe_none && e != formdoc::fe_UserTextError0)
            add(describeStatusError(d, main, *f, f->ErrorText()));
        for (const formdoc::TErrorRec& r : f->ExtErrors.List)
            if (r.err != formdoc::fe_none && r.err != formdoc::fe_UserTextError0)
                add(describeStatusError(d, main, *f, r.errTx));
    }
    // The same lines, limit and main go down with the recursion, so the limit holds for the whole
    // kit and annex lines follow those of the document above them.
    for (int32_t i = 0; i < d->SubDataCount(); ++i)
        listStatusErrors(d->SubData(i), main, seen, lines, limit, more);
}

// Errors named in the notice of a document before the rest is only counted.
constexpr size_t kErrorsNamed = 8;

// Reads a percentage that is always above zero, with 100 for a missing, empty, unreadable, zero or
// negative setting.
double percentParam(std::u16string_view key) {
    const TParamValue v = GetApliParams().GetParam(key);
    if (!v || v->empty())
        return 100;
    const std::string text = utf16ToUtf8(*v);
    double value = 100;
    // from_chars leaves value alone when no number is found and stops at the first character that
    // does not fit: "abc" stays 100, "95%" gives 95. It ignores the locale, so the decimal sign is
    // a point.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value > 0 ? value : 100;
}

} // namespace

// The menu items are found by name and skipped when absent, so they must be created before this
// call or their commands stay unconnected.
void TFrame_FormulWindow::connectStatus() {
    FormulData1->OnSaveParams = saveUserCaptions;
    FormulData1->OnLoadParam = loadUserCaption;
    // Connected to triggered, not toggled: updateEditMenuState sets these ticks itself, and with
    // toggled it would run the commands again.
    if (QAction* hide = Action(u"menu_HideStatus"))
        connect(hide, &QAction::triggered, this, [this](bool on) { m_HideStatusbarClick(on); });
    // The status bar's own pop-up menu only hides it.
    QAction* hideHere = addAction(nullptr, "m_Hide", "Ukryj stopkę");
    StatusBar->addAction(hideHere);
    // With this policy Qt builds the pop-up from the bar's own actions, here the one added above.
    StatusBar->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(hideHere, &QAction::triggered, this, [this] { m_HideStatusbarClick(true); });
    if (QAction* info = Action(u"menu_ShowInfo"))
        connect(info, &QAction::triggered, this, [this](bool on) { ErrPanel->SetShowInfo(on); });
    if (QAction* hidden = Action(u"menu_ShowHidden"))
        connect(hidden, &QAction::triggered, this,
                [this](bool on) { ErrPanel->SetShowingHidden(on); });
}

// The users' captions are brought up to date first, before the status line asks the documents for
// theirs. An annex A of the documents B and C is shown as "A do: B, C"; with no document the line
// is cleared.
void TFrame_FormulWindow::UpdateStatus(bool numered) {
    UpdateUserCaptions(FormulDataList, *FormulCalcManager1, numered);

    std::u16string status;
    if (TFormulData* d = FormulData0) {
        status = d->GetCaption(true);
        if (d->MainDataCount() > 0) {
            status += u" do: ";
            for (int32_t i = 0; i < d->MainDataCount(); ++i)
                status += (i ? u", " : u"") + d->MainData(i)->GetCaption(true);
        }
    }
    if (status.empty())
        StatusBar->clearMessage();
    else
        StatusBar->showMessage(ToQString(status));
}

// Returns an empty text when there is nothing to tell. The text has no closing full stop, as
// CanOpenPrint adds its own. The named list grows with each call, and sharing it between calls is
// what keeps an annex from being reported twice.
std::u16string TFrame_FormulWindow::errorNotice(TFormulData* fd,
                                                std::vector<const TFormulData*>& named) {
    // A list of its own for counting: using named here would mark the documents before their lines
    // are gathered.
    std::vector<TFormulData*> seen;
    if (countErrors(fd, seen) == 0)
        return {};
    // Which errors, so that the person can decide whether to go back. A document whose
    // errors an earlier notice named (an annex under its return) is not named again.
    const bool namedBefore = std::find(named.begin(), named.end(), fd) != named.end();
    std::vector<std::u16string> lines;
    size_t more = 0;
    // This call adds fd and its annexes to named, which is why namedBefore is worked out first;
    // afterwards it would be true for any document.
    listStatusErrors(fd, fd, named, lines, kErrorsNamed, more);
    // Lines can be empty although errors were counted: they all sit in annexes that an earlier
    // notice has named.
    if (namedBefore || (lines.empty() && more == 0))
        return {};
    std::u16string text = u"W formularzu \"" + fd->UserShortCaption + u"\" wykryto błędy";
    if (!lines.empty()) {
        text += u":";
        for (const std::u16string& line : lines)
            text += u"\n   " + line;
        // With 11 different lines the first 8 are listed and this adds "(i 3 innych)".
        if (more > 0)
            text += u"\n   (i " + u16(std::to_string(more)) + u" innych)";
    }
    return text;
}

// False means that the person chose to go back to the errors. A null fd stands for the current
// document, and with no document at all the answer is true.
bool TFrame_FormulWindow::CanOpenPrint(TFormulData* fd, bool AShowMessage,
                                       std::u16string& errorText) {
    errorText.clear();
    if (!fd)
        fd = FormulData0;
    if (!fd)
        return true;
    std::vector<const TFormulData*> named;
    errorText = errorNotice(fd, named);
    if (errorText.empty())
        return true;
    // Without a message the errors do not stop printing; the caller learns of them from errorText.
    if (!AShowMessage)
        return true;
    // Yes means going back to correct, so it leads to false; No lets the printing go on.
    if (!uiServices().questionYesNo(u"UWAGA!",
                                    u"UWAGA!\n\n" + errorText +
                                        u".\n\nAby powrócić i naprawić błędy, naciśnij Tak."))
        return true;
    // Showing the panel is only a help: if it throws, the answer is still false.
    try {
        ShowErrPanelOnScreen();
        ErrPanel->SetShowingHidden(true);
        if (ErrPanel->ErrListBox())
            ErrPanel->ErrListBox()->setFocus();
    } catch (...) {
    }
    return false;
}

bool TFrame_FormulWindow::CanOpenPrint(TFormulData* fd, bool AShowMessage) {
    std::u16string text;
    return CanOpenPrint(fd, AShowMessage, text);
}

void TFrame_FormulWindow::OpenErrPanel() {
    // The panel must be shown before it is placed, since ShowErrPanelOnScreen does nothing for an
    // invisible one.
    ShowHideErrPanel();
    ShowErrPanelOnScreen();
}

// Moves the top-level window up, and shortens it if that is not enough, until the middle of the
// error panel is on the screen. It does nothing when the list is empty or the frame is itself the
// top-level window.
void TFrame_FormulWindow::ShowErrPanelOnScreen() {
    QWidget* form = window();
    if (!ErrPanel->ErrListBox() || ErrPanel->ErrListBox()->ItemCount() == 0 || !form ||
        form == this || !ErrPanel->isVisible())
        return;
    QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    const QPoint centre = ErrPanel->mapToGlobal(ErrPanel->rect().center());
    // How far the panel's centre lies below the work area. With the area at 0 and 1000 high, a
    // centre at 1100 gives 100.
    const int overflow = centre.y() - work.top() - work.height();
    if (overflow > 0) {
        const int room = form->frameGeometry().top() - work.top();
        // For an overflow of 100, a window whose top is at 300 just moves up by 100. One at 40
        // goes to the top edge and loses the other 60 of its height, down to its minimum.
        if (overflow < room) {
            form->move(form->x(), form->y() - overflow);
            return;
        }
        const int rest = overflow - room;
        form->move(form->x(), work.top());
        form->resize(form->width(), std::max(form->minimumHeight(), form->height() - rest));
    }
}

// The command runs from the event loop after the caller has returned, so Param must stay valid
// until then; it is passed as a bare pointer. With this as the context object, Qt drops the call
// if the frame is destroyed first.
void TFrame_FormulWindow::PostFrameCommand(int32_t Command, void* Param) {
    QMetaObject::invokeMethod(
        this, [this, Command, Param] { WMFrameCommand(Command, Param); }, Qt::QueuedConnection);
}

// Param is read by commands 2 and 4 only, and its type depends on the number: an event record for
// 2, a field for 4. A null there, like an unknown number, does nothing.
void TFrame_FormulWindow::WMFrameCommand(int32_t Command, void* Param) {
    switch (Command) {
    case 1:
        RefreshControls();
        break;
    case 2:
        if (auto* rec = static_cast<TFrameEventRecord*>(Param); rec && rec->Code)
            rec->Code(rec->Data, rec);
        break;
    case 3:
        CanOpenPrint(nullptr, true);
        // Called for the question and the error panel it can open; the answer is not used.
        break;
    case 4:
        if (auto* field = static_cast<formdoc::TFormulField*>(Param); field && field->FormulData)
            if (calc::TCustomFormulCalc* fc =
                    FormulCalcManager1->FormulCalcByData(field->FormulData))
                fc->FieldFunctionExec(field->Symbol(), field->SubSymbol());
        break;
    case 5:
        if (QAction* adder = Action(u"menu_OpenAdder"))
            adder->trigger();
        break;
    case 7:
        if (QAction* icons = Action(u"b_Icons"))
            icons->setChecked(IconsVisible());
        if (QAction* columns = Action(u"b_ColCount"))
            columns->setChecked(FColCount > 1);
        break;
    case 8:
        if (IconWindow)
            IconWindow->SetScale(-1);
        break;
    case 10:
        if (TFormulEditManager* em = FormulEditManager(); em && em->Editor())
            em->Editor()->UpdateToolbar();
        break;
    case 11:
        GoToTypedField();
        break;
    default:
        break;
    }
}

void TFrame_FormulWindow::ApliParamsUse() {
    UpdateCaptions();
    MenuUpdate(false);
    // Both ratios are shared by all document windows, and they are set before the panels and
    // thumbnails below are brought up to date.
    formdoc::ScreenAspectRatio = percentParam(u"AspectRatio");
    formdoc::PrinterAspectRatio = percentParam(u"AspectRatioPrinter");
    if (FormulWindow0)
        FormulWindow0->UpdatePanelsPosition();
    SyncThumbnails();
    FillScaleList();
    UpdatePrintWindowFont();
    // The hook comes last, so its handler finds the window with the new settings already applied.
    if (OnParamsUse)
        OnParamsUse(this);
}

void TFrame_FormulWindow::ApliParamsUseAll() {
    MenuUpdate(false);
    // Every document window takes the fonts, not only the one whose dialog applied them.
    for (TFrame_FormulWindow* f : FormulWindowList()) {
        // The font goes first, ahead of the captions, panels and thumbnails that ApliParamsUse
        // brings up to date.
        f->UpdateFont();
        f->ApliParamsUse();
    }
    // Automatic checking switched on just now: check at once.
    const TParamValue autoUpdate = GetApliParams().GetParam(u"AutoUpdate");
    const bool on = autoUpdate && *autoUpdate == u"2";
    // Only the change from off to on starts a check: applying the settings again with the value
    // still "2" does not. The old state must therefore be stored after this test.
    if (!jestautoUpdate && on)
        PostCheckForUpdates(false);
    jestautoUpdate = on;
}

void TFrame_FormulWindow::PlaceStatusBar() {
    // The status bar is the frame layout's last item, right under the pages and error panel.
    StatusBar->raise();
}

// Serves both the checkable menu item and the bar's own pop-up, which always passes true. The
// choice is written to the settings at once.
void TFrame_FormulWindow::m_HideStatusbarClick(bool hidden) {
    StatusBar->setVisible(!hidden);
    GetApliParams().SetParam(u"StatBarHide", hidden ? u"True" : u"False");
    PlaceStatusBar();
    // When the bar was hidden from its pop-up, the menu item's tick has not changed by itself, so
    // a refresh is asked for.
    MenuUpdate(false);
}

} // namespace vimo::docwindow
