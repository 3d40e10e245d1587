/*
 * Pins down the rules that turn layout descriptions into positions, tab order, label texts and
 * help pages. The first two tests check arithmetic and sort keys. The rest pass tagged texts
 * through the label and help functions, with lookups supplied as lambdas that know one entry each,
 * so found and unknown names can both be checked.
 */
#include "base/fmx/FMXLayoutRules.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::fmx;

// 6 * 10 / 9 = 6.67 gives 7 and 273 * 12 / 11 = 297.8 gives 298, so results are expected rounded,
// not cut off.
TEST(FmxLayoutRules, PositionsScaleByTenNinthsAndSizesByTwelveElevenths) {
    EXPECT_EQ(ScaleLayoutUnit(6, kPositionScale), 7);
    EXPECT_EQ(ScaleLayoutUnit(273, kSizeScale), 298);
    EXPECT_EQ(ScaleLayoutUnit(0, kPositionScale), 0);
    EXPECT_EQ(ScaleLayoutUnit(9, kPositionScale), 10);
}

TEST(FmxLayoutRules, OverlappingEditsShareAColumnAndTabKeysRunByColumnRowNumber) {
    TColumnTable columns;
    // The first two edits overlap, so 290 is expected in column 28 together with 286.
    EXPECT_EQ(columns.ColumnOf(286, 258), 28);
    EXPECT_EQ(columns.ColumnOf(290, 258), 28);
    EXPECT_EQ(columns.ColumnOf(6, 100), 0);
    EXPECT_EQ(columns.ColumnOf(3000, 10), 255);
    // Rows 40 and 45 both appear as 00004. Zero padding lets the keys be compared as text and
    // still follow numeric order.
    EXPECT_EQ(TabKeyByNumber(28, 40, 47), u"28_00004_00047");
    EXPECT_EQ(TabKeyByBit(28, 45, 47, 2), u"28_00004_00047_3");
    // Row before field number: a lower row with a higher number comes first.
    EXPECT_LT(TabKeyByNumber(28, 10, 900), TabKeyByNumber(28, 40, 47));
}

namespace {
TLabelTagContext context() {
    TLabelTagContext ctx;
    ctx.FieldSymbol = u"47";
    // The limit already carries its currency, which lets the cases below check that a zł following
    // the tag is not doubled.
    ctx.LimitText = [](std::u16string_view name) -> std::u16string {
        if (name == u"KwotaWolna")
            return u"3 091 zł";
        return {};
    };
    ctx.FieldNumber = [](std::u16string_view path) -> std::u16string {
        return path == u"PIT37.Podatek" ? u"125" : u"";
    };
    return ctx;
}
} // namespace

TEST(FmxLayoutRules, LabelTagsExpandInOrder) {
    // A year result of 0, a missing closing tag and an unrelated tag leave the input as it was; an
    // unknown field number shows as a question mark.
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"$a Tytuł $", u"47a Tytuł $"},
        {u"rok <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok>", u"rok 2016"},
        {u"<ROK>RokPodatkowyZaKtoryDokonywaneJestRozliczenie-1</ROK>", u"2015"},
        {u"<rok>0</rok> i <rok>bez końca", u"<rok>0</rok> i <rok>bez końca"},
        {u"limit <LIMIT>KwotaWolna</LIMIT> zł", u"limit 3 091 zł"},
        {u"limit <KwotaWolna> zł.", u"limit 3 091 zł."},
        {u"<b>nic</b>", u"<b>nic</b>"},
        {u"$: poz.$ i poz. $-$", u"47: poz. 47 i poz. 47- 47"},
        {u"<a href=\"art. 27\">{PP12}</a>", u"<a href=\"{PP12}art. 27\">art. 27</a>"},
        {u"poz. <nr_pola>PIT37.Podatek</nr_pola>, <nr_pola>X</nr_pola>, <{PIT37.Podatek}>",
         u"poz. 125, ?, 125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.in));
        EXPECT_EQ(LabelText(c.in, context()), c.out);
    }
}

TEST(FmxLayoutRules, WithoutTheLimitExportLimitTagsStay) {
    TLabelTagContext ctx = context();
    // With no lookup even the doubled zł must survive, so nothing may be tidied up.
    ctx.LimitText = nullptr;
    EXPECT_EQ(LabelText(u"<LIMIT>KwotaWolna</LIMIT> zł zł", ctx),
              u"<LIMIT>KwotaWolna</LIMIT> zł zł");
}

TEST(FmxLayoutRules, DescriptionWithTitleBecomesAPage) {
    EXPECT_EQ(DescriptionPage(u"title=Ulga\r\nTreść"),
              u"<head><title>Ulga</title></head><html>Treść</html>");
    EXPECT_EQ(DescriptionPage(u"title=Ulga bez końca"), u"title=Ulga bez końca");
    EXPECT_EQ(DescriptionPage(u"Zwykły opis"), u"Zwykły opis");
}

TEST(FmxLayoutRules, HelpPagesOfLabelsAndTheirLegalBasisLinks) {
    auto legal = [](std::u16string_view code) -> std::u16string {
        return code == u"PP12" ? u"Art. 27 ustawy" : u"";
    };
    EXPECT_EQ(LabelHelpPage(u"", u"", u"x", context(), legal), u"");
    EXPECT_EQ(LabelHelpPage(u"", u"PP12", u"Ulga", context(), legal),
              u"<head><title>Podstawa prawna \"Ulga\"</title></head><html>Art. 27 ustawy</html>");
    // The description takes precedence over the legal basis code; $ becomes 47 in the body but
    // stays as it is in the title.
    std::u16string page =
        LabelHelpPage(u"title=Pole $\r\nDotyczy poz. $", u"PP12", u"Ulga", context(), legal);
    EXPECT_EQ(page, u"<head><title>Pole $</title></head><html>Dotyczy poz. 47</html>");
    // The link a rewritten label carries: the braced code, then the shown text.
    std::u16string linkPage;
    ASSERT_TRUE(LegalBasisLinkPage(u"{PP12}art. 27", legal, linkPage));
    EXPECT_EQ(
        linkPage,
        u"<head><title>Podstawa prawna \"art. 27\"</title></head><html>Art. 27 ustawy</html>");
    // An unknown code, a text without a brace and an unclosed brace are each refused.
    EXPECT_FALSE(LegalBasisLinkPage(u"{XX}art. 27", legal, linkPage));
    EXPECT_FALSE(LegalBasisLinkPage(u"http://x", legal, linkPage));
    EXPECT_FALSE(LegalBasisLinkPage(u"{bez końca", legal, linkPage));
}
