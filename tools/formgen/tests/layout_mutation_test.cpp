// Damaged copies of the generated layouts: the reader either reads them or refuses them with
// its Polish error, and never reads past its input.

#include "GeneratedForms.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formgen::test;

namespace {

// Small deterministic generator, so that a failure names a reproducible case.
struct Lcg {
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
};

bool readsOrRefuses(const std::u16string& text) {
    try {
        formdoc::TSourceElementList list;
        formdoc::ReadDigLayoutText(text, list, 1);
    } catch (const PolishError&) {
        return true;
    }
    return true;
}

} // namespace

TEST(GeneratedLayoutMutations, NeverBreakTheReader) {
    const std::u16string mutations[] = {u"=",    u"[", u"]", u"[POLE]", u"-",     u"99999999999",
                                        u"\r\n", u"x", u".", u"#",      u"\x00ff"};
    for (const GeneratedVersion& v : GeneratedVersions()) {
        SCOPED_TRACE(utf16ToUtf8(v.description.symbol));
        if (!v.description.hasLayout) {
            EXPECT_TRUE(v.container.empty());
            continue;
        }
        const std::u16string base = v.digText.substr(v.digText.find(u'\n') + 1);
        Lcg rng{static_cast<uint32_t>(base.size())};
        for (int round = 0; round < 12; ++round) {
            std::u16string text = base;
            for (int k = 0; k < 8; ++k) {
                const size_t at = rng.next() % text.size();
                const std::u16string& m = mutations[rng.next() % std::size(mutations)];
                switch (rng.next() % 3) {
                case 0:
                    text.insert(at, m);
                    break;
                case 1:
                    text.replace(at, std::min<size_t>(m.size(), text.size() - at), m);
                    break;
                default:
                    text.erase(at, rng.next() % 40);
                }
            }
            SCOPED_TRACE(round);
            EXPECT_TRUE(readsOrRefuses(text));
        }
        // Cut short: an element left open at the end of the text.
        for (size_t cut = rng.next() % 97; cut < base.size(); cut += base.size() / 10)
            EXPECT_TRUE(readsOrRefuses(base.substr(0, cut)));
    }
}
