// The correction sets in the printer frame and the correction window: the list for all forms
// and for one, applying a set to data printed alone, the titles of new sets, the rectangle in
// 0.1 mm, restoring a field, cancelling an edit, and a stored text that does not read.
#include "base/text/HexText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"
#include "desktop/printlayout/dialog/window/FieldsCorrectPositionEditor.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/dialog/window/tests/FrameFixture.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PagesSetup.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "desktop/widgets/TickTimer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

namespace vimo::zerf2 {
namespace {

using namespace test;

// Fixture with two forms, A of two pages and B of one. A test adds its documents, calls bind() to
// make the frame, sets user to what the person at the correction window would do, and starts that
// window with RunCorrectionCommand.
class FrameCorrections : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is made.
        widgetApp();
        ASSERT_TRUE(formuls.LoadFromStrings(
            {Root(LayeredDefinition(u"A", 2) + LayeredDefinition(u"B", 1))}));
    }
    void TearDown() override {
        // The frame goes first, while the forms it is bound to still exist. The correction list is
        // reached through a free function and outlives the fixture, so it is emptied to keep sets
        // out of the next test.
        frame.reset();
        FieldsCorrectList().Clear();
    }
    // Hooks are set before SetFormuls, because binding already reads the stored corrections
    // through OnDataTransfer. Documents and stored texts a test needs at binding are therefore put
    // in place before this call.
    void bind() {
        frame = std::make_unique<TZerf2VCLPrinterFrame>();
        frame->OnDataTransfer = store.event();
        // Reports no printers, which leaves the PDF profile as the single one.
        frame->OnListPrinters = [](std::vector<std::u16string>&, std::u16string&) {};
        frame->OnGetFieldsCorrectEditorFrame = [](TZerf2VCLCustomFieldsCorrectFrame*& f,
                                                  QWidget*& w) {
            auto* window = new TFieldsCorrectPositionForm;
            f = window->FieldsCorrectFrame;
            w = window;
        };
        // The user's part of the correction window.
        frame->OnExecModal = [this](QWidget& window) {
            // The cast relies on the modal window being the form made by the hook above.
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
    // Looks a field up in the window's own copy of the definitions, so the result can be compared
    // with EditField() but is not the field of the printed form. Definition 0 is form A in these
    // tests.
    static TZerf2FieldDefinition* field(TZerf2VCLCustomFieldsCorrectFrame& f, const char16_t* s) {
        return f.Formuls().Formuls().Definitions(0)->Graphics()->FieldsDef()->FieldBySymbol(s);
    }
    // The key is the symbol and version of form A with the transfer type as a number. The kept
    // text is the hexadecimal form of UTF-8. operator[] adds an empty entry when nothing was
    // saved, so the result is then an empty string.
    std::u16string stored() { return UTF8HexToStr(store.texts[{u"FieldsCorrects_A_1", 2}]); }
    // The set the frame has chosen for the first document, found in the definition used for
    // printing. Needs at least one document.
    TZerf2CustomFieldsCorrect* chosenSet() {
        TZerf2FormulData* doc = formuls.Formuls().Documents(0);
        return doc->Definition()->Graphics()->FieldsCorrectByID(
            frame->BasicPagesSetup().FieldCorrectID(doc->DocID()));
    }

    RecordingUiServices ui;
    // Declared before frame, as are the store and the forms, so they are destroyed after it.
    widgets::TTickSource ticks; // the correction windows' timers tick from here
    Store store;
    TZerf2VCLFormuls formuls;
    std::unique_ptr<TZerf2VCLPrinterFrame> frame;
    // Saves at once without opening a field, which yields a set with no corrections.
    std::function<void(TZerf2VCLCustomFieldsCorrectFrame&)> user = [](auto& f) { f.SaveCorrect(); };
};

// The correction rectangles on a page, as (field, rectangle).
std::vector<std::pair<std::u16string, TRect>> correctRects(TZerf2VCLCustomPagePanel& panel) {
    // Walks the elements of the panel's page and keeps the correction rectangles. A panel without
    // a page gives an empty list. Each rectangle found must also carry bgs_noSave.
    std::vector<std::pair<std::u16string, TRect>> found;
    TZerf2PageDefinition* page = panel.PageDefinition();
    for (int32_t i = 0; page && i < page->ElementCount(); ++i)
        if (auto* r = dynamic_cast<TZerf2CorrectFieldRectangle*>(page->GetElements(i))) {
            TPaintParams params;
            TRect box;
            r->GetRect(params, false, box);
            EXPECT_TRUE(r->HasState(bgs_noSave));
            found.emplace_back(r->CorrectedField(), box);
        }
    return found;
}

// With two documents and none pointed at, the list holds one message in place of sets. Choosing it
// raises the flag and asks for the menu; pointing at the first document changes the message and
// hides the menu's first item.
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
        // The boxes count in 0.1 mm and the drawing in 0.01 mm, with both edges included in a
        // size. The field 1000,1000,9000,2000 gives position 100,100, width (9000 - 1000) / 10 + 1
        // = 801 and height (2000 - 1000) / 10 + 1 = 101.
        EXPECT_EQ(f.Spins(), (TCorrectSpins{100, 100, 801, 101})); // the designed place
        f.SetSpins({100, 200, 50, 30});
        f.SaveCorrect();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    TZerf2CustomFieldsCorrect* first = chosenSet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Title, u"Druk A - korekta użytkownika.");
    ASSERT_EQ(first->Count(), 1);
    // The same rule backwards: the right edge is 1000 + (50 - 1) * 10 = 1490 and the bottom edge
    // is 2000 + (30 - 1) * 10 = 2290.
    EXPECT_EQ(first->GetFieldCorrect(0)->Rect, (TRect{1000, 2000, 1490, 2290}));
    EXPECT_NE(stored().find(u"<XY>1000,2000,1490,2290</XY>"), std::u16string::npos);

