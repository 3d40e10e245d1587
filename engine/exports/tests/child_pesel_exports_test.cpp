// A child's PESEL as a host writes it into the PIT/O's child row by field number: every century
// the number can encode (months +80 for the 1800s, +0, +20, +40 and +60 for the 1900s to the
// 2200s) is taken with a right check digit and reported with a wrong one; the date the number
// codes is the one the relief counts from.

#include "EngineSetLib.h"

#include <string>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

const std::u16string kBadPesel = u"Wpisano błędny numer PESEL dziecka.";

struct PeselCase {
    const char16_t* pesel;
    bool valid;
};

// Valid numbers of each century, and the same numbers with the check digit off by one.
const PeselCase kPesels[] = {
    {u"85811501236", true}, {u"85811501237", false}, // 15 January 1885
    {u"99051501233", true}, {u"99051501234", false}, // 15 May 1999
    {u"10231501232", true}, {u"10231501233", false}, // 15 March 2010
    {u"12270402464", true}, {u"12270402465", false}, // 4 July 2012
    {u"05420101236", true}, {u"05420101237", false}, // 1 February 2105
    {u"01620101234", true}, {u"01620101235", false}, // 1 February 2201
};

bool hasMessage(IDataTransfer* node, std::u16string_view text) {
    for (int32_t i = 0; i < node->ErrorCount(); ++i) {
        auto error = own(node->GetError(i));
        if (error && str(error->GetText()) == text)
            return true;
    }
    return false;
}

class ChildPesel : public EngineSetTest {};

} // namespace

TEST_F(ChildPesel, EveryCenturyOfTheNumberIsCheckedAsTyped) {
    for (const PeselCase& c : kPesels) {
        SCOPED_TRACE(std::string(c.pesel, c.pesel + 11));
        auto set = engine().newSet(rrPodatnika);
        set->SetCheckAllErrors(1);
        auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        ASSERT_TRUE(pit37);
        auto pito = own(pit37->GetDataTransferPITO(0, 1));
        ASSERT_TRUE(pito);
        type(pit37.get(), 37, u"60000");
        type(pito.get(), 151, c.pesel);
        own(pito->FindItem(Arg(u"155_1")))->SetAsBool(1);
        set->Calculate();
        auto pesel = own(pito->FindItem(151));
        ASSERT_TRUE(pesel);
        EXPECT_EQ(str(pesel->GetAsString()), c.pesel);
        EXPECT_EQ(hasMessage(pesel.get(), kBadPesel), !c.valid);
    }
}
