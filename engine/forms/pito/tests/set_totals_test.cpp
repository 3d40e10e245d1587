/*
 * Checks the totals a set of forms keeps for one person across several returns: IKZE payments and
 * the internet relief. Light test returns carry the class names the set knows them by, and the
 * PIT-36L double offers its payments and birth date through TPITOZrodloIKZE. Zestaw registers the
 * totals and then builds the set. Each test adds the forms it needs, sets amounts, drains the set
 * and reads the totals and the messages left on the set itself.
 */
#include "pito_fixture.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pito/PitoSetTotals.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// Returns as the set of forms knows them (by class name), holding the real PIT/O list.
template <TPITORodzajZeznania Kind, const char16_t* Name>
class TZeznanieWZestawie : public TZeznanieTestowe {
public:
    // The name comes from the template argument, so two instances differ in both the kind of
    // return and the class name the set sees.
    static constexpr std::u16string_view StaticClassName = Name;
    std::u16string_view ClassName() const override { return StaticClassName; }
    TZeznanieWZestawie(TFormNode* AParent, const pugi::xml_node*, bool, std::u16string,
                       TKogoDane AKogo)
        : TZeznanieTestowe(AParent, Kind, AKogo) {}
};
// A string literal cannot be a template argument itself. These named arrays with static storage
// can, and that gives TZeznanieWZestawie its Name.
constexpr char16_t kPITSkala[] = u"TPITSkala";
constexpr char16_t kPIT28[] = u"TPIT28";
using TPIT37Testowy = TZeznanieWZestawie<TPITORodzajZeznania::PIT37, kPITSkala>;
using TPIT28Testowy = TZeznanieWZestawie<TPITORodzajZeznania::PIT28, kPIT28>;

// A PIT-36L with its IKZE payments and the person's date of birth.
class TPIT36LTestowy : public TFormularzKogoData, public TPITOZrodloIKZE {
public:
    static constexpr std::u16string_view StaticClassName = u"TPIT36L";
    std::u16string_view ClassName() const override { return StaticClassName; }
    TPIT36LTestowy(TFormNode* AParent, const pugi::xml_node*, bool, std::u16string, TKogoDane AKogo)
        : TFormularzKogoData(AParent, nullptr, true, u"PIT-36L", AKogo) {}
    // The base class creates its children first and the two fields follow. Until this has run,
    // both pointers are null and the accessors below return null.
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        IKZE = CreateChild<TKwota2>(true, std::u16string(u"IKZE"));
        DataUrodzenia = CreateChild<TPFData>(true, std::u16string(u"Data urodzenia"));
    }
    // These two overrides are the way the set's IKZE total reaches the form, without knowing its
    // concrete type.
    TPFKwotowe* PITOWplatyNaIKZE() override { return IKZE; }
    TPFData* PITODataUrodzenia() override { return DataUrodzenia; }
    TKwota2* IKZE = nullptr;
    TPFData* DataUrodzenia = nullptr;
};

// Registration has to come before the root is created, so it is done in the constructor body and
// not left to each test. The accessors look the taxpayer's totals up afresh on every call.
struct Zestaw {
    Zestaw() {
        RejestrujSumyZestawuPITO();
        set = NewRoot<TZestawFormularzy>(rroPodatnika);
    }
    TWplatyNaIKZEOgolem* ikze() { return WplatyNaIKZEOgolem(*set)->Podatnik->WplatyNaIKZEOgolem; }
    TUlgaInternetowaDoOdliczeniaOgolem* internet() {
        return UlgaInternetowaDoOdliczeniaOgolem(*set)->Podatnik->UlgaInternetowaDoOdliczeniaOgolem;
    }
    NodePtr<TZestawFormularzy> set;
};

// Builds the complete message for a comparison of the whole text. The name goes between the
// brackets exactly as passed, spaces included.
std::u16string IkzePrzekracza(const std::u16string& AName) {
    return u"Suma wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) danej osoby "
           u"fizycznej (" +
           AName +
           u") wykazanych w PIT-36L i/lub PIT/O przekracza limit 4866,00 zł. Popraw "
           u"wprowadzone dane.";
}

