/*
 * Shows help pages in a text browser that fetches everything it needs through the frame. OpenHTML
 * and OpenHTMLString first prepare a source (an archive, a folder or an in-memory file) and then
 * call SetURL. That order matters, because the viewer loads at once and calls back through
 * loadResource and answer into RequestStream, which tries the sources in turn; pageText then
 * decodes the bytes. Clicked links go through anchorClicked instead, and what no handler takes
 * becomes the viewer's next page. The lists of commands and page providers are shared by all
 * frames of the process.
 */
#include "desktop/htmlview/HtmlFrame.h"

#include "base/containers/MemFileBuffer.h"
#include "base/containers/UniqueId.h"
#include "base/html/HtmlSources.h"
#include "base/program/UiServices.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/Folders.h"
#include "base/settings/PathNames.h"
#include "base/text/StringRoutines.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace vimo {

namespace {

struct CommandEntry {
    std::u16string Name;
    THTMLCommandProc Handler;
};

// A function-local static is built on the first call, so other files can register commands even
// from their own static initialisers.
std::vector<CommandEntry>& commands() {
    static std::vector<CommandEntry> list;
    return list;
}

std::vector<TGetHTMLDataProc>& dataProcs() {
    static std::vector<TGetHTMLDataProc> list;
    return list;
}

std::u16string upperExt(std::u16string_view fileName) {
    return toUpperPl(FileExtensionOf(fileName));
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Page bytes as text: a byte-order mark or a declared UTF-8 charset, two-byte characters of
// the error page, else the single-byte code page of the help texts.
QString pageText(const std::string& bytes) {
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    if (data.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + 2),
                                  (data.size() - 2) / 2);
    // Catches two-byte text without a mark, by a non-zero byte followed by a zero one. The error
    // page of RequestStream starts with "B", stored as 42 00 on a little-endian machine, and so is
    // recognised here.
    if (data.size() >= 2 && data[0] != 0 && data[1] == 0)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()),
                                  data.size() / 2);
    // Only the first 1024 bytes are searched, in lower case, so "charset=UTF-8" counts too.
    if (data.left(1024).toLower().contains("charset=utf-8"))
        return QString::fromUtf8(data);
    return ToQString(cp1250ToUtf16(bytes));
}

// Turns a viewer address into the plain name the sources are searched by: "a%20b.htm#x" becomes "a
// b.htm".
std::u16string urlText(const QUrl& url) {
    return FromQString(QUrl::fromPercentEncoding(url.toString(QUrl::RemoveFragment).toUtf8()));
}

QToolButton* toolButton(QWidget* parent, QLayout* layout, const char* name, const char* text,
                        const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    layout->addWidget(b);
    return b;
}

} // namespace

void RegisterHTMLCommand(std::u16string_view Name, THTMLCommandProc Handler) {
    for (CommandEntry& e : commands()) {
        if (sameTextPl(e.Name, Name)) {
            e.Handler = Handler;
            return;
        }
    }
    commands().push_back({std::u16string(Name), Handler});
}

void UnregisterHTMLCommand(std::u16string_view Name, THTMLCommandProc Handler) {
    auto& list = commands();
    std::erase_if(list, [&](const CommandEntry& e) { return sameTextPl(e.Name, Name); });
    std::erase_if(list, [&](const CommandEntry& e) { return e.Handler == Handler; });
}

void RegisterHTMLDataProc(TGetHTMLDataProc Proc) {
    auto& list = dataProcs();
    // Null and repeated providers are ignored. The order of registration is the order in which
    // RequestStream asks them.
    if (Proc && std::find(list.begin(), list.end(), Proc) == list.end())
        list.push_back(Proc);
}

void UnregisterHTMLDataProc(TGetHTMLDataProc Proc) {
    std::erase(dataProcs(), Proc);
}

QVariant THTMLViewer::loadResource(int type, const QUrl& name) {
    if (OnRequest)
        return OnRequest(type, name);
    return QTextBrowser::loadResource(type, name);
}

