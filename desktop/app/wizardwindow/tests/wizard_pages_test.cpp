// The wizard's choice pages as the user sees them, built from the real link tables: the
// returns of the top panel with their descriptions, the sections and the returns each annex
// stands under, the spouses' tabs, the hints, the section marks and the explanatory labels.

#include "desktop/app/wizardwindow/NewSetWizard.h"
#include "desktop/app/wizardwindow/WizardPageLayouts.h"

#include "base/program/UiServices.h"
#include "desktop/app/wizard/PageLinkTables.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/htmlview/HtmlLabel.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/RollOut.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vimo;
using namespace vimo::app;

namespace {

// The button's name without "b_" and the person's suffix.
std::string pagesTestBase(std::string name) {
    name = name.substr(2);
    for (const char* suffix : {"_op", "_om", "_wp", "_wm", "_p", "_m", "_w"}) {
        const std::string s(suffix);
        if (name.size() > s.size() && name.ends_with(s))
            return name.substr(0, name.size() - s.size());
    }
    return name;
}

std::vector<std::string> pagesTestNames(std::string_view names) {
    std::vector<std::string> out;
    while (!names.empty()) {
        const size_t comma = names.find(',');
        out.emplace_back(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return out;
}

// The section of each button as the page tables give it: 0 to 5, -1 for the top panel.
struct TSectionOf {
    const char* Base;
    int Taxpayer; // the taxpayer's, single parent's and each spouse's separate page
    int Jointly;
};

constexpr TSectionOf kSectionsOf[] = {
    {"PIT36", -1, -1},       {"PIT37", -1, -1},       {"PIT36L", -1, -9},
    {"PIT28DG", -1, -9},     {"PIT28N", -1, 0},       {"PIT38", -1, 0},
    {"PIT39", -1, 0},        {"PIT16A", -1, -9},      {"PIT19A", -1, -9},
    {"PITCFC", -1, 0},       {"ZAP3", 5, 5},          {"PITD", 1, 1},
    {"PIT2K", 1, 1},         {"PITO28", 1, 1},        {"PITO36", 1, -9},
    {"PITO", -9, 1},         {"PIT28A", 2, 2},        {"PIT28B", 2, -9},
    {"PITM", 4, 4},          {"PITZG", 4, 4},         {"PITZG36L", 4, -9},
    {"PITZG38", 4, 4},       {"PITZG39", 4, 4},       {"PITB36", 2, -9},
    {"PITB", 2, 2},          {"PITZ", 2, 2},          {"PITBR", 2, 2},
    {"PITDS36", 2, -9},      {"PITDS", 2, 2},         {"SSER", 3, 3},
    {"SSERA", 3, 3},         {"SSEA", 3, 3},          {"Prz", 5, 5},
    {"UPOA", 5, 5},          {"ORDZU_PIT16A", 5, -9}, {"ORDZU_PIT19A", 5, -9},
    {"ORDZU_PIT28", 5, 5},   {"ORDZU_PIT36", 5, 5},   {"ORDZU_PIT36L", 5, -9},
    {"ORDZU_PIT37", 5, 5},   {"ORDZU_PIT38", 5, 5},   {"ORDZU_PIT39", 5, 5},
    {"ORDZU_PITCFC", 5, 5},  {"SPRMT_PIT28", 2, -9},  {"SPRMT_PIT36", 2, 2},
    {"SPRMT_PIT36L", 2, -9},
};

int expectedSection(const std::string& button, bool jointly) {
    const std::string base = pagesTestBase(button);
    for (const TSectionOf& s : kSectionsOf)
        if (base == s.Base)
            return jointly ? s.Jointly : s.Taxpayer;
    return -99;
}

widgets::TRollOut* sectionOf(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (auto* r = dynamic_cast<widgets::TRollOut*>(w))
            return r;
    return nullptr;
}

// Where the picture on a section's header points: the half of its drawn pixels' weight that
// is heavier tells ("right": more on the left, "down": more at the top).
std::string arrowOf(const widgets::TRollOut* r) {
    const QImage image = r->Header()->icon().pixmap(QSize(14, 14)).toImage();
    int64_t left = 0, right = 0, top = 0, bottom = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            (2 * x < image.width() ? left : right) += alpha;
            (2 * y < image.height() ? top : bottom) += alpha;
        }
    if (left > 2 * right)
        return "right";
    if (top > 2 * bottom)
        return "down";
    return "other";
}

QWidget* groupOf(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (w->property("returns").isValid())
            return w;
    return nullptr;
}

// "PIT-36", "do PIT-36", "PIT 36" all name the return PIT36.
std::string formOfCaption(const QString& caption) {
    std::string out;
    const QString text = QString(caption).remove(QStringLiteral("do "));
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += char(c.toLatin1());
    return out;
}

class WizardPagesTest : public ::testing::Test {
protected:
    template <class T> T* find(const QString& name) {
        T* w = wizard.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QToolButton* button(const char* name) { return find<QToolButton>(QString::fromUtf8(name)); }
    widgets::TRollOut* rollOut(const char* name) {
        auto* r =
            dynamic_cast<widgets::TRollOut*>(wizard.findChild<QWidget*>(QString::fromUtf8(name)));
        EXPECT_NE(r, nullptr) << name;
        return r;
    }
    docwindow::test::AppInit init;
    RecordingUiServices ui;
    Tform_New2016 wizard;
};

} // namespace

// Every button of the link tables stands in its section, an annex in a group headed by the
// returns its entries need (or, for ORD-ZU and SPR/MT, captioned with its return).
TEST_F(WizardPagesTest, EveryAnnexStandsUnderTheReturnItBelongsTo) {
    const struct {
        int Tab;
        TWizardPage Page;
    } pages[] = {{1, TWizardPage::Podatnik},
                 {2, TWizardPage::Samotna},
                 {3, TWizardPage::MalzonkowieR},
                 {4, TWizardPage::MalzonkowieO}};
    for (const auto& p : pages) {
        wizard.PageControl1->setCurrentIndex(p.Tab);
        const TWizardPageModel& model = *wizard.Choice().Page();
        const bool jointly = p.Page == TWizardPage::MalzonkowieR;
        // Buttons a user can ever choose: shown, and a main entry or one whose needed return
        // can be chosen (the single parent's PIT/B for the hidden PIT-36L never can).
        std::set<std::string> reachable;
        for (bool grew = true; grew;) {
            grew = false;
            for (const TLinkRow& r : LinkRowsOfPage(p.Page)) {
                const std::string b(r.Button);
                if (reachable.count(b) || !model.Button(b)->Visible)
                    continue;
                const std::vector<std::string> mains = pagesTestNames(r.MainButtons);
                if (mains.empty() || std::any_of(mains.begin(), mains.end(), [&](const auto& m) {
                        return reachable.count(m) != 0;
                    })) {
                    reachable.insert(b);
                    grew = true;
                }
            }
        }
        // The needed returns of every annex button, over all its entries.
        std::map<std::string, std::set<std::string>> needs;
        for (const TLinkRow& r : LinkRowsOfPage(p.Page)) {
            if (!reachable.count(std::string(r.Button)))
                continue;
            std::set<std::string>& n = needs[std::string(r.Button)];
            for (const std::string& m : pagesTestNames(r.MainButtons))
                if (reachable.count(m))
                    n.insert(m);
        }
        for (const auto& [name, mains] : needs) {
            SCOPED_TRACE(std::to_string(p.Tab) + " " + name);
            QToolButton* b = button(name.c_str());
            ASSERT_NE(b, nullptr);
            const int section = expectedSection(name, jointly);
            widgets::TRollOut* r = sectionOf(b);
            if (section == -1) {
                EXPECT_EQ(r, nullptr);
                continue;
            }
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->Header()->text().startsWith(QStringLiteral("&%1.").arg(section)))
                << r->Header()->text().toStdString();
            QWidget* group = groupOf(b);
            ASSERT_NE(group, nullptr);
            if (group->property("byCaption").toBool()) {
                ASSERT_EQ(mains.size(), 1u);
                EXPECT_EQ(formOfCaption(b->text()),
                          formOfCaption(button(mains.begin()->c_str())->text()));
                continue;
            }
            std::set<std::string> shown;
            for (const QString& s : group->property("returns").toStringList())
                if (reachable.count(s.toStdString()))
                    shown.insert(s.toStdString());
            // A heading that names the returns names exactly those; the receipt and payment
            // groups stand under "every return" and hold at least the needed ones.
            const QString heading = group->findChild<QLabel*>(QStringLiteral("l_Heading"))->text();
            if (heading.startsWith(QStringLiteral("Załączniki do "))) {
                EXPECT_EQ(shown, mains) << heading.toStdString();
                for (const std::string& m : mains)
                    EXPECT_TRUE(heading.contains(button(m.c_str())->text()))
                        << heading.toStdString();
            } else {
                EXPECT_TRUE(std::includes(shown.begin(), shown.end(), mains.begin(), mains.end()))
                    << heading.toStdString();
            }
        }
    }
}

TEST_F(WizardPagesTest, TheTaxpayerPageHasItsPanelsSectionsAndDescriptions) {
    wizard.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(find<QLabel>(QStringLiteral("l_Returns"))->text(),
              QString::fromUtf8(" Wybierz zeznanie(a) podatkowe:"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("l_Zalaczniki"))->text(),
              QString::fromUtf8("Załączniki:"));
    const std::pair<const char*, const char*> sections[] = {
        {"JvRollOut1", "&1. Odliczenia - PIT/D, PIT-2K, PIT/O"},
        {"JvRollOut4", "&2. Działalność gospodarcza i działy spec. prod. rolnej - PIT/B, PIT/BR, "
                       "PIT/DS, PIT/Z, PIT-28/A, PIT-28/B, SPR/MT"},
        {"JvRollOut6",
         "&3. Działalność gospodarcza na terenie specjalnej strefy ekonomicznej - SSE"},
        {"JvRollOut2", "&4. Dochody zagraniczne, dochody dzieci - PIT/ZG, PIT/M"},
        {"JvRollOut5", "&5. Zgłoszenie ZAP-3, Uzasadnienie korekty ORD-ZU, UPO, Przelew / wpłata "
                       "podatku"},
    };
    for (const auto& [name, caption] : sections) {
        widgets::TRollOut* r = rollOut(name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Header()->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(r->Collapsed());
        EXPECT_EQ(r->GroupIndex(), 1);
        EXPECT_EQ(r->Hint(), QString::fromUtf8("Kliknij aby otworzyć"));
    }
    // Description labels: the returns' and the annexes', HTML where the page has markup.
    const std::pair<const char*, const char*> labels[] = {
        {"l_PIT36", "<- Podatek progresywny (wg skali podatkowej)"},
        {"l_PIT28DG", "<- Działalność gospodarcza\n    i/lub najem na zasadzie ryczałtu"},
        {"l_PIT36L", "<- Podatek liniowy 19%"},
        {"l_PITZ", "- Dodatkowa informacja o działalności\n  objętej zwolnieniem."},
        {"l_PITZG", "- Załącznik do PIT-36"},
    };
    for (const auto& [name, text] : labels) {
        auto* l = dynamic_cast<TZOQHTLabel*>(find<QLabel>(QString::fromUtf8(name)));
        ASSERT_NE(l, nullptr) << name;
        QTextDocument doc;
        doc.setHtml(l->text());
        EXPECT_EQ(doc.toPlainText().replace(QChar(0x2028), QChar('\n')).replace(QChar(0xa0), ' '),
                  QString::fromUtf8(text))
            << name;
    }
    EXPECT_TRUE(
        find<QLabel>(QStringLiteral("l_PITZG"))->text().contains(QStringLiteral("<b>PIT-36</b>")));
    // The hint panel and its note, an HTML label of the explanatory kind.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("p_Info"))->isHidden());
    auto* note = dynamic_cast<TZOQHTLabel*>(find<QLabel>(QStringLiteral("ZOQHTLabel11")));
    ASSERT_NE(note, nullptr);
    // The note and the last step name the command of the window's menu and the wizard's button.
    EXPECT_TRUE(note->text().contains(
        QString::fromUtf8("\"<u>Plik</u>\" w oknie głównym programu polecenie \"<u>Dołącz / "
                          "odłącz zeznanie i załączniki</u>\"")));
    EXPECT_EQ(QString::fromUtf8("krok 3. Wciśnij przycisk ") +
                  find<QPushButton>(QStringLiteral("b_OK"))->text() +
                  QString::fromUtf8(" znajdujący się w prawym górnym narożniku tego okna."),
              ToQString(StepText(3, false)));
    EXPECT_EQ(find<QLabel>(QStringLiteral("JvLabel4"))->text(),
              QString::fromUtf8("krok 1. Wybierz zeznania, wciskając odpowiednie przyciski u "
                                "góry tego okna."));
}

// Sections: one open at a time, the step panel hidden while one is open, the hint gone after
// the first opening, and the mark of a section that holds a chosen button.
TEST_F(WizardPagesTest, SectionsOpenOneAtATimeAndMarkTheirChoice) {
    wizard.PageControl1->setCurrentIndex(1);
    QWidget* info = find<QWidget>(QStringLiteral("p_Info"));
    widgets::TRollOut* deductions = rollOut("JvRollOut1");
    widgets::TRollOut* business = rollOut("JvRollOut4");
    deductions->Header()->click();
    EXPECT_TRUE(info->isHidden());
    EXPECT_TRUE(deductions->Hint().isEmpty());
    business->Header()->click();
    EXPECT_TRUE(deductions->Collapsed());
    EXPECT_TRUE(info->isHidden());
    business->Header()->click();
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(business->Hint(), QString());

    for (widgets::TRollOut* r : {deductions, business})
        EXPECT_EQ(r->CollapsedImage(), 1);
    // The arrow of a closed section points right, of the open one down.
    EXPECT_EQ(arrowOf(business), "right");
    deductions->Header()->click();
    EXPECT_EQ(arrowOf(deductions), "down");
    EXPECT_EQ(arrowOf(business), "right");
    deductions->Header()->click();
    EXPECT_EQ(arrowOf(deductions), "right");
    button("b_PIT37")->click();
    button("b_PITO36")->click();
    EXPECT_EQ(deductions->CollapsedImage(), 3);
    EXPECT_EQ(deductions->ExpandedImage(), 3);
    EXPECT_EQ(business->CollapsedImage(), 1);
    // Releasing the return releases its annex and the mark goes.
    button("b_PIT37")->click();
    EXPECT_FALSE(button("b_PITO36")->isChecked());
    EXPECT_EQ(deductions->CollapsedImage(), 1);
}

// Labels follow their buttons and count fields; a disabled button's hint says what it waits
// for or what keeps it off.
TEST_F(WizardPagesTest, LabelsAndHintsFollowTheChoice) {
    wizard.PageControl1->setCurrentIndex(1);
    QLabel* pito = find<QLabel>(QStringLiteral("l_PITO36"));
    QLabel* count = find<QLabel>(QStringLiteral("l_Ile_e_IlePITO36"));
    EXPECT_FALSE(pito->isEnabled());
    EXPECT_FALSE(count->isEnabled());
    EXPECT_EQ(button("b_PITO36")->toolTip(),
              QString::fromUtf8("PIT / O\nDostępny po wybraniu PIT 36 lub PIT 37."));
    button("b_PIT36")->click();
    EXPECT_TRUE(pito->isEnabled());
    EXPECT_FALSE(count->isEnabled());
    EXPECT_EQ(button("b_PITO36")->toolTip(), QString::fromUtf8("PIT / O"));
    button("b_PITO36")->click();
    EXPECT_TRUE(count->isEnabled());

    // PIT-36 with PIT-36L: the PIT/B for PIT-36 is released and says why.
    button("b_PITB36")->click();
    button("b_PIT36L")->click();
    EXPECT_FALSE(button("b_PITB36")->isEnabled());
    EXPECT_FALSE(button("b_PITB36")->isChecked());
    EXPECT_FALSE(find<QLabel>(QStringLiteral("l_PITB36"))->isEnabled());
    EXPECT_EQ(button("b_PITB36")->toolTip(),
              QString::fromUtf8("PIT / B\nNiedostępny, gdy wybrano PIT 36L."));

    // The single parent's further returns wait for a scale return.
    wizard.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(button("b_PIT38")->toolTip(),
              QString::fromUtf8("PIT 38\nDostępny po wybraniu PIT 36 lub PIT 37."));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("l_PIT38"))->isEnabled());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("b_PIT36L"))->isHidden());
}

