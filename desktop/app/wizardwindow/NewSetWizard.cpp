#include "desktop/app/wizardwindow/NewSetWizard.h"

#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/app/wizard/PageLinkTables.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetPersonPicker.h"
#include "desktop/lib/MemFileBuffer.h"
#include "desktop/lib/html/view/HtmlFrame.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace vimo::app {
namespace {

// The help buttons of the taxpayer's page: the form whose help they open (none: the page of
// ZAP-3 in the texts).
struct THelpButton {
    const char* button;
    const char* name;
    const char16_t* symbol;
};

constexpr THelpButton kHelpButtons[] = {
    {"b_PIT36", "h_pit36", u"PIT36_23"},  {"b_PIT37", "h_pit37", u"PIT37_23"},
    {"b_PIT36L", "h_pit36L", u"P36L_12"}, {"b_PIT28DG", "h_pit28", u"P28_19A"},
    {"b_PIT28N", "h_pit28", u"P28_19A"},  {"b_PIT38", "h_pit38", u"PIT38_11A"},
    {"b_PIT39", "h_PIT39", u"PIT39_7A"},  {"b_PITD", "h_PITD", u"PITD_26"},
    {"b_PITO36", "h_PITO36", u"PITO_22"}, {"b_PITZG", "h_PITZG", u"PITZG_5B"},
    {"b_ZAP3", "h_ZAP3", nullptr},
};

const THelpButton* helpButtonOf(std::string_view button) {
    for (const THelpButton& h : kHelpButtons)
        if (button == h.button)
            return &h;
    return nullptr;
}

QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

struct TCaption {
    std::string_view Base;
    std::u16string_view Caption;
};

// Captions by the button's name without "b_" and without the person's suffix.
constexpr std::array<TCaption, 39> kCaptions = {{
    {"PIT36", u"PIT 36"},
    {"PIT37", u"PIT 37"},
    {"PIT36L", u"PIT 36L"},
    {"PIT28DG", u"PIT 28"},
    {"PIT28N", u"PIT 28"},
    {"PIT38", u"PIT 38"},
    {"PIT39", u"PIT 39"},
    {"PIT16A", u"PIT 16A"},
    {"PIT19A", u"PIT 19A"},
    {"PITCFC", u"PIT CFC"},
    {"PITD", u"PIT / D"},
    {"PIT2K", u"PIT-2K"},
    {"PITO28", u"PIT / O"},
    {"PITO36", u"PIT / O"},
    {"PITO", u"PIT / O"},
    {"PITB36", u"PIT / B"},
    {"PITB", u"PIT / B"},
    {"PITZ", u"PIT / Z"},
    {"PITBR", u"PIT / BR"},
    {"PITDS36", u"PIT / DS"},
    {"PITDS", u"PIT / DS"},
    {"PIT28A", u"PIT-28/A"},
    {"PIT28B", u"PIT-28/B"},
    {"SPRMT_PIT28", u"do PIT-28"},
    {"SPRMT_PIT36", u"do PIT-36"},
    {"SPRMT_PIT36L", u"do PIT-36L"},
    {"SSER", u"SSE-R"},
    {"SSERA", u"SSE-R/A"},
    {"SSEA", u"SSE / A"},
    {"PITM", u"PIT / M"},
    {"PITZG", u"PIT / ZG"},
    {"PITZG36L", u"PIT / ZG"},
    {"PITZG38", u"PIT / ZG"},
    {"PITZG39", u"PIT / ZG"},
    {"ZAP3", u"ZAP-3"},
    {"UPOA", u"UPO"},
    {"Prz", u"Przelew podatkowy"},
    {"ORDZU_PIT", u"PIT-"},
    {"ORDZU_PITCFC", u"PIT-CFC"},
}};

constexpr std::array<std::string_view, 7> kSuffixes = {"_op", "_om", "_wp", "_wm",
                                                       "_p",  "_m",  "_w"};

const std::array<std::pair<TWizardTab, const char*>, 5> kTabs = {{
    {TWizardTab::Home, "&?"},
    {TWizardTab::Podatnik, "&Podatnika"},
    {TWizardTab::Samotna, "Osoby samotnie &wychowującej dziecko"},
    {TWizardTab::MalzonkowieR, "Małżonków R&AZEM"},
    {TWizardTab::MalzonkowieO, "Małżonków O&SOBNO"},
}};

} // namespace

std::u16string WizardButtonCaption(std::string_view name) {
    std::string_view base = name.substr(name.rfind("b_", 0) == 0 ? 2 : 0);
    for (std::string_view suffix : kSuffixes) {
        if (base.size() > suffix.size() && base.substr(base.size() - suffix.size()) == suffix) {
            base.remove_suffix(suffix.size());
            break;
        }
    }
    for (const TCaption& c : kCaptions) {
        if (c.Base == base) {
            return std::u16string(c.Caption);
        }
    }
    if (base.rfind("ORDZU_PIT", 0) == 0) {
        const std::string_view form = base.substr(9);
        return u"PIT-" + std::u16string(form.begin(), form.end());
    }
    return std::u16string(base.begin(), base.end());
}

