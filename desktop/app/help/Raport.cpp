/*
 * Collects lines of HTML in one program-wide report and shows them in a window made on demand. A
 * line goes into FLines, show() passes the whole list to the window, and the window copies the
 * lines it lacks into memo1 and restarts a short timer whose tick rebuilds the page. Report and
 * window point at each other, so whichever goes first must clear the other's pointer before
 * anything is destroyed. Saving writes memo1, while copying, mailing and printing work from the
 * rendered document.
 */
#include "desktop/app/help/Raport.h"

#include "base/html/HtmlGenerator.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vimo {

namespace {

// Holding a pointer rather than the report itself lets RaportExists() ask whether there is a
// report without making one.
std::unique_ptr<TRaport>& theReport() {
    static std::unique_ptr<TRaport> report;
    return report;
}

QString appTitle() {
    return QGuiApplication::applicationDisplayName();
}

QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const char* caption,
                    const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    layout->addWidget(b);
    return b;
}

} // namespace

TRaport::TRaport() {
    NowText = [] {
        return FromQString(
            QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")));
    };
}

// The window's back pointer is cleared before the delete; otherwise ~Tform_Raport would call
// windowGone() on a report that is already being destroyed.
TRaport::~TRaport() {
    if (Tform_Raport* w = FWindow.data()) {
        w->FReport = nullptr;
        delete w;
    }
}

int32_t TRaport::Add(std::u16string_view line) {
    if (Silent)
        return -1;
    // The heading is kept apart from the lines, in naglowek, and takes no index. A Silent call
    // returns before this point, so the request for a heading waits for the first line that is
    // really added.
    if (dodajNaglowek && NowText)
        naglowek = u"Raport: " + NowText();
    dodajNaglowek = false;
    int32_t index = -1;
    try {
        FLines.emplace_back(line);
        // The index is set before show() runs: if opening the window throws, the line is still
        // stored and its index is returned. -1 comes out of this block only when the line itself
        // could not be stored.
        index = static_cast<int32_t>(FLines.size()) - 1;
        show();
    } catch (...) {
        // The operation that reports goes on.
    }
    return index;
}

// Unlike Add(), this leaves a requested heading pending and lets exceptions through to the caller.
void TRaport::AddStrings(const std::vector<std::u16string>& lines) {
    if (Silent)
        return;
    FLines.insert(FLines.end(), lines.begin(), lines.end());
    show();
}

// In hide mode no window is made, but one that exists still receives the lines, so its page is up
// to date when it is shown again.
void TRaport::show() {
    if (!FHideMode && !FWindow) {
        FWindow = new Tform_Raport(this);
        FWindow->show();
    }
    if (!FWindow)
        return;
    FWindow->setVisible(!FHideMode);
    FWindow->AppendLines(FLines);
}

// show() has just restarted the window's timer through AppendLines(); Reload() stops it again, so
// the page is not built twice. repaint() draws at once, without waiting for the event loop.
void TRaport::Refresh() {
    show();
    if (FWindow) {
        FWindow->Reload();
        FWindow->repaint();
    }
}

void TRaport::SetHideMode(bool value) {
    FHideMode = value;
    if (value) {
        if (FWindow)
            FWindow->hide();
    } else if (FWindow || !FLines.empty()) {
        show();
    }
}

// Both pointers are cut first, so the window's destructor does not call back here. The window is
// only scheduled for deletion because this can run inside its own closeEvent(), which must be able
// to return to a living object.
void TRaport::Clear() {
    FLines.clear();
    if (Tform_Raport* w = FWindow.data()) {
        FWindow = nullptr;
        w->FReport = nullptr;
        w->hide();
        w->deleteLater();
    }
}

// A window that is no longer the report's current one is ignored, so a late call cannot empty a
// report that already has a new window.
void TRaport::windowGone(Tform_Raport* window) {
    if (FWindow.data() == window)
        Clear();
}

TRaport& Raport() {
    if (!theReport())
        theReport() = std::make_unique<TRaport>();
    return *theReport();
}

bool RaportExists() {
    return theReport() != nullptr;
}

// Only asks for a new heading; lines already in the report stay until Clear().
void StartRaport() {
    Raport().Nowy();
}

void AddToRaport(std::u16string_view line) {
    Raport().Add(line);
}

// The check keeps a clear from creating a report just to empty it.
void ClearRaport() {
    if (RaportExists())
        Raport().Clear();
}

// Data must pass through here before it is joined to a line, because the page is set as HTML: "<a
// href=cmd:x>" then appears as those characters and not as a link.
std::u16string RaportData(std::u16string_view text) {
    TZOQHTMLActualAttributes none;
    return THTMLEscapedText(text).GetText(none);
}

// The window has no parent widget, so no other window deletes it; its life is tied to the report
// through FReport and FWindow.
Tform_Raport::Tform_Raport(TRaport* report)
    : QWidget(nullptr, Qt::Window), FReport(report),
      Timer1(std::make_unique<widgets::TTickTimer>(10)) {
    setObjectName(QStringLiteral("form_Raport"));
    setWindowTitle(QStringLiteral("Raport"));
    // The report opens by itself in the middle of other work, so it must not take the keyboard
    // focus from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumWidth(440);
    resize(440, 308);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    HTMLViewer1 = new QTextBrowser(this);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    // A click on a link must not replace the report with another page.
    HTMLViewer1->setOpenLinks(false);
    HTMLViewer1->setStyleSheet(QStringLiteral("background: white"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    HTMLViewer1->document()->setDefaultFont(font);
    HTMLViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
    box->addWidget(HTMLViewer1, 1);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    b_Zapisz = button(panel, row, "b_Zapisz", "&Zapisz", "Zapisuje do pliku cały tekst raportu");
    b_Drukuj = button(panel, row, "b_Drukuj", "&Drukuj raport", "Drukuje cały tekst raportu.");
    b_WyslijRaport = button(panel, row, "b_WyslijRaport", "Wyślij raport",
                            "Wysyła e-mailem do pomocy technicznej cały raport lub zaznaczoną "
                            "część.");
    b_Kopiuj = button(panel, row, "b_Kopiuj", "&Kopiuj",
                      "Kopiuje do schowka cały tekst lub wybraną jego część.");
    box->addWidget(panel);

    // Shared by the button and the menu item; it prints the whole document, whatever is selected.
    const auto print = [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            HTMLViewer1->document()->print(&printer);
    };
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Zapisz do pliku")), &QAction::triggered, this,
            [this] { Save(); });
    connect(PopupMenu1->addAction(QStringLiteral("Zapisz do schowka")), &QAction::triggered, this,
            [this] { Copy(); });
    connect(PopupMenu1->addAction(QStringLiteral("Drukuj")), &QAction::triggered, this, print);
    connect(PopupMenu1->addAction(QStringLiteral("Wyslij raport pocztą")), &QAction::triggered,
            this, [this] { SendReport(); });
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("Zamknij raport")), &QAction::triggered, this,
            [this] { close(); });
    connect(HTMLViewer1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(HTMLViewer1->mapToGlobal(p)); });
    connect(b_Zapisz, &QPushButton::clicked, this, [this] { Save(); });
    connect(b_Drukuj, &QPushButton::clicked, this, print);
    connect(b_WyslijRaport, &QPushButton::clicked, this, [this] { SendReport(); });
    connect(b_Kopiuj, &QPushButton::clicked, this, [this] { Copy(); });

    SendMail = [](const std::u16string& address, const std::u16string& subject,
                  const std::u16string& body) {
        widgets::SendMailMAPI(address, u"", subject, body, u"", true, nullptr);
    };
    Timer1->OnTimer = [this] { Reload(); };
}

