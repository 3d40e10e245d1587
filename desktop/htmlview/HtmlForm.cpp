/*
 * Shows HTML pages, from .hta archives or from strings, in top-level windows that are reused where
 * possible. Each window enters a shared list in its constructor and leaves it in its destructor;
 * ShowHTMLForm and ShowHTMLText search that list before making a window, while ShowHTMLTextForm
 * makes a new one each time. A clicked link goes through linkClick, which may load into the same
 * frame or call ShowHTMLForm and so reach another window. Links are translated by a table loaded
 * at first use and kept until its folder is set again.
 */
#include "desktop/htmlview/HtmlForm.h"

#include "base/html/HtmlSources.h"
#include "base/program/UiServices.h"
#include "base/settings/Folders.h"
#include "base/settings/PathNames.h"
#include "base/text/StringRoutines.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace vimo {

namespace {

// Holds plain pointers and owns nothing. An entry stays valid because the destructor of the window
// erases it.
std::vector<TForm_HTML*>& openForms() {
    static std::vector<TForm_HTML*> list;
    return list;
}

struct LinkTableState {
    std::optional<std::string> folder;
    std::optional<THtmlLinkTable> table;
};

LinkTableState& linkTableState() {
    static LinkTableState state;
    return state;
}

// The reference lasts only until SetHtmlLinkTableFolder resets the table, so use it at once and
// don't store it.
const THtmlLinkTable& linkTable() {
    LinkTableState& s = linkTableState();
    if (!s.table)
        s.table = LoadHtmlLinkTable(s.folder ? *s.folder : GetProgramDir());
    return *s.table;
}

// Compares without regard to case, and needs at least one character before the extension: "a.hta"
// passes, ".hta" alone does not.
bool isArchiveName(std::u16string_view name) {
    return name.size() > 4 && toUpperPl(name.substr(name.size() - 4)) == u".HTA";
}

// Waits with the busy cursor while a window is made and filled.
struct BusyCursor {
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The window belongs to the window it was opened from: it stays above that one and takes
// input while that one is modal (the help of a dialog), yet lives on when it closes.
void ownHtmlFormBy(TForm_HTML* form, QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    if (!top || top == form)
        return;
    // Asking for winId() makes Qt create the native window; before that windowHandle() may be null
    // and there would be nothing to set the transient parent on.
    form->winId();
    top->winId();
    if (QWindow* window = form->windowHandle())
        window->setTransientParent(top->windowHandle());
}

void showRestored(TForm_HTML* form) {
    if (form->isMinimized())
        form->showNormal();
    form->show();
    form->raise();
}

} // namespace

void SetHtmlLinkTableFolder(const std::string& folder) {
    linkTableState().folder = folder;
    linkTableState().table.reset();
}

TForm_HTML::TForm_HTML(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("Form_HTML"));
    setWindowFlags(Qt::Window);
    // Closing a window deletes it, so a pointer returned by the Show functions must not be used
    // after the user may have closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pomoc"));
    resize(640, 520);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    HTML = new TFrame_HTML(this);
    box->addWidget(HTML);
    HTML->OnLinkClick = [this](const std::u16string& url, const std::u16string& target) {
        return linkClick(url, target);
    };
    HTML->OnStreamRequest = [this](const std::u16string& url, std::string& stream) {
        return OnHTMLViewer1StreamRequest && OnHTMLViewer1StreamRequest(url, stream);
    };
    HTML->OnCloseClick = [this] { close(); };
    HTML->OnPageLoaded = [this] {
        const std::u16string title = HTML->DocumentTitle();
        if (!title.empty())
            setWindowTitle(ToQString(title));
    };
    openForms().push_back(this);
}

TForm_HTML::~TForm_HTML() {
    std::erase(openForms(), this);
}

const std::vector<TForm_HTML*>& TForm_HTML::OpenForms() {
    return openForms();
}

void TForm_HTML::Print() {
    HTML->Print();
}

// Tries the handlers in a fixed order, and the first that accepts the link ends the search. The
// outside handler sees the URL as clicked; every later step sees the one mapped by the link table.
bool TForm_HTML::linkClick(const std::u16string& URL, const std::u16string& Target) {
    if (OnHTMLViewer1HotSpotTargetClick && OnHTMLViewer1HotSpotTargetClick(URL, Target))
        return true;
    const std::u16string url = linkTable().Map(URL);
    if (HTML->HotSpotClick(url, Target))
        return true;
    // The first slash splits archive from page, and a backslash counts only when there is no
    // slash. "help.hta/a.htm" gives the archive "help.hta" and the page "a.htm"; "docs/a.htm"
    // gives "docs", which is no archive name, and falls through.
    size_t cut = url.find(u'/');
    if (cut == std::u16string::npos)
        cut = url.find(u'\\');
    if (cut != std::u16string::npos && isArchiveName(url.substr(0, cut))) {
        const std::u16string rest = url.substr(cut + 1);
        // An archive named without a folder lies beside the one shown.
        std::u16string archive = url.substr(0, cut);
        if (archive.find_first_of(u"/\\") == std::u16string::npos)
            archive = std::u16string(FileFolderOf(HTML->HTAFileName())) + archive;
        ShowHTMLForm(ParentControl, archive, StripUrlAnchor(rest), Target, HTML->NoPrint(),
                     HTML->NoCopy(), HTML->NoHelpDoc(), GetUrlAnchor(rest));
        return true;
    }
    if (!Target.empty()) {
        ShowHTMLForm(ParentControl, HTML->HTAFileName(), StripUrlAnchor(url), Target,
                     HTML->NoPrint(), HTML->NoCopy(), HTML->NoHelpDoc(), GetUrlAnchor(url));
        return true;
    }
    // Only a link changed by the table is loaded here. An unchanged one returns false, which
    // leaves it to the frame.
    if (url != URL) {
        HTML->SetURL(url);
        return true;
    }
    return false;
}

