// The correction sets in the printer frame and the correction window: the list for all forms
// and for one, applying a set to data printed alone, the titles of new sets, the rectangle in
// 0.1 mm, restoring a field, cancelling an edit, and a stored text that does not read.
#include "desktop/lib/HexText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/dialog/window/tests/FrameFixture.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PagesSetup.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>

namespace vimo::zerf2 {
namespace {

using namespace test;

class FrameCorrections : public ::testing::Test {
protected:
    void SetUp() override {
        widgetApp();
        ASSERT_TRUE(formuls.LoadFromStrings(
            {Root(LayeredDefinition(u"A", 2) + LayeredDefinition(u"B", 1))}));
    }
    void TearDown() override {
        frame.reset();
        FieldsCorrectList().Clear();
    }
    void bind() {
        frame = std::make_unique<TZerf2VCLPrinterFrame>();
        frame->OnDataTransfer = store.event();
        frame->OnListPrinters = [](std::vector<std::u16string>&, std::u16string&) {};
        frame->OnGetFieldsCorrectEditorFrame = [](TZerf2VCLCustomFieldsCorrectFrame*& f,
                                                  QWidget*& w) {
            auto* window = new TFieldsCorrectPositionForm;
            f = window->FieldsCorrectFrame;
            w = window;
        };
        // The user's part of the correction window.
        frame->OnExecModal = [this](QWidget& window) {
            user(*static_cast<TFieldsCorrectPositionForm&>(window).FieldsCorrectFrame);
        };
        frame->SetFormuls(&formuls);
    }
    QStringList listItems() {
        auto* list = frame->findChild<QComboBox*>(QStringLiteral("cb_CorrectFieldList"));
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    static TZerf2FieldDefinition* field(TZerf2VCLCustomFieldsCorrectFrame& f, const char16_t* s) {
        return f.Formuls().Formuls().Definitions(0)->Graphics()->FieldsDef()->FieldBySymbol(s);
    }
    std::u16string stored() { return UTF8HexToStr(store.texts[{u"FieldsCorrects_A_1", 2}]); }
    TZerf2CustomFieldsCorrect* chosenSet() {
        TZerf2FormulData* doc = formuls.Formuls().Documents(0);
        return doc->Definition()->Graphics()->FieldsCorrectByID(
            frame->BasicPagesSetup().FieldCorrectID(doc->DocID()));
    }

    RecordingUiServices ui;
    Store store;
    TZerf2VCLFormuls formuls;
    std::unique_ptr<TZerf2VCLPrinterFrame> frame;
    std::function<void(TZerf2VCLCustomFieldsCorrectFrame&)> user = [](auto& f) { f.SaveCorrect(); };
};

TEST_F(FrameCorrections, WithAllOfSeveralFormsAFormIsToBePointedAtFirst) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    AddDocument(formuls, u"D2", u"B", u"PIT/O");
    bind();
    EXPECT_EQ(listItems(), QStringList{QStringLiteral(
                               "Zaznaczono \"Wszystkie\" - wskaż formularz do korekty.")});
    frame->ChooseCorrection(0);
    EXPECT_TRUE(frame->MialBycWyborKorekty);
    EXPECT_GE(frame->CorrectionMenuRequests, 1);
    EXPECT_TRUE(frame->CorrectionMenu().actions().at(0)->isVisible());
    EXPECT_EQ(frame->CorrectionMenu().actions().at(0)->text(),
              QStringLiteral("Wskaż formularz dla korekty"));

    frame->SetFormulDataIndex(0);
    EXPECT_EQ(listItems(),
              QStringList{QStringLiteral("Dla wybranego formularza brak dostępnych korekt pól.")});
    EXPECT_FALSE(frame->CorrectionMenu().actions().at(0)->isVisible());
}

TEST_F(FrameCorrections, NewSetsAreTitledInTurnAndStoreTheTypedRectangle) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    user = [](TZerf2VCLCustomFieldsCorrectFrame& f) {
        f.OpenEdit(field(f, u"f1"));
        EXPECT_EQ(f.Spins(), (TCorrectSpins{100, 100, 801, 101})); // the designed place
        f.SetSpins({100, 200, 50, 30});
        f.SaveCorrect();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    TZerf2CustomFieldsCorrect* first = chosenSet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Title, u"Druk A - korekta użytkownika.");
    ASSERT_EQ(first->Count(), 1);
    EXPECT_EQ(first->GetFieldCorrect(0)->Rect, (TRect{1000, 2000, 1490, 2290}));
    EXPECT_NE(stored().find(u"<XY>1000,2000,1490,2290</XY>"), std::u16string::npos);

    user = [](TZerf2VCLCustomFieldsCorrectFrame& f) { f.SaveCorrect(); };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    EXPECT_EQ(chosenSet()->Title, u"Druk A - korekta użytkownika (2).");
    EXPECT_EQ(listItems().size(), 3); // two sets and "no correction"