// The separately page: one tab per spouse with the spouse's own buttons, headings and hints,
// and the information tab whose "OK" leads to the taxpayer tab.
TEST_F(WizardPagesTest, EachSpouseHasATabOfHisOrHerOwn) {
    wizard.PageControl1->setCurrentIndex(4);
    auto* tabs = find<QTabWidget>(QStringLiteral("PageControl2"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("MĄŻ rozliczający się osobno"));
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("ŻONA rozliczająca się osobno"));
    EXPECT_EQ(tabs->tabText(2), QString::fromUtf8("Nowożeńcy, rozwiedzeni lub w separacji"));
    QWidget* husband = tabs->widget(0);
    QWidget* wife = tabs->widget(1);
    EXPECT_EQ(husband->objectName(), QStringLiteral("ts_osobno_podatnik"));
    EXPECT_EQ(wife->objectName(), QStringLiteral("ts_osobno_malzonek"));
    const struct {
        const char* Husband;
        const char* Wife;
        const char* HusbandCaption;
        const char* WifeCaption;
    } pairs[] = {
        {"b_PIT36_op", "b_PIT36_om", "PIT 36 męża", "PIT 36 żony"},
        {"b_PITB36_op", "b_PITB36_om", "PIT / B męża", "PIT / B żony"},
        {"b_ZAP3_op", "b_ZAP3_om", "ZAP-3 męża", "ZAP-3 żony"},
        {"b_ORDZU_PIT36L_op", "b_ORDZU_PIT36L_om", "PIT-36L męża", "PIT-36L żony"},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.Husband);
        QToolButton* h = button(p.Husband);
        QToolButton* w = button(p.Wife);
        ASSERT_TRUE(h && w);
        EXPECT_TRUE(husband->isAncestorOf(h));
        EXPECT_FALSE(wife->isAncestorOf(h));
        EXPECT_TRUE(wife->isAncestorOf(w));
        EXPECT_EQ(h->accessibleName(), QString::fromUtf8(p.HusbandCaption));
        EXPECT_EQ(w->accessibleName(), QString::fromUtf8(p.WifeCaption));
        EXPECT_TRUE(h->toolTip().startsWith(QString::fromUtf8(p.HusbandCaption)));
        EXPECT_TRUE(w->toolTip().startsWith(QString::fromUtf8(p.WifeCaption)));
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("l_Returns_op"))->text(),
              QString::fromUtf8(" Wybierz zeznania podatkowe MĘŻA:"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("l_Returns_om"))->text(),
              QString::fromUtf8(" Wybierz zeznania podatkowe ŻONY:"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("l_PITZG36L_om"))
                    ->text()
                    .contains(QString::fromUtf8("<b>PIT-36L</b> żony")));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("JvLabel6_op"))
                    ->text()
                    .contains(QString::fromUtf8("żona rozliczająca się osobno")));
    // Each spouse's sections carry the taxpayer page's captions; the fifth names no receipt.
    const std::pair<const char*, const char*> sections[] = {
        {"JvRollOut1", "&1. Odliczenia - PIT/D, PIT-2K, PIT/O"},
        {"JvRollOut4", "&2. Działalność gospodarcza i działy spec. prod. rolnej - PIT/B, PIT/BR, "
                       "PIT/DS, PIT/Z, PIT-28/A, PIT-28/B, SPR/MT"},
        {"JvRollOut6",
         "&3. Działalność gospodarcza na terenie specjalnej strefy ekonomicznej - SSE"},
        {"JvRollOut2", "&4. Dochody zagraniczne, dochody dzieci - PIT/ZG, PIT/M"},
        {"JvRollOut5", "&5. Zgłoszenie ZAP-3, Uzasadnienie korekty ORD-ZU, Przelew / wpłata "
                       "podatku"},
    };
    for (const char* suffix : {"_op", "_om"})
        for (const auto& [name, caption] : sections) {
            widgets::TRollOut* r = rollOut((std::string(name) + suffix).c_str());
            ASSERT_NE(r, nullptr) << name << suffix;
            EXPECT_EQ(r->Header()->text(), QString::fromUtf8(caption)) << name << suffix;
        }
    // Pressing the husband's PIT-37 leaves the wife's buttons as they were.
    button("b_PIT37_op")->click();
    EXPECT_TRUE(button("b_PIT37_op")->isChecked());
    EXPECT_FALSE(button("b_PIT37_om")->isChecked());
    EXPECT_TRUE(button("b_PITO36_op")->isEnabled());
    EXPECT_FALSE(button("b_PITO36_om")->isEnabled());

    // A husband's section loses its hint on opening, a wife's keeps it.
    widgets::TRollOut* his = rollOut("JvRollOut1_op");
    widgets::TRollOut* hers = rollOut("JvRollOut1_om");
    his->Expand();
    hers->Expand();
    EXPECT_TRUE(his->Hint().isEmpty());
    EXPECT_EQ(hers->Hint(), QString::fromUtf8("Kliknij, aby otworzyć lub zamknąć"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("p_Info_op"))->isHidden());

    find<QPushButton>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(wizard.PageControl1->currentIndex(), 1);
}