void TForm_HTML::keyPressEvent(QKeyEvent* e) {
    // Escape brings the parent's window forward and leaves this one open. The key is not passed to
    // the base class, even when there is no parent.
    if (e->key() == Qt::Key_Escape) {
        if (ParentControl) {
            ParentControl->window()->raise();
            ParentControl->window()->activateWindow();
        }
        return;
    }
    if (e->key() == Qt::Key_F && e->modifiers() == Qt::ControlModifier) {
        const auto text = uiServices().inputBox(u"Szukanie tekstu", u"Szukaj:", u"");
        if (text && !text->empty())
            HTML->FindText(*text, false);
        return;
    }
    widgets::TZOQForm::keyPressEvent(e);
}

TForm_HTML* ShowHTMLForm(QWidget* Sender, std::u16string_view FileName,
                         std::u16string_view IndexFileName, std::u16string_view Target,
                         bool NoPrint, bool NoCopy, bool NoHelpDoc, std::u16string_view Bookmark) {
    BusyCursor busy;
    const bool archive = isArchiveName(FileName);
    TForm_HTML* form = nullptr;
    for (TForm_HTML* f : openForms()) {
        // An archive needs a window showing that same archive, in any letter case. Any other name
        // accepts whichever window has no archive, whatever page it shows.
        const bool match = archive ? f->HTML->HasArchive() &&
                                         toUpperPl(f->HTML->HTAFileName()) == toUpperPl(FileName)
                                   : !f->HTML->HasArchive();
        if (!match)
            continue;
        // An empty target takes the first matching window; a named one only a window made for that
        // target.
        if (!Target.empty() && Target != f->Target())
            continue;
        form = f;
        break;
    }
    bool made = false;
    if (!form) {
        form = new TForm_HTML(nullptr);
        // These settings and the target are given to a new window only; a reused one keeps those
        // it has.
        form->HTML->SetNoPrint(NoPrint);
        form->HTML->SetNoCopy(NoCopy);
        form->HTML->SetNoHelpDoc(NoHelpDoc);
        form->ParentControl = widgets::MainForm();
        form->SetTarget(Target);
        made = true;
    }
    try {
        form->HTML->OpenHTML(Sender, FileName, IndexFileName, Bookmark, u"");
    } catch (...) {
        // A window made for this call goes away with the failed load, while a reused one stays
        // open. The caller gets null either way.
        if (made)
            delete form;
        return nullptr;
    }
    ownHtmlFormBy(form, Sender);
    showRestored(form);
    return form;
}

TForm_HTML* ShowHTMLText(QWidget* Sender, std::u16string_view HTML, std::u16string_view Bookmark,
                         bool NoHelpDoc) {
    TForm_HTML* form = nullptr;
    for (TForm_HTML* f : openForms()) {
        if (!f->HTML->HasArchive()) {
            form = f;
            break;
        }
    }
    if (!form)
        form = new TForm_HTML(nullptr);
    // Unlike in ShowHTMLForm, a reused window also takes the new setting and parent, so Escape
    // leads back to the latest sender.
    form->HTML->SetNoHelpDoc(NoHelpDoc);
    form->ParentControl = Sender;
    form->HTML->OpenHTMLString(Sender, HTML, Bookmark);
    ownHtmlFormBy(form, Sender);
    showRestored(form);
    return form;
}

TForm_HTML* ShowHTMLTextForm(QWidget* Parent, std::u16string_view Caption, std::u16string_view HTML,
                             bool NoHelpDoc, std::u16string_view Bookmark) {
    auto* form = new TForm_HTML(nullptr);
    form->ParentControl = Parent;
    form->HTML->SetNoHelpDoc(NoHelpDoc);
    form->HTML->OpenHTMLString(Parent, HTML, Bookmark);
    // Set after loading, since OnPageLoaded puts the document's own title on the window. The
    // window is returned without being shown, which is left to the caller.
    form->setWindowTitle(ToQString(Caption));
    ownHtmlFormBy(form, Parent);
    return form;
}

} // namespace vimo
