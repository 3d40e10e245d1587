// A field's value label keeps its fitting while its text, font and case stay: the page drawn
// after a recalculation shows what the page laid out anew shows. A box ticked by a click shows
// what the same set opened again shows.
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/ScreenClick.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QImage>

using namespace vimo;
using namespace vimo::app;

namespace {

class RedrawnValues : public vimo::app::test::EngineWindowTest {};

} // namespace

TEST_F(RedrawnValues, APageDrawnAfterTypedAmountsIsThePageLaidOutAnew) {
    vimo::app::test::TWindowDriver driver(*window, ticks);
    ASSERT_TRUE(driver.newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    formdoc::TFormulData* pit37 = driver.document(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    formdoc::TFormulScrollBox* box = driver.frame().FindWindowByFormulData(pit37);
    ASSERT_NE(box, nullptr);
    // Amounts typed one after another: each recalculation changes the results on the page,
    // longer and shorter texts in the same boxes.
    for (const QString& typed : {QStringLiteral("60000"), QStringLiteral("7"),
                                 QStringLiteral("123456789"), QStringLiteral("60000")}) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"37", typed));
        ticks.Advance(10);
        for (int32_t page = 1; page <= 2; ++page) {
            formdoc::TFormulPanel* panel = box->PanelByPage(page);
            ASSERT_NE(panel, nullptr);
            const QImage drawn = panel->grab().toImage();
            // Laid out anew: every label fits its text again.
            panel->UpdatePage();
            EXPECT_TRUE(panel->grab().toImage() == drawn) << "page " << page;
        }
    }
}

namespace {

class TickedBoxes : public vimo::app::test::PanelWindowTest {};

// The part of the page around a box, as the screen shows it (the editor over it included).
QImage aroundBox(formdoc::TFormulPanel& panel, const QRect& box) {
    return panel.grab(box.adjusted(-8, -8, 8, 8)).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A box ticked by a click shows the form's own mark at once, as the page draws it when the
// same set is opened again: in the editor's square the pixels of the mark are those of the
// reopened page, and around the square the page is the same. Before, the square showed a
// tick of its own, and the form's cross came only after the set was opened again.
TEST_F(TickedBoxes, ABoxTickedByAClickShowsTheMarkOfTheReopenedSet) {
    vimo::app::test::TWindowDriver& d = driver();
    ASSERT_TRUE(d.newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    docwindow::TFormulEditManager* manager = d.frame().FormulEditManager();
    ASSERT_NE(manager, nullptr);
    auto boxOf = [&] { return d.document(u"PIT37_23")->GetField_(u"7", u"1"); };
    formdoc::TFormulField* box = boxOf();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->GetAsBoolean());
    QPoint at;
    formdoc::TFormulPanel* panel = vimo::app::test::FieldBoxCentre(*manager, *box, at);
    ASSERT_NE(panel, nullptr);
    QRect boxRect;
    ASSERT_TRUE(panel->GetElementRect(box->Source, boxRect));
    const QImage unticked = aroundBox(*panel, boxRect);

    ASSERT_TRUE(vimo::app::test::ClickOnScreen(*panel, at));
    ticks.Advance(10);
    ASSERT_TRUE(box->GetAsBoolean());
    ASSERT_TRUE(manager->IsEdit());
    const QWidget* square = manager->Editor()->CheckBox();
    ASSERT_EQ(manager->Editor()->Control(), square);
    const QRect squareRect = square->geometry().translated(-boxRect.topLeft() + QPoint(8, 8));
    const QRgb squareColour = square->palette().color(square->backgroundRole()).rgb();
    const QImage clicked = aroundBox(*panel, boxRect);

    ASSERT_TRUE(saveAndOpenAgain());
    formdoc::TFormulField* reopenedBox = boxOf();
    ASSERT_NE(reopenedBox, nullptr);
    ASSERT_TRUE(reopenedBox->GetAsBoolean());
    manager = d.frame().FormulEditManager();
    ASSERT_FALSE(manager->IsEdit());
    formdoc::TFormulPanel* reopenedPanel =
        vimo::app::test::FieldBoxCentre(*manager, *reopenedBox, at);
    ASSERT_NE(reopenedPanel, nullptr);
    QRect reopenedRect;
    ASSERT_TRUE(reopenedPanel->GetElementRect(reopenedBox->Source, reopenedRect));
    ASSERT_EQ(reopenedRect, boxRect);
    const QImage reopened = aroundBox(*reopenedPanel, reopenedRect);
    ASSERT_EQ(reopened.size(), clicked.size());
    ASSERT_NE(reopened, unticked) << "the reopened page draws no mark";

    // Around the square the page is the same; in it the page's drawing lies on the square's
    // colour instead of the sheet's, the mark of the ticked box as the reopened page draws it.
    const QRgb sheet = qRgb(0xFF, 0xFF, 0xFF);
    int markPixels = 0;
    for (int y = 0; y < clicked.height(); ++y)
        for (int x = 0; x < clicked.width(); ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
            const QRgb was = clicked.pixel(x, y);
            const QRgb is = reopened.pixel(x, y);
            if (!squareRect.contains(x, y)) {
                ASSERT_EQ(was, is);
                continue;
            }
            ASSERT_EQ(was == squareColour, is == sheet);
            if (is != unticked.pixel(x, y)) {
                ++markPixels;
                ASSERT_EQ(was, is);
            }
        }
    EXPECT_GT(markPixels, 0) << "the mark does not reach into the square";
}