TFrame_HTML::TFrame_HTML(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HTML"));
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);
    buttonPrint = toolButton(Panel1, bar, "buttonPrint", "Drukuj", "Drukowanie tekstu");
    buttonPrev = toolButton(Panel1, bar, "buttonPrev", "<", "Poprzednia");
    buttonNext = toolButton(Panel1, bar, "buttonNext", ">", "Następna");
    buttonFind =
        toolButton(Panel1, bar, "buttonFind", "Szukaj", "Szukanie tekstu na widocznej stronie");
    buttonPowieksz = toolButton(Panel1, bar, "buttonPowieksz", "A+", "Powiększenie czcionek");
    buttonPomniejsz = toolButton(Panel1, bar, "buttonPomniejsz", "A-", "Pomniejszenie czcionek");
    bar->addStretch(1);
    RxSpeedButton1 = toolButton(Panel1, bar, "RxSpeedButton1", "Zamknij", "Zamknięcie okienka");
    box->addWidget(Panel1);

    Viewer1 = new THTMLViewer(this);
    Viewer1->setObjectName(QStringLiteral("Viewer1"));
    // Stops the browser from following links by itself, so that anchorClicked decides what each
    // click does.
    Viewer1->setOpenLinks(false);
    Viewer1->OnRequest = [this](int type, const QUrl& name) { return answer(type, name); };
    Viewer1->setContextMenuPolicy(Qt::CustomContextMenu);
    box->addWidget(Viewer1, 1);
    QFont font = Viewer1->document()->defaultFont();
    font.setPointSize(FFontSize);
    Viewer1->document()->setDefaultFont(font);

    PopupMenu1 = new QMenu(this);
    miPrev = PopupMenu1->addAction(QStringLiteral("< Poprzednia strona"));
    miNext = PopupMenu1->addAction(QStringLiteral("Następna strona >"));
    PopupMenu1->addSeparator();
    miCopy = PopupMenu1->addAction(QStringLiteral("Kopiuj tekst"));
    miFind = PopupMenu1->addAction(QStringLiteral("Szukaj tekst"));
    PopupMenu1->addSeparator();
    miZoomIn = PopupMenu1->addAction(QStringLiteral("Powiększ"));
    miZoomOut = PopupMenu1->addAction(QStringLiteral("Pomniejsz"));
    N3 = PopupMenu1->addSeparator();
    miPrint = PopupMenu1->addAction(QStringLiteral("Drukuj"));

    connect(buttonPrev, &QToolButton::clicked, Viewer1, &QTextBrowser::backward);
    connect(miPrev, &QAction::triggered, Viewer1, &QTextBrowser::backward);
    connect(buttonNext, &QToolButton::clicked, Viewer1, &QTextBrowser::forward);
    connect(miNext, &QAction::triggered, Viewer1, &QTextBrowser::forward);
    connect(buttonFind, &QToolButton::clicked, this, [this] { find(); });
    connect(miFind, &QAction::triggered, this, [this] { find(); });
    connect(miCopy, &QAction::triggered, this, [this] { CopyToClip(); });
    connect(buttonPowieksz, &QToolButton::clicked, this, [this] { ZoomIn(); });
    connect(miZoomIn, &QAction::triggered, this, [this] { ZoomIn(); });
    connect(buttonPomniejsz, &QToolButton::clicked, this, [this] { ZoomOut(); });
    connect(miZoomOut, &QAction::triggered, this, [this] { ZoomOut(); });
    connect(buttonPrint, &QToolButton::clicked, this, [this] { Print(); });
    connect(miPrint, &QAction::triggered, this, [this] { Print(); });
    // The callback is looked up at the time of the click, so the owner may set it after
    // construction.
    connect(RxSpeedButton1, &QToolButton::clicked, this, [this] {
        if (OnCloseClick)
            OnCloseClick();
    });
    connect(Viewer1, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { anchorClicked(url); });
    connect(Viewer1, &QTextBrowser::historyChanged, this, [this] { updateButtons(); });
    // Runs for pages reached by links and history as well as by SetURL, so the buttons and
    // OnPageLoaded follow what is really shown.
    connect(Viewer1, &QTextBrowser::sourceChanged, this, [this] {
        updateButtons();
        if (OnPageLoaded)
            OnPageLoaded();
    });
    connect(Viewer1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        updateButtons();
        PopupMenu1->popup(Viewer1->mapToGlobal(p));
    });
    updateButtons();
}

