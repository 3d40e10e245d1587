// Every generated layout against the engine form it was made from: each number entry of the
// map once as a field, each form-level bit set as its boxes, no subfield on the page.

#include "GeneratedForms.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace vimo;
using namespace vimo::formgen;
using namespace vimo::formgen::test;
using vimo::formdoc::TSourceKind;

namespace {

struct PageContent {
    std::map<std::u16string, int> fields;                        // symbol -> count
    std::map<std::u16string, std::vector<std::u16string>> boxes; // symbol -> sub-symbols
};

PageContent contentOf(const GeneratedVersion& v) {
    formdoc::TSourceElementList list;
    formdoc::ReadDigLayoutText(v.digText.substr(v.digText.find(u'\n') + 1), list, 1);
    PageContent c;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const formdoc::TSourceElement* e = list.Source(i);
        if (e->Kind() == TSourceKind::Field)
            ++c.fields[e->Symbol()];
        else if (e->Kind() == TSourceKind::CheckBox)
            c.boxes[e->Symbol()].push_back(e->SubSymbol);
    }
    return c;
}

std::u16string num(int n) {
    return utf8ToUtf16(std::to_string(n));
}

} // namespace

TEST(GeneratedLayouts, ContainerHoldsOneTextBlockWithTheProjectFirstLine) {
    ASSERT_FALSE(GeneratedVersions().empty());
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        if (!v.description.hasLayout) {
            EXPECT_TRUE(v.container.empty());
            continue;
        }
        ASSERT_FALSE(v.container.empty());
        EXPECT_EQ(v.blockCount, 1);
        EXPECT_EQ(v.blockId, "TextZ");
        const std::string first = utf16ToUtf8(v.digText.substr(0, v.digText.find(u"\r\n")));
        EXPECT_TRUE(
            std::regex_match(first, std::regex(R"(\.DIG_V_1\.0\.0#U=1#D=\d{4}-\d\d-\d\d#S=)" +
                                               utf16ToUtf8(v.description.symbol) + "##")))
            << first;
    }
}

TEST(GeneratedLayouts, EveryMapPositionIsOnThePageOnceAndNoSubfield) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        if (!v.description.hasLayout) {
            EXPECT_TRUE(v.container.empty());
            continue;
        }
        const PageContent c = contentOf(v);
        std::set<std::u16string> allowed;
        for (const EngineItem& e : EngineItemsOf(v)) {
            allowed.insert(e.symbol);
            if (e.kind == ValueKind::Bits || e.kind == ValueKind::Enum) {
                SCOPED_TRACE(utf16ToUtf8(e.symbol));
                EXPECT_EQ(c.fields.count(e.symbol), 0u);
                std::vector<std::u16string> expected;
                for (size_t b = 1; b <= e.bits.size(); ++b)
                    expected.push_back(num(static_cast<int>(b)));
                const auto boxes = c.boxes.find(e.symbol);
                ASSERT_NE(boxes, c.boxes.end());
                EXPECT_EQ(boxes->second, expected);
            } else {
                const auto f = c.fields.find(e.symbol);
                EXPECT_TRUE(f != c.fields.end() && f->second == 1) << utf16ToUtf8(e.symbol);
            }
            for (uint16_t sub : e.subfields) {
                EXPECT_EQ(c.fields.count(num(sub)), 0u) << sub;
                EXPECT_EQ(c.boxes.count(num(sub)), 0u) << sub;
            }
        }
        for (uint16_t nr : v.description.documentOnly)
            allowed.insert(num(nr));
        for (const auto& [symbol, count] : c.fields)
            EXPECT_TRUE(allowed.count(symbol)) << "field " << utf16ToUtf8(symbol);
        for (const auto& [symbol, subs] : c.boxes)
            EXPECT_TRUE(allowed.count(symbol)) << "boxes " << utf16ToUtf8(symbol);
    }
}

TEST(GeneratedLayouts, Pit37HoldsTheMapsNumberEntriesAndElevenBitSets) {
    const PageContent c = contentOf(Version(u"PIT37_23"));
    EXPECT_EQ(c.fields.size(), 145u);
    const std::map<std::u16string, size_t> bitSets = {
        {u"6", 4},   {u"7", 1},   {u"8", 1},   {u"10", 2},  {u"140", 1}, {u"146", 2},
        {u"147", 3}, {u"201", 1}, {u"202", 1}, {u"203", 1}, {u"204", 1}};
    ASSERT_EQ(c.boxes.size(), bitSets.size());
    for (const auto& [symbol, n] : bitSets) {
        ASSERT_TRUE(c.boxes.count(symbol)) << utf16ToUtf8(symbol);
        EXPECT_EQ(c.boxes.at(symbol).size(), n) << utf16ToUtf8(symbol);
    }
    // The enumeration subfields of the employment and activity costs stay in their frame.
    for (const char16_t* sub : {u"2038", u"3038", u"4038", u"2069", u"1130", u"1131"})
        EXPECT_FALSE(c.boxes.count(sub) || c.fields.count(sub)) << utf16ToUtf8(sub);
}

