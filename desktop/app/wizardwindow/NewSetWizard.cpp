/*
 * Runs the modal window in which the user picks tax returns and their annexes, and hands the
 * resulting document list and flags back to the caller. FChoice holds the state: the handlers pass
 * a change to it and mostly call Render, which moves the tab widget to the model's active tab,
 * builds page widgets if there are none and refreshes them. A null FPageWidget means the page has
 * to be built, and the model's OnPageChanged sets it so. FRendering is true during Render, so that
 * signals raised by its own updates do not reach the model as user input.
 */
#include "desktop/app/wizardwindow/NewSetWizard.h"

#include "base/containers/MemFileBuffer.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/app/wizard/PageLinkTables.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetPersonPicker.h"
#include "platform/TextCodec.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace vimo::app {
namespace {

// The length is passed along because a view need not end in a zero character; without it fromUtf16
// would read on to the next zero.
QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// The form whose help a page's help button opens (its project, "<name>.ZrDEF" of the
// resources), by the button's return; none for ZAP-3, whose help is a page of the texts.
std::u16string wizardHelpSymbol(std::string_view button) {
    // Names are compared whole, so "PIT36" cannot take the row of "PIT36L" and the order of the
    // rows does not matter.
    static const std::pair<std::string_view, std::u16string_view> kWizardHelpSymbols[] = {
        {"PIT36", u"PIT36_23"},  {"PIT37", u"PIT37_23"}, {"PIT36L", u"P36L_12"},
        {"PIT28DG", u"P28_19A"}, {"PIT28N", u"P28_19A"}, {"PIT38", u"P38_11A"},
        {"PIT39", u"PIT39_7A"},  {"PITD", u"PITD_26"},   {"PITO36", u"PITO_22"},
        {"PITO", u"PITO_22"},    {"PITZG", u"PITZG_5B"},
    };
    // Leaves the bare form name: "b_PIT36_w" loses "b_" and then everything from the first
    // underscore, giving "PIT36" and so "PIT36_23". Without an underscore find returns npos and
    // substr keeps the whole name.
    std::string_view base = button.substr(button.starts_with("b_") ? 2 : 0);
    base = base.substr(0, base.find('_'));
    for (const auto& [name, symbol] : kWizardHelpSymbols)
        if (name == base)
            return std::u16string(symbol);
    // The empty string is a signal, not an error: the Help handler in buildPage opens the ZAP-3
    // page for it.
    return {};
}

// The position in this array is the tab's index in PageControl1: the constructor adds the pages in
// this order, and syncTab and the currentChanged handler translate through it. Home has to stay
// first, because buildHomeTab fills widget 0 and buildPage empties the tabs from 1 on.
const std::array<std::pair<TWizardTab, const char*>, 5> kTabs = {{
    {TWizardTab::Home, "&?"},
    {TWizardTab::Podatnik, "&Podatnika"},
    {TWizardTab::Samotna, "Osoby samotnie &wychowującej dziecko"},
    {TWizardTab::MalzonkowieR, "Małżonków R&AZEM"},
    {TWizardTab::MalzonkowieO, "Małżonków O&SOBNO"},
}};

// The window's client size as designed; the content never gets less and scrolls in a smaller
// window.
constexpr QSize kWizardDesignSize(804, 689);

// Sets the floor for the scrolled content. A resizable scroll area fits its widget to the viewport
// but not below this hint, so a smaller window gets scroll bars instead of a squeezed page. The
// larger value wins in each direction: a layout that needs 900 x 600 reports 900 x 689.
class WizardDesignContent final : public QWidget {
public:
    QSize minimumSizeHint() const override {
        return QWidget::minimumSizeHint().expandedTo(kWizardDesignSize);
    }
};

} // namespace