// The temporary page lives in a store outside the frame, so it has to be removed by name here.
TFrame_HTML::~TFrame_HTML() {
    if (!FileToRemove.empty())
        DeleteMemFile(FileToRemove);
}

void TFrame_HTML::updateButtons() {
    buttonPrev->setEnabled(Viewer1->isBackwardAvailable());
    miPrev->setEnabled(Viewer1->isBackwardAvailable());
    buttonNext->setEnabled(Viewer1->isForwardAvailable());
    miNext->setEnabled(Viewer1->isForwardAvailable());
    const bool shown = !Viewer1->document()->isEmpty();
    buttonPrint->setEnabled(shown);
    buttonFind->setEnabled(shown);
}

bool TFrame_HTML::OpenHTML(QObject*, std::u16string_view FileName,
                           std::u16string_view IndexFileName, std::u16string_view Bookmark,
                           std::u16string_view) {
    if (upperExt(FileName) == u".HTA") {
        // If loading the archive throws, the guard empties the name again while the exception
        // passes on to the caller, so no half-loaded archive stays open. After a successful load
        // it is dismissed.
        auto forget = ScopeGuard([this] { SetHTAFileName(u""); });
        SetHTAFileName(FileName);
        forget.Dismiss();
    } else {
        SetHTAFileName(u"");
    }
    std::u16string index(IndexFileName);
    // With no page named, the file itself is the page: a plain "a.htm" sets Path to its folder and
    // the index to "a.htm". An archive puts its own name here, which SetURL exchanges for the main
    // page unless NoHelpDoc is set. When a page is named, Path stays as it was.
    if (!FileName.empty() && index.empty()) {
        SetPath(std::u16string(FileFolderOf(FileName)));
        index = FileNameOf(FileName);
    }
    SetURL(Bookmark.empty() ? index : index + u"#" + std::u16string(Bookmark));
    return true;
}

bool TFrame_HTML::OpenHTMLString(QObject*, std::u16string_view HTML, std::u16string_view Bookmark) {
    if (!FileToRemove.empty())
        DeleteMemFile(FileToRemove);
    // A new name for each text makes the browser see a different source and load it; setting an
    // unchanged address would not reload the page. The previous text has just been deleted, so a
    // frame holds at most one.
    FileToRemove = GetUniqueID() + u".htm";
    // Stored in the code page that pageText falls back to when the bytes carry no sign of another
    // encoding.
    const std::string bytes = utf16ToCp1250(HTML);
    TMemFileStream stream;
    stream.Data.assign(bytes.begin(), bytes.end());
    AddMemFile(FileToRemove, &stream);
    SetURL(Bookmark.empty() ? FileToRemove : FileToRemove + u"#" + std::u16string(Bookmark));
    return true;
}

// The archive's main page: the document named like the archive with ".HTM", else ".HTML".
static std::u16string mainPageOf(const tHTAFile& archive, std::u16string_view archiveName) {
    // The whole index is searched for ".HTM" before ".HTML" is tried, so ".HTM" wins wherever it
    // stands. For "help.hta" the names wanted are "HELP.HTM", then "HELP.HTML".
    for (const char16_t* ext : {u".HTM", u".HTML"}) {
        const std::u16string wanted =
            toUpperPl(std::u16string(WithoutFileExtension(archiveName)) + ext);
        for (const std::u16string& line : archive.index()) {
            // An index line holds the document name up to "="; without that sign, find gives npos
            // and the whole line is the name.
            std::u16string name = line.substr(0, line.find(u'='));
            if (toUpperPl(name) == wanted)
                return name;
        }
    }
    return {};
}

