#pragma once

// The HTML frame: a viewer with its tool bar, history, find, zoom, print and copy, serving its
// pages from the page text, an HTA archive, the in-memory files, files under a folder and the
// program's resources, with program commands behind "cmd:Name?arguments" links.

#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace vimo {

class tHTAFile;
class TFrame_HTML;

// A program command behind "cmd:" links, called with the frame and the text after "?".
using THTMLCommandProc = void (*)(TFrame_HTML* Frame, const std::u16string& Params);
// A page provider: sets Handled when it answers the URL; false with Handled set means it
// failed, and the page says so.
using TGetHTMLDataProc = bool (*)(const std::u16string& URL, std::string& Stream, bool& Handled);

// A name registered again gets the new handler.
void RegisterHTMLCommand(std::u16string_view Name, THTMLCommandProc Handler);
// Removes the entry of that name and the entry of that handler.
void UnregisterHTMLCommand(std::u16string_view Name, THTMLCommandProc Handler);
void RegisterHTMLDataProc(TGetHTMLDataProc Proc);
void UnregisterHTMLDataProc(TGetHTMLDataProc Proc);

// The viewer: every page, style sheet and image it needs is asked from its owner.
class THTMLViewer : public QTextBrowser {
public:
    explicit THTMLViewer(QWidget* parent = nullptr) : QTextBrowser(parent) {}
    QVariant loadResource(int type, const QUrl& name) override;
    std::function<QVariant(int type, const QUrl& name)> OnRequest;
};

class TFrame_HTML : public QWidget {
public:
    explicit TFrame_HTML(QWidget* parent = nullptr);
    ~TFrame_HTML() override;

    // An ".HTA" file opens that archive (its IndexFileName page), any other file its own folder
    // as Path; errors of the archive reach the caller with the archive closed.
    bool OpenHTML(QObject* Sender, std::u16string_view FileName, std::u16string_view IndexFileName,
                  std::u16string_view Bookmark, std::u16string_view Target);
    // Shows an HTML text through a temporary in-memory file.
    bool OpenHTMLString(QObject* Sender, std::u16string_view HTML, std::u16string_view Bookmark);
    void CopyToClip();
    std::u16string DocumentTitle() const;
    std::u16string ActualLink() const;

    const std::u16string& URL() const noexcept { return FURL; }
    void SetURL(std::u16string_view value);
    const std::u16string& HTAFileName() const noexcept { return FHTAFileName; }
    void SetHTAFileName(std::u16string_view value);
    const std::u16string& Path() const noexcept { return FPath; }
    void SetPath(std::u16string_view value);
    const std::u16string& Bookmark() const noexcept { return FBookmark; }
    bool NoHelpDoc() const noexcept { return FNoHelpDoc; }
    void SetNoHelpDoc(bool v) { FNoHelpDoc = v; }
    const std::vector<std::u16string>& StringList() const noexcept { return FStringList; }
    void SetStringList(const std::vector<std::u16string>* lines);
    bool NoToolbar() const noexcept { return FNoToolbar; }
    void SetNoToolbar(bool v);
    bool NoCopy() const noexcept { return FNoCopy; }
    void SetNoCopy(bool v);
    bool NoPrint() const noexcept { return FNoPrint; }
    void SetNoPrint(bool v);
    bool HasArchive() const noexcept { return HTAFile != nullptr; }

    // The frame's own rule for a clicked link (web and mail links to the shell, "cmd:"
    // commands); true when handled.
    bool HotSpotClick(const std::u16string& URL, const std::u16string& Target);
    // The answer to a request of the viewer for a page, frame or image.
    std::string RequestStream(const std::u16string& URL);

    int DefaultFontSize() const noexcept { return FFontSize; }
    void ZoomIn() { zoom(3); }
    void ZoomOut() { zoom(-3); }
    // Finds text on the shown page from the cursor on; says so when there is none.
    bool FindText(const std::u16string& text, bool matchCase);
    void Print();

    // Asked before the frame's own rule for a link click (the window's chain); true when
    // handled.
    std::function<bool(const std::u16string& URL, const std::u16string& Target)> OnLinkClick;
    // Asked before the frame's sources; true when it answered.
    std::function<bool(const std::u16string& URL, std::string& Stream)> OnStreamRequest;
    std::function<void()> OnCloseClick;
    std::function<void()> OnPageLoaded;
    // Opens a web or mail link (the desktop's services unless replaced).
    std::function<bool(const QUrl&)> OpenUrl;

    QWidget* Panel1 = nullptr;
    QToolButton* buttonPrint = nullptr;
    QToolButton* RxSpeedButton1 = nullptr;
    QToolButton* buttonPrev = nullptr;
    QToolButton* buttonNext = nullptr;
    QToolButton* buttonFind = nullptr;
    QToolButton* buttonPowieksz = nullptr;
    QToolButton* buttonPomniejsz = nullptr;
    THTMLViewer* Viewer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* miPrev = nullptr;
    QAction* miNext = nullptr;
    QAction* miCopy = nullptr;
    QAction* miFind = nullptr;
    QAction* miZoomIn = nullptr;
    QAction* miZoomOut = nullptr;
    QAction* N3 = nullptr;
    QAction* miPrint = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVariant answer(int type, const QUrl& name);
    void anchorClicked(const QUrl& url);
    void zoom(int delta);
    void find();
    void updateButtons();

    std::u16string FURL, FPath, FHTAFileName, FBookmark;
    bool FNoHelpDoc = false, FNoToolbar = false, FNoCopy = false, FNoPrint = false;
    std::vector<std::u16string> FStringList;
    std::u16string FileToRemove;
    std::unique_ptr<tHTAFile> HTAFile;
    int FFontSize = 12;
};

} // namespace vimo
