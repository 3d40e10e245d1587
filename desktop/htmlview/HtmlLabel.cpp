/*
 * Shows named HTML sections from a bank in a browser made to look like a label. Setting a bank or
 * a section name leads to UpdateCaption, which fetches the text and passes it to SetCaption; a
 * change in the bank does the same. Leaving a section stores its name and scroll position for
 * GoBack. Links in the text switch section, go back, or open a section in a single shared help
 * window. A separate plain label opens web and mail links and reports clicks to its owner.
 */
#include "desktop/htmlview/HtmlLabel.h"

#include "base/html/HtmlBank.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vimo {

namespace {

constexpr char16_t kNoText[] = u"<p><H4>Text jest niedostępny ! <br><br>Skontaktuj się z obsługą "
                               u"techniczną programu.</H2></p>";

// Returns a reference to the pointer, so that HTMLWindow can fill it and the window's destructor
// can clear it.
TForm_HTMLWindow*& theWindow() {
    static TForm_HTMLWindow* window = nullptr;
    return window;
}

} // namespace

THtmlLabel::THtmlLabel(QWidget* parent) : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    document()->setDefaultFont(font);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { LinkClick(FromQString(url.toString())); });
}

// Unsubscribes from the bank, whose callbacks hold this label's pointer.
THtmlLabel::~THtmlLabel() {
    SetHTMLBank(nullptr);
}

void THtmlLabel::SetCaption(std::u16string_view text) {
    FCaption = text;
    setHtml(ToQString(FCaption));
    // Lays the page out now, so that a scroll position can be set at once.
    document()->documentLayout()->documentSize();
}

void THtmlLabel::SetHTMLBank(THTMLBank* bank) {
    if (bank == FHTMLBank)
        return;
    if (FHTMLBank)
        FHTMLBank->RemoveChangeEvent(this);
    FHTMLBank = bank;
    if (FHTMLBank)
        FHTMLBank->AddChangeEvent(
            this, [this](THTMLBank*) { UpdateCaption(); },
            [this](THTMLBank*) { FHTMLBank = nullptr; });
    UpdateCaption();
}

void THtmlLabel::SetSectionName(std::u16string_view name) {
    if (name == FSectionName)
        return;
    // Must come before the text changes, because it reads the current scroll position.
    AddToHistory(FSectionName);
    FSectionName = name;
    UpdateCaption();
}

void THtmlLabel::UpdateCaption() {
    if (!FHTMLBank || FSectionName.empty())
        return;
    const std::u16string text = FHTMLBank->GetSection(FSectionName);
    SetCaption(text.empty() ? std::u16string(kNoText) : text);
}

void THtmlLabel::AddToHistory(std::u16string_view ASectionName) {
    if (ASectionName.empty())
        return;
    // Drops the entries already gone back over. With three entries and two steps back the index is
    // 0, so one entry is kept, the new one is added and the index becomes 1. An index of -1 means
    // an empty history.
    HistoryList.resize(static_cast<size_t>(FHistoryListIndex + 1));
    HistoryList.push_back({std::u16string(ASectionName), verticalScrollBar()->value()});
    FHistoryListIndex = static_cast<int32_t>(HistoryList.size()) - 1;
}

void THtmlLabel::GoBack() {
    if (FHistoryListIndex < 0)
        return;
    const THistoryRec rec = HistoryList[static_cast<size_t>(FHistoryListIndex)];
    // Assigned directly, since SetSectionName would record the step back as a new visit.
    FSectionName = rec.SectionName;
    SetCaption(FHTMLBank ? FHTMLBank->GetSection(FSectionName) : std::u16string());
    verticalScrollBar()->setValue(rec.VertPos);
    --FHistoryListIndex;
}

bool THtmlLabel::LinkClick(const std::u16string& link) {
    const std::u16string target = toLowerPl(link);
    if (target.starts_with(u"#:")) {
        SetSectionName(target.substr(2));
        return true;
    }
    if (target.starts_with(u"help:")) {
        TForm_HTMLWindow* window = HTMLWindow();
        // The name is emptied first so that the bank change does not draw the old section, and so
        // that asking for the same section again is not skipped as unchanged.
        window->SetSectionName(u"");
        window->SetHTMLBank(FHTMLBank);
        window->SetSectionName(target.substr(5));
        window->show();
        window->raise();
        return true;
    }
    if (target == u"back") {
        GoBack();
        return true;
    }
    return false;
}

TForm_HTMLWindow::TForm_HTMLWindow(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("Form_HTMLWindow"));
    setWindowTitle(QStringLiteral("Pomoc ..."));
    resize(420, 360);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    box->addWidget(TopPanel);
    HTMLView = new THtmlLabel(this);
    HTMLView->setObjectName(QStringLiteral("HTMLView"));
    HTMLView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->addWidget(HTMLView, 1);
}

TForm_HTMLWindow::~TForm_HTMLWindow() {
    // Without this the next HTMLWindow call would return a pointer to a destroyed window.
    if (theWindow() == this)
        theWindow() = nullptr;
}

TForm_HTMLWindow* HTMLWindow(bool create) {
    if (!theWindow() && create)
        theWindow() = new TForm_HTMLWindow(nullptr);
    return theWindow();
}

TZOQHTLabel::TZOQHTLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // With this on, Qt would open links itself and LinkClick would not be called.
    setOpenExternalLinks(false);
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) { LinkClick(link); });
    connect(this, &QLabel::linkHovered, this, [this](const QString& link) {
        // Qt sends an empty link when the mouse leaves one.
        FIsHyperLink = !link.isEmpty();
        setCursor(FIsHyperLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
}

void TZOQHTLabel::LinkClick(const QString& target) {
    const QUrl url(target.trimmed());
    // Only the web and mail are opened; any other scheme (files, programs) is only reported.
    if (widgets::IsWebOrMailLink(url) && OpenUrl) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        OpenUrl(url);
        QGuiApplication::restoreOverrideCursor();
    }
    // Runs for web links that were just opened too, and passes the target untrimmed.
    if (OnHyperLinkClick)
        OnHyperLinkClick(FromQString(target));
}

} // namespace vimo