void TFrame_HTML::SetURL(std::u16string_view value) {
    std::u16string url(value);
    if (HTAFile && !FNoHelpDoc) {
        const std::u16string archive(FileNameOf(FHTAFileName));
        if (const std::u16string main = mainPageOf(*HTAFile, archive); !main.empty()) {
            // Set before url may be replaced below, because the anchor is taken from the address
            // as it was asked for. It is updated for each address while an archive with a main
            // page is open, not just for the archive's own name.
            FBookmark = main + u"#" + GetUrlAnchor(url);
            // The archive's own name stands for its main page.
            if (sameTextPl(StripUrlAnchor(url), archive))
                url = main;
        }
    }
    FURL = url;
    // The type is given explicitly so that the browser treats the source as HTML whatever its
    // extension, instead of guessing from the name.
    Viewer1->setSource(QUrl(ToQString(url)), QTextDocument::HtmlResource);
    updateButtons();
}

void TFrame_HTML::SetHTAFileName(std::u16string_view value) {
    // Nothing is done only when the name is unchanged and an archive object exists exactly when
    // the name is not empty. Otherwise the state is rebuilt, even for the same name.
    if (sameTextPl(value, FHTAFileName) && (HTAFile != nullptr) == !value.empty())
        return;
    // Earlier history entries name pages of the previous source and would be looked up in the new
    // one.
    Viewer1->clearHistory();
    FHTAFileName = value;
    if (value.empty()) {
        HTAFile.reset();
        return;
    }
    if (!HTAFile)
        HTAFile = std::make_unique<tHTAFile>();
    // The object is reused from one archive to the next, so the old contents must go before
    // loading.
    HTAFile->Clear();
    HTAFile->FileName = FHTAFileName;
    std::error_code ec;
    namespace fs = std::filesystem;
    // A name without a folder is the program's own archive: it is looked for beside the
    // program, never in the current folder, where anyone could plant one.
    std::string file = utf16ToUtf8(value);
    // Backslash is not a folder separator for std::filesystem on every platform, so the parts of
    // the path would not be split without this.
    for (char& c : file)
        if (c == '\\')
            c = '/';
    const fs::path given(file);
    const fs::path base = given.is_absolute() ? given.parent_path() : fs::path(GetProgramDir());
    // The second place to look drops any folder given in a relative name: "sub/x.hta" is tried as
    // sub/x.hta under the program's folder, then as HTML/x.hta there. An absolute "/a/x.hta" is
    // followed by "/a/HTML/x.hta".
    const std::string inHtml = (base / "HTML" / given.filename()).string();
    if (!given.is_absolute())
        file = (base / given).string();
    // The error_code form returns false for a missing or unreadable path instead of throwing, so
    // the search simply goes on.
    if (fs::is_regular_file(file, ec)) {
        HTAFile->LoadFromFile(utf8ToUtf16(file));
    } else if (fs::is_regular_file(inHtml, ec)) {
        HTAFile->LoadFromFile(utf8ToUtf16(inHtml));
    } else if (TMemFileStream* mem = GetMemFile(FileNameOf(value))) {
        const std::string bytes(mem->Data.begin(), mem->Data.end());
        HTAFile->LoadFromStream(&bytes);
    } else {
        // The last place to look. If this fails too, the archive object stays but with nothing
        // loaded, and pages must come from the later sources of RequestStream.
        std::string bytes;
        if (LoadResourceToStream(FileNameOf(value), bytes))
            HTAFile->LoadFromStream(&bytes);
    }
    // Ends with the name as the caller gave it, whichever place the archive was loaded from.
    HTAFile->FileName = FHTAFileName;
}

void TFrame_HTML::SetPath(std::u16string_view value) {
    FPath = IncludePathDelimiter(value);
}

// Keeps a copy, so the caller's list may change or be destroyed afterwards; null clears it. The
// shown page does not change until the next load.
void TFrame_HTML::SetStringList(const std::vector<std::u16string>* lines) {
    if (lines)
        FStringList = *lines;
    else
        FStringList.clear();
}

void TFrame_HTML::SetNoToolbar(bool v) {
    FNoToolbar = v;
    Panel1->setVisible(!v);
}

void TFrame_HTML::SetNoCopy(bool v) {
    FNoCopy = v;
    miCopy->setVisible(!v);
    // Without the selection flags the text cannot be marked with mouse or keyboard, while links
    // still work with both.
    Viewer1->setTextInteractionFlags(v ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                       : Qt::TextBrowserInteraction);
}

