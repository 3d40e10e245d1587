/*
 * Checks the HTML of BuildOPPListPage on small made-up registers: paging, choosing against view
 * only, a single organisation, links and escaping. The tests look for exact fragments, so a change
 * of markup there must be matched here. Registers with several lines pass keepOrder, as the
 * constructor would otherwise shuffle them and entries could move between pages.
 */
#include "desktop/imports/opp/SpisOPP.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo {
namespace {

std::vector<std::u16string> numbered(int count) {
    std::vector<std::u16string> lines;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // Pads to the ten digits of a KRS, so 7 gives 0000000007; an int of 32 bits has at most
        // ten digits, so the count can't wrap.
        const std::string krs = std::string(10 - n.size(), '0') + n;
        lines.push_back(
            u16(n + "," + krs + ",\"Fikcyjna Fundacja nr " + n + "\",,,,,,,,,,,,,,1,,,"));
    }
    return lines;
}

// A pick of 0 takes the first line left, so the shuffle changes nothing.
size_t keepOrder(size_t) {
    return 0;
}

bool has(const std::u16string& page, const char* text) {
    return page.find(u16(text)) != std::u16string::npos;
}

size_t occurrences(const std::u16string& page, const char* text) {
    const std::u16string t = u16(text);
    size_t n = 0;
    for (size_t at = page.find(t); at != page.npos; at = page.find(t, at + 1))
        ++n;
    return n;
}

TEST(OPPListPage, FiftyAPageWithThePager) {
    // One entry more than a page holds, which leaves exactly one for page 2.
    const TSpisOPP spis(numbered(51), u"", false, {}, keepOrder);
    const std::u16string first = spis.BuildOPPListPage(1, u"", false);
    const std::u16string second = spis.BuildOPPListPage(2, u"", false);
    EXPECT_EQ(occurrences(first, "Fikcyjna Fundacja nr "), 50u);
    EXPECT_EQ(occurrences(second, "Fikcyjna Fundacja nr "), 1u);
    EXPECT_TRUE(has(second, "Fikcyjna Fundacja nr 51<"));

    // The pager stands above and below the list.
    EXPECT_EQ(occurrences(first, "<td>&lt;&lt;Poprzednia</td>"), 2u);
    EXPECT_FALSE(has(first, "\">&lt;&lt;Poprzednia</a>"));
    EXPECT_EQ(occurrences(first, "<a href=\"cmd://page?2\">Następna&gt;&gt;</a>"), 2u);
    EXPECT_EQ(occurrences(second, "<a href=\"cmd://page?1\">&lt;&lt;Poprzednia</a>"), 2u);
    EXPECT_TRUE(has(second, "<b><big>2</big></b>"));
    EXPECT_TRUE(has(second, "<td>Następna&gt;&gt;</td>"));

    // One page: no pager.
    const TSpisOPP fifty(numbered(50), u"", false, {}, keepOrder);
    EXPECT_FALSE(has(fifty.BuildOPPListPage(1, u"", false), "Poprzednia"));
}

TEST(OPPListPage, ChoosingAndViewOnly) {
    // A single line needs no fixed pick. The choosing link carries the id 7, not the KRS.
    const TSpisOPP spis({u"7,0000000007,\"Fundacja Siedem\",,,,,,,,,,,,,,1,,,"}, u"", false);
    const std::u16string choosing = spis.BuildOPPListPage(1, u"", false);
    EXPECT_TRUE(has(choosing, "Wybrane Organizacje Pożytku Publicznego"));
    EXPECT_TRUE(has(choosing, "Aby wybrać OPP, kliknij na jej nazwie."));
    EXPECT_TRUE(has(choosing, "<a href=\"cmd://idOPP.7\"><u>Fundacja Siedem</u><br></a>"));
    EXPECT_TRUE(has(choosing, "Wybierz do zeznania"));

    const std::u16string viewOnly = spis.BuildOPPListPage(1, u"", true);
    EXPECT_TRUE(has(viewOnly, "<b>Spis wybranych Organizacji Pożytku Publicznego</b>"));
    EXPECT_TRUE(has(viewOnly, "<b>Fundacja Siedem</b><br>"));
    EXPECT_FALSE(has(viewOnly, "cmd://idOPP."));
    EXPECT_FALSE(has(viewOnly, "Wybierz do zeznania"));
}

TEST(OPPListPage, OneOrganisationUnderItsOwnHeading) {
    // Entry 55 would stand on page 2, yet it is asked for with page 1: the KRS is sought in the
    // whole list, and no pager appears although 60 entries fill two pages.
    const TSpisOPP spis(numbered(60), u"", false, {}, keepOrder);
    const std::u16string page = spis.BuildOPPListPage(1, u"0000000055", false);
    EXPECT_TRUE(has(page, "<h1 align=\"center\">Organizacja Pożytku Publicznego</h1>"));
    EXPECT_EQ(occurrences(page, "Fikcyjna Fundacja nr "), 1u);
    EXPECT_TRUE(has(page, "Fikcyjna Fundacja nr 55<"));
    EXPECT_FALSE(has(page, "Poprzednia"));
}

TEST(OPPListPage, WebAddressesMailAndArchives) {
    // The three web addresses have no scheme, one in capitals and one in mixed case.
    const TSpisOPP spis(
        {u"1,0000000001,A,,,,,,www.przyklad.example,,,,,,,,1,,,",
         u"2,0000000002,B,,,,,,HTTP://Duzy.example,,,,,,,,1,,,",
         u"3,0000000003,C,,,,,a.b@bardzo-dluga-nazwa-skrzynki.example,"
         u"hTTp://bardzo.dluga.nazwa.strony.example/opp,,,,,,,,1,,http://strona.example,arch"},
        u"", false, {}, keepOrder);
    const std::u16string page = spis.BuildOPPListPage(1, u"", false);
    EXPECT_TRUE(has(page, "<a href=\"http://www.przyklad.example\">www.przyklad.example</a>"));
    EXPECT_TRUE(has(page, "<a href=\"HTTP://Duzy.example\">Duzy.example</a>"));
    // "http://" removed in any case, then cut to 25 characters.
    EXPECT_TRUE(has(page, "\">bardzo.dluga.nazwa.str...</a>"));
    // Only the shown text is cut, to 22 characters and three dots; the link keeps the full
    // address.
    EXPECT_TRUE(has(page, "<a href=\"mailto:a.b@bardzo-dluga-nazwa-skrzynki.example\">"
                          "a.b@bardzo-dluga-nazwa...</a>"));
    // An archive that is not at hand links the organisation's page instead.
    EXPECT_TRUE(has(page, "<ul><li><a href=\"http://strona.example\"><big><strong><u>Więcej "
                          "informacji ...</u></strong></big></a></li>"));
}

TEST(OPPListPage, RegisterTextsAreShownAsText) {
    // In comma text a doubled quote inside a quoted part stands for one quote, so the web field
    // holds quotes that would close the link's attribute if written out raw.
    const TSpisOPP spis(
        {u"1,0000000001,<script>,\"<b>ul.\",,,,,\"x\"\" onclick=\"\"y\",,,,,,,,1,,,"}, u"", false);
    const std::u16string page = spis.BuildOPPListPage(1, u"", false);
    EXPECT_TRUE(has(page, "<u>&lt;script&gt;</u>"));
    EXPECT_FALSE(has(page, "<script>"));
    EXPECT_TRUE(has(page, "&lt;b&gt;ul."));
    // The quotes come out as entities, so the whole field stays inside the address.
    EXPECT_TRUE(has(page, "href=\"http://x&quot; onclick=&quot;y\""));
}

} // namespace
} // namespace vimo
