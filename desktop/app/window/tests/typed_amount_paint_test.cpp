// A confirmed amount draws again only the parts of the pages where something changed: every
// pixel of a page that the recalculation changed lies in what the page was told to paint, and
// the rest of the page is left as it was.
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <map>

using namespace vimo;
using namespace vimo::app;

namespace {

class TypedAmountPaint : public vimo::app::test::EngineWindowTest {};

// The regions of the paint events the watched pages receive.
class TPaintRecorder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    std::map<QObject*, QRegion> Painted;
};

// The page as its own paint draws it, without the editor or anything else over it.
QImage pageImage(formdoc::TFormulPanel& panel) {
    QImage img(panel.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    panel.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return img;
}

} // namespace

TEST_F(TypedAmountPaint, EveryChangedPixelOfAPageLiesInWhatItWasToldToPaint) {
    vimo::app::test::TWindowDriver driver(*window, ticks);
    ASSERT_TRUE(driver.newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    formdoc::TFormulData* pit37 = driver.document(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    formdoc::TFormulScrollBox* box = driver.frame().FindWindowByFormulData(pit37);
    ASSERT_NE(box, nullptr);
    int checkedPages = 0;
    for (const QString& typed : {QStringLiteral("60000"), QStringLiteral("7"),
                                 QStringLiteral("123456789"), QStringLiteral("0")}) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(driver.click(u"PIT37_23", u"37"));
        QApplication::processEvents();
        ticks.Advance(10);
        QApplication::processEvents();
        driver.key(Qt::Key_A, {}, Qt::ControlModifier);
        driver.type(typed);
        std::map<formdoc::TFormulPanel*, QImage> before;
        for (int32_t page = 1; page <= 2; ++page)
            if (formdoc::TFormulPanel* panel = box->PanelByPage(page))
                before[panel] = pageImage(*panel);
        // Enter confirms the amount; the set is recalculated and the window drawn.
        TPaintRecorder recorder;
        for (const auto& [panel, image] : before)
            panel->installEventFilter(&recorder);
        driver.key(Qt::Key_Return);
        QApplication::processEvents();
        ticks.Advance(10);
        QApplication::processEvents();
        for (const auto& [panel, image] : before)
            panel->removeEventFilter(&recorder);
        bool anyChanged = false;
        for (const auto& [panel, image] : before) {
            const QImage after = pageImage(*panel);
            ASSERT_EQ(after.size(), image.size());
            // Only what the screen shows of the page is painted; the rest waits for a scroll.
            const QRegion shown = panel->visibleRegion();
            const QRegion painted = recorder.Painted[panel];
            int outside = 0, changed = 0;
            QRect firstOutside;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x) {
                    if (after.pixel(x, y) == image.pixel(x, y) || !shown.contains(QPoint(x, y)))
                        continue;
                    ++changed;
                    if (!painted.contains(QPoint(x, y))) {
                        if (outside++ == 0)
                            firstOutside = QRect(x, y, 1, 1);
                    }
                }
            EXPECT_EQ(outside, 0) << "page " << panel->ActivePage() << ": " << outside << " of "
                                  << changed << " changed pixels never painted, the first at "
                                  << firstOutside.x() << "," << firstOutside.y();
            if (changed == 0)
                continue;
            anyChanged = true;
            ++checkedPages;
            // A few values changed: the page is not drawn whole.
            const QRect all = shown.boundingRect();
            int64_t paintedArea = 0;
            for (const QRect& r : painted.intersected(shown))
                paintedArea += int64_t{r.width()} * r.height();
            EXPECT_LT(paintedArea, int64_t{all.width()} * all.height() / 2)
                << "page " << panel->ActivePage();
        }
        EXPECT_TRUE(anyChanged) << "the amount changed nothing on the screen";
    }
    EXPECT_GT(checkedPages, 0);
}
