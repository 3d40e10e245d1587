// The scale returns' maps against the printed forms' lists of positions, registration by
// registration: kind, symbol, user symbol, analytic identifier and default. The identifiers are
// the ones hosts and the rules quote ("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota"), so
// a section name slipping into a path shows here as a changed line.

#include "engine/transfer/maps/FormMaps.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vimo::transfer::maps {
namespace {

// Writes the rows of the PIT-37 and PIT-36 maps as text and compares them, in order, with fixture
// files that list the expected registrations. Line turns one row into the fixture's notation with
// the words from KindWord and DefaultWord, Fixture loads the expected lines, and
// ExpectRegistrations walks both lists in step. The last test needs no fixture: it looks up single
// paths in the rows and ties each to its position number.
std::string Utf8(std::u16string_view s) {
    return utf16ToUtf8(s);
}

// These words are part of the fixture format, so changing one means changing the fixture files
// with it. The switch has no default; "?" is reached only by a value that is none of the listed
// kinds.
const char* KindWord(EntryKind k) {
    switch (k) {
    case EntryKind::Number:
        return "N";
    case EntryKind::YesNo:
        return "B";
    case EntryKind::Subfield:
        return "S";
    case EntryKind::Self:
        return "SELF";
    case EntryKind::Bit:
        return "BIT";
    case EntryKind::Alias:
        return "AL";
    case EntryKind::GroupAlias:
        return "ALN";
    }
    return "?";
}

const char* DefaultWord(DefaultRule r) {
    switch (r) {
    case DefaultRule::Always:
        return "Always";
    case DefaultRule::JointOnly:
        return "JointOnly";
    case DefaultRule::NotUnderPIT28:
        return "NotUnderPIT28";
    case DefaultRule::JointNotUnderPIT28:
        return "JointNotUnderPIT28";
    case DefaultRule::UnderPIT36:
        return "UnderPIT36";
    case DefaultRule::None:
        break;
    }
    // A row without a default ends in an empty last column.
    return "";
}

// The row in the fixture's notation: kind|symbol|user symbol or alias|identifier|default.
std::string Line(const FieldMapRow& r) {
    std::string symbol, user, path;
    switch (r.kind) {
    case EntryKind::Number:
        symbol = std::to_string(r.number);
        user = Utf8(r.userSymbol);
        path = Utf8(r.path);
        break;
    case EntryKind::YesNo:
        symbol = Utf8(r.symbol);
        user = Utf8(r.userSymbol);
        path = Utf8(r.path);
        break;
    case EntryKind::Subfield:
    case EntryKind::Bit:
        symbol = Utf8(r.symbol);
        path = Utf8(r.path);
        break;
    case EntryKind::Self:
        break;
    case EntryKind::Alias:
        symbol = Utf8(r.symbol);
        break;
    // The columns differ from a plain alias: the number stands in the symbol column and the alias
    // in the next, as in ALN|12|name||, where a plain alias gives AL|name|||.
    case EntryKind::GroupAlias:
        symbol = std::to_string(r.number);
        user = Utf8(r.symbol);
        break;
    }
    // The four bars are written even when parts are empty, so a number 37 with neither user symbol
    // nor default reads N|37||path| and a self entry without a default SELF||||.
    return std::string(KindWord(r.kind)) + "|" + symbol + "|" + user + "|" + path + "|" +
           DefaultWord(r.init);
}

std::vector<std::string> Fixture(const std::string& name) {
    // A file that cannot be opened gives an empty list, not an error; ExpectRegistrations turns
    // that into a failure.
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#')
            lines.push_back(l);
    return lines;
}

void ExpectRegistrations(const FieldMap& map, const std::string& fixture) {
    const std::vector<std::string> expected = Fixture(fixture);
    ASSERT_FALSE(expected.empty()) << fixture;
    // Stops the comparison here, because the loop below indexes map.rows by the fixture's length.
    ASSERT_EQ(map.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Counts registrations from 1. Blank lines and lines starting with # are dropped on
        // reading, so this can be lower than the line number in the file.
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        EXPECT_EQ(Line(map.rows[i]), expected[i]);
    }
}

TEST(MapRegistrations, PIT37FollowsThePrintedReturnsList) {
    ExpectRegistrations(PIT37FieldMap(), "pit37_registrations.txt");
}

TEST(MapRegistrations, PIT36FollowsThePrintedReturnsList) {
    ExpectRegistrations(PIT36FieldMap(), "pit36_registrations.txt");
}

// The identifiers the rules and hosts quote name the position directly below the person word
// or the form prefix, without the section it is printed in.
TEST(MapRegistrations, QuotedIdentifiersAreRegistered) {
    struct Quoted {
        const FieldMap& (*map)();
        std::u16string_view path;
        uint16_t number;
    };
    const Quoted cases[] = {
        {PIT37FieldMap,
         u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 37},
        {PIT37FieldMap, u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota", 99},
        {PIT37FieldMap, u"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota", 126},
        {PIT37FieldMap, u"PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota", 134},
        {PIT36FieldMap, u"PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota", 214},
        {PIT36FieldMap,
         u"PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota", 224},
        {PIT36FieldMap,
         u"PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota", 225},
        {PIT36FieldMap, u"PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota",
         163},
        {PIT36FieldMap,
         u"PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota",
         165},
    };
    for (const Quoted& q : cases) {
        SCOPED_TRACE(Utf8(q.path));
        int found = 0;
        for (const FieldMapRow& r : q.map().rows) {
            // The path must match exactly, letter case included. Rows of other kinds are passed
            // over, so a subfield with the same path does not count.
            if (r.kind == EntryKind::Number && r.path == q.path) {
                EXPECT_EQ(r.number, q.number);
                ++found;
            }
        }
        // 0 means the path is not registered as a number, 2 or more that several rows claim it.
        EXPECT_EQ(found, 1);
    }
}

} // namespace
} // namespace vimo::transfer::maps