Tform_New2016::Tform_New2016(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("form_New2016"));
    setWindowTitle(QString::fromUtf8("Tworzenie rozliczenia"));
    // The design font of the window; the pages are laid out to fit the design width.
    QFont font(QStringLiteral("Arial"));
    // Pixels, not points, so that the text keeps its proportion to the design size, which is in
    // pixels too.
    font.setPixelSize(12);
    setFont(font);
    resize(kWizardDesignSize);
    // Everything scrolls inside the window: a work area smaller than the design size gets a
    // window of its size (FitToWorkArea) with the same content.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Scroller = new QScrollArea(this);
    Scroller->setObjectName(QStringLiteral("Scroller"));
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    outer->addWidget(Scroller);
    // Made without a parent; Scroller takes ownership at setWidget below.
    auto* content = new WizardDesignContent;
    auto* layout = new QVBoxLayout(content);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    // The dialog is the parent of both buttons for a moment only: adding their row to the
    // content's layout moves them into the scrolled content.
    auto* ok = new QPushButton(QString::fromUtf8("Twórz"), this);
    ok->setObjectName(QStringLiteral("b_OK"));
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);
    auto* cancel = new QPushButton(QString::fromUtf8("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("b_Cancel"));
    top->addWidget(ok);
    top->addWidget(cancel);
    layout->addLayout(top);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each page gets an empty box layout here, which buildHomeTab and buildPage rely on when they
    // call layout() without a null test.
    for (const auto& [tab, caption] : kTabs) {
        auto* page = new QWidget(PageControl1);
        page->setLayout(new QVBoxLayout);
        PageControl1->addTab(page, QString::fromUtf8(caption));
    }
    layout->addWidget(PageControl1, 1);
    Scroller->setWidget(content);
    // Comes before currentChanged is connected, because that handler calls UpdateGVVisibility,
    // which uses s_GV and p_GV without a null test.
    buildHomeTab();
    connect(ok, &QPushButton::clicked, this, [this] { b_OKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fires for a user's click and also when syncTab moves the tab. In the second case FRendering
    // is set, so the model is not activated again and Render does not call itself.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        UpdateGVVisibility();
        if (!FRendering) {
            FChoice.ActivateTab(kTabs[size_t(index)].first);
            Render();
        }
    });
    // Clears just the pointer. The old widget stays in its tab until the next Render finds the
    // null and buildPage takes it out.
    FChoice.OnPageChanged = [this] { FPageWidget = nullptr; };
    Render();
}

Tform_New2016::~Tform_New2016() {
    // The callback writes to FPageWidget, and FChoice, declared before that member, is destroyed
    // after it. Dropping the callback first keeps the model from calling into a window that is
    // going away.
    FChoice.OnPageChanged = nullptr;
}

// Fitting waits for the show event because the constructor runs before the window is placed on a
// screen with its frame.
void Tform_New2016::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitToWorkArea();
}

// Fits the client area into the work area, one direction at a time. Example: a work area of 1280 x
// 600 and a frame adding 16 x 39 leave room for 1264 x 561. The width fits, the height does not,
// so the client becomes 561 high and, with a scroll bar 17 wide, 804 + 17 = 821 wide, at the top
// edge of the work area.
void Tform_New2016::FitToWorkArea() {
    QRect work;
    // A given WorkArea function takes precedence over the screen. An empty rectangle from either
    // leaves size and position alone.
    if (WorkArea)
        work = WorkArea();
    else if (const QScreen* screen = this->screen())
        work = screen->availableGeometry();
    if (work.isEmpty())
        return;
    // What the window's frame adds around its client area (nothing while it is not known).
    const QSize frame = frameGeometry().size() - size();
    const QSize room = work.size() - frame;
    const bool narrower = room.width() < kWizardDesignSize.width();
    const bool lower = room.height() < kWizardDesignSize.height();
    QSize client = kWizardDesignSize;
    QPoint at = pos();
    // A scroll bar in one direction takes from the other: the window gives it room when the
    // work area has it, so that the content does not scroll both ways for a bar's sake.
    if (narrower) {
        client.setWidth(room.width());
        at.setX(work.left());
        // When both directions are too small, neither gets room for a bar, since both bars are
        // needed anyway.
        if (!lower)
            client.setHeight(
                std::min(room.height(),
                         client.height() + Scroller->horizontalScrollBar()->sizeHint().height()));
    }
    if (lower) {
        client.setHeight(room.height());
        at.setY(work.top());
        if (!narrower)
            client.setWidth(std::min(
                room.width(), client.width() + Scroller->verticalScrollBar()->sizeHint().width()));
    }
    // The width stays as fitted; the height may grow.
    setMinimumSize(client);
    // With the minimum set just above, this makes the width fixed. Both limits come before resize,
    // which is held within them.
    setMaximumWidth(client.width());
    resize(client);
    if (!narrower && !lower)
        return;
    // Reached only when something did not fit. Just the coordinate of the tight direction was
    // changed; the other keeps its old value.
    move(at);
    // Once the window has settled (the focus may have scrolled it), its content is shown from
    // the top-left corner.
    QMetaObject::invokeMethod(
        this, [this] { ScrollHome(); }, Qt::QueuedConnection);
}

