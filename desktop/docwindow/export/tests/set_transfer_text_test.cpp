/*
 * Checks the transfer text of a set of forms in both directions: written from live documents,
 * converted to the data text with a block per form, and converted from a hand-made text with gaps.
 * The fixture's main document and two annexes share one set, so the tests can follow the order of
 * the forms and the links between them. Both converters return a count of sets and answer 0 when a
 * text pointer is null.
 */
#include "desktop/docwindow/export/SetTransferText.h"

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::formdoc;

namespace {

// A return with two annexes, each with a few fields.
class TransferText : public ::testing::Test {
protected:
    void SetUp() override {
        main.SetAliasSymbol(u"PIT37");
        annex1.SetAliasSymbol(u"PITO");
        annex2.SetAliasSymbol(u"PITD");
        // Attached before annex2, yet the written set lists annex2's PITD ahead of this one, so
        // the order of these calls is not the order of the text.
        annex1.AddMainData(&main);
        annex2.AddMainData(&main);
        field(main, u"45", dt_Currency, u"1234");
        field(main, u"46", dt_Text, u"");
        field(main, u"60", dt_Boolean, u"1");
        field(main, u"61", dt_Text, u"ukryte")->NoSave = true;
        field(annex1, u"10", dt_Text, u"Kowalski");
        field(annex2, u"7", dt_Text, u"x");
    }
    static TFormulField* field(TFormulData& d, std::u16string_view symbol, TDataType type,
                               std::u16string_view value) {
        TFormulField* f = d.GetField(symbol, u"", true, nullptr);
        f->DataType = type;
        // With an empty value nothing is set, and the field must still be written, as "p46=".
        if (!value.empty())
            f->SetValueText(value);
        return f;
    }
    static bool has(const TStrings& lines, std::u16string_view line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Destroyed in reverse order, so the annexes go before the main document they were attached
    // to.
    TFormulData main, annex1, annex2;
};

} // namespace

TEST_F(TransferText, ASetIsWrittenFromAnyOfItsDocumentsWithoutBooleanOrUnsavedFields) {
    TStrings text;
    // Started from an annex, the whole set is written; the result 1 counts sets, not the three
    // forms.
    ASSERT_EQ(WriteSetTransferText(&annex2, &text, true, true), 1);
    // The fixed indexes below go up to 8, so a shorter text has to stop the test here.
    ASSERT_GE(text.size(), 9u);
    EXPECT_EQ(text[0], u"[Zestawy]");
    EXPECT_EQ(text[1], u"Count=1");
    EXPECT_EQ(text[3], u"[Zest_1]");
    EXPECT_EQ(text[4], u"FormCount=3");
    EXPECT_EQ(text[5], u"form_1=Zest1Form_1");
    EXPECT_EQ(text[6], u"Alias_1=PIT37");
    EXPECT_EQ(text[8], u"Alias_2=PITD") << "annexes in their main document's order";
    EXPECT_TRUE(has(text, u"[Zest1Form_3]"));
    EXPECT_TRUE(has(text, u"p46="));
    EXPECT_TRUE(has(text, u"p10=Kowalski"));
    for (const std::u16string& line : text) {
        // rfind with position 0 matches only at the start of the line, so "p60=" inside a value
        // does not count.
        EXPECT_NE(line.rfind(u"p60=", 0), 0u) << "a yes/no field";
        EXPECT_NE(line.rfind(u"p61=", 0), 0u) << "a field not to be saved";
    }
    EXPECT_EQ(WriteSetTransferText(nullptr, &text, true, true), 0);
    EXPECT_EQ(WriteSetTransferText(&main, nullptr, true, true), 0);
}

TEST_F(TransferText, WrittenAndConvertedBackEachAnnexPointsAtItsMainDocument) {
    TStrings text, data;
    ASSERT_EQ(WriteSetTransferText(&main, &text, true, true), 1);
    ASSERT_EQ(SetTransferTextToDataText(&text, &data, true, true), 1);
    std::vector<std::u16string> ids, mainIds;
    size_t blocks = 0;
    for (const std::u16string& line : data) {
        blocks += line == u"[BEGINDATA]";
        // "MDID=" also contains "ID=", but the match has to be at position 0, so the two kinds of
        // line stay apart.
        if (line.rfind(u"ID=", 0) == 0)
            ids.push_back(line.substr(3));
        if (line.rfind(u"MDID=", 0) == 0)
            mainIds.push_back(line.substr(5));
    }
    EXPECT_EQ(blocks, 3u);
    ASSERT_EQ(ids.size(), 3u);
    // Both annexes carry the first block's ID, which also shows that the main document is written
    // first.
    EXPECT_EQ(mainIds, (std::vector<std::u16string>{ids[0], ids[0]}));
    EXPECT_TRUE(has(data, u"ALIAS=PITO"));
    EXPECT_TRUE(has(data, u"10=\"Kowalski\""));
}

TEST(TransferTextConverter, ReadsFieldLinesAndSkipsWhatItCannotUse) {
    // Three forms are announced, but form_2 names no section, so two blocks are expected. The
    // lines mix usable fields with ones to drop, and P7 has a capital letter.
    const TStrings text = {
        u"[Zestawy]",       u"Count=1", u"[Zest_1]",     u"FormCount=3", u"form_1=Z1F1",
        u"Alias_1=PIT37",   u"form_2=", u"form_3=Z1F3",  u"[Z1F1]",      u"Symbol=PIT37_23",
        u"Date=2017-01-01", u"edit=1",  u"p45=1 234,00", u"x1=nie pole", u"[Z1F3]",
        u"Symbol=PITO_22",  u"P7=a"};
    TStrings data;
    ASSERT_EQ(SetTransferTextToDataText(&text, &data, false, true), 1);
    EXPECT_EQ(std::count(data.begin(), data.end(), u"[BEGINDATA]"), 2)
        << "a form entry without a section is skipped";
    EXPECT_EQ(data[1], u"[Files]");
    EXPECT_EQ(data[2], u"ProjectSymbol=PIT37_23");
    EXPECT_EQ(data[3], u"[Param]");
    EXPECT_EQ(data[4], u"ALIAS=PIT37");
    // With false and true as the two switches, the block has ExtSymbols=1 and no SysValues=1.
    EXPECT_EQ(data[5], u"ExtSymbols=1");
    EXPECT_EQ(std::count(data.begin(), data.end(), u"SysValues=1"), 0);
    const auto begin = std::find(data.begin(), data.end(), u"[FormulData]");
    ASSERT_NE(begin, data.end());
    // The prefix p is taken off and the value quoted as it stands, with its space and comma: p45=1
    // 234,00 becomes 45="1 234,00".
    EXPECT_EQ(*(begin + 1), u"45=\"1 234,00\"");
    EXPECT_EQ(*(begin + 2), u"[ENDDATA]") << "Date, edit and non-field lines are dropped";
    EXPECT_TRUE(std::find(data.begin(), data.end(), u"7=\"a\"") != data.end());

    TStrings none;
    const TStrings noCount = {u"[Zestawy]", u"Sets=1"};
    // A text without Count gives -1 and leaves the output empty, which sets it apart from the 0
    // for no text at all.
    EXPECT_EQ(SetTransferTextToDataText(&noCount, &none, true, true), -1);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(SetTransferTextToDataText(nullptr, &none, true, true), 0);
}
