/*
 * Checks the sub-field panel against a small layout held in memory: how controls are named,
 * placed, ordered and enabled, and how the panel drags, paints and shows help. The fixture makes a
 * document with field 47 and builds panels on it, each with a FakeHost that answers in place of
 * the engine. Loading a layout sends its class names through that host, and the tests read the
 * outcome from the panel's widgets and from the messages RecordingUiServices collected. The layout
 * cache outlives a panel, so it is emptied around each test.
 */
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"

#include "base/fmx/FMXReader.h"
#include "base/program/UiServices.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace vimo;
using namespace vimo::widgets;

namespace {

// QApplication keeps references to argc and argv, so both are static. The object is made on the
// first call and never deleted, which keeps it alive for widgets in later tests.
QApplication& app() {
    static int argc = 1;
    static char name[] = "fmx_panel_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// The numbers are chosen to disagree: Edit1 has the lower TabOrder but sits at Y 40, below Edit2
// at Y 10, and their X of 286 and 290 differ slightly though they count as one column. Changing a
// position, GUID or class name here changes what several tests expect.
const std::string kLayout =
    "object FMXEditorScheme1: TFMXEditorScheme\n"
    "  Size.Width = 560.000000000000000000\n"
    "  Size.Height = 120.000000000000000000\n"
    "  object Label1: TFMXEditorLabel\n"
    "    Position.X = 6.000000000000000000\n"
    "    Position.Y = 10.000000000000000000\n"
    "    Size.Width = 273.000000000000000000\n"
    "    Size.Height = 17.000000000000000000\n"
    "    Text = '$a Numer KRS w <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok>'\n"
    "    GUID = 'PP12'\n"
    "  end\n"
    "  object Edit1: TFMXEditorEdit\n"
    "    Position.X = 286.000000000000000000\n"
    "    Position.Y = 40.000000000000000000\n"
    "    Size.Width = 258.000000000000000000\n"
    "    TabOrder = 1\n"
    "    AnalysisClassName = '{PIT.Nazwa}'\n"
    "  end\n"
    "  object Edit2: TFMXEditorEdit\n"
    "    Position.X = 290.000000000000000000\n"
    "    Position.Y = 10.000000000000000000\n"
    "    Size.Width = 258.000000000000000000\n"
    "    TabOrder = 2\n"
    "    AnalysisClassName = 'PIT.KRS'\n"
    "  end\n"
    "  object Edit3: TFMXEditorEdit\n"
    "    Position.X = 6.000000000000000000\n"
    "    Position.Y = 80.000000000000000000\n"
    "    Size.Width = 100.000000000000000000\n"
    "    TabOrder = 3\n"
    "    AnalysisClassName = 'PIT.Brak'\n"
    "  end\n"
    "end\n";
// The entry points into kLayout's own buffer, so kLayout must be defined above it and must not
// change afterwards.
const RcDataEntry kEntries[] = {
    {"MD5PANEL", reinterpret_cast<const unsigned char*>(kLayout.data()), kLayout.size()},
    {nullptr, nullptr, 0}};
const ResourceModule kModule{kEntries};

class FakeHost : public IFMXPanelHost {
public:
    // The names arrive without braces: the layout's '{PIT.Nazwa}' is matched here as PIT.Nazwa.
    // PIT.Brak gets no item, which leads to the error message the first test expects.
    std::optional<TFMXItemInfo> FindItemByAnalytic(std::u16string_view a) override {
        if (a == u"PIT.Nazwa")
            return TFMXItemInfo{47, u"47", false, 0, -1};
        if (a == u"PIT.KRS")
            return TFMXItemInfo{900, u"900", false, 0, -1};
        return std::nullopt;
    }
    std::vector<std::u16string> LastKolPor() override { return order; }
    std::u16string FieldNumberOfAnalytic(std::u16string_view) override { return {}; }
    bool LimitTextBound() override { return false; }
    std::u16string LimitText(std::u16string_view) override { return {}; }
    // An explicit false disables item 900, while the empty answer gives no verdict and leaves item
    // 47 enabled.
    std::optional<bool> ItemEnabled(uint16_t nr, int32_t) override {
        if (nr == 900)
            return false;
        return std::nullopt;
    }
    const ResourceModule* Resources() override { return &kModule; }
    std::u16string LegalBasis(std::u16string_view code) override {
        return code == u"PP12" ? u"Art. 27" : u"";
    }
    // Symbols in the stored tab order; while it is empty, the panel orders its controls by
    // position.
    std::vector<std::u16string> order;
};

class FmxPanel : public ::testing::Test {
protected:
    // The application must exist before a widget is made. Without the emptied cache, a layout
    // loaded by an earlier test could spare the read that TwoPanelsReadTheLayoutOnce counts.
    void SetUp() override {
        app();
        fmx::TComponentsCreatorFromFMX::FreeLayoutCache();
        field = doc.GetField(u"47", u"", true, nullptr);
    }
    void TearDown() override { fmx::TComponentsCreatorFromFMX::FreeLayoutCache(); }
    // The panel owns its host but gets bare pointers to the fixture's field and edit manager, so
    // it must be destroyed before the fixture. There is no calculator and no parent window.
    std::unique_ptr<TFrame_FormulFieldFormFMX> panel(std::vector<std::u16string> order = {}) {
        auto host = std::make_unique<FakeHost>();
        host->order = std::move(order);
        return std::make_unique<TFrame_FormulFieldFormFMX>(nullptr, nullptr, field, QRect(), &edit,
                                                           std::move(host));
    }
    formdoc::TFormulData doc;
    formdoc::TFormulField* field = nullptr;
    docwindow::TFormulEditManager edit;
};

} // namespace

TEST_F(FmxPanel, ControlsArePlacedNamedAndOrderedByColumnRowAndNumber) {
    RecordingUiServices ui;
    auto p = panel();
    EXPECT_EQ(p->l_Caption->text(), QStringLiteral("Podpola do poz. 47"));
    p->LoadControlsFromFMXResource(u"MD5PANEL");

    // The label class declares no meta-object of its own, so findChildren can search just for
    // QLabel; the dynamic_cast then passes over plain labels such as the caption.
    TFormulFieldFMXLabel* label = nullptr;
    for (QLabel* l : p->findChildren<QLabel*>())
        if (auto* fmxLabel = dynamic_cast<TFormulFieldFMXLabel*>(l))
            label = fmxLabel;
    ASSERT_NE(label, nullptr);
    // The text's $a becomes 47a, built on the field's symbol 47, and the rok element at its end
    // becomes 2016.
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("47a")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("2016")));
    // Geometry is scaled from the layout: X 6 becomes 7 and width 273 becomes 298.
    EXPECT_EQ(label->geometry().left(), 7);
    EXPECT_EQ(label->geometry().width(), 298);
    EXPECT_EQ(label->parentWidget(), p->Panel3);

    // Both edits share one column; the upper row comes first whatever the numbers.
    const auto& seq = p->TabSequence();
    // Three edits are in the layout, but the one without an engine item gets no place in the
    // sequence.
    ASSERT_EQ(seq.size(), 2u);
    EXPECT_EQ(seq[0]->objectName(), QStringLiteral("S_900"));
    EXPECT_EQ(seq[1]->objectName(), QStringLiteral("S_47"));

    // The third edit names a class the engine does not know.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Błąd programistyczny");
    EXPECT_EQ(ui.entries[0].text, u"Brak klasy: PIT.Brak");

    // The enabling pass follows the engine items.
    EXPECT_FALSE(seq[0]->isEnabled());
    EXPECT_TRUE(seq[1]->isEnabled());
    // Dropping "S_" from S_47 leaves the symbol 47, which finds the very field object the fixture
    // made.
    EXPECT_EQ(p->GetSubField(seq[1]), field);
}

