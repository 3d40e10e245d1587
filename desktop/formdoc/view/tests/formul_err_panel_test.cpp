/*
 * Checks that the error panel gathers the errors of a document and its annexes into one ordered
 * list, rebuilds that list once after a burst of changes, and gives each error code its message
 * type. The fixture loads the same small layout twice, as document and annex, and the tests move
 * time on through the tick source instead of waiting.
 */
#include "ViewTestSupport.h"
#include "desktop/formdoc/view/FormulErrPanel.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;
using namespace vimo::formdoc::test;

namespace {

// Field 12 stands before field 5, so neither layout order nor text order gives the expected 5, 12.
const TStrings kTwoFields =
    lines({"[OPIS]", "symbol=T", "[Pole]", "nrp=12", "nrStr=1", "[Pole]", "nrp=5", "nrStr=1"});

// A failed ASSERT leaves only this helper; the calling test runs on.
void fieldError(TFormulData& d, const char16_t* symbol, const char16_t* text) {
    TFormulField* f = d.GetField_(symbol, u"");
    ASSERT_NE(f, nullptr);
    f->SetError(fe_UserTextError2);
    f->SetErrorText(text);
}

struct FormulErrPanelTest : ::testing::Test {
    FormulErrPanelTest() {
        testApp();
        doc.LoadProject(kTwoFields, fft_DIG, 1);
        doc.SetID(u"D1");
        annex.LoadProject(kTwoFields, fft_DIG, 1);
        annex.SetID(u"D2");
    }
    // Members are built in this order and destroyed in reverse: the application must precede the
    // panel, and the documents must outlive it.
    AppInit app;
    widgets::TTickSource ticks;
    TFormulData doc, annex;
    TFormulErrPanel panel;
    std::vector<std::u16string> shown() { return panel.ErrListBox()->DisplayedTexts(); }
};

} // namespace

TEST_F(FormulErrPanelTest, FieldErrorsSortedByPositionWithAnnexCaptions) {
    fieldError(doc, u"12", u"dwanaście");
    fieldError(doc, u"5", u"pięć");
    annex.ShortCaption = u"PIT/O";
    doc.AddSubData(&annex);
    fieldError(annex, u"12", u"w załączniku");
    TFormulField* f12 = annex.GetField_(u"12", u"");
    f12->ExtErrors.Add(u"w załączniku", fe_UserTextError1, u"calc"); // same text: listed once
    f12->ExtErrors.Add(u"drugi", fe_UserTextError1, u"calc");
    annex.Err.Add(u"dokument", fe_UserTextError3, u"calc");
    panel.SetSortedErr(false);
    panel.SetFormulData(&doc);
    panel.UpdateErrors();
    using V = std::vector<std::u16string>;
    // Within the annex, its document-level error comes before those of its fields.
    EXPECT_EQ(shown(), (V{u"(Poz.5) pięć", u"(Poz.12) dwanaście", u"[PIT/O] dokument",
                          u"[PIT/O](Poz.12) w załączniku", u"[PIT/O](Poz.12) drugi"}));
    EXPECT_GE(panel.ErrListBox()->ErrList.IndexOfID(u"D1/5/"), 0);
    EXPECT_GE(panel.ErrListBox()->ErrList.IndexOfID(u"D2/12/2"), 0);
    EXPECT_GE(panel.ErrListBox()->ErrList.IndexOfID(u"D2_0"), 0);
    // The annex is destroyed before doc, so it is taken out of doc first.
    doc.RemoveSubData(&annex);
}

TEST_F(FormulErrPanelTest, ABurstOfChangesCausesOneRebuild) {
    panel.SetFormulData(&doc);
    int rebuilds = 0;
    panel.OnErrChange = [&](widgets::TErrPanel*) { ++rebuilds; };
    // Ten changes, 9 ticks apart, span 90 ticks without a rebuild; the next 100 bring exactly one.
    for (int i = 0; i < 10; ++i) {
        doc.GetField_(u"5", u"")->SetValueText(IntToText(i));
        ticks.Advance(9);
    }
    EXPECT_EQ(rebuilds, 0);
    ticks.Advance(100);
    EXPECT_EQ(rebuilds, 1);
    ticks.Advance(500);
    EXPECT_EQ(rebuilds, 1);
    // The panel outlives the local counter its handler refers to, so it is unbound while the
    // counter still exists.
    panel.SetFormulData(nullptr);
}

TEST_F(FormulErrPanelTest, MessageTypesOfErrorCodes) {
    struct Case {
        int32_t code;
        widgets::TErrorMsgType type;
    } cases[] = {
        {fe_TextNotValid, widgets::emt_High},  {fe_UserTextError3, widgets::emt_High},
        {fe_ValueNoComp, widgets::emt_Mid},    {fe_UserTextError1, widgets::emt_Low},
        {fe_TextToLong, widgets::emt_Low},     {fe_UserTextError0, widgets::emt_Info},
        {de_FieldNotFound, widgets::emt_Info}, {0x80 | fe_CurrNotValid, widgets::emt_High}};
    for (const Case& c : cases)
        EXPECT_EQ(FormulErrorMsgType(c.code), c.type) << c.code;
}

TEST_F(FormulErrPanelTest, ThePanelsShareOneRegisteredErrorProcedure) {
    // The fixture's own panel accounts for this one registration.
    const int32_t before = widgets::ErrorProcCount(u"FormulErrProc");
    EXPECT_EQ(before, 1);
    { TFormulErrPanel second, third; }
    // Two more panels made and destroyed neither add nor remove it, and the lower-case name finds
    // the same entry.
    EXPECT_EQ(widgets::ErrorProcCount(u"formulerrproc"), 1);
    EXPECT_NE(widgets::GetErrorProc(u"FormulErrProc"), nullptr);
}
