// The library-wide list from analytic path to symbol and form class, against a plain map of
// the same registrations: letter case aside, the first registration of a path wins, through
// the growth of its table and of its text store (paths longer than a block included).

#include "engine/transfer/GlobalAnalyticList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vimo::transfer {
namespace {

std::u16string foldedPath(std::u16string_view s) {
    std::u16string r;
    for (char16_t c : s)
        r.push_back(foldCase(c));
    return r;
}

std::u16string decimal(size_t n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

struct AnalyticRegistration {
    std::u16string analytic;
    std::u16string symbol;
    std::u16string formClass;
};

TEST(GlobalAnalyticList, AnswersAsAPlainMapOfFirstRegistrations) {
    TGlobalAnalyticAndSymbolList list;
    std::map<std::u16string, std::pair<std::u16string, std::u16string>> reference;
    const std::u16string classes[] = {u"TDataTransferPIT37", u"TDataTransferPITO", u"TŻółw"};
    std::vector<AnalyticRegistration> registered;
    auto add = [&](const AnalyticRegistration& r) {
        const bool fresh =
            reference.try_emplace(foldedPath(r.analytic), r.symbol, r.formClass).second;
        EXPECT_EQ(list.Add(r.analytic, r.symbol, r.formClass), fresh) << registered.size();
        registered.push_back(r);
    };
    // Short and long paths, Polish letters, an empty one; then every path again in other
    // letter case with another symbol and class, which must not replace the first.
    add({u"", u"0", classes[0]});
    for (size_t i = 0; i < 5000; ++i) {
        std::u16string path = u"PIT37.Sekcja" + decimal(i % 97) + u".Pole" + decimal(i);
        if (i % 7 == 0)
            path += u".Kwota";
        if (i % 11 == 0)
            path += u".ŻółćĘ";
        if (i % 1000 == 999)
            path += std::u16string(20000, u'x'); // longer than a block of the text store
        add({path, decimal(i), classes[i % 3]});
    }
    const size_t first = registered.size();
    for (size_t i = 0; i < first; i += 3) {
        AnalyticRegistration again = registered[i];
        for (char16_t& c : again.analytic)
            c = foldCase(c) == c ? toLowerPl(c) : foldCase(c);
        again.symbol += u"b";
        again.formClass = classes[(i + 1) % 3];
        add(again);
    }

    std::u16string symbol, cls;
    for (const AnalyticRegistration& r : registered) {
        const auto& [wantSymbol, wantClass] = reference.at(foldedPath(r.analytic));
        ASSERT_TRUE(list.FindByAnalytic(r.analytic, symbol, cls));
        EXPECT_EQ(symbol, wantSymbol);
        EXPECT_EQ(cls, wantClass);
        EXPECT_EQ(list.FindSymbolByAnalytic(foldedPath(r.analytic)), wantSymbol);
    }
    // Unknown paths, among them a known path's beginning and one with a character more.
    for (std::u16string_view unknown :
         {u"PIT37.Sekcja1.Pole", u"PIT37.Sekcja0.Pole0.Kwota.", u"PIT36.Sekcja0.Pole0", u"x"}) {
        symbol = u"?";
        EXPECT_FALSE(list.FindByAnalytic(unknown, symbol, cls));
        EXPECT_EQ(symbol, u"");
        EXPECT_EQ(cls, u"");
    }
}

TEST(GlobalAnalyticList, AnEmptyListKnowsNothing) {
    const TGlobalAnalyticAndSymbolList list;
    std::u16string symbol = u"?", cls = u"?";
    EXPECT_FALSE(list.FindByAnalytic(u"PIT37.Pole", symbol, cls));
    EXPECT_EQ(symbol, u"");
    EXPECT_EQ(cls, u"");
    EXPECT_EQ(list.FindSymbolByAnalytic(u""), u"");
}

} // namespace
} // namespace vimo::transfer
