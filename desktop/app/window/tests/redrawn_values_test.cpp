// A field's value label keeps its fitting while its text, font and case stay: the page drawn
// after a recalculation shows what the page laid out anew shows. A box ticked by a click shows
// what the same set opened again shows.
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/ScreenClick.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include "platform/TextCodec.h"

#include <QImage>

#include <vector>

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

// Which cells of a comb field's box the value inks, against the box drawn empty; the cell walls
// are left out.
std::vector<bool> inkedCells(formdoc::TFormulPanel& panel, const QRect& box, int cells,
                             const QImage& empty) {
    const QImage drawn = panel.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<bool> inked(static_cast<size_t>(cells), false);
    const int width = box.width() / cells;
    for (int c = 0; c < cells; ++c)
        for (int x = c * width + 3; x < (c + 1) * width - 3; ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixel(x, y) != empty.pixel(x, y))
                    inked[static_cast<size_t>(c)] = true;
    return inked;
}

} // namespace

// A postal code's comb ("00-000") draws any text in the cells its digits take: a letter or a
// digit where the dash belongs ("ABCDE", "00238") goes into the next cell, never drawn over by
// the dash's blank cell and lost.
TEST_F(RedrawnValues, APostalCodeDrawsAnyTextInTheCellsOfItsDigits) {
    vimo::app::test::TWindowDriver driver(*window, ticks);
    ASSERT_TRUE(driver.newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    formdoc::TFormulData* pit37 = driver.document(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    formdoc::TFormulScrollBox* view = driver.frame().FindWindowByFormulData(pit37);
    ASSERT_NE(view, nullptr);
    formdoc::TFormulField* code = pit37->GetField_(u"22", u"");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(code->Source, nullptr);
    // The page of the code is built once a person goes to it: a click on the box.
    ASSERT_TRUE(driver.click(u"PIT37_23", u"22"));
    ASSERT_TRUE(driver.frame().StopEdit());
    formdoc::TFormulPanel* panel = nullptr;
    QRect box;
    for (int32_t page = 1; page <= 4 && !panel; ++page) {
        formdoc::TFormulPanel* p = view->PanelByPage(page);
        for (int32_t i = 0; p && i < p->Elements().Count(); ++i)
            if (auto* label =
                    dynamic_cast<formdoc::TFormulFieldLabel*>(p->Elements().GetElement(i));
                label && label->Text && label->Text->Field == code) {
                panel = p;
                box = label->BoundRect();
            }
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(box.isEmpty());
    const int cells = code->Source->MaxChars;
    ASSERT_EQ(cells, 6);
    const QImage empty = panel->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<bool> digits = {true, true, false, true, true, true};
    for (const char* typed : {"00-238", "00238", "AB-CDE", "ABCDE", "A1-2B3"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"22", QString::fromUtf8(typed)));
        driver.settle();
        EXPECT_EQ(utf16ToUtf8(code->ValueText()), typed) << "the text is kept as typed";
        EXPECT_EQ(inkedCells(*panel, box, cells, empty), digits);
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