void Tform_New2016::ScrollHome() {
    Scroller->horizontalScrollBar()->setValue(0);
    Scroller->verticalScrollBar()->setValue(0);
}

// Fills the first tab once, from the constructor; buildPage leaves this tab alone. A settlement
// link does not switch the tab itself: it tells the model, and Render then brings the matching tab
// forward.
void Tform_New2016::buildHomeTab() {
    QWidget* home = PageControl1->widget(0);
    home->layout()->addWidget(new QLabel(QString::fromUtf8("Wybierz sposób rozliczenia:"), home));
    const struct {
        const char* name;
        const char* caption;
        TWizardTab tab;
        // "Label13" and "Label1" both lead to the joint page and differ in this value alone: 0
        // clears the deceased-spouse box, 1 ticks it.
        int deceased; // -1 leaves the box, 0 clears it, 1 ticks it
    } links[] = {
        {"Label10", "Sam podatnik,", TWizardTab::Podatnik, -1},
        {"Label11", "Osoba samotnie wychowująca dziecko,", TWizardTab::Samotna, -1},
        {"Label13", "Małżonkowie razem,", TWizardTab::MalzonkowieR, 0},
        {"Label1", "Wdowa / wdowiec - rozliczenie wspólne\nze zmarłym małżonkiem,",
         TWizardTab::MalzonkowieR, 1},
        {"Label14", "Małżonkowie osobno,", TWizardTab::MalzonkowieO, -1},
    };
    const QString linkStyle = QStringLiteral(
        "QPushButton { text-align: left; border: none; color: #0645ad; padding: 2px 4px; }"
        "QPushButton:hover { text-decoration: underline; font-weight: bold; }");
    // The cast holds because the constructor gave the page a QVBoxLayout; addSpacing and the
    // aligned addWidget below need the box type.
    auto* homeLayout = static_cast<QVBoxLayout*>(home->layout());
    for (const auto& l : links) {
        auto* b = new QPushButton(QString::fromUtf8(l.caption), home);
        b->setObjectName(QString::fromUtf8(l.name));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(linkStyle);
        // Copied out of the row because the lambda outlives the local table.
        const TWizardTab tab = l.tab;
        const int deceased = l.deceased;
        connect(b, &QPushButton::clicked, this, [this, tab, deceased] {
            FChoice.ActivateTab(tab);
            if (deceased >= 0) {
                FChoice.SetDeceasedSpouse(deceased == 1);
            }
            Render();
        });
        homeLayout->addWidget(b, 0, Qt::AlignLeft);
        if (deceased == 1) {
            auto* note = new QLabel(
                QString::fromUtf8("Małżonek zmarł w trakcie lub po roku podatkowym."), home);
            note->setObjectName(QStringLiteral("Label7"));
            note->setContentsMargins(24, 0, 0, 0);
            homeLayout->addWidget(note);
        }
    }
    homeLayout->addSpacing(24);
    // Help texts of the program's archives; the tax-treaty table follows the year.
    const struct {
        const char* name;
        const char* caption;
        // A null archive marks the row that opens the tax-treaty table instead of an archive page.
        const char16_t* archive;
        const char16_t* page;
    } help[] = {
        {"Label22", "Jaki formularz wybrać?", u"teksty.hta", u"jakiform.htm"},
        {"Label12", "Kto może rozliczyć dochody jako osoba samotnie wychowująca dziecko?",
         u"teksty.hta", u"samotnie.htm"},
        {"Label16", "Kto może rozliczyć dochody wspólnie z małżonkiem?", u"teksty.hta",
         u"razem.htm"},
        {"Label3", "O rozliczaniu dochodów uzyskanych za granicą", u"teksty.hta",
         u"zagranica.html"},
        {"Label9", "Tabela umów z państwami o unikaniu podwójnego opodatkowania", nullptr, nullptr},
        {"Label4", "Tabela umów o wymianie informacji w sprawach podatkowych", u"UmowyOWI2016.hta",
         u"index.html"},
        {"Label17", "Ujednolicony tekst ustawy o podatku dochodowym od osób fizycznych",
         u"pdof2016.hta", u"index.html"},
        {"Label18", "Ujednolicony tekst ustawy o zryczałtowanym podatku dochodowym", u"zpd2016.hta",
         u"index.html"},
    };
    for (const auto& h : help) {
        auto* b = new QPushButton(QString::fromUtf8(h.caption), home);
        b->setObjectName(QString::fromUtf8(h.name));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(linkStyle);
        // Copying the bare pointers is enough: they point to string literals, which last as long
        // as the program, while the table goes when this method returns.
        const char16_t* archive = h.archive;
        const char16_t* page = h.page;
        connect(b, &QPushButton::clicked, this, [this, archive, page] {
            if (archive)
                ShowPITPage(this, archive, page);
            else
                ShowTaxTreatiesTable(this, 2016);
        });
        homeLayout->addWidget(b, 0, Qt::AlignLeft);
    }
    s_GV = new QGroupBox(QString::fromUtf8(" Import danych z programu GRAVET"), home);
    s_GV->setObjectName(QStringLiteral("s_GV"));
    auto* gvLayout = new QVBoxLayout(s_GV);
    p_GV = new imports::TFrame_GVDataSelect(s_GV);
    p_GV->setObjectName(QStringLiteral("p_GV"));
    gvLayout->addWidget(p_GV);
    // The frame beside the portal, below the links.
    auto* bottom = new QHBoxLayout;
    // buildPortal puts the portal into the same row, to the right of this frame.
    bottom->addWidget(s_GV, 0, Qt::AlignTop);
    homeLayout->addLayout(bottom, 1);
    UpdateGVVisibility();
    buildPortal(home, bottom);
}

