// PIT-36L takes a NIP only: what its identifier field says about each kind of identifier typed.

#include "PIT36LTestSet.h"

using namespace vimo;
using namespace vimo::pit36l_test;

namespace {

TEST(PIT36LIdentifier, ASoundPeselIsNamedAsAPeselNotAsAWrongNip) {
    const std::u16string wrongNip = u"Wpisano błędny NIP.";
    const struct {
        const char16_t* identifier;
        bool pesel;    // named as a PESEL
        bool wrongNip; // named as a wrong NIP
    } cases[] = {
        {u"44051401359", true, false}, // a PESEL that passes its check
        {u"44051401358", false, true}, // a PESEL's shape failing its check
        {u"1234563219", false, true},  // a NIP failing its check
        {u"1234563218", false, false}, // a sound NIP
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(utf16ToUtf8(c.identifier)));
        Zestaw36L z;
        TNumerIdentyfikacyjny* id =
            z.pit->DaneIdentyfikacyjne->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
        id->SetValue(c.identifier);
        z.Run();
        // The position is the identifier's own (1 on the form, once the field map numbers it).
        const std::u16string pesel = u"W poz. " + id->NumerPola() +
                                     u" wpisano numer PESEL, a w tym formularzu identyfikatorem "
                                     u"podatkowym jest NIP.";
        EXPECT_EQ(HasMessage(*id, wrongNip, errMid), c.wrongNip);
        EXPECT_EQ(HasMessage(*id, pesel, errMid), c.pesel);
        if (!c.pesel && !c.wrongNip) {
            EXPECT_EQ(id->ErrorCount(), 0);
        }
    }
}

} // namespace
