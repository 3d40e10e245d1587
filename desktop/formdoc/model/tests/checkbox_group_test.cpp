/*
 * Checks how the boxes of a group and the one bits field that holds the group's value stay in
 * step. A layout goes through LoadProject, or a module table entry through CreateSubField, then a
 * test ticks boxes with SetAsBoolean and reads the bits field's text, or writes that text and
 * reads the boxes. In the text the character at index n belongs to box n and the first belongs to
 * none. The last test leaves the document out and fills a group by AddBoolField directly.
 */
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

TStrings layout(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

TStrings threeBoxes(const char* typ) {
    TStrings out;
    for (const char* n : {"1", "2", "3"})
        for (const auto& l :
             layout({"[Przelacznik]", "nrp=6", "p1.x=10", "p1.y=10", "szer=20", "nrStr=1"})) {
            out.push_back(l);
            // The box number and the kind go in right after nrp=6, so each of the three sections
            // names its own box before its position and size.
            if (l == u"nrp=6") {
                out.push_back(u"nrPrzel=" + u16(n));
                out.push_back(u16(typ));
            }
        }
    return out;
}

} // namespace

TEST(CheckBoxGroup, BoxesShareOneHiddenBitsField) {
    TFormulData doc;
    doc.LoadProject(threeBoxes("typ=0"), fft_DIG, 1);
    // Three boxes make four fields: the group's hidden bits field is created besides them.
    ASSERT_EQ(doc.FieldList.Count(), 4);
    TFormulField* bits = doc.FieldList.FieldBySymbol(u"6", u"", true);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->DataType, dt_Bits);
    EXPECT_TRUE(bits->Hidden);
    EXPECT_TRUE(bits->NoTab);
    EXPECT_TRUE(bits->NoEdit());
    EXPECT_EQ(bits->BoolFieldCount(), 3);
    for (const char* sub : {"1", "2", "3"}) {
        TFormulField* box = doc.FieldList.FieldByLongSymbol(u"6/" + u16(sub));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->DataType, dt_Boolean);
        EXPECT_TRUE(box->NoSave);
        EXPECT_EQ(box->BitsField(), bits);
    }
}

TEST(CheckBoxGroup, DependentBoxClearsTheOthers) {
    TFormulData doc;
    doc.LoadProject(threeBoxes("typ=0"), fft_DIG, 1);
    TFormulField* b1 = doc.FieldList.FieldByLongSymbol(u"6/1");
    TFormulField* b2 = doc.FieldList.FieldByLongSymbol(u"6/2");
    TFormulField* bits = doc.FieldList.FieldBySymbol(u"6", u"", true);
    b1->SetAsBoolean(true);
    // Box 1 is the character at index 1, giving "01"; nothing is written for the boxes after the
    // last ticked one. Ticking box 2 under typ=0 clears box 1 and gives "001".
    EXPECT_EQ(bits->ValueText(), u"01");
    b2->SetAsBoolean(true);
    EXPECT_FALSE(b1->GetAsBoolean());
    EXPECT_TRUE(b2->GetAsBoolean());
    EXPECT_EQ(bits->ValueText(), u"001");
}

TEST(CheckBoxGroup, IndependentBoxKeepsTheOthers) {
    TFormulData doc;
    doc.LoadProject(threeBoxes("typ=1"), fft_DIG, 1);
    TFormulField* b1 = doc.FieldList.FieldByLongSymbol(u"6/1");
    TFormulField* b3 = doc.FieldList.FieldByLongSymbol(u"6/3");
    b1->SetAsBoolean(true);
    b3->SetAsBoolean(true);
    EXPECT_TRUE(b1->GetAsBoolean());
    EXPECT_TRUE(b3->GetAsBoolean());
    TFormulField* bits = doc.FieldList.FieldBySymbol(u"6", u"", true);
    EXPECT_EQ(bits->ValueText(), u"0101");
    // Writing the group's text sets the boxes anew: only index 2 holds a 1, so boxes 1 and 3 lose
    // their ticks.
    bits->SetValueText(u"001");
    EXPECT_FALSE(b1->GetAsBoolean());
    EXPECT_FALSE(b3->GetAsBoolean());
}

TEST(CheckBoxGroup, SubFieldBoxesFromAModuleTable) {
    TFormulData doc;
    doc.LoadProject(layout({"[Pole]", "nrp=20", "nrStr=1", "typPola=1"}), fft_DIG, 1);
    TFormulField* main = doc.FieldList.FieldBySymbol(u"20");
    TRTabPodpol entry;
    entry.typ = tp_przelZalezne;
    // The comma parts two boxes, and U+02D9 inside a caption becomes a line break, so the second
    // box is captioned "nie\nwcale".
    entry.bitsTx = u"tak,nie\u02D9wcale";
    TFormulField* sub = doc.CreateSubField(u"20", u"A", main, u"20a", u"Wyb\u00f3r", &entry);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->DataType, dt_Bits);
    EXPECT_EQ(sub->MainField(), main);
    ASSERT_EQ(sub->BoolFieldCount(), 2);
    TFormulField* yes = doc.FieldList.FieldBySymbol(u"20_1");
    TFormulField* no = doc.FieldList.FieldBySymbol(u"20_2");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->Caption, u"nie\nwcale");
    yes->SetAsBoolean(true);
    no->SetAsBoolean(true);
    EXPECT_FALSE(yes->GetAsBoolean());
    doc.NoSubfields = true;
    EXPECT_EQ(doc.CreateSubField(u"21", u"", main, u"", u"", nullptr), nullptr);
}

// A group's boxes are kept in the order of their positions as three-digit texts ("001" ...
// "999"), a position of more digits or below one by its number: "1000" between "100" and
// "101", "0-1" before "001"; a box without a position counts as the first, one added again
// stays once.
TEST(CheckBoxGroup, BoxesAreOrderedByTheTextOfTheirPositions) {
    TFormulField bits;
    const int32_t positions[] = {12, 2, 1000, 999, 0, 100, 101, 10, -1, 9, 1234, 12};
    std::vector<std::unique_ptr<TFormulField>> boxes;
    for (int32_t p : positions) {
        boxes.push_back(std::make_unique<TFormulField>());
        boxes.back()->SubTabIndex = p;
        bits.AddBoolField(boxes.back().get());
    }
    bits.AddBoolField(boxes.front().get());
    std::vector<int32_t> order;
    for (int32_t k = 0; k < bits.BoolFieldCount(); ++k)
        order.push_back(bits.BoolField(k)->SubTabIndex);
    // Twelve boxes give eleven places, since two of them have position 12. The box made with 0
    // appears as 1: adding it changed its SubTabIndex.
    EXPECT_EQ(order, (std::vector<int32_t>{-1, 1, 2, 9, 10, 12, 100, 1000, 101, 1234, 999}));
    for (auto& box : boxes)
        EXPECT_EQ(box->BitsField(), &bits);
}