// Asks for the program's location again at each call. The constructor's path calls it once and the
// currentChanged handler at each tab change, so an answer that changes while the window is open
// shows up at the next change of tab.
void Tform_New2016::UpdateGVVisibility() {
    const bool found = imports::GravetLocation().GravetFound;
    s_GV->setVisible(found);
    p_GV->setVisible(found);
}

// Adds the portal to the row even when it is hidden. A hidden widget takes no room in a layout, so
// a stretch then fills its place and keeps the import frame at the left.
void Tform_New2016::buildPortal(QWidget* home, QHBoxLayout* row) {
    h_portal = new TFrame_HTML(home);
    h_portal->setObjectName(QStringLiteral("h_portal"));
    h_portal->SetNoToolbar(true);
    h_portal->OnLinkClick = [this](const std::u16string& url, const std::u16string& target) {
        return PortalLinkClick(url, target);
    };
    bool shown = false;
    // Without the archive nothing is opened, and `shown` stays false.
    if (GetMemFile(u"portal.hta") != nullptr) {
        // A damaged archive leaves the page without the portal.
        try {
            shown = h_portal->OpenHTML(this, u"portal.hta", u"index.html", u"", u"");
        } catch (...) {
            shown = false;
        }
    }
    h_portal->setVisible(shown);
    row->addWidget(h_portal, 1);
    if (!shown)
        row->addStretch(1);
}

