#include "desktop/imports/opp/window/SpisOPPForm.h"

#include "base/containers/SortedList.h"
#include "base/program/UiServices.h"
#include "base/resources/TextResources.h"
#include "base/text/StringRoutines.h"
#include "desktop/imports/opp/OPPDraw.h"
#include "desktop/widgets/DialogRoutines.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vimo {

namespace {

QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string u16of(const QString& text) {
    return text.toStdU16String();
}

bool startsNoCase(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// The viewer: pictures "res://<name>" and the style sheet come from the register's module
// (its OPP library, else the program's folder, by plain name only).
class TOPPViewer : public QTextBrowser {
public:
    TOPPViewer(const TSpisOPP& spis, QWidget* parent) : QTextBrowser(parent), FSpis(spis) {}

    // Answers from the register alone and does not fall back to QTextBrowser's own loader; any
    // other kind of resource, or a name not found, gives an empty QVariant.
    QVariant loadResource(int type, const QUrl& name) override {
        const QString address = name.toString();
        std::string bytes;
        if (type == QTextDocument::ImageResource) {
            if (!startsNoCase(address, "res://") ||
                !FSpis.ResourceBytes(u16of(address.mid(6)), bytes))
                return {};
            return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        if (type == QTextDocument::StyleSheetResource && FSpis.ResourceBytes(u16of(address), bytes))
            return qs(decodeTextBytes(bytes));
        return {};
    }

private:
    // A reference, not a copy: the register has to outlive the viewer, which the form's destructor
    // sees to.
    const TSpisOPP& FSpis;
};

} // namespace

TForm_SpisOPP::TForm_SpisOPP(TSpisOPP spis, QWidget* parent)
    : QDialog(parent), SpisOPP(std::move(spis)) {
    setObjectName(QStringLiteral("Form_SpisOPP"));
    setWindowTitle(qs(u16("Wybór OPP dla 1% podatku")));
    resize(900, 700);
    DrawKRS = [] { return DrawRandomOPPKRS(); };
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The shared handler is read at the click, so one installed or removed after this dialog was
    // made still counts.
    OpenHTA = [this](std::u16string_view krs) {
        if (OpenHTAHandler())
            OpenHTAHandler()(this, krs);
    };

    auto* top = new QHBoxLayout;
    buttonPowieksz = new QToolButton(this);
    buttonPowieksz->setObjectName(QStringLiteral("buttonPowieksz"));
    buttonPowieksz->setText(QStringLiteral("A+"));
    buttonPowieksz->setToolTip(qs(u16("Powiększenie czcionek")));
    buttonPomniejsz = new QToolButton(this);
    buttonPomniejsz->setObjectName(QStringLiteral("buttonPomniejsz"));
    buttonPomniejsz->setText(QStringLiteral("A-"));
    buttonPomniejsz->setToolTip(qs(u16("Pomniejszenie czcionek")));
    b_losowo = new QPushButton(qs(u"&Wybierz losowo"), this);
    b_losowo->setObjectName(QStringLiteral("b_losowo"));
    e_Szukaj = new QLineEdit(this);
    e_Szukaj->setObjectName(QStringLiteral("e_Szukaj"));
    e_Szukaj->installEventFilter(this);
    top->addWidget(buttonPowieksz);
    top->addWidget(buttonPomniejsz);
    top->addWidget(b_losowo);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    top->addWidget(e_Szukaj, 1);
    top->addWidget(new QLabel(qs(u16("(wpisz dowolne słowa)")), this));

    FrameViewer1 = new TOPPViewer(SpisOPP, this);
    FrameViewer1->setObjectName(QStringLiteral("FrameViewer1"));
    FrameViewer1->setOpenLinks(false);
    FrameViewer1->setOpenExternalLinks(false);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(9);
    FrameViewer1->document()->setDefaultFont(font);
    FrameViewer1->setStyleSheet(QStringLiteral("background: white"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FrameViewer1, 1);

    Timer1 = new QTimer(this);
    // Each change of the text restarts the wait: keys pressed at 0 and 300 ms lead to one search
    // at 700 ms.
    Timer1->setSingleShot(true);
    Timer1->setInterval(400);

    connect(FrameViewer1, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { LinkClicked(url); });
    connect(buttonPowieksz, &QToolButton::clicked, this, [this] { ChangeFontSize(1); });
    connect(buttonPomniejsz, &QToolButton::clicked, this, [this] { ChangeFontSize(-1); });
    connect(b_losowo, &QPushButton::clicked, this, [this] { b_losowoClick(); });
    connect(e_Szukaj, &QLineEdit::textChanged, Timer1, qOverload<>(&QTimer::start));
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Members are destroyed before QObject deletes the child widgets, so without this delete the
// viewer would briefly hold a dangling reference.
TForm_SpisOPP::~TForm_SpisOPP() {
    // The viewer reads the register's resources: it goes before the register does.
    delete FrameViewer1;
}

// An empty krs means no pick. The button's caption follows, but the page changes only with the
// next ShowPage.
void TForm_SpisOPP::SetWylosowanyKRS(std::u16string_view krs) {
    FWylosowanyKRS = krs;
    b_losowo->setText(krs.empty() ? qs(u"&Wybierz losowo") : qs(u16("Pokaż &wszystkie")));
}

// Goes through all descendants, so a control added to the top row later is hidden too; the viewer
// keeps its own parts, such as scroll bars.
void TForm_SpisOPP::HideSearchAndRandom() {
    for (QWidget* w : findChildren<QWidget*>())
        if (w != FrameViewer1 && !FrameViewer1->isAncestorOf(w))
            w->hide();
}

void TForm_SpisOPP::ShowPage(int APageNum) {
    FCurrentPage = APageNum;
    FPageHtml = SpisOPP.BuildOPPListPage(APageNum, FWylosowanyKRS, FBezWyboru);
    FrameViewer1->clear();
    FrameViewer1->setHtml(qs(FPageHtml));
}

void TForm_SpisOPP::LinkClicked(const QUrl& url) {
    const QString link = url.toString();
    if (startsNoCase(link, "cmd://page?")) {
        // toInt gives 0 for text that is not a number, so such links leave the present page alone.
        if (const int n = link.mid(11).toInt(); n > 0)
            ShowPage(n);
    } else if (startsNoCase(link, "cmd://idOPP.")) {
        // This is the record number from the register, not a row on the page. Zero or unreadable
        // text leaves IDOPP at 0, which callers take as no choice.
        FIdOPP = link.mid(12).toInt();
        if (FIdOPP > 0) {
            if (OnSelectOPP)
                OnSelectOPP(this);
            else
                accept();
        }
    } else if (startsNoCase(link, "cmd://OpenHTA.")) {
        if (OpenHTA)
            OpenHTA(u16of(link.mid(14)));
    } else if (widgets::IsWebOrMailLink(url)) {
        if (OpenUrl)
            OpenUrl(url);
    }
}

void TForm_SpisOPP::b_losowoClick() {
    if (!FWylosowanyKRS.empty()) {
        SetWylosowanyKRS(u"");
    } else {
        {
            const QSignalBlocker quiet(e_Szukaj);
            e_Szukaj->clear();
        }
        Timer1->stop();
        // The filter goes before the draw, because the entries counted and walked below have to be
        // the whole register, not the last search's results.
        SpisOPP.SetFilter(u"");
        std::u16string krs = DrawKRS ? DrawKRS() : std::u16string();
        // At most four draws in all: the one above and three more while the previous pick keeps
        // coming. With a single entry a repeat is accepted at once.
        for (int draws = 1; draws < 4 && krs == losowo_lastKRS && SpisOPP.Count() >= 2; ++draws)
            krs = DrawKRS();
        // The draw knows the program's own register; an organisation that the register shown
        // here (an OPP library's) does not list would leave the page empty.
        const bool unlisted = !krs.empty() && SpisOPP.IndexByKRS(krs) < 0 && SpisOPP.Count() > 0;
        // Also holds when the very first draw gives nothing: the empty KRS equals the still empty
        // losowo_lastKRS, so with two or more entries one is taken from the list.
        if (unlisted || (krs == losowo_lastKRS && SpisOPP.Count() >= 2)) {
            // One of the other entries, so that the pick really changes.
            std::vector<std::u16string> others;
            for (int i = 0; i < SpisOPP.Count(); ++i)
                if (SpisOPP.DajKRSOPP(i) != losowo_lastKRS)
                    others.push_back(SpisOPP.DajKRSOPP(i));
            // With no other entry to offer, an unlisted draw settles for the first entry, while a
            // listed repeat is kept.
            if (!others.empty())
                krs = others[DefaultOPPRandomIndex(others.size())];
            else if (unlisted)
                krs = SpisOPP.DajKRSOPP(0);
        }
        losowo_lastKRS = krs;
        SetWylosowanyKRS(krs);
    }
    ShowPage(1);
}

// A typed word ends the random pick, which would otherwise keep the page to one organisation; an
// empty box leaves the pick in place.
void TForm_SpisOPP::Timer1Timer() {
    Timer1->stop();
    const std::u16string text = u16of(e_Szukaj->text());
    if (!text.empty())
        SetWylosowanyKRS(u"");
    SpisOPP.SetFilter(text);
    ShowPage(1);
}

void TForm_SpisOPP::ChangeFontSize(int delta) {
    QFont font = FrameViewer1->document()->defaultFont();
    font.setPointSize(std::max(1, font.pointSize() + delta));
    FrameViewer1->document()->setDefaultFont(font);
    ShowPage(FCurrentPage);
}

// Building the page this late lets it include the pick and the view-only flag set after
// construction.
void TForm_SpisOPP::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowPage(1);
}

bool TForm_SpisOPP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e_Szukaj && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The original event is still being delivered to the search box, so the page gets its
            // own copy; sendEvent finishes before returning, so a local object is enough.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(FrameViewer1, &copy);
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::function<void(QWidget* owner, std::u16string_view krs)>& OpenHTAHandler() {
    static std::function<void(QWidget*, std::u16string_view)> handler;
    return handler;
}

// Both results are cleared first, so they are empty whenever this returns false: register error,
// window closed without a choice, or number not found.
bool ChooseOPP(QWidget* control, std::u16string& name, std::u16string& krs) {
    name.clear();
    krs.clear();
    std::unique_ptr<TForm_SpisOPP> form;
    try {
        form = std::make_unique<TForm_SpisOPP>(TSpisOPP::FromChooserRegister(u"", false),
                                               control ? control->window() : nullptr);
    } catch (const PolishError& e) {
        uiServices().message(u"UWAGA !", e.text());
        return false;
    }
    form->exec();
    const TSpisOPP& spis = form->Spis();
    // The result of exec is not consulted: clicking a name is what sets IDOPP, and it stays 0 if
    // the window is just closed.
    const int index = form->IDOPP() > 0 ? spis.IndexById(form->IDOPP()) : -1;
    if (index < 0)
        return false;
    name = spis.TworzNazweOPP(index);
    krs = spis.DajKRSOPP(index);
    return true;
}

void ShowOPPList(QWidget* owner, std::u16string_view mainKRS, bool recommendedOnly) {
    std::unique_ptr<TForm_SpisOPP> form;
    try {
        form = std::make_unique<TForm_SpisOPP>(TSpisOPP::FromChooserRegister(mainKRS, false),
                                               owner ? owner->window() : nullptr);
    } catch (const PolishError& e) {
        uiServices().message(u"UWAGA !", e.text());
        return;
    }
    form->SetBezWyboru(true);
    if (recommendedOnly) {
        form->setWindowTitle(qs(u16("Polecana Organizacja Pożytku Publicznego")));
        form->HideSearchAndRandom();
        // Passing mainKRS to the register only puts that organisation first; setting it as the
        // pick as well cuts the page down to it alone.
        form->SetWylosowanyKRS(mainKRS);
    } else {
        form->setWindowTitle(QStringLiteral("Spis wybranych OPP"));
    }
    form->exec();
}

} // namespace vimo
