// A page that keeps its image (the thumbnails whole, a document's own pages in the part shown)
// shows, after any change of the page, the same pixels as the page drawn afresh, and is not
// drawn again while nothing changed.

#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/formdoc/view/Layers.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

namespace {

// The panel as a paint of it shows it (its kept image, while it keeps one), onto an image of
// the kept image's format, so that the image the screen painted is the one shown.
QImage drawn(TFormulPanel& panel, QImage::Format format = QImage::Format_Invalid) {
    if (format == QImage::Format_Invalid)
        format = panel.KeptImage().isNull() ? QImage::Format_RGB32 : panel.KeptImage().format();
    QImage out(panel.size(), format);
    out.fill(Qt::black);
    panel.render(&out);
    return out;
}

// The panel drawn directly, without an image kept from before.
QImage drawnAfresh(TFormulPanel& panel) {
    const QImage::Format format =
        panel.KeptImage().isNull() ? QImage::Format_RGB32 : panel.KeptImage().format();
    const TFormulPanel::TKeptImage kind = panel.KeptImageKind();
    panel.SetKeepImage(TFormulPanel::TKeptImage::None);
    QImage out = drawn(panel, format);
    panel.SetKeepImage(kind);
    return out;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// A document of two pages and its thumbnail view.
struct ThumbnailView {
    ThumbnailView() {
        data.LoadProject(fileLines("two_pages.dig"), fft_DIG, 1);
        data.GetField_(u"10", u"")->SetValueText(u"ABC");
        data.GetField_(u"11", u"")->SetValueText(u"12");
        data.SetActive(true);
        // As the thumbnails are: small, fitted, smoothed.
        view.PanelsKeepImage = TFormulPanel::TKeptImage::WholePage;
        view.SetFormulData(&data);
        view.SetScale(-1);
        view.SetAliasLevel(2);
        view.resize(260, 700);
        view.show();
        QApplication::processEvents();
    }
    TFormulPanel& page(int i = 0) { return *view.PanelList.GetPanel(i); }

    ScreenOverride screen;
    TFormulData data; // outlives the view bound to it
    TFormulScrollBox view;
};

TEST(KeptPageImage, EveryChangeOfThePageShowsWhatTheChangedPageDraws) {
    const struct {
        const char* what;
        std::function<void(ThumbnailView&)> change;
        // The selection and its box are drawn over the image: it stays.
        bool imageStays;
    } cases[] = {
        {"a value", [](ThumbnailView& t) { t.data.GetField_(u"10", u"")->SetValueText(u"XYZ"); },
         false},
        {"the layers shown",
         [](ThumbnailView& t) {
             TActiveLayers layers;
             layers.Add(1);
             layers.Add(3);
             t.page().UpdateLayerVisible(&layers);
         },
         false},
        {"the scale", [](ThumbnailView& t) { t.page().SetScale(20); }, false},
        {"the alias level", [](ThumbnailView& t) { t.view.SetAliasLevel(0); }, false},
        {"the page shown", [](ThumbnailView& t) { t.page().SetActivePage(2); }, false},
        {"a field's frame",
         [](ThumbnailView& t) { t.view.AddControlFrame(t.data.GetField_(u"10", u""), cf_dash); },
         false},
        {"the turn", [](ThumbnailView& t) { t.page().SetAngle(90); }, false},
        {"the edge", [](ThumbnailView& t) { t.page().BevelOuter = bvLowered; }, false},
        {"the colours",
         [](ThumbnailView& t) {
             QPalette pal = t.page().palette();
             pal.setColor(QPalette::Light, QColor(0x20, 0x40, 0xE0));
             t.page().setPalette(pal);
         },
         false},
        {"the selection box",
         [](ThumbnailView& t) {
             t.page().SetSelectedRect({150, 450, 1200, 1000});
         },
         true},
        {"the selection", [](ThumbnailView& t) { t.page().SetSelected(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThumbnailView t;
        TFormulPanel& panel = t.page();
        ASSERT_TRUE(panel.KeepsImage());
        const QImage before = drawn(panel);
        ASSERT_FALSE(panel.KeptImage().isNull());
        const qint64 kept = panel.KeptImage().cacheKey();
        ASSERT_EQ(differingPixels(drawn(panel), before), 0);
        ASSERT_EQ(panel.KeptImage().cacheKey(), kept) << "drawn again without a change";
        ASSERT_EQ(differingPixels(drawnAfresh(panel), before), 0);
        drawn(panel);
        const qint64 keptBeforeChange = panel.KeptImage().cacheKey();

        c.change(t);
        const QImage shown = drawn(panel);
        EXPECT_EQ(panel.KeptImage().cacheKey() == keptBeforeChange, c.imageStays);
        const QImage fresh = drawnAfresh(panel);
        EXPECT_GT(differingPixels(fresh, before), 0) << "the change shows nothing";
        EXPECT_EQ(differingPixels(shown, fresh), 0);
    }
}

// Graphics dropped and made again (a swap of screens) draw the page as before.
TEST(KeptPageImage, GraphicsMadeAgainDrawThePageAsBefore) {
    ThumbnailView t;
    TFormulPanel& panel = t.page();
    const QImage before = drawn(panel);
    const qint64 kept = panel.KeptImage().cacheKey();
    t.view.DestroyGraphicControls();
    const QImage shown = drawn(panel);
    EXPECT_NE(panel.KeptImage().cacheKey(), kept);
    EXPECT_EQ(differingPixels(shown, before), 0);
    EXPECT_EQ(differingPixels(drawnAfresh(panel), before), 0);
}

// A page of a view that keeps no image (a view's default) draws itself each time.
TEST(KeptPageImage, APageOfAViewWithoutImagesKeepsNoImage) {
    ThumbnailView t;
    TFormulScrollBox pages;
    pages.SetFormulData(&t.data);
    pages.resize(400, 400);
    pages.show();
    QApplication::processEvents();
    ASSERT_GT(pages.PanelList.Count(), 0);
    TFormulPanel& panel = *pages.PanelList.GetPanel(0);
    EXPECT_FALSE(panel.KeepsImage());
    drawn(panel);
    EXPECT_TRUE(panel.KeptImage().isNull());
    pages.SetFormulData(nullptr);
}

// A document of two pages in a view that shows a part of its first page, as a document's own
// view shows it: at its full scale, keeping the image of the part shown.
struct DocumentPageView {
    DocumentPageView() {
        data.LoadProject(fileLines("two_pages.dig"), fft_DIG, 1);
        data.GetField_(u"10", u"")->SetValueText(u"ABC");
        data.GetField_(u"11", u"")->SetValueText(u"12");
        data.SetActive(true);
        view.PanelsKeepImage = TFormulPanel::TKeptImage::VisiblePart;
        view.SetFormulData(&data);
        view.SetScale(100);
        view.resize(420, 460);
        view.show();
        QApplication::processEvents();
    }
    TFormulPanel& page(int i = 0) { return *view.PanelList.GetPanel(i); }

    ScreenOverride screen;
    TFormulData data; // outlives the view bound to it
    TFormulScrollBox view;
};

// What a change leaves of the image before the next paint.
enum class Kept { Nothing, AllButAPart, All };

TEST(KeptPageImage, EveryChangeOfADocumentsPageShowsWhatTheChangedPageDraws) {
    const struct {
        const char* what;
        std::function<void(DocumentPageView&)> change;
        Kept kept;
        // False where the page itself stays as it was (only what is over it changed).
        bool shows = true;
        // Done and shown before the image is looked at.
        std::function<void(DocumentPageView&)> prepare = nullptr;
    } cases[] = {
        {"a typed value",
         [](DocumentPageView& t) { t.data.GetField_(u"10", u"")->SetValueText(u"XYZ"); },
         Kept::AllButAPart},
        {"a value in comb cells",
         [](DocumentPageView& t) { t.data.GetField_(u"11", u"")->SetValueText(u"98765"); },
         Kept::AllButAPart},
        {"a value struck out",
         [](DocumentPageView& t) { t.data.GetField_(u"10", u"")->SetStrikeOut(sof_Ever); },
         Kept::AllButAPart},
        {"a value on a turned page",
         [](DocumentPageView& t) { t.data.GetField_(u"10", u"")->SetValueText(u"XYZ"); },
         Kept::Nothing, true, [](DocumentPageView& t) { t.view.SetAngle(180); }},
        {"the page emptied (the paint makes it again)",
         [](DocumentPageView& t) {
             t.data.GetField_(u"10", u"")->SetStrikeOut(sof_Ever);
             t.page().ClearPage();
         },
         Kept::Nothing},
        {"a layout element's colour, the page's graphics made again",
         [](DocumentPageView& t) {
             TSourceElementList& elements = t.data.ElementList();
             for (int32_t i = 0; i < elements.Count(); ++i)
                 if (elements.Source(i)->Kind() == TSourceKind::Rectangle)
                     elements.OwnSource(i)->BrushColor = 0x40C0E0;
             t.view.UpdateGraphic();
         },
         Kept::Nothing},
        {"the layout corrections",
         [](DocumentPageView& t) {
             static const TStrings corrections = {u"10=150~560~900~60"};
             t.page().SetCorrectElementList(&corrections);
         },
         Kept::Nothing},
        {"the layers shown",
         [](DocumentPageView& t) {
             TActiveLayers layers;
             layers.Add(1);
             layers.Add(3);
             t.page().UpdateLayerVisible(&layers);
         },
         Kept::Nothing},
        {"the zoom", [](DocumentPageView& t) { t.view.SetScale(150); }, Kept::Nothing},
        {"the alias level", [](DocumentPageView& t) { t.view.SetAliasLevel(2); }, Kept::Nothing},
        {"the page shown", [](DocumentPageView& t) { t.page().SetActivePage(2); }, Kept::Nothing},
        {"a field's frame",
         [](DocumentPageView& t) { t.view.AddControlFrame(t.data.GetField_(u"10", u""), cf_dash); },
         Kept::Nothing},
        {"an error marked in a field's frame",
         [](DocumentPageView& t) {
             TFormulField* f = t.data.GetField_(u"11", u"");
             f->ExtErrors.Add(u"Błędna kwota", fe_CurrNotValid, u"test");
             t.view.AddControlFrame(f, cf_select);
         },
         Kept::Nothing},
        {"the turn", [](DocumentPageView& t) { t.view.SetAngle(90); }, Kept::Nothing},
        {"the edge", [](DocumentPageView& t) { t.page().BevelOuter = bvLowered; }, Kept::All},
        {"the colours",
         [](DocumentPageView& t) {
             QPalette pal = t.page().palette();
             pal.setColor(QPalette::Light, QColor(0x20, 0x40, 0xE0));
             t.page().setPalette(pal);
         },
         Kept::All},
        {"the selection box",
         [](DocumentPageView& t) {
             t.page().SetSelectedRect({150, 450, 1200, 1000});
         },
         Kept::All},
        {"an editor opened over a field and closed",
         [](DocumentPageView& t) {
             auto* editor = new QLineEdit(&t.page());
             editor->setGeometry(60, 200, 240, 24);
             editor->setText(QStringLiteral("12345"));
             editor->show();
             QApplication::processEvents();
             delete editor;
         },
         Kept::All, false},
        {"the page printed meanwhile",
         [](DocumentPageView& t) {
             RenderPageToImage(t.data, 1, *t.page().Scaler(), 100);
             RenderPageToImage(t.data, 2, *t.page().Scaler(), 50);
         },
         Kept::All, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentPageView t;
        if (c.prepare) {
            c.prepare(t);
            QApplication::processEvents();
        }
        TFormulPanel& panel = t.page();
        ASSERT_EQ(panel.KeptImageKind(), TFormulPanel::TKeptImage::VisiblePart);
        const QImage before = drawn(panel);
        ASSERT_FALSE(panel.KeptImage().isNull());
        const qint64 kept = panel.KeptImage().cacheKey();
        ASSERT_EQ(differingPixels(drawn(panel), before), 0);
        ASSERT_EQ(panel.KeptImage().cacheKey(), kept) << "drawn again without a change";
        ASSERT_EQ(differingPixels(drawnAfresh(panel), before), 0);
        drawn(panel);
        const QRegion drawnBefore = panel.KeptImageDrawn();
        ASSERT_FALSE(drawnBefore.isEmpty());

        c.change(t);
        const QRegion left = panel.KeptImageDrawn();
        switch (c.kept) {
        case Kept::Nothing:
            EXPECT_TRUE(left.isEmpty());
            break;
        case Kept::AllButAPart:
            EXPECT_FALSE(left.isEmpty()) << "a value drew the whole page again";
            EXPECT_NE(left, drawnBefore) << "the value's part was kept";
            break;
        case Kept::All:
            EXPECT_EQ(left, drawnBefore);
            break;
        }
        const QImage shown = drawn(panel);
        const QImage fresh = drawnAfresh(panel);
        if (c.shows) {
            EXPECT_GT(differingPixels(fresh, before), 0) << "the change shows nothing";
        }
        EXPECT_EQ(differingPixels(shown, fresh), 0);
    }
}

// The image holds the part of the page shown, follows it as the page scrolls (each part
// shown as the page drawn afresh shows it) and goes when the view is hidden.
TEST(KeptPageImage, ADocumentsPageKeepsTheImageOfThePartShownOnly) {
    DocumentPageView t;
    TFormulPanel& panel = t.page();
    const auto imageHoldsThePartShown = [&panel] {
        const QRect part = panel.VisiblePart();
        EXPECT_FALSE(part.isEmpty());
        EXPECT_LT(part.height(), panel.height());
        EXPECT_EQ(panel.KeptImageRect(), part);
        EXPECT_EQ(panel.KeptImage().size(), part.size() * panel.devicePixelRatio());
    };
    imageHoldsThePartShown();
    const int steps[] = {40, 300, 10, 700, 0};
    for (const int v : steps) {
        SCOPED_TRACE(v);
        t.view.SetVPosition(v);
        QApplication::processEvents();
        imageHoldsThePartShown();
        EXPECT_EQ(panel.KeptImageDrawn(), QRegion(panel.KeptImageRect()));
        const QImage shown = drawn(panel);
        EXPECT_EQ(differingPixels(shown, drawnAfresh(panel)), 0);
        // The fresh drawing dropped the image: the screen's paint makes it again.
        panel.repaint();
    }
    // A page scrolled out of sight keeps nothing.
    TFormulPanel& second = t.page(1);
    t.view.SetVPosition(second.y() + t.view.VPosition());
    QApplication::processEvents();
    EXPECT_TRUE(panel.KeptImage().isNull());
    EXPECT_FALSE(second.KeptImage().isNull());
    t.view.hide();
    EXPECT_TRUE(second.KeptImage().isNull());
    // Nor does a page that stops keeping its image.
    t.view.show();
    QApplication::processEvents();
    ASSERT_FALSE(second.KeptImage().isNull());
    second.SetKeepImage(TFormulPanel::TKeptImage::None);
    EXPECT_TRUE(second.KeptImage().isNull());
}

} // namespace
