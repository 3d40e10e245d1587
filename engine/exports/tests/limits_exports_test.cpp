/*
 * Checks the tax limit exports of the engine library, which answer by kind number or by name, as a
 * value or as display text. The fixture loads the library for each test and keeps the function
 * pointers, and small helpers turn C++ strings into BSTRs and back. The value and text tables
 * share several kinds and years, so a change to a limit usually has to be made in both.
 */
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace vimo;

namespace {

using GetRokPodatkowyFn = int32_t (*)();
using LimitByNameFn = long double (*)(const char16_t*, int32_t);
using LimitByKindFn = long double (*)(uint8_t, int32_t);
using TextByNameFn = BSTR (*)(const char16_t*, int32_t);
using TextByKindFn = BSTR (*)(uint8_t, int32_t);

// Stands for a year without a limit. It differs from 0, which is also a valid answer for a known
// kind.
constexpr long double kNoLimit = std::numeric_limits<long double>::max();

class LimitsExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine_.tryLoad(VIMO_ENGINE_LIB)) << engine_.lastError();
        getRok_ = engine_.get<GetRokPodatkowyFn>("GetRokPodatkowy");
        byName_ = engine_.get<LimitByNameFn>("LimitPodatkowy");
        byKind_ = engine_.get<LimitByKindFn>("LimitPodatkowyEx");
        textByName_ = engine_.get<TextByNameFn>("LimitPodatkowyAsText");
        textByKind_ = engine_.get<TextByKindFn>("LimitPodatkowyAsTextEx");
    }

    std::u16string textByKind(uint8_t kind, int32_t year) {
        // The holder takes over the returned BSTR and frees it after the text has been copied out.
        BstrHolder text(textByKind_(kind, year));
        return text.str();
    }
    std::u16string textByName(const char16_t* name, int32_t year) {
        // A string_view cannot be built from a null pointer, so tests of a null name call
        // textByName_ or byName_ directly.
        BstrHolder argument{std::u16string_view(name)};
        BstrHolder text(textByName_(argument.get(), year));
        return text.str();
    }
    long double byName(const char16_t* name, int32_t year) {
        BstrHolder argument{std::u16string_view(name)};
        return byName_(argument.get(), year);
    }

    // The pointers below lead into this library and are usable only while it stays loaded.
    DynamicLibrary engine_;
    GetRokPodatkowyFn getRok_ = nullptr;
    LimitByNameFn byName_ = nullptr;
    LimitByKindFn byKind_ = nullptr;
    TextByNameFn textByName_ = nullptr;
    TextByKindFn textByKind_ = nullptr;
};

TEST_F(LimitsExports, TaxYearIs2016) {
    EXPECT_EQ(getRok_(), 2016);
}

TEST_F(LimitsExports, ValueByKind) {
    struct Case {
        uint8_t kind;
        int32_t year;
        long double expected;
    };
    // Years outside a kind's range do not answer alike: kind 24 gives no limit in 2008 and 3091 in
    // 2009, while kind 4 gives 0 in 2001 and in 2017.
    const Case cases[] = {
        {23, 2016, 556.02L},  {3, 2013, kNoLimit}, {4, 2001, 0.0L},      {4, 2008, 212870.0L},
        {24, 2008, kNoLimit}, {24, 2009, 3091.0L}, {31, 2010, kNoLimit}, {31, 2011, 3800.0L},
        {20, 2016, 18.0L},    {4, 2017, 0.0L},     {25, 2014, kNoLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " year " << c.year);
        // Exact equality on purpose: where long double is wider than double, a 556.02 that passed
        // through a double would not match.
        EXPECT_EQ(byKind_(c.kind, c.year), c.expected);
    }
}

TEST_F(LimitsExports, ValueByNameIgnoresCaseOnly) {
    EXPECT_EQ(byName(u"kwotazmniejszajacapodatek", 2016), 556.02L);
    EXPECT_EQ(byName(u"KwotaZmniejszajacaPodatek", 2016), 556.02L);
    // The same limit as kind 4 in the table above, which also gives 212870 for 2008.
    EXPECT_EQ(byName(u"LIMITROCZNYULGAODSETKOWA", 2008), 212870.0L);
}

TEST_F(LimitsExports, TextByKind) {
    struct Case {
        uint8_t kind;
        int32_t year;
        std::u16string expected;
    };
    // Kinds 20, 21 and 25 print as bare whole numbers, the amounts with two decimals, a comma and
    // no thousands separator. The two groups also have different texts for a missing limit, as 20
    // and 23 show for 2013.
    const Case cases[] = {
        {20, 2016, u"18"},
        {21, 2016, u"32"},
        {25, 2016, u"9"},
        {20, 2013, u"<BRAK LIMITU>"},
        {23, 2013, u"<BRAK KWOTY LIMITU>"},
        {0, 2016, u""},
        {4, 2001, u"0,00 zł"},
        {9, 2016, u"1335,00 zł"},
        {4, 2016, u"325990,00 zł"},
        {23, 2016, u"556,02 zł"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " year " << c.year);
        EXPECT_EQ(textByKind(c.kind, c.year), c.expected);
    }
}

TEST_F(LimitsExports, TextByName) {
    EXPECT_EQ(textByName(u"limitrocznyKUPSPjedenstosunekdojazd", 2016), u"1668,72 zł");
    EXPECT_EQ(textByName(u"NieMaTakiegoLimitu", 2016), u"");
}

// The table raises "Nierozpoznany rodzaj limitu" for these; across the library boundary the
// caller gets 0 or an empty text instead.
TEST_F(LimitsExports, UnknownKindOrNameAnswersZeroOrEmpty) {
    // A 0 alone does not tell an unknown kind from a known one such as 4 in 2001. The text does:
    // empty here, "0,00 zł" there.
    EXPECT_EQ(byKind_(0, 2016), 0.0L);
    EXPECT_EQ(byKind_(32, 2016), 0.0L);
    EXPECT_EQ(byKind_(255, 2016), 0.0L);
    // The leading space makes the name unknown: letter case is ignored, but blanks are not
    // trimmed.
    EXPECT_EQ(byName(u" KwotaZmniejszajacaPodatek", 2016), 0.0L);
    EXPECT_EQ(byName(u"", 2016), 0.0L);
    EXPECT_EQ(byName_(nullptr, 2016), 0.0L);
    EXPECT_EQ(textByKind(32, 2016), u"");
    EXPECT_EQ(textByKind(200, 2016), u"");
    BstrHolder none(textByName_(nullptr, 2016));
    // The raw pointer is compared because text.str() could not tell a null BSTR from an allocated
    // empty one.
    EXPECT_EQ(none.get(), nullptr);
}

} // namespace