    user = [](TZerf2VCLCustomFieldsCorrectFrame& f) { f.SaveCorrect(); };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    // The first title is taken by now, so the second set gets a number.
    EXPECT_EQ(chosenSet()->Title, u"Druk A - korekta użytkownika (2).");
    EXPECT_EQ(listItems().size(), 3); // two sets and "no correction"

    // Editing shows the stored values again.
    frame->ChooseCorrection(0);
    // The second set was chosen after its creation; item 0 brings back the first, which the edit
    // below must show.
    ASSERT_EQ(chosenSet(), first);
    TCorrectSpins shown;
    std::vector<std::pair<std::u16string, TRect>> marked;
    user = [&](TZerf2VCLCustomFieldsCorrectFrame& f) {
        // The set's corrected fields are marked before any field is opened.
        marked = correctRects(*f.PositionEditor().PagePanels(0));
        f.OpenEdit(field(f, u"f1"));
        shown = f.Spins();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::Edit);
    EXPECT_EQ(shown, (TCorrectSpins{100, 200, 50, 30}));
    using Marks = std::vector<std::pair<std::u16string, TRect>>;
    EXPECT_EQ(marked, (Marks{{u"f1", {1000, 2000, 1490, 2290}}}));
}

// Plays one long session in the window, with time moved by hand through ticks. The steps build on
// each other: the blink and redraw checks depend on how many milliseconds have passed since the
// marker appeared.
TEST_F(FrameCorrections, AClickOnTheDrawingOpensABlinkingMarkerThatFollowsTheCorrection) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    user = [&](TZerf2VCLCustomFieldsCorrectFrame& f) {
        // The window needs a real size and must be shown, or the panels would have no useful
        // geometry for clicks and scrolling.
        f.window()->resize(1000, 800);
        f.window()->show();
        TZerf2VCLFieldsCorrectPositionEditor& editor = f.PositionEditor();
        editor.UpdatePanelsPosition();          // fitted to the width the window gives
        ASSERT_EQ(editor.PagePanelsCount(), 2); // both pages of the form
        TZerf2VCLCustomPagePanel* panel = editor.PagePanels(0);
        // Turns a point of the page in 0.01 mm into panel pixels and then viewport pixels, and
        // sends a press and a release there. The release reports no button held, as Qt does.
        // sendEvent delivers at once, so the outcome can be checked right after the call.
        auto clickAt = [&](TPoint logical) {
            const TPoint d = panel->LPToDP(logical);
            const QPoint p = panel->mapTo(editor.viewport(), QPoint(d.X, d.Y));
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(t, p, editor.viewport()->mapToGlobal(p), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(editor.viewport(), &e);
            }
        };
        clickAt({500, 500}); // the page's corner: no field
        EXPECT_EQ(f.EditField(), nullptr);
        EXPECT_EQ(editor.Editor(), nullptr);

        // The middle of f1, which spans 1000 to 9000 across and 1000 to 2000 down.
        clickAt({5000, 1500});
        ASSERT_EQ(f.EditField(), field(f, u"f1"));
        EXPECT_EQ(editor.EditPanel(), panel);
        EXPECT_EQ(f.Spins(), (TCorrectSpins{100, 100, 801, 101})); // shown in the boxes
        TZerf2VCLCustomEdit* marker = editor.Editor();
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->isEnabled()) << "a marker, not an input";
        const TRect designed = panel->LPToDP(TRect{1000, 1000, 9000, 2000});
        // A QRect made from two points includes both corners, so the marker is expected to cover
        // the right and bottom pixels as well.
        EXPECT_EQ(marker->geometry(), QRect(QPoint(designed.Left, designed.Top),
                                            QPoint(designed.Right, designed.Bottom)));
        // Green while the field keeps its place.
        EXPECT_TRUE(editor.Blinking());
        EXPECT_EQ(marker->PageColor, QColor(0, 255, 0));
        // The colour flips each 1000 ms: dark green after the first second, bright green again
        // after the second.
        ticks.Advance(1000);
        EXPECT_EQ(marker->PageColor, QColor(0, 128, 0));
        ticks.Advance(1000);
        EXPECT_EQ(marker->PageColor, QColor(0, 255, 0));

        // Moved and resized: the marker goes there at once and turns blue; the page's
        // rectangle follows with the delayed redraw.
        f.SetSpins({100, 200, 50, 30});
        const TRect moved = panel->LPToDP(TRect{1000, 2000, 1490, 2290});
        EXPECT_EQ(marker->geometry(),
                  QRect(QPoint(moved.Left, moved.Top), QPoint(moved.Right, moved.Bottom)));
        EXPECT_EQ(marker->PageColor, QColor(0, 255, 255));
        EXPECT_TRUE(f.RedrawPending());
        // Pins the delay of the redraw to 500 ms: nothing on the page after 499, the rectangle
        // there one millisecond later.
        ticks.Advance(499);
        EXPECT_TRUE(correctRects(*panel).empty());
        ticks.Advance(1);
        EXPECT_FALSE(f.RedrawPending());
        using Marks = std::vector<std::pair<std::u16string, TRect>>;
        EXPECT_EQ(correctRects(*panel), (Marks{{u"f1", {1000, 2000, 1490, 2290}}}));
        // The last blink was at 2000 ms and the redraw at 2500, so this reaches 3000, when the
        // next colour is due.
        ticks.Advance(500); // a second since the last blink
        EXPECT_EQ(marker->PageColor, QColor(0, 0, 255));
        f.SetSpins({100, 200, 60, 30});
        ticks.Advance(500);
        // Only the width went from 50 to 60, so the right edge moves to 1000 + 59 * 10 = 1590.
        EXPECT_EQ(correctRects(*panel), (Marks{{u"f1", {1000, 2000, 1590, 2290}}}));

        // Back to the designed place: the rectangle goes, the marker is green again, and the
        // other corrected fields keep theirs.
        f.OpenEdit(field(f, u"f2"));
        // f2 lies on the second page. The boxes give 500,600 for the corner, 500 + 69 * 10 = 1190
        // and 600 + 79 * 10 = 1390 for the far edges.
        f.SetSpins({50, 60, 70, 80});
        ticks.Advance(500);
        f.OpenEdit(field(f, u"f1"));
        // Read again, because other fields were opened since and the earlier pointer must not be
        // relied on.
        marker = editor.Editor();
        ASSERT_NE(marker, nullptr);
        f.RestoreOriginal();
        // No time is advanced here: restoring takes the rectangle off at once, unlike a change
        // through SetSpins, which waits for the delayed redraw.
        EXPECT_TRUE(correctRects(*panel).empty());
        EXPECT_EQ(correctRects(*editor.PagePanels(1)), (Marks{{u"f2", {500, 600, 1190, 1390}}}));
        EXPECT_EQ(marker->PageColor, QColor(0, 255, 0));
        // Only f1 is to be saved below.
        f.OpenEdit(field(f, u"f2"));
        f.RestoreOriginal();
        f.OpenEdit(field(f, u"f1"));

        // "O&K" closes the field: no marker, no blinking, the boxes off.
        f.SetSpins({100, 200, 50, 30});
        f.CloseEdit();
        EXPECT_EQ(f.EditField(), nullptr);
        EXPECT_EQ(editor.Editor(), nullptr);
        EXPECT_FALSE(editor.Blinking());
        EXPECT_EQ(f.Spins(), (TCorrectSpins{}));
        EXPECT_EQ(correctRects(*panel), (Marks{{u"f1", {1000, 2000, 1490, 2290}}}));
        // A click on the new place, away from the designed one, opens the field again.
        clickAt({1245, 2145});
        EXPECT_EQ(f.EditField(), field(f, u"f1"));
        EXPECT_EQ(f.Spins(), (TCorrectSpins{100, 200, 50, 30}));
        // A field chosen in the list opens on its own page.
        const QRect viewport = editor.viewport()->rect();
        // True when there is a marker and the whole of it lies inside the viewport.
        auto inView = [&] {
            TZerf2VCLCustomEdit* m = editor.Editor();
            return m && viewport.contains(QRect(m->mapTo(editor.viewport(), QPoint()), m->size()));
        };
        // Without this the scroll check further down would prove nothing, as the page could have
        // been in view from the start.
        ASSERT_FALSE(viewport.intersects(editor.PagePanels(1)->geometry())) << "below the view";
        f.OpenEdit(field(f, u"f2"));
        EXPECT_EQ(editor.EditPanel(), editor.PagePanels(1));
        EXPECT_TRUE(editor.Blinking());
        EXPECT_TRUE(inView()) << "the view was scrolled to the field";
        f.SaveCorrect();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    ASSERT_NE(chosenSet(), nullptr);
    EXPECT_EQ(chosenSet()->GetFieldCorrect(0)->Rect, (TRect{1000, 2000, 1490, 2290}));
    // The marks live in the window's own copy of the definition, never in the one printed.
    TZerf2PageDefinition* printed = static_cast<TZerf2PageDefinition*>(
        formuls.Formuls().Documents(0)->Definition()->Graphics()->Pages().GetItems(0));
    for (int32_t i = 0; i < printed->ElementCount(); ++i)
        EXPECT_EQ(dynamic_cast<TZerf2CorrectFieldRectangle*>(printed->GetElements(i)), nullptr);
}