TEST_F(FmxPanel, AStoredTabOrderNamesControlsBySymbolAndDecidesTheSequence) {
    RecordingUiServices ui;
    // This order is the reverse of the one by position, so the test fails if the stored order is
    // ignored.
    auto p = panel({u"47", u"900"});
    p->LoadControlsFromFMXResource(u"MD5PANEL");
    const auto& seq = p->TabSequence();
    ASSERT_EQ(seq.size(), 2u);
    EXPECT_EQ(seq[0]->objectName(), QStringLiteral("S_47"));
    EXPECT_EQ(seq[1]->objectName(), QStringLiteral("S_900"));
}

TEST_F(FmxPanel, TwoPanelsReadTheLayoutOnce) {
    RecordingUiServices ui;
    auto a = panel();
    auto b = panel();
    a->LoadControlsFromFMXResource(u"MD5PANEL");
    // The different letter case must still reach the layout already cached for the first panel.
    b->LoadControlsFromFMXResource(u"md5panel");
    EXPECT_EQ(fmx::TComponentsCreatorFromFMX::ResourceReadCount(), 1);
}

TEST_F(FmxPanel, PressingALabelOpensItsLegalBasis) {
    RecordingUiServices ui;
    auto p = panel();
    p->LoadControlsFromFMXResource(u"MD5PANEL");
    std::u16string shown;
    p->OnShowHelp = [&](QWidget*, const std::u16string& page) { shown = page; };
    TFormulFieldFMXLabel* label = nullptr;
    for (QLabel* l : p->findChildren<QLabel*>())
        if (auto* fmxLabel = dynamic_cast<TFormulFieldFMXLabel*>(l))
            label = fmxLabel;
    ASSERT_NE(label, nullptr);
    // The event is sent straight to the label, so the panel need not be visible; event filters
    // still see it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    // The title carries the label's finished text, not the raw '$a' form, and the body comes from
    // the host's answer for the label's GUID, PP12.
    EXPECT_NE(shown.find(u"<title>Podstawa prawna \"47a Numer KRS w 2016\"</title>"),
              std::u16string::npos);
    EXPECT_NE(shown.find(u"Art. 27"), std::u16string::npos);
    std::u16string page;
    // The code in braces selects the legal basis; the words after it are the link's caption.
    EXPECT_TRUE(p->HelpLinkRequested(u"{PP12}art. 27", page));
}

