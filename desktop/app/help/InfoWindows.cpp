/*
 * Builds the about box, the welcome window and the tips window, the last two showing pages from
 * HTA archives in the in-memory file store. The built-in archives are registered before a page
 * from them is opened. The welcome and tips windows delete themselves on closing; each puts itself
 * into a static pointer in its constructor and clears it in its destructor, so callers get the
 * living window or make a new one. The first welcome window of a run also decides in its
 * constructor whether to appear, from marker entries in its archive and a saved setting.
 */
#include "desktop/app/help/InfoWindows.h"

#include "base/containers/MemFileBuffer.h"
#include "base/resources/HTAFile.h"
#include "base/resources/VersionInfo.h"
#include "base/settings/ApliParams.h"
#include "base/text/StringRoutines.h"
#include "desktop/app/help/BuiltInHelp.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vimo {

namespace {

constexpr char16_t kOdAutoraArchive[] = u"odAutora.hta";
constexpr char16_t kTekstyArchive[] = u"teksty.hta";
constexpr char16_t kTipsArchive[] = u"czyWiesz.hta";

// Gives an empty string for a missing key, so the labels built from it just lose that part.
std::u16string versionString(std::u16string_view name) {
    for (const auto& [key, value] : programVersionResource().strings)
        if (key == name)
            return value;
    return {};
}

// The names in an archive held in the in-memory file store.
std::vector<std::u16string> archiveNames(std::u16string_view archive) {
    std::vector<std::u16string> names;
    // A missing archive and an unreadable one both give an empty list, so callers need no error
    // handling of their own.
    TMemFileStream* mem = GetMemFile(archive);
    if (!mem)
        return names;
    tHTAFile hta;
    try {
        const std::string bytes(mem->Data.begin(), mem->Data.end());
        hta.LoadFromStream(&bytes);
    } catch (...) {
        return names;
    }
    // An index line is cut at its first '=': "a.htm=5" gives "a.htm". Without '=', find returns
    // npos and the whole line is kept.
    for (const std::u16string& line : hta.index())
        names.push_back(line.substr(0, line.find(u'=')));
    return names;
}

bool hasName(const std::vector<std::u16string>& names, std::u16string_view name) {
    const std::u16string upper = toUpperPl(name);
    for (const std::u16string& n : names)
        if (toUpperPl(n) == upper)
            return true;
    return false;
}

// Accepts names ending in ".htm" in any case. "tip1.HTM" passes, "tip1.html" fails because its
// last four characters are "html", and a bare ".htm" fails the length test.
bool isTip(std::u16string_view name) {
    return name.size() > 4 && toLowerPl(name.substr(name.size() - 4)) == u".htm";
}

QLabel* linkLabel(QWidget* parent, const QString& html) {
    auto* l = new QLabel(html, parent);
    l->setTextFormat(Qt::RichText);
    // With external links opened by the label itself, linkActivated would not be emitted and the
    // scheme check below would be bypassed.
    l->setOpenExternalLinks(false);
    QObject::connect(l, &QLabel::linkActivated, parent, [](const QString& link) {
        const QString lower = link.toLower();
        // Only these three schemes reach the shell; any other link does nothing. The check uses
        // the lower-case copy, while the link is passed on as written.
        if (lower.startsWith(QLatin1String("http://")) ||
            lower.startsWith(QLatin1String("https://")) ||
            lower.startsWith(QLatin1String("mailto:")))
            widgets::ShellOpen(FromQString(link));
    });
    return l;
}

// Returned by reference, so that the window's constructor and destructor can set and clear the
// pointer.
Tform_OdAutora*& odAutora() {
    static Tform_OdAutora* form = nullptr;
    return form;
}

// Stays true for the rest of the process once a welcome window has been built, unless
// ResetOdAutoraFirstRun clears it.
bool& odAutoraFirstDone() {
    static bool done = false;
    return done;
}

TForm_Tips*& tips() {
    static TForm_Tips* form = nullptr;
    return form;
}

} // namespace

// ---- "O programie"

