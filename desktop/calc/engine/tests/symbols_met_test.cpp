// The symbols a pass has met: each is new once, whatever its length, its letters' case or how
// many came before it.
#include "desktop/calc/engine/SymbolsMet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using vimo::calc::TSymbolsMet;

TEST(SymbolsMet, EverySymbolIsNewOnceAtAnySizeOfTheTable) {
    // Numbers, their sub-fields and boxes, letters in either case, the empty symbol, symbols
    // past a string's own room and Polish letters; then the same again in another order.
    std::vector<std::u16string> symbols = {u"",
                                           u"1",
                                           u"37",
                                           u"1038",
                                           u"38_1",
                                           u"38!1",
                                           u"a",
                                           u"A",
                                           u"Pozycja-długa-o-wielu-znakach",
                                           u"Pozycja-długa-o-wielu-znakacH",
                                           u"ŻÓŁĆ",
                                           u"żółć"};
    for (int n = 0; n < 3000; n += 7)
        symbols.push_back(std::u16string(static_cast<size_t>(n % 40), u'x') + u"_" +
                          std::u16string(1, static_cast<char16_t>(u'0' + n % 10)) +
                          std::u16string(1, static_cast<char16_t>(0x100 + n)));
    for (size_t expected : {size_t(0), size_t(1), size_t(100), symbols.size(), size_t(100000)}) {
        SCOPED_TRACE(expected);
        TSymbolsMet met(expected);
        std::set<std::u16string> reference;
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < symbols.size(); ++i) {
                const std::u16string& s = round == 0 ? symbols[i] : symbols[symbols.size() - 1 - i];
                EXPECT_EQ(met.Add(s), reference.insert(s).second) << "symbol " << i;
            }
        EXPECT_EQ(met.Count(), reference.size());
    }
}