bool Tform_New2016::PortalLinkClick(const std::u16string& url, const std::u16string& target) {
    const std::u16string head = toUpperPl(std::u16string_view(url).substr(0, 8));
    if (head.starts_with(u"HTTP://") || head.starts_with(u"HTTPS://") ||
        head.starts_with(u"MAILTO:")) {
        OpenWebLink(qs(url));
        return true;
    }
    // Here the answer is the one HotSpotClick gives; the other branches return true. Further down
    // a target is tested before the '#', so an anchor aimed at another frame goes to the help
    // window, while "#top" without a target scrolls to "top".
    if (head.starts_with(u"CMD:"))
        return h_portal->HotSpotClick(url, target);
    // The portal's own pages load in place; a link aimed at another frame opens in the help
    // window.
    if (!target.empty())
        ShowPITPage(this, u"portal.hta", url);
    else if (url.starts_with(u'#'))
        h_portal->Viewer1->scrollToAnchor(qs(url.substr(1)));
    else
        h_portal->SetURL(url);
    return true;
}

// Replaces the page's widgets and view. Render calls it when FPageWidget is null and after
// syncTab, since the new page goes into the tab that is current by then.
void Tform_New2016::buildPage() {
    // The old page may be the one whose handler runs now: it goes once the handler is done.
    if (FView) {
        // The handlers live in the view, and one of them may have led here through Render.
        // Destroying the view now would destroy the function still running, so it waits in
        // FRetiredViews until the zero timer fires back in the event loop.
        FRetiredViews.push_back(std::move(FView));
        QTimer::singleShot(0, this, [this] { FRetiredViews.clear(); });
    }
    // Starts at 1 to keep the home tab. The other tabs are all emptied, because the old page may
    // sit on a tab that is no longer current.
    for (int i = 1; i < PageControl1->count(); ++i) {
        QLayout* l = PageControl1->widget(i)->layout();
        // A page may go from inside one of its own handlers: it leaves now, goes later.
        while (QLayoutItem* item = l->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                // Unparenting takes the old page out of the window at once, so a search by object
                // name finds the new page's widgets and not their namesakes.
                w->setParent(nullptr);
                w->deleteLater();
            }
            // takeAt hands the item over to the caller; deleting it does not delete the widget it
            // held.
            delete item;
        }
    }
    TWizardPageModel* page = FChoice.Page();
    // FPageWidget and FView both stay null here, which Render tolerates, and the next Render tries
    // again.
    if (page == nullptr) {
        return;
    }
    QWidget* tab = PageControl1->widget(PageControl1->currentIndex());
    FPageWidget = new QWidget(tab);
    FPageWidget->setObjectName(QStringLiteral("PageForm"));
    TWizardPageView::THandlers handlers;
    // The page is fetched anew after Render, because the click may have replaced it or left none;
    // FView is then the view that belongs to it.
    handlers.Click = [this](const std::string& name) {
        if (FRendering)
            return;
        FChoice.Click(name);
        Render();
        if (FView && FChoice.Page())
            FView->FocusCountOf(name, *FChoice.Page());
    };
    // No Render here or in ComboChanged: the widget already shows the value and the model just has
    // to follow. A name the page does not know gives null and is ignored.
    handlers.CountChanged = [this](const std::string& field, int v) {
        if (FRendering || FChoice.Page() == nullptr)
            return;
        if (TCountField* f = FChoice.Page()->CountField(field))
            f->Value = v;
    };
    handlers.ComboChanged = [this](const std::string& name, int i) {
        if (FRendering || FChoice.Page() == nullptr)
            return;
        if (TVariantCombo* c = FChoice.Page()->Combo(name))
            c->ItemIndex = i;
    };
    // Fixed when the page is built, since a view belongs to one page. It decides what the page's
    // box means: a deceased spouse on the joint page, separation otherwise.
    const bool joint = page->Page() == TWizardPage::MalzonkowieR;
    handlers.BoxToggled = [this, joint](bool on) {
        if (FRendering)
            return;
        if (joint)
            FChoice.SetDeceasedSpouse(on);
        else
            FChoice.SetSeparationBox(on);
        Render();
    };
    // "b_PIT37_w" opens the help of "PIT37_23"; "b_ZAP3_p" has no symbol and opens "ZAP-3.htm".
    handlers.Help = [this](const std::string& button) {
        const std::u16string symbol = wizardHelpSymbol(button);
        if (symbol.empty())
            ShowPITPage(this, u"teksty.hta", u"ZAP-3.htm");
        else
            OpenHelpToDoc(this, symbol);
    };
    handlers.InformationOK = [this] {
        FChoice.ActivateTab(TWizardTab::Podatnik);
        Render();
    };
    FView = std::make_unique<TWizardPageView>(FPageWidget, *page, std::move(handlers));
    tab->layout()->addWidget(FPageWidget);
}