Tform_info::Tform_info(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("form_info"));
    setWindowTitle(QStringLiteral("O programie"));
    resize(393, 469);
    auto* box = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    box->addWidget(PageControl1, 1);

    auto* about = new QWidget(PageControl1);
    about->setObjectName(QStringLiteral("t_abaut"));
    auto* aboutBox = new QVBoxLayout(about);
    l_Apl = new QLabel(about);
    l_Apl->setObjectName(QStringLiteral("l_Apl"));
    QFont big = l_Apl->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    l_Apl->setFont(big);
    // Trimming removes the space and line break that remain when some of the version strings are
    // missing.
    l_Apl->setText(ToQString(versionString(u"ProductName") + u" " +
                             versionString(u"ProductVersion") + u"\r\n" +
                             versionString(u"Comments"))
                       .trimmed());
    l_Version = new QLabel(about);
    l_Version->setObjectName(QStringLiteral("l_Version"));
    // The date shown is the program file's modification time, not part of the version resource.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    l_Version->setText(QStringLiteral("%1: %2 z dnia: %3")
                           .arg(program.fileName(), ToQString(versionString(u"FileVersion")),
                                program.lastModified().toString(QStringLiteral("dd-MM-yyyy"))));
    aboutBox->addWidget(l_Apl);
    aboutBox->addWidget(new QLabel(ToQString(versionString(u"FileDescription")), about));
    aboutBox->addWidget(l_Version);
    aboutBox->addSpacing(12);
    // An unset address counts as empty. The text of the label below and the visibility of Label4
    // both follow from this one value, so they have to change together.
    const std::u16string mail = GetApliParams().GetParam(u"SupportMail").value_or(u"");
    aboutBox->addWidget(new QLabel(mail.empty()
                                       ? QStringLiteral("Pomoc: menu „Pomoc / Pomoc do programu”.")
                                       : QStringLiteral("Pomoc techniczna:"),
                                   about));
    // The address goes into rich text, so it is escaped; the single arg call fills both places
    // marked %1.
    Label4 = linkLabel(about, QStringLiteral("e-mail: <a href=\"mailto:%1\">%1</a>")
                                  .arg(ToQString(mail).toHtmlEscaped()));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setVisible(!mail.empty());
    aboutBox->addWidget(Label4);
    aboutBox->addStretch(1);
    PageControl1->addTab(about, QStringLiteral("O programie"));

    auto* licence = new QWidget(PageControl1);
    licence->setObjectName(QStringLiteral("t_Licencja"));
    auto* licenceBox = new QVBoxLayout(licence);
    b_WarLic = new QPushButton(QStringLiteral("Warunki licencji"), licence);
    b_WarLic->setObjectName(QStringLiteral("b_WarLic"));
    licenceBox->addWidget(b_WarLic, 0, Qt::AlignCenter);
    licenceBox->addStretch(1);
    PageControl1->addTab(licence, QStringLiteral("Licencja"));
    connect(b_WarLic, &QPushButton::clicked, this, [this] {
        // The licence page lives in a built-in archive, which has to be in the store before the
        // window asks for it.
        RegisterBuiltInHelpArchives();
        ShowHTMLForm(this, kTekstyArchive, u"licencja.htm", u"", false, false, false, u"");
    });

    auto* credits = new QWidget(PageControl1);
    credits->setObjectName(QStringLiteral("t_Biblioteki"));
    auto* creditsBox = new QVBoxLayout(credits);
    auto* thanks = new QLabel(QStringLiteral("Program korzysta z bibliotek:\n\n"
                                             "Qt – okna, rysowanie i wydruk,\n"
                                             "zlib – kompresja danych,\n"
                                             "libjpeg – obrazy JPEG,\n"
                                             "pugixml – dokumenty XML,\n"
                                             "libcurl – połączenia z serwerami.\n\n"
                                             "Dziękujemy ich autorom."),
                              credits);
    thanks->setWordWrap(true);
    creditsBox->addWidget(thanks);
    creditsBox->addStretch(1);
    PageControl1->addTab(credits, QStringLiteral("Biblioteki"));
    PageControl1->setCurrentIndex(0);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    box->addWidget(OKButton, 0, Qt::AlignCenter);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowAboutForm() {
    // Lives on the stack because exec returns only after the dialog is closed. The active window
    // may be null, which leaves the dialog without a parent.
    Tform_info form(QApplication::activeWindow());
    form.exec();
}

// ---- "Od autora"