// FReport is null here when the report let go of the window first, by closing, Clear() or its own
// destructor.
Tform_Raport::~Tform_Raport() {
    if (FReport)
        FReport->windowGone(this);
}

void Tform_Raport::AppendLines(const std::vector<std::u16string>& lines) {
    for (size_t i = memo1.size(); i < lines.size(); ++i)
        memo1.push_back(lines[i] + u"<br>");
    // Restarting the countdown at every call puts the reload off until the lines stop coming, so a
    // burst costs one rebuild of the page.
    Timer1->Stop();
    Timer1->Start();
}

void Tform_Raport::Reload() {
    Timer1->Stop();
    std::u16string page;
    for (const std::u16string& line : memo1)
        page += line + u"\n";
    HTMLViewer1->setHtml(ToQString(page));
    HTMLViewer1->document()->adjustSize();
    // The scroll range belongs to the page just set, so the jump to the last line has to come
    // after setHtml().
    HTMLViewer1->verticalScrollBar()->setValue(HTMLViewer1->verticalScrollBar()->maximum());
    ++FReloads;
}

// Qt's selectedText() marks breaks with Unicode separators instead of newlines, so they are turned
// into '\n' for the clipboard and the mail.
QString Tform_Raport::TakeText() const {
    QString text = HTMLViewer1->textCursor().selectedText();
    if (text.isEmpty())
        text = HTMLViewer1->toPlainText(); // the whole text; the selection stays empty
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

void Tform_Raport::Copy() {
    QApplication::clipboard()->setText(TakeText());
}

void Tform_Raport::SendReport() {
    const std::u16string text = FromQString(TakeText());
    const auto answer = uiServices().ask(
        {u"Wysyłanie raportu.", u"Czy wysłać raport do Pomocy technicznej ZOQ?",
         UiServices::Buttons::YesNoCancel, UiServices::Answer::No, UiServices::Icon::Question});
    if (answer == UiServices::Answer::Cancel || !SendMail)
        return;
    // "No" still opens a mail, only with an empty address for the user to fill in; "Yes" does the
    // same when SupportMail is not set. Only "Cancel" sends nothing.
    std::u16string address;
    if (answer == UiServices::Answer::Yes)
        address = GetApliParams().GetParam(u"SupportMail").value_or(u"");
    SendMail(address, u"Raport z programu: " + FromQString(appTitle()), text);
}

// The window is hidden while the file dialog is open and shown again on every path, including a
// cancelled dialog and a failed write.
void Tform_Raport::Save() {
    hide();
    FileDialogRequest request;
    request.caption = u"Zapisz raport do pliku";
    request.filter = u"Pliki html|*.html|Wszystkie pliki|*.*";
    request.defaultExt = u"HTML";
    const auto name = uiServices().saveFile(request);
    if (name) {
        // The charset named in the page and the utf16ToCp1250() call below must change together,
        // or Polish letters would be read wrongly. The lines come from memo1, so those still
        // waiting for a reload are saved too, each with its "<br>".
        std::u16string text = u"<html><head><meta http-equiv=\"Content-Type\" "
                              u"content=\"text/html; charset=windows-1250\"><title>" +
                              FromQString(appTitle()) + u"</title></head><body>\r\n";
        for (const std::u16string& line : memo1)
            text += line + u"\r\n";
        text += u"</body></html>\r\n";
        std::string error;
        if (!writeFileAtomically(utf16ToUtf8(*name), utf16ToCp1250(text), &error))
            uiServices().message(u"Błąd",
                                 u"Nie można zapisać pliku " + *name + u": " + utf8ToUtf16(error),
                                 UiServices::Icon::Error);
    }
    show();
}

// Closing empties the report as well, through windowGone() and Clear(). FReport is nulled first,
// so the later destructor does not report the same window again.
void Tform_Raport::closeEvent(QCloseEvent* e) {
    e->accept();
    TRaport* report = FReport;
    FReport = nullptr;
    if (report)
        report->windowGone(this);
}

} // namespace vimo