// The positions of the annexes of a PIT-36 set, written out from their maps: a map that gains
// or loses a number entry shows here, and so does a description that drops one.
TEST(GeneratedLayouts, AnnexesOfThePit36SetHoldTheirMapsNumbers) {
    struct Case {
        const char16_t* symbol;
        const char16_t* fields;
        std::map<std::u16string, size_t> bitSets;
    } cases[] = {
        {u"PITB_14A", u"1-55", {}},
        {u"PITD_26", u"1-35", {{u"101", 1}, {u"102", 1}, {u"103", 1}, {u"104", 1}}},
        {u"PIT2K_8B",
         u"1-8 10-18",
         {{u"9", 4}, {u"101", 1}, {u"102", 1}, {u"103", 1}, {u"104", 1}}},
        {u"ORZU_2B", u"1 2 5-13", {{u"101", 1}, {u"102", 1}, {u"201", 1}, {u"202", 1}}},
        {u"SSER_5", u"1 4-6 9-13 15-74 120 600", {{u"7", 2}, {u"8", 3}, {u"14", 2}}},
        {u"SSEA_2", u"1 4-40 600", {}},
        {u"SERA_3", u"1-163 600", {}},
        {u"PITZG_5B", u"1-6 8-34", {{u"101", 1}, {u"102", 1}}},
        {u"PITDS_1", u"1-13 17-23 27-33 44-54 64-74 84-94 105-108", {}},
        {u"PITBR_1",
         u"1-6 8-18 22-32 42-52 62-72",
         {{u"7", 2}, {u"19", 2}, {u"20", 2}, {u"21", 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(utf16ToUtf8(k.symbol));
        const PageContent c = contentOf(Version(k.symbol));
        std::map<std::u16string, int> expected;
        for (uint16_t nr : ParseFieldList(k.fields))
            expected[num(nr)] = 1;
        EXPECT_EQ(c.fields, expected);
        ASSERT_EQ(c.boxes.size(), k.bitSets.size());
        for (const auto& [symbol, n] : k.bitSets) {
            ASSERT_TRUE(c.boxes.count(symbol)) << utf16ToUtf8(symbol);
            EXPECT_EQ(c.boxes.at(symbol).size(), n) << utf16ToUtf8(symbol);
        }
    }
}

// The returns outside the tax scale, written out from their maps as the annexes are.
TEST(GeneratedLayouts, ReturnsOutsideTheScaleHoldTheirMapsNumbers) {
    struct Case {
        const char16_t* symbol;
        const char16_t* fields;
        std::map<std::u16string, size_t> bitSets;
    } cases[] = {
        {u"P36L_12",
         u"1 4 5 7-9 12-99 101-109 223 600",
         {{u"6", 2}, {u"10", 1}, {u"11", 1}, {u"100", 1}}},
        {u"PIT38_11A", u"1 4 5 7-59 61-64 600", {{u"6", 2}, {u"60", 1}, {u"101", 1}, {u"102", 1}}},
        {u"P28_19A",
         u"1 4 5 7-116 118-136 138-143 146-149 440 441 600",
         {{u"6", 2}, {u"117", 3}, {u"137", 1}, {u"144", 2}, {u"145", 3}, {u"201", 1}, {u"202", 1}}},
        {u"PIT16A_9", u"1 4 5 7-36 600", {{u"6", 2}}},
        {u"PIT19A_8", u"1 4 5 7-32 600", {{u"6", 2}}},
        {u"PIT39_7A", u"1 4 5 7-53 55-58 600", {{u"6", 2}, {u"54", 1}, {u"101", 1}, {u"102", 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(utf16ToUtf8(k.symbol));
        const PageContent c = contentOf(Version(k.symbol));
        std::map<std::u16string, int> expected;
        for (uint16_t nr : ParseFieldList(k.fields))
            expected[num(nr)] = 1;
        EXPECT_EQ(c.fields, expected);
        ASSERT_EQ(c.boxes.size(), k.bitSets.size());
        for (const auto& [symbol, n] : k.bitSets) {
            ASSERT_TRUE(c.boxes.count(symbol)) << utf16ToUtf8(symbol);
            EXPECT_EQ(c.boxes.at(symbol).size(), n) << utf16ToUtf8(symbol);
        }
    }
}

// The positions of the business annexes of a PIT-36, the lump-sum return's annexes and the
// small forms (notification, PIT-CFC, payment orders, receipt), written out from their maps,
// and their splits kept off the page.
TEST(GeneratedLayouts, AnnexesAndSmallFormsHoldTheirMapsNumbers) {
    struct Case {
        const char16_t* symbol;
        const char16_t* fields;
        std::map<std::u16string, size_t> bitSets;
        const char16_t* subfields;
    } cases[] = {
        {u"PITZ_6A", u"1-35", {}, u"1006 2006 1007 2007 1018 2019 1023 2024 1032 2033"},
        {u"PITM_7A", u"1-53", {{u"101", 1}, {u"102", 1}}, u""},
        {u"P28A_16A", u"1-22", {{u"101", 1}, {u"102", 1}}, u"1016 2016"},
        {u"P28B_14", u"1-76", {}, u""},
        {u"ZAP3_3",
         u"1 4-20 22-35 37-42 99 600",
         {{u"21", 1}, {u"36", 1}, {u"100", 1}, {u"101", 1}, {u"110", 1}, {u"111", 1}},
         u""},
        {u"PCFC_2",
         u"1 4-6 8-47 49-51 600",
         {{u"101", 1}, {u"102", 1}, {u"7", 2}, {u"48", 1}},
         u""},
        {u"SPROF_1", u"1 4-10 12-36 106 107", {{u"11", 3}}, u""},
        {u"USP1_3", u"1-3 5 7-15 26", {}, u""},
        {u"USP5_3", u"1-3 5 7-15 26", {}, u""},
        // The receiving body and the acknowledgement text are the receipt's own fields.
        {u"UPOA_4", u"1-13 21-25", {}, u""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(utf16ToUtf8(k.symbol));
        const GeneratedVersion& v = Version(k.symbol);
        const PageContent c = contentOf(v);
        std::map<std::u16string, int> expected;
        for (uint16_t nr : ParseFieldList(k.fields))
            expected[num(nr)] = 1;
        EXPECT_EQ(c.fields, expected);
        ASSERT_EQ(c.boxes.size(), k.bitSets.size());
        for (const auto& [symbol, n] : k.bitSets) {
            ASSERT_TRUE(c.boxes.count(symbol)) << utf16ToUtf8(symbol);
            EXPECT_EQ(c.boxes.at(symbol).size(), n) << utf16ToUtf8(symbol);
        }
        std::set<uint16_t> engineSubfields;
        for (const EngineItem& e : EngineItemsOf(v))
            engineSubfields.insert(e.subfields.begin(), e.subfields.end());
        for (uint16_t sub : ParseFieldList(k.subfields)) {
            EXPECT_TRUE(engineSubfields.count(sub)) << sub;
            EXPECT_FALSE(c.fields.count(num(sub)) || c.boxes.count(num(sub))) << sub;
        }
    }
}

// The splits of the foreign income and the yes/no questions of the research deduction are
// subfields, with bit sets of their own behind some of them: none of them is on the page.
TEST(GeneratedLayouts, SubfieldsOfPitzgAndPitbrStayOffThePage) {
    struct Case {
        const char16_t* symbol;
        const char16_t* subfields;
    } cases[] = {
        {u"PITZG_5B", u"1008 3008 4008 5008 9009 3014 5014 7014 5021 1022 3033"},
        {u"PITBR_1", u"1009 1015"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(utf16ToUtf8(k.symbol));
        const GeneratedVersion& v = Version(k.symbol);
        std::set<uint16_t> engineSubfields;
        for (const EngineItem& e : EngineItemsOf(v))
            engineSubfields.insert(e.subfields.begin(), e.subfields.end());
        const PageContent c = contentOf(v);
        for (uint16_t sub : ParseFieldList(k.subfields)) {
            EXPECT_TRUE(engineSubfields.count(sub)) << sub;
            EXPECT_FALSE(c.fields.count(num(sub)) || c.boxes.count(num(sub))) << sub;
        }
    }
}

// A description that names the boxes of a check-box group names each of the engine's bits once:
// a caption too many or too few would shift the captions against the bits they stand for.
TEST(GeneratedLayouts, BoxCaptionsMatchTheEnginesBits) {
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        for (const EngineItem& e : EngineItemsOf(v)) {
            const auto spec = v.description.fields.find(e.number);
            if (spec == v.description.fields.end() || spec->second.boxes.empty())
                continue;
            EXPECT_EQ(spec->second.boxes.size(), e.bits.size()) << e.number;
        }
    }
}