    // Editing shows the stored values again.
    frame->ChooseCorrection(0);
    ASSERT_EQ(chosenSet(), first);
    TCorrectSpins shown;
    user = [&](TZerf2VCLCustomFieldsCorrectFrame& f) {
        f.OpenEdit(field(f, u"f1"));
        shown = f.Spins();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::Edit);
    EXPECT_EQ(shown, (TCorrectSpins{100, 200, 50, 30}));
}

TEST_F(FrameCorrections, AClickOnTheDrawingChoosesTheFieldAndCorrectedFieldsAreMarked) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    bool chosen = false, marked = false;
    user = [&](TZerf2VCLCustomFieldsCorrectFrame& f) {
        f.window()->show();
        f.RepaintAll();
        TZerf2VCLPrintDocumentViewer& editor = f.PositionEditor();
        ASSERT_GT(editor.PagePanelsCount(), 0);
        TZerf2VCLCustomPagePanel* panel = editor.PagePanels(0);
        TZerf2FieldDefinition* f1 = field(f, u"f1");
        const TRect r = panel->LPToDP(f.DesignedRect(*f1));
        const QPoint inside = panel->pos() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        bool used = false;
        editor.OnMouseClick(panel->pos() + QPoint(2, 2), used); // the page's corner: no field
        EXPECT_FALSE(used);
        EXPECT_EQ(f.EditField(), nullptr);
        editor.OnMouseClick(inside, used);
        EXPECT_TRUE(used);
        chosen = f.EditField() == f1;
        // The page was drawn again: its panel is a new one.
        ASSERT_GT(editor.PagePanelsCount(), 0);
        marked =
            editor.PagePanels(0)->findChild<QWidget*>(QStringLiteral("CorrectionMarks")) != nullptr;
        f.window()->hide();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(marked);
}

TEST_F(FrameCorrections, ASetChangesThePreviewOnlyWhileTheDataLayerIsShownAlone) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    const std::u16string id = chosenSet()->CorrectionID();
    frame->UpdateAndRepaint(true);
    ASSERT_GT(frame->Viewer().PagePanelsCount(), 0);
    EXPECT_EQ(frame->Viewer().PagePanels(0)->FieldsCorrectID(), u"");
    frame->SetLayerChecked(0, false); // the background off: data alone
    frame->UpdateAndRepaint(true);
    EXPECT_EQ(frame->Viewer().PagePanels(0)->FieldsCorrectID(), id);
    frame->SetLayerChecked(0, true);
    frame->UpdateAndRepaint(true);
    EXPECT_EQ(frame->Viewer().PagePanels(0)->FieldsCorrectID(), u"");
}

TEST_F(FrameCorrections, RestoringAFieldRemovesItsCorrection) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    user = [](TZerf2VCLCustomFieldsCorrectFrame& f) {
        f.OpenEdit(field(f, u"f1"));
        f.SetSpins({10, 20, 30, 40});
        ASSERT_NE(f.GetFieldCorrect(false), nullptr);
        f.RestoreOriginal();
        EXPECT_EQ(f.GetFieldCorrect(false), nullptr);
        EXPECT_EQ(f.Spins(), (TCorrectSpins{100, 100, 801, 101}));
        f.SaveCorrect();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    EXPECT_EQ(chosenSet()->Count(), 0);
}

TEST_F(FrameCorrections, CancellingAnEditLeavesTheStoredAndTheHeldSetAsTheyWere) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    user = [](TZerf2VCLCustomFieldsCorrectFrame& f) {
        f.OpenEdit(field(f, u"f1"));
        f.SetSpins({100, 200, 50, 30});
        f.SaveCorrect();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    TZerf2CustomFieldsCorrect* set = chosenSet();
    const std::u16string before = stored();
    ui.answers = {false, true}; // keep the window, then drop the changes
    user = [](TZerf2VCLCustomFieldsCorrectFrame& f) {
        f.OpenEdit(field(f, u"f1"));
        f.SetSpins({1, 2, 3, 4});
        auto* window = static_cast<QDialog*>(f.window());
        window->reject();
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_TRUE(f.Modified()); // still open after "no"
        window->reject();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::Edit);
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].text, u"Czy anulować naniesione zmiany?");
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(chosenSet(), set);
    EXPECT_EQ(set->GetFieldCorrect(0)->Rect, (TRect{1000, 2000, 1490, 2290}));
    frame->UserCorrections().Save(u"A", u"1");
    EXPECT_EQ(stored(), before);
}

TEST_F(FrameCorrections, AStoredTextThatDoesNotReadIsReportedAndTheFrameStillBinds) {
    store.texts[{u"FieldsCorrects_A_1", 2}] = StrToUTF8Hex(u"<FSC ID=\"x\" T=\"zepsuta\"><FC S=");
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    ASSERT_EQ(frame->Errors().size(), 1u);
    EXPECT_EQ(frame->Profiles().Count(), 1); // the PDF profile: the frame is whole
    EXPECT_EQ(listItems(),
              QStringList{QStringLiteral("Dla wybranego formularza brak dostępnych korekt pól.")});
}

} // namespace
} // namespace vimo::zerf2