// The jointly page: the joint returns above, section 0 of each spouse's further returns open,
// their labels never greyed, and the spouse-specific annexes named per spouse.
TEST_F(WizardPagesTest, TheJointlyPageShowsEachSpousesFurtherReturns) {
    wizard.PageControl1->setCurrentIndex(3);
    widgets::TRollOut* further = rollOut("JvRollOut0");
    ASSERT_NE(further, nullptr);
    EXPECT_FALSE(further->Collapsed());
    EXPECT_EQ(further->Header()->text(),
              QString::fromUtf8("&0. Dodatkowe zeznania - PIT-38, PIT-39, PIT-28 i PIT-CFC"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("l_Dodatkowe"))->text(),
              QString::fromUtf8(" Wybierz inne zeznania PODATNIKA i MAŁŻONKA:"));
    QWidget* taxpayers = groupOf(button("b_PIT38_p"));
    QWidget* spouses = groupOf(button("b_PIT38_m"));
    ASSERT_TRUE(taxpayers && spouses);
    EXPECT_NE(taxpayers, spouses);
    EXPECT_EQ(taxpayers->findChild<QLabel*>(QStringLiteral("l_Heading"))->text(),
              QString::fromUtf8("Zeznania PODATNIKA:"));
    EXPECT_EQ(spouses->findChild<QLabel*>(QStringLiteral("l_Heading"))->text(),
              QString::fromUtf8("Zeznania MAŁŻONKA:"));
    EXPECT_FALSE(button("b_PIT38_m")->isEnabled());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("l_PIT38_m"))->isEnabled());
    for (int i = 1; i <= 5; ++i) {
        widgets::TRollOut* r = rollOut(("JvRollOut" + std::to_string(i)).c_str());
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Collapsed());
        EXPECT_EQ(r->Hint(), QString::fromUtf8("Kliknij, aby otworzyć lub zamknąć"));
    }
    EXPECT_EQ(button("b_PITB_p")->accessibleName(), QString::fromUtf8("PIT / B podatnika"));
    EXPECT_EQ(button("b_PITB_m")->accessibleName(), QString::fromUtf8("PIT / B małżonka"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("l_PITO28_wm"))
                    ->text()
                    .contains(QString::fromUtf8("<b>PIT-28 MAŁŻONKA</b>")));
    button("b_PIT37_w")->click();
    EXPECT_TRUE(button("b_PIT38_m")->isEnabled());
    // PIT/B needs the joint PIT-36.
    EXPECT_FALSE(button("b_PITB_m")->isEnabled());
    EXPECT_TRUE(button("b_PITB_m")->toolTip().endsWith(QString::fromUtf8("PIT 36 (wspólne).")));
}

