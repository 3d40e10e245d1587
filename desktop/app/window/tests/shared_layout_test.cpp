// Documents of one form version share the drawing elements of its layout (read once, kept for
// the process): what one document changes of its own shows on its own page only.
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/data/ReadLayouts.h"
#include "desktop/docwindow/export/ExportPages.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/formdoc/view/Layers.h"

#include <QImage>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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

// The documents of the form of the symbol in the window, in tab order.
std::vector<formdoc::TFormulData*> documentsOfForm(docwindow::TFrame_FormulWindow& frame,
                                                   std::u16string_view symbol) {
    std::vector<formdoc::TFormulData*> out;
    for (int32_t i = 0; i < frame.FormulDataList.Count(); ++i)
        if (frame.FormulDataList.FormulData(i)->ProjectSymbol() == symbol)
            out.push_back(frame.FormulDataList.FormulData(i));
    return out;
}

std::string fileBytes(const std::u16string& file) {
    std::ifstream in(utf16ToUtf8(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    ASSERT_EQ(own->ElementList().Count(), other->ElementList().Count());
    int32_t shared = 0;
    for (int32_t i = 0; i < own->ElementList().Count(); ++i) {
        const formdoc::TSourceElement* e = own->ElementList().Source(i);
        const bool same = e == other->ElementList().Source(i);
        EXPECT_EQ(same, !formdoc::ChangedByDocument(e->Kind())) << i;
        shared += same ? 1 : 0;
    }
    EXPECT_GT(shared, own->ElementList().Count() / 2);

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

// A set opened shows its first document; the layouts of the others are read for their fields, and
// their drawing when a road first needs it. The sample's PIT/O behind its PIT-37, opened as at
// the program's start, comes out of each road as the PIT/O of the same set opened again, when its
// layout is read whole at once.
TEST_F(SharedLayout, AnAnnexOpenedBehindItsReturnIsDrawnExportedAndPrintedWhole) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    int32_t run = 0;
    const struct {
        const char* road;
        std::function<std::string(formdoc::TFormulData*)> result;
    } roads[] = {
        {"its page shown in its tab",
         [&](formdoc::TFormulData* doc) {
             const QImage page = sharedLayoutPage(frame, doc, 1, ticks);
             return std::string(reinterpret_cast<const char*>(page.constBits()),
                                static_cast<size_t>(page.sizeInBytes()));
         }},
        {"its pages exported",
         [&](formdoc::TFormulData* doc) {
             docwindow::TEmfExportRequest request;
             request.FileName =
                 utf8ToUtf16((folder.path() / ("pito" + std::to_string(++run) + ".emf")).string());
             request.To = docwindow::et_PageToFile;
             std::string bytes;
             for (const std::u16string& file : docwindow::WriteEMF(doc, {doc}, request))
                 bytes += fileBytes(file) + "|";
             return bytes;
         }},
        {"its layers listed for printing",
         [](formdoc::TFormulData* doc) {
             const formdoc::TLayerList layers(doc);
             std::string names;
             for (int32_t i = 0; i < layers.Count(); ++i)
                 names += utf16ToUtf8(layers.GetLayerName(i)) + ";";
             return names;
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        docwindow::ForgetKeptLayouts();
        window->LoadFormul(vimo::app::test::SampleSetFile());
        QApplication::processEvents();
        ticks.Advance(10);
        const auto returns = documentsOfForm(frame, u"PIT37_23");
        const auto annexes = documentsOfForm(frame, u"PITO_22");
        ASSERT_EQ(returns.size(), 1u);
        ASSERT_EQ(annexes.size(), 1u);
        EXPECT_FALSE(returns[0]->DrawingWaits());
        EXPECT_TRUE(annexes[0]->DrawingWaits());
        const std::string behind = road.result(annexes[0]);
        EXPECT_FALSE(annexes[0]->DrawingWaits());

        window->LoadFormul(vimo::app::test::SampleSetFile());
        QApplication::processEvents();
        ticks.Advance(10);
        const auto again = documentsOfForm(frame, u"PITO_22");
        ASSERT_EQ(again.size(), 1u);
        EXPECT_FALSE(again[0]->DrawingWaits());
        const std::string whole = road.result(again[0]);
        EXPECT_FALSE(whole.empty());
        EXPECT_TRUE(behind == whole);
    }
}
