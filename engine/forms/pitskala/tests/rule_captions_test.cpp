#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/RuleCaptions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo {
namespace {

using namespace pitskala_test;
using pitskala_nodes::OpisJest;
using pitskala_nodes::UstawOpis;

// A caption set from pieces is their concatenation, whatever the node held before, and a node
// that holds it already keeps its text as it is.
TEST(RuleCaptions, PiecesAgainstTheHeldCaption) {
    struct Case {
        std::u16string held;
        std::vector<std::u16string> pieces;
    };
    const Case cases[] = {
        {u"", {}},
        {u"", {u"", u""}},
        {u"Zaliczka", {u"Zaliczka"}},
        {u"Zaliczka", {u"", u"Zaliczka", u""}},
        {u"RAZEM\r\nZaliczka", {u"RAZEM\r\n", u"Zaliczka"}},
        {u"RAZEM\r\nZaliczka", {u"RAZEM\r\n", u"Zaliczka pobrana"}},
        {u"RAZEM\r\nZaliczka pobrana", {u"RAZEM\r\n", u"Zaliczka"}},
        {u"RAZEM\r\nZaliczka", {u"RAZEM", u"Zaliczka"}},
        {u"abc", {u"ab"}},
        {u"ab", {u"a", u"b", u"c"}},
        {u"", {u"poz. ", u"163"}},
        {u"poz. 163", {}},
        {u"Należna zaliczka", {u"Należna", u" ", u"zaliczka"}},
        {u"Należna zaliczka", {u"Nalezna", u" ", u"zaliczka"}},
    };
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TFormNode* node = form->DochodyStosunekPracy->DochodyOsoby(kdPod);
    for (const Case& c : cases) {
        std::u16string joined;
        std::vector<std::u16string_view> views;
        for (const std::u16string& piece : c.pieces) {
            joined += piece;
            views.push_back(piece);
        }
        SCOPED_TRACE(Utf8(c.held) + " <- " + Utf8(joined));
        node->SetCaption(c.held);
        // The pieces handed over as the rules hand them: a list of views (at most three here).
        ASSERT_LE(views.size(), 3u);
        views.resize(3);
        EXPECT_EQ(OpisJest(*node, {views[0], views[1], views[2]}), c.held == joined);
        UstawOpis(*node, {views[0], views[1], views[2]});
        EXPECT_EQ(Utf8(node->Caption()), Utf8(joined));
        EXPECT_TRUE(OpisJest(*node, {views[0], views[1], views[2]}));
    }
}

} // namespace
} // namespace vimo