// The information label beside a count field opens the field's hint in the help window; step
// labels grow while the mouse is over them, information labels only while enabled.
TEST_F(WizardPagesTest, InformationLabelsOpenTheirHintInTheHelpWindow) {
    wizard.PageControl1->setCurrentIndex(1);
    auto* info = dynamic_cast<TZOQHTLabel*>(find<QLabel>(QStringLiteral("l_Info_e_IlePITO36")));
    ASSERT_NE(info, nullptr);
    std::vector<QUrl> opened;
    info->OpenUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    emit info->linkActivated(QStringLiteral("help:e_IlePITO36"));
    TForm_HTMLWindow* window = HTMLWindow(false);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isHidden());
    // Owned by the modal wizard, so that it takes the mouse while the wizard is open.
    EXPECT_EQ(window->parentWidget(), &wizard);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->HTMLView->toPlainText().contains(
        QString::fromUtf8("Na jednym PIT/O mieści się informacja o 2 darowiznach i 5 dzieci.")));
    EXPECT_TRUE(opened.empty());

    QLabel* step = find<QLabel>(QStringLiteral("JvLabel4"));
    const auto sizeOf = [](const QWidget* w) {
        return w->font().pointSize() > 0 ? w->font().pointSize() : w->font().pixelSize();
    };
    const int size = sizeOf(step);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(step, &enter);
    EXPECT_EQ(sizeOf(step), size + 2);
    QApplication::sendEvent(step, &leave);
    EXPECT_EQ(sizeOf(step), size);
    EXPECT_EQ(info->font().pointSize(), 8);
    QApplication::sendEvent(info, &enter);
    EXPECT_EQ(info->font().pointSize(), 8); // disabled: PIT/O is not chosen
    EXPECT_FALSE(info->text().contains(QStringLiteral("<a ")));
    button("b_PIT37")->click();
    button("b_PITO36")->click();
    ASSERT_TRUE(info->isEnabled());
    EXPECT_TRUE(info->text().contains(QStringLiteral("href=\"help:e_IlePITO36\"")));
    QApplication::sendEvent(info, &enter);
    EXPECT_EQ(info->font().pointSize(), 9);
    QApplication::sendEvent(info, &leave);
    EXPECT_EQ(info->font().pointSize(), 8);
    // The page goes, the window forgets its bank.
    wizard.PageControl1->setCurrentIndex(2);
    QApplication::processEvents();
    delete window;
}

