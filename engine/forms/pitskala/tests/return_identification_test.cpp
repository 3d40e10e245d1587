// The return checks the identification of its own persons: the identifier, the names, the birth
// date and the address in the filing person's column, and in the spouse's column where spouse
// data belong on the return.

#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

enum class Way { Individual, Joint, JointDeceased };

struct IdentificationCase {
    const char* name;
    Way way;
    TKogoDane column;
    bool checkAll;
    const char16_t* identifier;
    const char16_t* postalCode;
    // The messages on the identifier field and on the postal code, in this order.
    std::vector<std::u16string> onIdentifier;
    std::vector<std::u16string> onPostalCode;
};

std::vector<std::u16string> textsOn(TFormNode* node) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < node->ErrorCount(); ++i)
        out.push_back(node->Errors().GetError(i)->Text());
    return out;
}

TEST(ReturnIdentification, TheReturnReportsTheIdentificationOfItsOwnPersons) {
    const std::u16string badPesel = u"Wpisano błędny numer PESEL.";
    const std::u16string noId = u"Nie podano identyfikatora podatkowego NIP / numer PESEL.";
    const std::u16string badCode = u"Wpisano niepoprawny kod pocztowy.";
    const IdentificationCase cases[] = {
        {"taxpayer, bad PESEL", Way::Individual, kdPod, false, u"12345678901", u"", {badPesel}, {}},
        {"taxpayer, good PESEL", Way::Individual, kdPod, false, u"44051401359", u"", {}, {}},
        {"taxpayer, no identifier, all errors",
         Way::Individual,
         kdPod,
         true,
         u"",
         u"",
         {noId},
         {u"Nie podano kodu pocztowego."}},
        {"taxpayer, bad postal code",
         Way::Individual,
         kdPod,
         true,
         u"44051401359",
         u"12-34",
         {},
         {badCode}},
        {"spouse on a joint return, bad PESEL",
         Way::Joint,
         kdMal,
         false,
         u"12345678901",
         u"",
         {badPesel},
         {}},
        // The spouse-data message of the container covers an individual return's spouse column.
        {"spouse on an individual return", Way::Individual, kdMal, true, u"", u"", {}, {}},
        {"deceased spouse, bad postal code",
         Way::JointDeceased,
         kdMal,
         true,
         u"44051401359",
         u"12-34",
         {},
         {badCode}},
        // Only the required mark of the spouse's fields speaks of a missing code.
        {"deceased spouse, no postal code",
         Way::JointDeceased,
         kdMal,
         true,
         u"44051401359",
         u"",
         {},
         {u"Wymagane wypełnienie poz.\"Kod pocztowy\"."}},
    };
    for (const IdentificationCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSet set = NewSet(c.way == Way::Individual ? Rodzaj::Podatnika : Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetPIT37(form);
        auto* way = form->PIT36PIT37_SposOpodatkowania;
        switch (c.way) {
        case Way::Individual:
            way->OpodatkowIndywidualne->SetValue(true);
            break;
        case Way::Joint:
            way->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
            break;
        case Way::JointDeceased:
            way->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
            break;
        }
        auto* person = form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(c.column);
        ASSERT_NE(person, nullptr);
        auto* identifier = person->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
        if (*c.identifier)
            identifier->SetValue(std::u16string(c.identifier));
        auto* address = person->AdresZamieszkania;
        address->Kraj->SetValue(std::u16string(u"POLSKA"));
        if (*c.postalCode)
            address->KodPocztowy->SetValue(std::u16string(c.postalCode));
        set->SetCheckAllErrors(c.checkAll);
        Calculate(set.get());
        EXPECT_EQ(textsOn(identifier), c.onIdentifier);
        EXPECT_EQ(textsOn(address->KodPocztowy), c.onPostalCode);
    }
}

} // namespace
} // namespace vimo