void TFrame_HTML::SetNoPrint(bool v) {
    FNoPrint = v;
    miPrint->setVisible(!v);
    // N3 is the separator just above the print item, which is last in the menu; left visible it
    // would end the menu with a bare line.
    N3->setVisible(!v);
    buttonPrint->setVisible(!v);
}

// Sources are tried in this order: the owner's hook, the registered providers, then the page text
// or the archive, and if these gave nothing, the in-memory files, a file under Path and the
// program's resources. Each return passes the bytes through UnwrapW7Q first. An empty result means
// that nothing was found.
std::string TFrame_HTML::RequestStream(const std::u16string& URL) {
    std::string stream;
    if (OnStreamRequest && OnStreamRequest(URL, stream)) {
        UnwrapW7Q(stream);
        return stream;
    }
    // A hook that declined may still have written something into the stream.
    stream.clear();
    // Works on a copy of the list, so a provider may register or unregister providers during its
    // call without breaking the loop.
    for (TGetHTMLDataProc proc : std::vector<TGetHTMLDataProc>(dataProcs())) {
        bool handled = false;
        std::string provided;
        const bool ok = proc(URL, provided, handled);
        if (!handled)
            continue;
        if (ok) {
            stream = std::move(provided);
        } else {
            const std::u16string text = u"Błąd odczytu: " + URL;
            // Copies the UTF-16 characters as raw bytes, two for each, without a mark; pageText
            // recognises the form from the first letter.
            stream.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        }
        UnwrapW7Q(stream);
        return stream;
    }
    // While a page text is set it answers whatever address gets this far, and the archive is not
    // asked at all.
    if (!FStringList.empty()) {
        std::u16string text;
        for (const std::u16string& line : FStringList)
            text += line + u"\r\n";
        stream = utf16ToCp1250(text);
    } else if (HTAFile) {
        try {
            // The anchor is cut off because it marks a place inside a document. An exception only
            // empties the stream, dropping any partial copy, so that the sources below get their
            // turn.
            HTAFile->CopyToStream(&stream, StripUrlAnchor(URL));
        } catch (...) {
            stream.clear();
        }
    }
    if (stream.empty()) {
        if (TMemFileStream* mem = GetMemFile(URL)) {
            stream.assign(mem->Data.begin(), mem->Data.end());
        } else if (const auto file = PlainFileUnder(FPath, URL)) {
            readFile(*file, stream);
        } else if (!FPath.empty() || URL.find_first_of(u"/\\") == std::u16string::npos) {
            // With no Path set, only bare names are looked up among the resources: "a.png" is,
            // "img/a.png" is not.
            LoadResourceToStream(URL, stream);
        }
    }
    UnwrapW7Q(stream);
    return stream;
}

QVariant TFrame_HTML::answer(int type, const QUrl& name) {
    const std::u16string url = urlText(name);
    if (url.empty())
        return {};
    const std::string bytes = RequestStream(url);
    // Images go back as raw bytes for the browser to decode; anything else, style sheets included,
    // is turned into text.
    if (type == QTextDocument::ImageResource)
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return pageText(bytes);
}

bool TFrame_HTML::HotSpotClick(const std::u16string& URL, const std::u16string& Target) {
    // Web, ftp and mail links go to the desktop's browser or mail program. Only a link whose
    // scheme is one of those leaves the program, and always as an address, never as a program to
    // run: a command or file link that merely holds "http:" stays here. The target frame has no
    // meaning outside the program.
    (void)Target;
    if (const QUrl url(ToQString(URL)); widgets::IsWebOrMailLink(url, /*allowFtp=*/true)) {
        if (OpenUrl)
            OpenUrl(url);
        // Counts as handled even when no opener is set, so the viewer never tries to load a web
        // address as a page.
        return true;
    }
    const std::u16string lower = toLowerPl(URL);
    if (!lower.starts_with(u"cmd:"))
        return false;
    // Cut from the original text, not the lower-case copy, so arguments keep their case.
    // "cmd:Open?Id=5" gives the name "Open" and the parameters "Id=5"; without "?" the whole rest
    // is the name and the parameters are empty.
    const std::u16string rest = URL.substr(4);
    const size_t q = rest.find(u'?');
    const std::u16string name = rest.substr(0, q);
    const std::u16string params = q == std::u16string::npos ? std::u16string() : rest.substr(q + 1);
    // A copy again, since a handler may register or remove commands while it runs.
    for (const CommandEntry& e : std::vector<CommandEntry>(commands())) {
        if (sameTextPl(e.Name, name)) {
            if (e.Handler)
                e.Handler(this, params);
            break;
        }
    }
    // An unknown command is also reported as handled; otherwise the viewer would take the "cmd:"
    // link for a page.
    return true;
}