Tform_OdAutora::Tform_OdAutora(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      Timer1(std::make_unique<widgets::TTickTimer>(250)) {
    setObjectName(QStringLiteral("form_OdAutora"));
    // Closing destroys the object, so it must be made with new, and a pointer kept by a caller is
    // no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Od autora"));
    resize(627, 422);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    Frame_HTML1 = new TFrame_HTML(this);
    Frame_HTML1->SetNoToolbar(true);
    box->addWidget(Frame_HTML1, 1);
    auto* strip = new QWidget(this); // the row of links, not shown
    strip->setFixedHeight(28);
    box->addWidget(strip);
    auto* bottom = new QWidget(this);
    auto* row = new QHBoxLayout(bottom);
    c_NoStart = new QCheckBox(QStringLiteral("Nie otwieraj tego okna przy starcie."), bottom);
    c_NoStart->setObjectName(QStringLiteral("c_NoStart"));
    OKBtn = new QPushButton(QStringLiteral("&Zamknij"), bottom);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    row->addWidget(c_NoStart);
    row->addStretch(1);
    row->addWidget(OKBtn);
    box->addWidget(bottom);
    connect(OKBtn, &QPushButton::clicked, this, [this] { close(); });
    Frame_HTML1->OnLinkClick = [this](const std::u16string& url, const std::u16string&) {
        return linkClick(url);
    };
    // From here on OdAutoraForm and CreateOdAutora return this window, even while the constructor
    // is still running.
    odAutora() = this;

    RegisterBuiltInHelpArchives();
    TMemFileStream* own = GetMemFile(kOdAutoraArchive);
    // The size of the own archive chooses the content. More than 10 bytes: its page is opened. No
    // archive at all: the built-in page is opened instead. A tiny archive opens no page.
    const size_t ownSize = own ? own->Data.size() : 0;
    bool allVisible = false;
    if (own && ownSize > 10) {
        Frame_HTML1->OpenHTML(this, kOdAutoraArchive, u"odAutora.htm", u"", u"");
        const std::vector<std::u16string> names = archiveNames(kOdAutoraArchive);
        // Only the presence of the entry counts; its content is not read. It turns the window into
        // a bare page without border, button or check box, so the page itself has to offer a way
        // to close, such as a "cmd:close" link.
        if (hasName(names, u"NoFrame.txt")) {
            FNoFrame = true;
            c_NoStart->hide();
            bottom->hide();
            strip->hide();
            // Changing window flags hides a visible window in Qt; here the window has not been
            // shown yet.
            setWindowFlag(Qt::FramelessWindowHint, true);
            Frame_HTML1->SetNoCopy(true);
            QTextBrowser* viewer = Frame_HTML1->Viewer1;
            viewer->setFrameShape(QFrame::NoFrame);
            viewer->document()->setDocumentMargin(0);
            viewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            viewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Without wrapping, the document is as wide as its content and not as wide as the
            // viewer, which makes the measured size below meaningful.
            viewer->setLineWrapMode(QTextEdit::NoWrap);
            // The page is loaded a second time because margin, wrapping and scroll bars have
            // changed since the first load; the size is taken from this one.
            viewer->clear();
            Frame_HTML1->OpenHTML(this, kOdAutoraArchive, u"odAutora.htm", u"", u"");
            const QSizeF page = viewer->document()->documentLayout()->documentSize();
            // The window takes the page's size, however small.
            layout()->setSizeConstraint(QLayout::SetNoConstraint);
            viewer->setMinimumSize(0, 0);
            Frame_HTML1->setMinimumSize(0, 0);
            // Fractions are rounded up so that the last pixel is not cut off: a page of 300.2 by
            // 180.5 gives a window of 301 by 187, the height including the 6 added.
            resize(static_cast<int>(std::ceil(page.width())),
                   static_cast<int>(std::ceil(page.height())) + 6);
        }
        // Again only the name matters. It is used below to show the window at start-up in spite of
        // the check box.
        allVisible = hasName(names, u"AllVisible.txt");
    } else if (!own) {
        Frame_HTML1->OpenHTML(this, kTekstyArchive, u"odAutora.htm", u"", u"");
    }
    // Looked up as a file of its own in the store, not as an entry of the welcome archive.
    if (!GetMemFile(u"cele.htm"))
        strip->hide(); // the view grows into the strip

    // Set before the signal is connected, so that loading the setting does not write it back. Any
    // stored value other than "1" leaves the box clear.
    c_NoStart->setChecked(GetApliParams().GetParam(u"OdAutora_Check").value_or(u"") == u"1");
    connect(c_NoStart, &QCheckBox::toggled, this,
            [](bool on) { GetApliParams().SetParam(u"OdAutora_Check", on ? u"1" : u"0"); });

    // Only the first window of the run decides for itself. The cases are tried in order: the
    // marker entry beats the check box, and the check box beats the normal showing. A later window
    // stays hidden until someone shows it.
    if (!odAutoraFirstDone()) {
        NoVisible = own && ownSize < 10;
        if (allVisible) {
            Timer1->OnTimer = [this] {
                // Stopped at the first tick, so the window is shown once and does not pop up again
                // after the user hides it.
                Timer1->Stop();
                show();
            };
            Timer1->Start();
        } else if (c_NoStart->isChecked()) {
            // Queued, since closing deletes the window and the constructor's caller still needs
            // the pointer. The call runs from the event loop and is dropped if the window has been
            // destroyed by then.
            QMetaObject::invokeMethod(
                this, [this] { close(); }, Qt::QueuedConnection);
        } else if (!NoVisible) {
            // Queued as well, so the window appears only after it is fully constructed and control
            // is back in the event loop.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    show();
                    raise();
                },
                Qt::QueuedConnection);
        }
    }
    odAutoraFirstDone() = true;
}