TEST(SetTotalsTest, IkzeOfAnAdultIsCappedOverTheWholeSet) {
    struct Case {
        int64_t payments;
        bool message;
    };
    for (const Case& c : {Case{5000, true}, Case{4866, false}}) {
        SCOPED_TRACE(c.payments);
        Zestaw z;
        auto* pit36l = z.set->AddForm<TPIT36LTestowy>(kdPod);
        ASSERT_NE(pit36l, nullptr);
        pit36l->IKZE->SetValue(zl(c.payments));
        Drain(*z.set);
        EXPECT_EQ(z.ikze()->Value(), zl(c.payments));
        // No name was typed, so the brackets hold a single space. On failure the number of errors
        // on the set is printed, which tells a missing message from one worded differently.
        EXPECT_EQ(HasMessage(*z.set, IkzePrzekracza(u" "), errMid), c.message)
            << z.set->ErrorCount();
    }
}

// Without a source the totals are empty rather than zero, and nothing is reported.
TEST(SetTotalsTest, IkzeWithoutAnySourceIsEmpty) {
    Zestaw z;
    Drain(*z.set);
    EXPECT_TRUE(z.ikze()->Empty());
    EXPECT_TRUE(z.internet()->Empty());
    EXPECT_EQ(z.set->ErrorCount(), 0);
}

TEST(SetTotalsTest, IkzeOfAMinorWithoutAReturnGetsTheInformation) {
    Zestaw z;
    z.set->SetCheckAllErrors(true);
    auto* pit36l = z.set->AddForm<TPIT36LTestowy>(kdPod);
    pit36l->IKZE->SetValue(zl(100));
    // The birth date makes the taxpayer a minor, whose payments are measured against employment
    // income. With no PIT-36 or PIT-37 in the set there is nothing to measure, so even 100, far
    // below 4866, brings the information.
    pit36l->DataUrodzenia->SetValue(EncodeDate(2005, 3, 1));
    Drain(*z.set);
    EXPECT_TRUE(HasMessage(*z.set,
                           u"Wpłaty dokonywane przez małoletniego ( ) na IKZE nie mogą przekroczyć "
                           u"dochodów uzyskanych przez niego w danym roku z pracy wykonywanej na "
                           u"podstawie umowy o pracę. Nie załączono PIT-36 / PIT-37 dla "
                           u"małoletniego, więc program nie jest w stanie pilnować tego limitu.",
                           errInfo));
}

TEST(SetTotalsTest, InternetReliefOfOnePersonIsSummedOverAllAnnexes) {
    Zestaw z;
    auto* pit37 = z.set->AddForm<TPIT37Testowy>(kdPod);
    auto* pit28 = z.set->AddForm<TPIT28Testowy>(kdPod);
    ASSERT_NE(pit37, nullptr);
    ASSERT_NE(pit28, nullptr);
    TPITO* a37 = pit37->Lista->AddPITO();
    TPITO* a28 = pit28->Lista->AddPITO();
    // Both returns get an income far above the relief, so the annexes do not cut their own amounts
    // and the total can be followed as 500 + 400 = 900.
    pit37->DochodPoOdliczeniach[0]->SetValue(zl(50000));
    pit28->PIT28[0]->SetValue(zl(50000));
    a37->OdliczeniaOdDochodu->Kolumna1->UlgaInternetowa->Kwota()->SetValue(zl(500));
    a28->OdliczeniaOdDochodu->Kolumna1->UlgaInternetowa->Kwota()->SetValue(zl(400));
    Drain(*z.set);
    EXPECT_EQ(a28->OdliczeniaOdDochodu->Kolumna1->UlgaInternetowa->Value(), zl(400));
    EXPECT_EQ(z.internet()->Value(), zl(900));
    // The person's name comes from the identification the set holds; the rest is fixed.
    ASSERT_EQ(z.set->ErrorCount(), 1);
    // Reading error 0 relies on the assertion above. Exactly one error also shows that the excess
    // is reported once and not per annex.
    const std::u16string text = z.set->Errors().GetError(0)->Text();
    EXPECT_TRUE(text.starts_with(u"Suma kwot do odliczenia wydatków z tytułu użytkowania sieci "
                                 u"Internet danej osoby fizycznej ("));
    EXPECT_TRUE(text.ends_with(u") wykazanych w PIT/O przekracza limit 760,00 zł. Popraw "
                               u"wprowadzone dane."));
    EXPECT_EQ(z.set->Errors().GetError(0)->Weight(), errMid);
    // The spouse has no PIT/O: no total.
    EXPECT_TRUE(UlgaInternetowaDoOdliczeniaOgolem(*z.set)
                    ->Malzonek->UlgaInternetowaDoOdliczeniaOgolem->Empty());
}

} // namespace