// The description beside every return of the top panels, per page, as the page tables give it.
TEST_F(WizardPagesTest, EveryReturnHasItsDescription) {
    const struct {
        int Tab;
        const char* Label;
        const char* Text;
    } cases[] = {
        {1, "l_PIT37", "<- Dla osób nieuzyskujących dochodów\n    z działalności gospodarczej..."},
        {1, "l_PIT39", "<- Dochody ze zbycia nieruchomości\n     i praw majątkowych"},
        {1, "l_PIT16A",
         "<- Karta podatkowa - deklaracja\n     o składkach na ubezpieczenie zdrowotne"},
        {1, "l_PIT19A",
         "<- Osoby duchowne - deklaracja\n     o składkach na ubezpieczenie zdrowotne"},
        {1, "l_PITCFC", "<- Dochody z zagranicznej spółki\n     kontrolowanej przez podatnika"},
        {2, "l_PIT28N", "<- Tylko najem na zasadzie ryczałtu"},
        {2, "l_PIT38", "<- Dochody z papierów wartościowych"},
        {3, "l_PIT36_w", "<- Podatek progresywny (wg skali podatkowej)"},
        {3, "l_PIT37_w",
         "<- Dla osób nieuzyskujących dochodów\n    z działalności gospodarczej..."},
        {4, "l_PIT28N_op", "<- Ryczałt"},
        {4, "l_PIT28N_om", "<- Ryczałt"},
        {4, "l_PITCFC_om", "<- Dochód z zagranicznej spółki\n     kontrolowanej przez podatnika"},
        {4, "l_PIT36L_op", "<- Podatek liniowy 19%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        if (wizard.PageControl1->currentIndex() != c.Tab)
            wizard.PageControl1->setCurrentIndex(c.Tab);
        auto* l = dynamic_cast<TZOQHTLabel*>(find<QLabel>(QString::fromUtf8(c.Label)));
        ASSERT_NE(l, nullptr);
        QTextDocument doc;
        doc.setHtml(l->text());
        EXPECT_EQ(doc.toPlainText().replace(QChar(0x2028), QChar('\n')).replace(QChar(0xa0), ' '),
                  QString::fromUtf8(c.Text));
    }
    // Buttons of one group with the same caption are told apart by their descriptions: where a
    // group has none (ORD-ZU, SPR/MT), no two of its buttons look alike.
    for (int tab = 1; tab <= 4; ++tab) {
        wizard.PageControl1->setCurrentIndex(tab);
        for (QWidget* w : wizard.findChildren<QWidget*>()) {
            if (!w->property("byCaption").toBool())
                continue;
            std::set<QString> captions;
            for (QToolButton* b : w->findChildren<QToolButton*>()) {
                if (!b->isHidden()) {
                    EXPECT_TRUE(captions.insert(b->text()).second)
                        << tab << " " << w->objectName().toStdString() << " "
                        << b->text().toStdString();
                }
            }
        }
    }
    // Every annex of the pages has a description, but those whose caption names the return;
    // every group shown names a return (the single parent's annexes of PIT-36L stay away).
    for (int tab = 1; tab <= 4; ++tab) {
        wizard.PageControl1->setCurrentIndex(tab);
        for (QLabel* heading : wizard.findChildren<QLabel*>(QStringLiteral("l_Heading"))) {
            if (!heading->parentWidget()->isHidden()) {
                EXPECT_FALSE(heading->text().endsWith(QStringLiteral("do :")))
                    << tab << " " << heading->parentWidget()->objectName().toStdString();
            }
        }
        for (QToolButton* b : wizard.findChildren<QToolButton*>()) {
            const QString name = b->objectName();
            QWidget* group = groupOf(b);
            if (!name.startsWith(QStringLiteral("b_")) || group == nullptr ||
                group->property("byCaption").toBool())
                continue;
            EXPECT_NE(wizard.findChild<TZOQHTLabel*>(QStringLiteral("l_") + name.mid(2)), nullptr)
                << tab << " " << name.toStdString();
        }
    }
}

// Choosing an annex with copies puts the cursor in its count field, ready for the number.
TEST_F(WizardPagesTest, AChosenAnnexHandsTheFocusToItsCount) {
    wizard.show();
    wizard.activateWindow();
    QApplication::processEvents();
    wizard.PageControl1->setCurrentIndex(1);
    rollOut("JvRollOut1")->Expand();
    // The new page's widgets show once the loop runs.
    QApplication::processEvents();
    button("b_PIT37")->click();
    button("b_PITD")->click();
    EXPECT_NE(wizard.focusWidget(), find<QSpinBox>(QStringLiteral("e_IlePITO36")));
    button("b_PITO36")->click();
    QApplication::processEvents();
    EXPECT_EQ(wizard.focusWidget(), find<QSpinBox>(QStringLiteral("e_IlePITO36")));
    // Releasing it leaves the focus where it is.
    button("b_PITD")->setFocus();
    button("b_PITO36")->click();
    EXPECT_EQ(wizard.focusWidget(), button("b_PITD"));
}

// The spouses' tabs feed one choice: the husband's PIT-37, the wife's PIT-36 with two PIT/B.
TEST_F(WizardPagesTest, TheSpousesTabsMakeOneSetOfDocuments) {
    wizard.PageControl1->setCurrentIndex(4);
    button("b_PIT37_op")->click();
    find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(1);
    button("b_PIT36_om")->click();
    button("b_PITB36_om")->click();
    find<QSpinBox>(QStringLiteral("e_ILEPITB_om"))->setValue(2);
    wizard.b_OKClick();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    const TDocumentList& d = wizard.Choice().DocumentList();
    std::vector<std::u16string> aliases;
    for (int32_t i = 0; i < d.Count(); ++i)
        aliases.push_back(d.GetAliases(i));
    EXPECT_EQ(aliases, (std::vector<std::u16string>{u"PIT37_23", u"PIT36_23_M", u"PITB_M_Z1",
                                                    u"PITB_M_Z2"}));
    EXPECT_EQ(wizard.Choice().Flags(), (TSettlementFlags{.Malzonkow = true}));
}
