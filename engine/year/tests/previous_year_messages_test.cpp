// The previous year's wording of the messages its forms word differently.

#include "engine/core/MessageCatalog.h"
#include "engine/forms/pit39/tests/PIT39TestSet.h"

using namespace vimo;
using namespace vimo::pit39_test;

namespace {

// Four templates have a wording of their own for this year. The last check compares one more
// number with the shared table, so a lookup that changed other messages as well would show there.
TEST(PreviousYearMessages, MissingAmountsHaveNoCommaBeforeANiePodano) {
    const std::pair<int, std::u16string_view> cases[] = {
        {10, u"Podano przychód a nie podano kwoty kosztów uzyskania przychodu. Jeśli kosztów "
             u"uzyskania przychodu nie było, wpisz 0,00."},
        {13, u"Podano koszty uzyskania przychodu a nie podano kwoty przychodu. Jeśli przychodu "
             u"nie było, wpisz 0,00."},
        {14, u"Podano przychód a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."},
        {15,
         u"Podano kwotę %s a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00."},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        // Lookups take the message number and the shared table counts from 0, hence number 50
        // beside index 49 below. Texts are compared as templates, with %s still unfilled.
        EXPECT_EQ(KomunikatObliczen(number).Def, text);
        EXPECT_EQ(UserMsgObliczen(number).Def, text);
    }
    // The others keep the current wording.
    EXPECT_EQ(KomunikatObliczen(50).Def, UKomunikatyObliczen()[49].Def);
}

TEST(PreviousYearMessages, Pit39CostsWithoutRevenue) {
    Zestaw39 z;
    z.All();
    z.pit->PIT39_Koszty->PIT39_ppKoszty->SetValue(Zl(100));
    z.Run();
    // The message sits on the empty revenue field, not on the costs typed, and its text is number
    // 13 above.
    EXPECT_TRUE(MaKomunikat(z.pit->PIT39_Przychod->PIT39_ppPrzychod,
                            u"Podano koszty uzyskania przychodu a nie podano kwoty przychodu. "
                            u"Jeśli przychodu nie było, wpisz 0,00.",
                            errLow));
}

} // namespace