void TFrame_HTML::anchorClicked(const QUrl& url) {
    const std::u16string text = FromQString(url.toString());
    // When OnLinkClick is set it replaces the call to HotSpotClick here, so a hook that wants the
    // web and "cmd:" rules has to call HotSpotClick itself.
    const bool handled = OnLinkClick ? OnLinkClick(text, u"") : HotSpotClick(text, u"");
    if (handled)
        return;
    // A bare anchor just scrolls the current page, with no new load and no history entry.
    if (text.starts_with(u'#')) {
        Viewer1->scrollToAnchor(ToQString(text.substr(1)));
        return;
    }
    Viewer1->setSource(url, QTextDocument::HtmlResource);
}

void TFrame_HTML::CopyToClip() {
    QString selected = Viewer1->textCursor().selectedText();
    if (selected.isEmpty()) {
        uiServices().message(u"Informacja", u"Zaznacz tekst do zapamiętania w schowku Windows.");
        return;
    }
    // Qt separates the paragraphs of a selection with U+2029, which other programs may not show as
    // a line break.
    QApplication::clipboard()->setText(selected.replace(QChar::ParagraphSeparator, u'\n'));
}

std::u16string TFrame_HTML::DocumentTitle() const {
    return FromQString(Viewer1->documentTitle());
}

// Follows the viewer through clicks and history, whereas URL() keeps the last address given to
// SetURL. The anchor is left out.
std::u16string TFrame_HTML::ActualLink() const {
    return urlText(Viewer1->source());
}

void TFrame_HTML::zoom(int delta) {
    const int size = FFontSize + delta;
    // Steps of 3 from 12 go down through 9 and 6 to 3; the next would be 0, which is not a valid
    // font size, so it is refused and nothing changes.
    if (size < 3)
        return;
    FFontSize = size;
    QFont font = Viewer1->document()->defaultFont();
    font.setPointSize(FFontSize);
    Viewer1->document()->setDefaultFont(font);
    // Reloading fetches the page again and returns to its start, so the position is saved first.
    // It is a pixel offset, so after a change of size other text may stand there.
    const int pos = Viewer1->verticalScrollBar()->value();
    Viewer1->reload();
    Viewer1->verticalScrollBar()->setValue(pos);
    Viewer1->setFocus();
}

bool TFrame_HTML::FindText(const std::u16string& text, bool matchCase) {
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    // The search starts at the cursor and does not wrap round. A match becomes the selection, so
    // repeating the call moves on to the next one.
    if (Viewer1->find(ToQString(text), flags))
        return true;
    uiServices().message(u"Informacja", u"Nie znaleziono tekstu " + text + u"!");
    return false;
}

void TFrame_HTML::find() {
    const auto text = uiServices().inputBox(u"Szukanie tekstu", u"Szukaj:", u"");
    // Both a cancelled dialog and an empty entry end here without a search.
    if (text && !text->empty())
        FindText(*text, false);
}

void TFrame_HTML::Print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 9999);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Viewer1->document()->print(&printer);
}

void TFrame_HTML::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy) ||
        (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ControlModifier)) {
        CopyToClip();
        return;
    }
    if (e->key() == Qt::Key_F && e->modifiers() == Qt::ControlModifier) {
        find();
        return;
    }
    // The base class ignores keys it has no use for, which lets them travel on to the window
    // around the frame.
    QWidget::keyPressEvent(e);
}

} // namespace vimo