void Tform_New2016::syncTab() {
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // setCurrentIndex raises currentChanged before it returns, so this must run with
        // FRendering set, as it does from Render.
        if (kTabs[i].first == FChoice.ActiveTab() && PageControl1->currentIndex() != int(i)) {
            PageControl1->setCurrentIndex(int(i));
        }
    }
}

// The order matters: the tab is brought in line first because buildPage builds into the current
// tab, and the view is refreshed last, once it exists.
void Tform_New2016::Render() {
    FRendering = true;
    syncTab();
    if (FPageWidget == nullptr) {
        buildPage();
    }
    if (TWizardPageModel* page = FChoice.Page(); page && FView)
        FView->Render(*page);
    FRendering = false;
}

void Tform_New2016::b_OKClick() {
    // When the model does not answer Done the window stays open, and the Render below shows the
    // state Confirm left behind. accept() ends exec but does not destroy the dialog, so Render may
    // follow it.
    if (FChoice.Confirm() == TNewSetChoice::TConfirm::Done) {
        accept();
    }
    Render();
}

bool ShowNewSetWizard(QWidget* owner, TDocumentList& documents, bool modyfikacja,
                      TSettlementFlags& flags, formdoc::TStrings* linkedData,
                      const TDocumentList* separately, const TDocumentList* jointly) {
    Tform_New2016 wizard(owner);
    wizard.setWindowTitle(qs(modyfikacja ? kWizardCaptionModify : kWizardCaptionNew));
    wizard.Choice().SetSeparatelyPreset(separately);
    wizard.Choice().SetJointlyPreset(jointly);
    wizard.Choice().Preset(&documents, modyfikacja, flags);
    // The constructor has already drawn the model before its presets; this draws it again with
    // them.
    wizard.Render();
    const bool accepted = wizard.exec() == QDialog::Accepted;
    // Comes before the test of the answer so that a cancelled window also replaces linkedData.
    // Documents and flags, in contrast, stay untouched on cancel.
    if (linkedData != nullptr)
        *linkedData = imports::LinkedDataList();
    if (!accepted)
        return false;
    documents.Assign(&wizard.Choice().DocumentList());
    flags = wizard.Choice().Flags();
    return true;
}

void InstallNewSetWizard() {
    NewSetWizardRunner() = [](TForm_PITWindow* owner, TDocumentList& documents, bool modyfikacja,
                              TSettlementFlags& flags, formdoc::TStrings& linkedData) {
        // A joint set made separate starts from the spouse's own return its data need; a
        // separate set made joint from the joint return the conversion makes.
        TDocumentList separately;
        // For a new set or a null owner the test stops before either Describe function is called.
        // The joint case is tried only when the separate one did not apply, so at most one list is
        // passed on; both are locals that live until the modal window has closed.
        const bool split = modyfikacja && owner && DescribeSetSeparately(*owner, separately);
        TDocumentList jointly;
        const bool join = modyfikacja && owner && !split && DescribeSetJointly(*owner, jointly);
        return ShowNewSetWizard(owner, documents, modyfikacja, flags, &linkedData,
                                split ? &separately : nullptr, join ? &jointly : nullptr);
    };
}

} // namespace vimo::app
