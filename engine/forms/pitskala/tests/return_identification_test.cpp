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

// On a joint return the spouse's home address is asked for what the taxpayer's is asked for,
// no more: a flat number or a street is never demanded (a house without flats, a village
// without streets), and a field the checks of the address already ask for is not asked a
// second time by a mark of its own. Of a deceased spouse's address only the required marks
// ask, and they ask neither the street nor the flat.
TEST(ReturnIdentification, TheSpousesAddressIsAskedForWhatTheTaxpayersIs) {
    struct Address {
        const char* name;
        const char16_t* country;
        const char16_t* street;
        const char16_t* house;
        const char16_t* town;
        const char16_t* postalCode;
    };
    const Address addresses[] = {
        {"a street and a house, no flat", u"POLSKA", u"DŁUGA", u"1", u"WARSZAWA", u"00-238"},
        {"a village without streets", u"POLSKA", u"", u"12", u"ZAWADA", u"26-200"},
        {"nothing but the country", u"POLSKA", u"", u"", u"", u""},
        {"nothing at all", u"", u"", u"", u"", u""},
    };
    for (const Address& a : addresses)
        for (Way way : {Way::Joint, Way::JointDeceased}) {
            SCOPED_TRACE(std::string(a.name) + (way == Way::Joint ? ", living" : ", deceased"));
            TestSet set = NewSet(Rodzaj::Razem);
            TPITSkala* form = set.AddPITSkala(kdPod);
            SetPIT37(form);
            auto* method = form->PIT36PIT37_SposOpodatkowania;
            if (way == Way::Joint)
                method->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
            else
                method->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
            auto* block = form->DaneIdentyfikacyjneOsobyFizycznej;
            for (TKogoDane column : {kdPod, kdMal}) {
                auto* address = block->GetDaneIdentyfikacyjne(column)->AdresZamieszkania;
                const std::pair<TPFTekst240*, const char16_t*> typed[] = {
                    {address->Kraj, a.country},     {address->Wojewodztwo, u"MAZOWIECKIE"},
                    {address->Powiat, u"WARSZAWA"}, {address->Gmina, u"WARSZAWA"},
                    {address->Ulica, a.street},     {address->NrDomu, a.house},
                    {address->Miejscowosc, a.town}, {address->KodPocztowy, a.postalCode},
                    {address->Poczta, u"WARSZAWA"}};
                for (const auto& [field, text] : typed)
                    if (*text)
                        field->SetValue(std::u16string(text));
            }
            set->SetCheckAllErrors(true);
            Calculate(set.get());
            auto* taxpayer = block->GetDaneIdentyfikacyjne(kdPod)->AdresZamieszkania;
            auto* spouse = block->GetDaneIdentyfikacyjne(kdMal)->AdresZamieszkania;
            EXPECT_EQ(textsOn(spouse->NrLokalu), std::vector<std::u16string>{});
            EXPECT_EQ(textsOn(spouse->Ulica), std::vector<std::u16string>{});
            if (way != Way::Joint)
                continue;
            const std::pair<TFormNode*, TFormNode*> fields[] = {
                {taxpayer->Kraj, spouse->Kraj},
                {taxpayer->Wojewodztwo, spouse->Wojewodztwo},
                {taxpayer->Powiat, spouse->Powiat},
                {taxpayer->Gmina, spouse->Gmina},
                {taxpayer->NrDomu, spouse->NrDomu},
                {taxpayer->Miejscowosc, spouse->Miejscowosc},
                {taxpayer->KodPocztowy, spouse->KodPocztowy},
                {taxpayer->Poczta, spouse->Poczta}};
            for (const auto& [own, spouses] : fields) {
                SCOPED_TRACE(Utf8(own->ClassName()));
                EXPECT_EQ(textsOn(spouses), textsOn(own));
            }
        }
}

} // namespace
} // namespace vimo
