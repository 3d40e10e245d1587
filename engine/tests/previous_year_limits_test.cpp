// The limits of the previous-year engine: the table ends at its own year.

#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace vimo;

namespace {

using LimitByNameFn = long double (*)(const char16_t*, int32_t);
using TextByNameFn = BSTR (*)(const char16_t*, int32_t);

// The value expected for a year the table does not cover. It is compared exactly, so the engine
// must return this very maximum and not just some large number.
constexpr long double kNoLimit = std::numeric_limits<long double>::max();

DynamicLibrary& limitsEngine2015() {
    static auto* lib = [] {
        auto* l = new DynamicLibrary;
        l->tryLoad(std::string(VIMO_LIB_DIR) + "/libVimoCalc2015ZOQ.so");
        return l;
    }();
    return *lib;
}

TEST(PreviousYearLimits, EndAtTheEnginesYear) {
    ASSERT_TRUE(limitsEngine2015().isLoaded()) << limitsEngine2015().lastError();
    auto byName = limitsEngine2015().get<LimitByNameFn>("LimitPodatkowy");
    auto textByName = limitsEngine2015().get<TextByNameFn>("LimitPodatkowyAsText");
    struct Case {
        const char16_t* name;
        int32_t year;
        long double value;
    };
    // One name is asked for 2014, 2015 and 2016 to show both sides of the table's end. The L
    // suffixes matter: the comparison is exact, and 4495.20 rounded to double first could differ
    // from the long double value.
    const Case cases[] = {
        {u"LimitMAXKwotaWplatNaIKZE", 2014, 4495.20L},
        {u"LimitMAXKwotaWplatNaIKZE", 2015, 4750.80L},
        {u"LimitMAXKwotaWplatNaIKZE", 2016, kNoLimit},
        {u"KwotaZmniejszajacaPodatek", 2015, 556.02L},
        {u"LimitDochodNiePowodujacyZaplatyPodatku", 2015, 3091.00L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year);
        BstrHolder name{std::u16string_view(c.name)};
        EXPECT_EQ(byName(name.get(), c.year), c.value);
    }
    // The text form marks the missing limit with words instead of a huge number: the same name
    // gives "9" for 2015 and the marker for 2016.
    BstrHolder health{std::u16string_view(u"LimitProcentSkladkiNaUbezpZdrowotne")};
    EXPECT_EQ(BstrHolder(textByName(health.get(), 2016)).str(), u"<BRAK LIMITU>");
    EXPECT_EQ(BstrHolder(textByName(health.get(), 2015)).str(), u"9");
}

} // namespace
