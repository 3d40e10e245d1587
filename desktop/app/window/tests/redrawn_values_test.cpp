// A field's value label keeps its fitting while its text, font and case stay: the page drawn
// after a recalculation shows what the page laid out anew shows.
#include "desktop/app/window/tests/EngineWindowFixture.h"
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
