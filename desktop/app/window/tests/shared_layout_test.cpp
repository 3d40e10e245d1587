// Documents of one form version share the drawing elements of its layout (read once, kept for
// the process): what one document changes of its own shows on its own page only.
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QImage>

#include <string>

using namespace vimo;
using namespace vimo::app;

namespace {

class SharedLayout : public vimo::app::test::EngineWindowTest {};

// A page of a document as the window draws it, the document shown in its tab.
QImage sharedLayoutPage(docwindow::TFrame_FormulWindow& frame, formdoc::TFormulData* doc,
                        int32_t page, widgets::TTickSource& ticks) {
    frame.GoFormulWindow(doc);
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulScrollBox* box = frame.FindWindowByFormulData(doc);
    formdoc::TFormulPanel* panel = box ? box->PanelByPage(page) : nullptr;
    return panel ? panel->grab().toImage() : QImage();
}

} // namespace

TEST_F(SharedLayout, ADocumentsOwnChangesNeverShowInAnotherOfItsForm) {
    vimo::app::test::TWindowDriver driver(*window, ticks);
    ASSERT_TRUE(driver.newSet(
        {{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}, {u"PITO_Z2", u"PITO_22", 0}},
        {.Podatnika = true}));
    docwindow::TFrame_FormulWindow& frame = driver.frame();
    formdoc::TFormulData* own = driver.document(u"PITO_Z1");
    formdoc::TFormulData* other = driver.document(u"PITO_Z2");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);

    // The drawing elements are the same objects; the fields, check boxes and sheets each
    // document's own.
    ASSERT_EQ(own->ElementList.Count(), other->ElementList.Count());
    int32_t shared = 0;
    for (int32_t i = 0; i < own->ElementList.Count(); ++i) {
        const formdoc::TSourceElement* e = own->ElementList.Source(i);
        const bool same = e == other->ElementList.Source(i);
        EXPECT_EQ(same, !formdoc::ChangedByDocument(e->Kind())) << i;
        shared += same ? 1 : 0;
    }
    EXPECT_GT(shared, own->ElementList.Count() / 2);

    // The first child's row of PIT/O: the first name typed, the surname's box hidden.
    formdoc::TFormulField* typed = own->GetField_(u"152", u"");
    formdoc::TFormulField* hidden = own->GetField_(u"153", u"");
    ASSERT_TRUE(typed && typed->Source && hidden && hidden->Source);
    const int32_t page = typed->PageNum();
    const QImage before = sharedLayoutPage(frame, other, page, ticks);
    ASSERT_FALSE(before.isNull());
    const QImage ownBefore = sharedLayoutPage(frame, own, page, ticks);

    // In the one document: a name typed, a box hidden by its form's settings (as a form module
    // hides it), its page made wider, a field selected with its editor open.
    ASSERT_TRUE(driver.enter(u"PITO_Z1", u"152", QStringLiteral("Anna")));
    formdoc::TParamsRec hide;
    hide.SetParams({{u"HIDE", true}});
    formdoc::ApplyFieldParams(hidden, &hide);
    formdoc::TFormulScrollBox* ownBox = frame.FindWindowByFormulData(own);
    ASSERT_NE(ownBox, nullptr);
    formdoc::TFormulPanel* ownPage = ownBox->PanelByPage(page);
    ASSERT_NE(ownPage, nullptr);
    ownPage->UpdatePage();
    ownPage->SetWidthLog(ownPage->WidthLog() + 100);
    ASSERT_TRUE(driver.click(u"PITO_Z1", u"152"));
    ticks.Advance(10);
    EXPECT_NE(ownPage->grab().toImage(), ownBefore);

    // The other document's fields and page are as they were.
    formdoc::TFormulField* otherHidden = other->GetField_(hidden->Symbol(), hidden->SubSymbol());
    ASSERT_NE(otherHidden, nullptr);
    EXPECT_FALSE(otherHidden->Hidden);
    EXPECT_FALSE(otherHidden->Source->Hidden);
    EXPECT_EQ(typed->ValueText(), u"Anna");
    EXPECT_EQ(other->GetField_(u"152", u"")->ValueText(), u"");
    driver.key(Qt::Key_Escape);
    EXPECT_TRUE(sharedLayoutPage(frame, other, page, ticks) == before);
}
