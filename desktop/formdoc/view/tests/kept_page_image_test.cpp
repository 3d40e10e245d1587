// A page that keeps its image (the thumbnails) shows, after any change of the page, the same
// pixels as the page drawn afresh, and is not drawn again while nothing changed.

#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/formdoc/view/Layers.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

namespace {

// The panel as a paint of it shows it (its kept image, while it keeps one).
QImage drawn(TFormulPanel& panel) {
    QImage out(panel.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    panel.render(&out);
    return out;
}

// The panel drawn directly, without an image kept from before.
QImage drawnAfresh(TFormulPanel& panel) {
    panel.SetKeepImage(false);
    QImage out = drawn(panel);
    panel.SetKeepImage(true);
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
        view.PanelsKeepImage = true;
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

// A page that does not keep its image (the document's own pages) draws itself each time.
TEST(KeptPageImage, APageOfTheDocumentViewKeepsNoImage) {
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

} // namespace