TEST_F(FmxPanel, DraggingTheBackgroundOrTheCaptionMovesThePanel) {
    RecordingUiServices ui;
    // Declared before the panel, so the panel is destroyed first. A parent deletes its children,
    // and a panel still inside it would then be deleted a second time by its unique_ptr.
    QWidget window;
    window.resize(800, 600);
    auto p = panel();
    p->setParent(&window);
    p->move(100, 100);
    // The local point stays at (1, 1) and just the global one changes, so the drag has to be
    // worked out from screen positions. A release reports no buttons because Qt gives the state
    // after the event.
    auto send = [](QWidget* target, QEvent::Type type, QPoint global) {
        QMouseEvent e(type, QPointF(1, 1), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(p->P_Background, QEvent::MouseButtonPress, {500, 500});
    send(p->P_Background, QEvent::MouseMove, {520, 510});
    send(p->P_Background, QEvent::MouseMove, {530, 505});
    send(p->P_Background, QEvent::MouseButtonRelease, {530, 505});
    // The steps are +20,+10 and then +10,-5, so (100, 100) ends at (130, 105).
    EXPECT_EQ(p->pos(), QPoint(130, 105));
    send(p->P_Background, QEvent::MouseMove, {600, 600});
    EXPECT_EQ(p->pos(), QPoint(130, 105)) << "released: a move drags nothing";

    // The caption takes the mouse when pressed; its moves drag the panel the same way.
    send(p->l_Caption, QEvent::MouseButtonPress, {10, 10});
    send(p->l_Caption, QEvent::MouseMove, {5, 30});
    send(p->l_Caption, QEvent::MouseButtonRelease, {5, 30});
    // From (10, 10) to (5, 30) is -5,+20, which takes (130, 105) to (125, 125). The new press must
    // replace the earlier drag's mouse point.
    EXPECT_EQ(p->pos(), QPoint(125, 125));
    p->setParent(nullptr);
}

// Over a page view (a dark background whose texts are light) the layout's labels paint their
// text in their own colour on the white client area, and the caption white on the maroon bar.
TEST_F(FmxPanel, OverADarkPageViewLabelsAndTheCaptionPaintTheirTexts) {
    RecordingUiServices ui;
    QWidget view;
    // A widget with no background role of its own inherits its parent's, and over Dark the default
    // text role is Light. Labels that merely inherited would paint light text on white.
    view.setBackgroundRole(QPalette::Dark);
    view.resize(700, 300);
    auto p = panel();
    p->setParent(&view);
    p->LoadControlsFromFMXResource(u"MD5PANEL");
    p->resize(640, 240);
    view.show();
    p->show();
    QApplication::processEvents();
    TFormulFieldFMXLabel* label = nullptr;
    for (QLabel* l : p->findChildren<QLabel*>())
        if (auto* fmxLabel = dynamic_cast<TFormulFieldFMXLabel*>(l))
            label = fmxLabel;
    ASSERT_NE(label, nullptr);
    // Pixels of a picture of the whole panel inside a widget's box that are near a colour.
    const QImage shot = p->grab().toImage();
    // The box is mapped to panel coordinates, which match the picture's pixels at a device pixel
    // ratio of 1.
    const auto near = [&](QWidget* w, QColor c) {
        const QRect box(w->mapTo(p.get(), QPoint(0, 0)), w->size());
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor px = shot.pixelColor(x, y);
                // The comparison adds 1 or 0. Against black, (40, 30, 10) differs by 80 and
                // counts, while (30, 30, 30) differs by 90 and does not; the margin admits
                // softened glyph edges.
                count += std::abs(px.red() - c.red()) + std::abs(px.green() - c.green()) +
                             std::abs(px.blue() - c.blue()) <
                         90;
            }
        return count;
    };
    EXPECT_GT(near(label, Qt::black), 20);
    EXPECT_GT(near(p->l_Caption, Qt::white), 20);
    p->setParent(nullptr);
}

// The layout's positions are scaled up: the panel grows to show its last control whole.
TEST_F(FmxPanel, ThePanelTakesInEveryScaledControl) {
    RecordingUiServices ui;
    auto p = panel();
    p->LoadControlsFromFMXResource(u"MD5PANEL");
    p->show();
    QApplication::processEvents();
    // childrenRect leaves out hidden children, so the panel is shown and its events are processed
    // before measuring.
    const QRect placed = p->Panel3->childrenRect();
    ASSERT_TRUE(placed.isValid());
    EXPECT_TRUE(p->Panel3->rect().contains(placed))
        << placed.right() << "," << placed.bottom() << " outside " << p->Panel3->width() << "x"
        << p->Panel3->height();
    // Panel3's geometry is relative to its parent, so it is shifted by that parent's offset before
    // being compared with the whole panel.
    EXPECT_TRUE(p->rect().contains(
        p->Panel3->geometry().translated(p->Panel3->parentWidget()->mapTo(p.get(), QPoint(0, 0)))));
}