Tform_OdAutora::~Tform_OdAutora() {
    // The test keeps a dying window from clearing the pointer of another one that has registered
    // since.
    if (odAutora() == this)
        odAutora() = nullptr;
}

// Tries the close command first, then the frame's own handling, and last opens the page in a
// separate window. Each path returns true.
bool Tform_OdAutora::linkClick(const std::u16string& url) {
    if (toLowerPl(url) == u"cmd:close") {
        close();
        return true;
    }
    if (Frame_HTML1->HotSpotClick(url, u""))
        return true;
    // "ODAUTORA.HTM" has 12 characters, so links to the welcome page with an anchor, such as
    // "odAutora.htm#x", match too and open no second window.
    if (toUpperPl(url).substr(0, 12) != u"ODAUTORA.HTM") {
        // Takes the linked page from the own archive when there is one, else from the built-in
        // archive that supplies the default welcome page.
        const std::u16string archive =
            GetMemFile(kOdAutoraArchive) ? kOdAutoraArchive : kTekstyArchive;
        ShowHTMLForm(this, archive, StripUrlAnchor(url), u"", false, false, false,
                     GetUrlAnchor(url));
    }
    return true;
}

void Tform_OdAutora::closeEvent(QCloseEvent* e) {
    // Called before the base class handles the event, while the form still exists. The test is
    // needed because calling an empty std::function throws.
    if (OnCloseForm)
        OnCloseForm(this);
    QDialog::closeEvent(e);
}

Tform_OdAutora* OdAutoraForm() {
    return odAutora();
}

Tform_OdAutora* CreateOdAutora() {
    // The result of new is not kept here: the constructor registers the window, and the main form
    // passed as parent owns it.
    if (!odAutora())
        new Tform_OdAutora(widgets::MainForm());
    return odAutora();
}

Tform_OdAutora* ShowOdAutora() {
    Tform_OdAutora* form = CreateOdAutora();
    form->show();
    form->raise();
    return form;
}

void ResetOdAutoraFirstRun() {
    // The next welcome window built will go through the start-up decision again; one that already
    // exists is not affected.
    odAutoraFirstDone() = false;
}

// ---- "Czy wiesz, że ... ?"

TForm_Tips::TForm_Tips(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Form_Tips"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Czy wiesz, że ... ?"));
    resize(498, 506);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    HTMLFrame = new TFrame_HTML(this);
    box->addWidget(HTMLFrame);
    // The casts give the list a single element type; the print, find and zoom buttons have no use
    // in a tips window.
    for (QWidget* w : {static_cast<QWidget*>(HTMLFrame->buttonPrint),
                       static_cast<QWidget*>(HTMLFrame->buttonFind),
                       static_cast<QWidget*>(HTMLFrame->buttonPowieksz),
                       static_cast<QWidget*>(HTMLFrame->buttonPomniejsz)})
        w->hide();
    HTMLFrame->SetNoCopy(true);
    HTMLFrame->Viewer1->setFrameShape(QFrame::NoFrame);
    HTMLFrame->Viewer1->setStyleSheet(QStringLiteral("background: palette(button)"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(HTMLFrame->DefaultFontSize());
    HTMLFrame->Viewer1->document()->setDefaultFont(font);
    HTMLFrame->OnCloseClick = [this] { close(); };
    // The arrows walk through the tips, not through the frame's history.
    for (QObject* sender : std::initializer_list<QObject*>{
             HTMLFrame->buttonPrev, HTMLFrame->buttonNext, HTMLFrame->miPrev, HTMLFrame->miNext})
        QObject::disconnect(sender, nullptr, HTMLFrame->Viewer1, nullptr);
    connect(HTMLFrame->buttonPrev, &QToolButton::clicked, this, [this] { PreviousTip(); });
    connect(HTMLFrame->miPrev, &QAction::triggered, this, [this] { PreviousTip(); });
    connect(HTMLFrame->buttonNext, &QToolButton::clicked, this, [this] { NextTip(); });
    connect(HTMLFrame->miNext, &QAction::triggered, this, [this] { NextTip(); });
    // Queued, so that it runs after the slots connected directly to the same signal, and the
    // arrows end up enabled whatever those did.
    connect(HTMLFrame->Viewer1, &QTextBrowser::historyChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { enableArrows(); }, Qt::QueuedConnection);
    });
    // Draws from 0 to count - 1. The caller must not pass 0; ShowRandomTip returns early when
    // there are no tips.
    Pick = [](size_t count) {
        return static_cast<size_t>(
            QRandomGenerator::global()->bounded(static_cast<quint32>(count)));
    };

    RegisterBuiltInHelpArchives();
    // FIndex keeps every name of the archive in its order and is what the arrows step through;
    // FTips holds just the pages that count as tips.
    FIndex = archiveNames(kTipsArchive);
    for (const std::u16string& name : FIndex)
        if (isTip(name))
            FTips.push_back(name);
    tips() = this;
}

