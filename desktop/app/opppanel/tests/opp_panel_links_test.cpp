// The organisation links of an edition's information panel and the organisation list they put
// into its pages, over a register of clearly fictional organisations.

#include "desktop/app/opppanel/OPPPanelLinks.h"

#include <gtest/gtest.h>

namespace vimo::app {
namespace {

// Fixed entries ("!" in field 13) keep the register's order.
std::u16string Record(int id, std::u16string_view krs, std::u16string_view name) {
    // Digits are ASCII, so each char widens to one char16_t.
    const std::string n = std::to_string(id);
    // Counting fields from 0, the name is field 2 and the ten commas after it bring "0" to field
    // 12 and "!" to field 13; adding or dropping a comma shifts the mark.
    return std::u16string(n.begin(), n.end()) + u"," + std::u16string(krs) + u",\"" +
           std::u16string(name) + u"\",,,,,,,,,,0,!,,,1,,,";
}

// The third name holds <, > and & to show that register texts are escaped. With one entry skipped
// four remain, one more than the limit of 3 used below, so the limit is put to the test as well.
TSpisOPP Register() {
    return TSpisOPP({Record(1, u"0000900001", u"Fundacja Testowa Alfa"),
                     Record(2, u"0000900002", u"Stowarzyszenie Testowe Beta"),
                     Record(3, u"0000900003", u"Fundacja <Gamma> & Syn"),
                     Record(4, u"0000900004", u"Towarzystwo Testowe Delta"),
                     Record(5, u"0000900005", u"Koło Testowe Epsilon")},
                    u"", false);
}

// Each row states all four fields, so a field its kind does not use is checked too. The count is
// read before the kind is settled, which is why "count=3" without a file gives Other and still
// holds 3.
TEST(InfoTopLinks, KindsOfLinksWhateverTheirCase) {
    const struct {
        const char16_t* url;
        TInfoTopLink::Kind kind;
        const char16_t* krs;
        int count;
        const char16_t* file;
    } cases[] = {
        {u"cmd:spisopp.krs0000900003", TInfoTopLink::Kind::Description, u"0000900003", 0, u""},
        {u"CMD:SPISOPP.KRS0000900003", TInfoTopLink::Kind::Description, u"0000900003", 0, u""},
        {u"cmd:spisopp", TInfoTopLink::Kind::List, u"", 0, u""},
        {u"CMD:SPISOPP", TInfoTopLink::Kind::List, u"", 0, u""},
        {u"cmd:tworzspis?count=3,file=x.html", TInfoTopLink::Kind::MakeList, u"", 3, u"x.html"},
        {u"CMD:TworzSpis?FILE=Lista.HTML", TInfoTopLink::Kind::MakeList, u"", 0, u"lista.html"},
        {u"cmd:tworzspis?count=trzy,file=x.html", TInfoTopLink::Kind::MakeList, u"", 0, u"x.html"},
        // Without a page the link is no list command.
        {u"cmd:tworzspis?count=3", TInfoTopLink::Kind::Other, u"", 3, u""},
        {u"cmd:spisoppx", TInfoTopLink::Kind::Other, u"", 0, u""},
        {u"http://example.org/", TInfoTopLink::Kind::Other, u"", 0, u""},
    };
    for (const auto& c : cases) {
        const TInfoTopLink link = ClassifyInfoTopLink(c.url);
        // The row's index is printed on failure; the subtraction works because c is a reference
        // into cases, not a copy.
        EXPECT_EQ(link.kind, c.kind) << (&c - cases);
        EXPECT_EQ(link.krs, c.krs) << (&c - cases);
        EXPECT_EQ(link.count, c.count) << (&c - cases);
        EXPECT_EQ(link.file, c.file) << (&c - cases);
    }
}

TEST(InfoTopLinks, TheListSkipsOrganisationsThePageNamesAlready) {
    const TSpisOPP spis = Register();
    // Beta is named in the page and must be skipped without using up the limit, so Alfa, Gamma and
    // Delta are listed and Epsilon falls outside it. The second placeholder must stay as it is.
    const std::u16string page =
        u"<p>Polecamy: Stowarzyszenie Testowe Beta</p><ul>%spisopp%</ul><p>%spisopp%</p>";
    EXPECT_EQ(FillOPPListPage(page, spis, 3),
              u"<p>Polecamy: Stowarzyszenie Testowe Beta</p><ul>"
              u"<li><a href=\"cmd:spisopp.krs0000900001\">Fundacja Testowa Alfa</a></li>"
              u"<li><a href=\"cmd:spisopp.krs0000900003\">Fundacja &lt;Gamma&gt; &amp; Syn</a></li>"
              u"<li><a href=\"cmd:spisopp.krs0000900004\">Towarzystwo Testowe Delta</a></li>"
              u"</ul><p>%spisopp%</p>");
    // A KRS on the page counts as much as a name; 0 lists every other one.
    const std::u16string all = OPPListItems(spis, 0, u"krs 0000900005");
    // Delta is the fourth entry, so finding it shows that 0 does not stop the list early; Epsilon
    // is missing on the strength of its KRS alone, as its name is not in the page.
    EXPECT_NE(all.find(u"0000900004"), std::u16string::npos);
    EXPECT_EQ(all.find(u"0000900005"), std::u16string::npos);
    // A page without the placeholder comes back unchanged.
    EXPECT_EQ(FillOPPListPage(u"bez listy", spis, 3), u"bez listy");
}

} // namespace
} // namespace vimo::app