TEST_F(FrameCorrections, CorrectionRectanglesAreDrawnDashedAtTheirPlace) {
    ASSERT_TRUE(formuls.LoadFromStrings({Root(LayeredDefinition(u"C", 1))}));
    TZerf2FormulDesign* design = formuls.Formuls().FindDefinition(u"C", u"1")->Graphics();
    TZerf2CorrectFieldRectangle* rect = TZerf2CorrectFieldRectangle::New(*design, u"f1");
    ASSERT_NE(rect, nullptr);
    EXPECT_NE(rect->ID(), 0);
    // The rectangle has its ID from creation, but a search in the design finds nothing until it is
    // added to a page's elements.
    EXPECT_EQ(design->GraphicElementByID(rect->ID()), nullptr); // not yet on a page
    rect->SetRect({100, 200, 300, 400});
    TPaintParams params;
    TPoints points;
    rect->GetPoints(params, false, points, false);
    // The four corners run clockwise from the top left.
    EXPECT_EQ(points, (TPoints{{100, 200}, {300, 200}, {300, 400}, {100, 400}}));
    // Drawn into an image: aqua on the outline, the inside left as it was.
    auto* page = static_cast<TZerf2PageDefinition*>(design->Pages().GetItems(0));
    page->Elements().Add(rect);
    rect->SetRect({2000, 5000, 12000, 15000});
    TZerf2VCLPagePanel panel;
    panel.SetVCLFormuls(&formuls);
    panel.SetFormulDefSymbol(u"C");
    panel.SetFormulDefVersion(u"1");
    panel.SetPageDefID(1);
    panel.SetScaleX(40);
    panel.SetScaleY(40);
    panel.SetAutoSize(true);
    panel.AdjustPanelSize();
    const QImage image = panel.grab().toImage();
    const TRect r = panel.LPToDP(TRect{2000, 5000, 12000, 15000});
    // The line is dashed, so the top edge is scanned along its length over two pixel rows and one
    // aqua pixel is enough.
    int aquaOnEdge = 0;
    for (int x = r.Left; x <= r.Right; ++x)
        for (int y : {r.Top, r.Top + 1})
            if (image.pixelColor(x, y) == QColor(0, 255, 255))
                ++aquaOnEdge;
    EXPECT_GT(aquaOnEdge, 0);
    // The centre is at 7000,10000 on the page, well below the field's own frame, so it has to stay
    // white.
    EXPECT_EQ(image.pixelColor((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), QColor(Qt::white));
}

TEST_F(FrameCorrections, ASetChangesThePreviewOnlyWhileTheDataLayerIsShownAlone) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    // The default user saves an empty set; this test needs only its ID, not a correction in it.
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    const std::u16string id = chosenSet()->CorrectionID();
    frame->UpdateAndRepaint(true);
    ASSERT_GT(frame->Viewer().PagePanelsCount(), 0);
    EXPECT_EQ(frame->Viewer().PagePanels(0)->FieldsCorrectID(), u"");
    // Layer 0 is the background, since LayeredDefinition writes "tl" before "dt".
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
        // Typing into the boxes has created the correction, so its absence after RestoreOriginal
        // is a real removal.
        ASSERT_NE(f.GetFieldCorrect(false), nullptr);
        f.RestoreOriginal();
        EXPECT_EQ(f.GetFieldCorrect(false), nullptr);
        EXPECT_EQ(f.Spins(), (TCorrectSpins{100, 100, 801, 101}));
        f.SaveCorrect();
    };
    frame->RunCorrectionCommand(TZerf2VCLPrinterFrame::TCorrectionCommand::New);
    // The set itself is still saved and chosen; it just holds no corrections.
    EXPECT_EQ(chosenSet()->Count(), 0);
}

// Saves a set, edits it and drops the edit, then compares both the set held by the definition and
// the stored text with their earlier state.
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
    // Writes the held set out again. The stored text would look the same merely because nothing
    // was saved after the cancel, so this makes the comparison cover the held set too.
    frame->UserCorrections().Save(u"A", u"1");
    EXPECT_EQ(stored(), before);
}

TEST_F(FrameCorrections, AStoredTextThatDoesNotReadIsReportedAndTheFrameStillBinds) {
    // The text decodes from hexadecimal without trouble but breaks off inside a tag, so the
    // failure comes from reading the set. It is stored before bind(), when the frame loads it.
    store.texts[{u"FieldsCorrects_A_1", 2}] = StrToUTF8Hex(u"<FSC ID=\"x\" T=\"zepsuta\"><FC S=");
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    bind();
    // One report for one bad text; the checks that follow show that binding went on to the end
    // without the set.
    ASSERT_EQ(frame->Errors().size(), 1u);
    EXPECT_EQ(frame->Profiles().Count(), 1); // the PDF profile: the frame is whole
    EXPECT_EQ(listItems(),
              QStringList{QStringLiteral("Dla wybranego formularza brak dostępnych korekt pól.")});
}

} // namespace
} // namespace vimo::zerf2