Tform_New2016::Tform_New2016(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("form_New2016"));
    setWindowTitle(QString::fromUtf8("Tworzenie rozliczenia"));
    resize(804, 689);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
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
    for (const auto& [tab, caption] : kTabs) {
        auto* page = new QWidget(PageControl1);
        page->setLayout(new QVBoxLayout);
        PageControl1->addTab(page, QString::fromUtf8(caption));
    }
    layout->addWidget(PageControl1, 1);
    buildHomeTab();
    connect(ok, &QPushButton::clicked, this, [this] { b_OKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        UpdateGVVisibility();
        if (!FRendering) {
            FChoice.ActivateTab(kTabs[size_t(index)].first);
            Render();
        }
    });
    FChoice.OnPageChanged = [this] { FPageWidget = nullptr; };
    Render();
}

Tform_New2016::~Tform_New2016() {
    FChoice.OnPageChanged = nullptr;
}

void Tform_New2016::buildHomeTab() {
    QWidget* home = PageControl1->widget(0);
    home->layout()->addWidget(new QLabel(QString::fromUtf8("Wybierz sposób rozliczenia:"), home));
    const struct {
        const char* name;
        const char* caption;
        TWizardTab tab;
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
    auto* homeLayout = static_cast<QVBoxLayout*>(home->layout());
    for (const auto& l : links) {
        auto* b = new QPushButton(QString::fromUtf8(l.caption), home);
        b->setObjectName(QString::fromUtf8(l.name));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(linkStyle);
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
    bottom->addWidget(s_GV, 0, Qt::AlignTop);
    homeLayout->addLayout(bottom, 1);
    UpdateGVVisibility();
    buildPortal(home, bottom);
}

void Tform_New2016::UpdateGVVisibility() {
    const bool found = imports::GravetLocation().GravetFound;
    s_GV->setVisible(found);
    p_GV->setVisible(found);
}

void Tform_New2016::buildPortal(QWidget* home, QHBoxLayout* row) {
    h_portal = new TFrame_HTML(home);
    h_portal->setObjectName(QStringLiteral("h_portal"));
    h_portal->SetNoToolbar(true);
    h_portal->OnLinkClick = [this](const std::u16string& url, const std::u16string& target) {
        return PortalLinkClick(url, target);
    };
    bool shown = false;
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

void Tform_New2016::buildPage() {
    FButtons.clear();
    FHelpButtons.clear();
    FCounts.clear();
    FCombos.clear();
    FBox = nullptr;
    for (int i = 1; i < PageControl1->count(); ++i) {
        QLayout* l = PageControl1->widget(i)->layout();
        // A page may go from inside one of its own handlers: it leaves now, goes later.
        while (QLayoutItem* item = l->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            delete item;
        }
    }
    TWizardPageModel* page = FChoice.Page();
    if (page == nullptr) {
        return;
    }
    QWidget* tab = PageControl1->widget(PageControl1->currentIndex());
    auto* scroll = new QScrollArea(tab);
    FPageWidget = new QWidget(scroll);
    auto* grid = new QGridLayout(FPageWidget);
    const TWizardPage rowsOf =
        page->Page() == TWizardPage::Samotna ? TWizardPage::Podatnik : page->Page();
    int row = 0, column = 0;
    for (const TLinkRow& r : LinkRowsOfPage(rowsOf)) {
        const std::string name(r.Button);
        if (FButtons.count(name) != 0) {
            continue;
        }
        auto* cell = new QWidget(FPageWidget);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        auto* b = new QToolButton(cell);
        b->setObjectName(QString::fromStdString(name));
        b->setText(qs(WizardButtonCaption(name)));
        b->setCheckable(true);
        b->setMinimumWidth(110);
        connect(b, &QToolButton::clicked, this, [this, name] {
            if (FRendering) {
                return;
            }
            FChoice.Click(name);
            Render();
        });
        h->addWidget(b);
        FButtons[name] = b;
        if (const THelpButton* help = helpButtonOf(name)) {
            auto* hb = new QToolButton(cell);
            hb->setObjectName(QString::fromUtf8(help->name));
            hb->setText(QStringLiteral("?"));
            hb->setToolTip(QString::fromUtf8("Pomoc"));
            const THelpButton* entry = help;
            connect(hb, &QToolButton::clicked, this, [this, entry] {
                if (entry->symbol)
                    OpenHelpToDoc(this, entry->symbol);
                else
                    ShowPITPage(this, u"teksty.hta", u"ZAP-3.htm");
            });
            h->addWidget(hb);
            FHelpButtons[name] = hb;
        }
        if (!r.CountField.empty() && FCounts.count(std::string(r.CountField)) == 0) {
            auto* spin = new QSpinBox(cell);
            const std::string field(r.CountField);
            spin->setObjectName(QString::fromStdString(field));
            connect(spin, &QSpinBox::valueChanged, this, [this, field](int v) {
                if (!FRendering && FChoice.Page() != nullptr) {
                    if (TCountField* f = FChoice.Page()->CountField(field)) {
                        f->Value = v;
                    }
                }
            });
            h->addWidget(spin);
            FCounts[field] = spin;
        }
        if (!r.Combo.empty() && FCombos.count(std::string(r.Combo)) == 0) {
            auto* combo = new QComboBox(cell);
            const std::string name2(r.Combo);
            combo->setObjectName(QString::fromStdString(name2));
            combo->addItem(QString::fromUtf8("1 odcinek (na \"przebitce\")"));
            combo->addItem(QString::fromUtf8("1x2 (1 strona 2 odcinki)"));
            connect(combo, &QComboBox::currentIndexChanged, this, [this, name2](int i) {
                if (!FRendering && FChoice.Page() != nullptr) {
                    if (TVariantCombo* c = FChoice.Page()->Combo(name2)) {
                        c->ItemIndex = i;
                    }
                }
            });
            h->addWidget(combo);
            FCombos[name2] = combo;
        }
        h->addStretch(1);
        grid->addWidget(cell, row, column);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    }
    if (page->Page() == TWizardPage::MalzonkowieR || page->Page() == TWizardPage::MalzonkowieO) {
        const bool joint = page->Page() == TWizardPage::MalzonkowieR;
        FBox = new QCheckBox(
            joint ? QString::fromUtf8("Rozliczenie, o którym mowa w art. 6a ust. 1 ustawy "
                                      "(małżonek zmarł w trakcie lub po roku podatkowym)")
                  : QString::fromUtf8("Orzeczono separację..."),
            FPageWidget);
        FBox->setObjectName(joint ? QStringLiteral("cb_6a") : QStringLiteral("cb_Separacja"));
        connect(FBox, &QCheckBox::toggled, this, [this, joint](bool on) {
            if (FRendering) {
                return;
            }
            if (joint) {
                FChoice.SetDeceasedSpouse(on);
            } else {
                FChoice.SetSeparationBox(on);
            }
            Render();
        });
        grid->addWidget(FBox, row + 1, 0, 1, 3);
    }
    grid->setRowStretch(row + 2, 1);
    scroll->setWidget(FPageWidget);
    scroll->setWidgetResizable(true);
    tab->layout()->addWidget(scroll);
}

void Tform_New2016::syncTab() {
    for (size_t i = 0; i < kTabs.size(); ++i) {
        if (kTabs[i].first == FChoice.ActiveTab() && PageControl1->currentIndex() != int(i)) {
            PageControl1->setCurrentIndex(int(i));
        }
    }
}

void Tform_New2016::Render() {
    FRendering = true;
    syncTab();
    if (FPageWidget == nullptr) {
        buildPage();
    }
    if (TWizardPageModel* page = FChoice.Page()) {
        for (const auto& [name, b] : FButtons) {
            const TToggleButton* m = page->Button(name);
            b->setChecked(m->Down);
            b->setEnabled(m->Enabled);
            b->setVisible(m->Visible);
            if (const auto help = FHelpButtons.find(name); help != FHelpButtons.end())
                help->second->setVisible(m->Visible);
        }
        for (const auto& [name, spin] : FCounts) {
            const TCountField* f = page->CountField(name);
            spin->setRange(f->MinValue, f->MaxValue);
            spin->setValue(int(f->Value));
            spin->setEnabled(f->Enabled);
            spin->setVisible(f->Visible);
        }
        for (const auto& [name, combo] : FCombos) {
            const TVariantCombo* c = page->Combo(name);
            combo->setCurrentIndex(c->ItemIndex);
            combo->setEnabled(c->Enabled);
        }
        if (FBox != nullptr) {
            FBox->setChecked(page->Page() == TWizardPage::MalzonkowieR ? page->cb_6a
                                                                       : page->cb_Separacja);
        }
    }
    FRendering = false;
}

void Tform_New2016::b_OKClick() {
    if (FChoice.Confirm() == TNewSetChoice::TConfirm::Done) {
        accept();
    }
    Render();
}

bool ShowNewSetWizard(QWidget* owner, TDocumentList& documents, bool modyfikacja,
                      TSettlementFlags& flags, formdoc::TStrings* linkedData) {
    Tform_New2016 wizard(owner);
    wizard.setWindowTitle(qs(modyfikacja ? kWizardCaptionModify : kWizardCaptionNew));
    wizard.Choice().Preset(&documents, modyfikacja, flags);
    wizard.Render();
    const bool accepted = wizard.exec() == QDialog::Accepted;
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
        return ShowNewSetWizard(owner, documents, modyfikacja, flags, &linkedData);
    };
}

} // namespace vimo::app