TForm_Tips::~TForm_Tips() {
    if (tips() == this)
        tips() = nullptr;
}

void TForm_Tips::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each show event draws a new tip. Calling ShowTips while the window is already visible only
    // raises it and keeps the current one.
    ShowRandomTip();
}

// The arrows wrap round at both ends, so they are never to be greyed out the way a browser history
// would do it.
void TForm_Tips::enableArrows() {
    for (QWidget* w : {static_cast<QWidget*>(HTMLFrame->buttonPrev),
                       static_cast<QWidget*>(HTMLFrame->buttonNext)})
        w->setEnabled(true);
    HTMLFrame->miPrev->setEnabled(true);
    HTMLFrame->miNext->setEnabled(true);
}

void TForm_Tips::openTip(const std::u16string& name) {
    HTMLFrame->OpenHTML(this, kTipsArchive, name, u"", u"");
    enableArrows();
}

std::u16string TForm_Tips::CurrentTip() const {
    // Without the anchor the address can be compared with the names in the archive index.
    return StripUrlAnchor(HTMLFrame->URL());
}

void TForm_Tips::ShowRandomTip() {
    if (FTips.empty())
        return;
    // The remainder keeps the index in range when Pick has been replaced: with 12 tips a result of
    // 14 opens number 2.
    openTip(FTips[Pick(FTips.size()) % FTips.size()]);
}

void TForm_Tips::NextTip() {
    if (FTips.empty())
        return;
    // Upper case on both sides, since a page may have been opened under a name written in a
    // different case than in the index.
    const std::u16string current = toUpperPl(CurrentTip());
    size_t i = 0;
    while (i < FIndex.size() && toUpperPl(FIndex[i]) != current)
        ++i;
    // The page on view is not in the archive, or none is open yet, so the walk starts at the first
    // tip.
    if (i == FIndex.size()) {
        openTip(FTips.front());
        return;
    }
    // Steps forward past entries that are not tips and wraps at the end. With a.htm, b.png, c.htm
    // the tip after a.htm is c.htm, and after c.htm it is index (2 + 1) % 3 = 0, a.htm. The last
    // step, k equal to the size, returns to the starting entry, so a lone tip is opened again.
    for (size_t k = 1; k <= FIndex.size(); ++k) {
        const std::u16string& name = FIndex[(i + k) % FIndex.size()];
        if (isTip(name)) {
            openTip(name);
            return;
        }
    }
}

void TForm_Tips::PreviousTip() {
    if (FTips.empty())
        return;
    const std::u16string current = toUpperPl(CurrentTip());
    size_t i = 0;
    while (i < FIndex.size() && toUpperPl(FIndex[i]) != current)
        ++i;
    // Going backwards from an unknown page starts at the last tip.
    if (i == FIndex.size()) {
        openTip(FTips.back());
        return;
    }
    for (size_t k = 1; k <= FIndex.size(); ++k) {
        // The size is added before k is subtracted because size_t cannot go below zero: from index
        // 0 of 3, one step back is (0 + 3 - 1) % 3 = 2.
        const std::u16string& name = FIndex[(i + FIndex.size() - k) % FIndex.size()];
        if (isTip(name)) {
            openTip(name);
            return;
        }
    }
}

TForm_Tips* TipsForm() {
    return tips();
}

TForm_Tips* ShowTips() {
    // The constructor registers the new window, so a second call finds it; closing deletes it and
    // the next call builds another.
    TForm_Tips* form = tips() ? tips() : new TForm_Tips(widgets::MainForm());
    form->show();
    form->raise();
    return form;
}

} // namespace vimo
