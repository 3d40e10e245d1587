/*
 * Tests the rules that turn facts about an entered identifier into one finding, and those that
 * propose which of the NIP and PESEL captions to strike out. Small builders fill IdentifierFacts
 * directly, so no identifier text is parsed and combinations can be set freely. The first table
 * maps facts to a finding; the second maps facts and the present strike-outs to the new ones.
 */
#include "engine/core/IdentifierRules.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using F = IdentifierFinding;

struct CheckCase {
    const char* name;
    IdentifierFacts facts;
    F expected;
};

// Six positional flags of one type compile in any order, so check a new row against this list. The
// valid flag reaches only the kind whose format flag is set; with neither shape it has no effect.
IdentifierFacts both(bool empty, bool nipFormat, bool peselFormat, bool valid, bool nipStruck,
                     bool peselStruck) {
    IdentifierFacts f;
    f.nipEnabled = f.peselEnabled = true;
    f.empty = empty;
    f.nipFormat = nipFormat;
    f.peselFormat = peselFormat;
    f.nipValid = nipFormat && valid;
    f.peselValid = peselFormat && valid;
    f.nipStruck = nipStruck;
    f.peselStruck = peselStruck;
    return f;
}

// The format flags keep their defaults here, so in these rows the finding rests on the empty and
// valid flags. A test that depends on shape has to set it afterwards.
IdentifierFacts single(bool nip, bool empty, bool valid) {
    IdentifierFacts f;
    f.nipEnabled = nip;
    f.peselEnabled = !nip;
    f.empty = empty;
    f.nipValid = nip && valid;
    f.peselValid = !nip && valid;
    return f;
}

// A PESEL-shaped identifier in a block that allows one of the two.
IdentifierFacts pesel(bool nipOnly, bool valid) {
    IdentifierFacts f;
    f.nipEnabled = nipOnly;
    f.peselEnabled = !nipOnly;
    f.empty = false;
    f.peselFormat = true;
    f.peselValid = valid;
    return f;
}

// When both kinds are allowed, shape comes first: a valid NIP with its own caption struck is
// reported even if PESEL is struck too. When neither shape fits, the strike-outs tell which kind
// was meant, so a struck NIP yields BadPesel. In a block for NIP only, a PESEL is named as such
// only if it passes its check; otherwise it is just a bad NIP.
TEST(IdentifierCheck, DecisionTable) {
    const CheckCase cases[] = {
        {"bad NIP, no strike-out", both(false, true, false, false, false, false), F::BadNip},
        {"bad NIP, PESEL struck", both(false, true, false, false, false, true), F::BadNip},
        {"good NIP, PESEL struck", both(false, true, false, true, false, true), F::None},
        {"NIP with NIP struck", both(false, true, false, true, true, false), F::NipStruckButNip},
        {"NIP with both struck", both(false, true, false, true, true, true), F::NipStruckButNip},
        {"bad PESEL", both(false, false, true, false, false, false), F::BadPesel},
        {"good PESEL, NIP struck", both(false, false, true, true, true, false), F::None},
        {"PESEL with PESEL struck", both(false, false, true, true, false, true),
         F::PeselStruckButPesel},
        {"neither shape", both(false, false, false, false, false, false), F::NotRecognised},
        {"neither shape, both struck", both(false, false, false, false, true, true), F::BothStruck},
        {"neither shape, NIP struck", both(false, false, false, false, true, false), F::BadPesel},
        {"neither shape, PESEL struck", both(false, false, false, false, false, true), F::BadNip},
        {"empty, both allowed", both(true, false, false, false, false, false),
         F::MissingNipOrPesel},
        {"empty, NIP only", single(true, true, false), F::MissingNip},
        {"bad, NIP only", single(true, false, false), F::BadNip},
        {"good, NIP only", single(true, false, true), F::None},
        {"sound PESEL, NIP only", pesel(true, true), F::PeselWhereNip},
        {"PESEL failing its check, NIP only", pesel(true, false), F::BadNip},
        {"sound PESEL, PESEL only", pesel(false, true), F::None},
        {"empty, PESEL only", single(false, true, false), F::MissingPesel},
        {"bad, PESEL only", single(false, false, false), F::BadPesel},
        {"good, PESEL only", single(false, false, true), F::None},
        {"nothing allowed", IdentifierFacts{}, F::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkIdentifier(c.facts), c.expected);
    }
}

TEST(IdentifierCheck, OnlyMissingFindingsAreIdentificationMessages) {
    EXPECT_TRUE(isMissingIdentifierFinding(F::MissingNip));
    EXPECT_TRUE(isMissingIdentifierFinding(F::MissingPesel));
    EXPECT_TRUE(isMissingIdentifierFinding(F::MissingNipOrPesel));
    EXPECT_FALSE(isMissingIdentifierFinding(F::BadNip));
    EXPECT_FALSE(isMissingIdentifierFinding(F::NotRecognised));
}

// The boxes are listed NIP first, then PESEL. std::nullopt is a box never set, which differs from
// false, a box that has been cleared.
struct StrikeCase {
    const char* name;
    IdentifierFacts facts;
    StrikeOuts before;
    StrikeOuts after;
};

// Clearing affects only a box that was true: {true, true} becomes {false, false}, while unset
// boxes stay unset. With a PESEL, {false, true} becomes {true, false}, because the wrong box is
// cleared as the right one is struck.
TEST(StrikeOutDefaults, FollowTheShapeOfTheIdentifier) {
    // Built as not valid on purpose of the rule under test: the shape alone decides the
    // strike-out, even when the check digit fails.
    const auto nip = both(false, true, false, false, false, false);
    const auto pesel = both(false, false, true, true, false, false);
    const auto other = both(false, false, false, false, false, false);
    const auto empty = both(true, false, false, false, false, false);
    auto nipOnly = single(true, false, true);
    // Without this the facts would describe a valid NIP whose shape was never stated, as single()
    // does not set it.
    nipOnly.nipFormat = true;
    const StrikeCase cases[] = {
        {"NIP strikes PESEL", nip, {}, {std::nullopt, true}},
        {"PESEL strikes NIP", pesel, {}, {true, std::nullopt}},
        {"NIP to PESEL swaps", pesel, {false, true}, {true, false}},
        {"PESEL to NIP swaps", nip, {true, false}, {false, true}},
        {"other shape clears both", other, {true, true}, {false, false}},
        {"empty clears both", empty, {true, true}, {false, false}},
        {"empty leaves empty boxes", empty, {}, {}},
        {"NIP alone proposes nothing", nipOnly, {}, {}},
        {"NIP alone clears a wrong NIP box", nipOnly, {true, std::nullopt}, {false, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Equality covers both boxes, so an unset box returned as false would fail the row.
        EXPECT_EQ(defaultStrikeOuts(c.facts, c.before), c.after);
    }
}

} // namespace
} // namespace vimo
