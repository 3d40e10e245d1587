/*
 * Checks the messages that a calculation leaves on the address, tax office, tax year and filing
 * purpose fields of real forms. The fixture builds a set with one TPIT38 and calculates it once,
 * so the messages of an untouched form are already there when a test body starts. From then on the
 * tests change fields, call Calculate and compare the messages, because new values are judged by
 * the calculation. Most comparisons take the whole list, so an extra message, another weight or
 * another order fails as well.
 */
#include "IdentTestSet.h"

#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SpouseIdentification.h"

#include <gtest/gtest.h>

namespace vimo::testkit {
namespace {

// GoogleTest builds a new fixture for each test, so no field value carries over from one test to
// the next. The set holds the tree; form and adres are plain pointers into it.
class AddressAndFiling : public ::testing::Test {
protected:
    void SetUp() override {
        set = NewSet();
        form = set->Add<TPIT38>(kdPod);
        adres = form->DaneIdentyfikacyjneIAdres->AdresZamieszkania;
        set->Calculate();
    }
    NodePtr<TTestZestaw> set;
    TPIT38* form = nullptr;
    TAdresZKrajem* adres = nullptr;
};

// One country and district pair, and whether the missing district must be reported. An empty text
// clears the field.
struct DistrictCase {
    const char16_t* kraj;
    const char16_t* powiat;
    bool reported;
};

TEST_F(AddressAndFiling, DistrictIsAskedForOnlyInPoland) {
    // Letter case does not matter for the country, but the trailing space in the last row does:
    // that text no longer counts as Poland, so no district is asked for.
    const DistrictCase cases[] = {
        {u"POLSKA", u"", true},  {u"Polska", u"", true}, {u"polska", u"Kraków", false},
        {u"Niemcy", u"", false}, {u"", u"", false},      {u"Polska ", u"", false},
    };
    for (const auto& c : cases) {
        // Narrows the country to char unit by unit for the trace, which works because the
        // countries listed are plain ASCII.
        SCOPED_TRACE(std::string(c.kraj, c.kraj + std::char_traits<char16_t>::length(c.kraj)));
        Type(adres->Kraj, c.kraj);
        Type(adres->Powiat, c.powiat);
        set->Calculate();
        const std::vector<Msg> expected =
            c.reported ? std::vector<Msg>{{errLow, u"Nie podano powiatu."}} : std::vector<Msg>{};
        EXPECT_EQ(Messages(adres->Powiat), expected);
    }
}

TEST_F(AddressAndFiling, EmptyCountryIsReported) {
    // Nothing is typed here: these messages come from the calculation in SetUp.
    EXPECT_EQ(Messages(adres->Kraj), (std::vector<Msg>{{errLow, u"Nie podano kraju."}}));
    // A failure prints only the caption's length, since a UTF-16 string cannot be streamed to a
    // narrow stream.
    for (TPoleFormularza* f : std::initializer_list<TPoleFormularza*>{
             adres->Wojewodztwo, adres->Gmina, adres->Poczta, adres->Ulica, adres->NrLokalu})
        EXPECT_EQ(f->ErrorCount(), 0) << f->Caption().size();
    // HasMessage only asks that the text is among the messages, so other messages on these two
    // fields are allowed.
    EXPECT_TRUE(HasMessage(adres->NrDomu, u"Nie podano numeru domu."));
    EXPECT_TRUE(HasMessage(adres->Miejscowosc, u"Nie podano miejscowości."));
}

TEST_F(AddressAndFiling, PostalCodeIsCheckedInPoland) {
    adres->Kraj->SetValue(u"POLSKA");
    struct {
        const char16_t* code;
        std::vector<Msg> messages;
    } const cases[] = {
        {u"00_950", {{errMid, u"Wpisano niepoprawny kod pocztowy."}}},
        {u"00-950", {}},
        {u"", {{errLow, u"Nie podano kodu pocztowego."}}},
    };
    // The rows share one form, so the second row also shows that the message of the first one goes
    // once the code is right.
    for (const auto& c : cases) {
        Type(adres->KodPocztowy, c.code);
        set->Calculate();
        EXPECT_EQ(Messages(adres->KodPocztowy), c.messages);
    }
    // A wrong code is no identification message: it stays when those are off.
    adres->KodPocztowy->SetValue(u"00_950");
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
    set->Calculate();
    EXPECT_EQ(Messages(adres->KodPocztowy),
              (std::vector<Msg>{{errMid, u"Wpisano niepoprawny kod pocztowy."}}));
    // The district is still empty and the country is still Poland, so its message is missing only
    // because identification messages are off.
    EXPECT_EQ(adres->Powiat->ErrorCount(), 0);
}

TEST_F(AddressAndFiling, NothingWithoutCheckAllErrors) {
    // SetUp calculated with the checks on and left a message on the tax office, so the test also
    // shows that earlier messages do not survive the switch.
    set->SetCheckAllErrors(false);
    adres->Kraj->SetValue(u"Polska");
    adres->KodPocztowy->SetValue(u"00_950");
    set->Calculate();
    EXPECT_EQ(adres->Powiat->ErrorCount(), 0);
    EXPECT_EQ(adres->KodPocztowy->ErrorCount(), 0);
    EXPECT_EQ(form->UrzadSkarbowy->ErrorCount(), 0);
}

TEST_F(AddressAndFiling, MissingTaxOffice) {
    EXPECT_EQ(
        Messages(form->UrzadSkarbowy),
        (std::vector<Msg>{{errLow, u"Nie podano urzędu, do którego jest adresowane zeznanie."}}));
    form->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Kraków-Krowodrza");
    set->Calculate();
    EXPECT_EQ(form->UrzadSkarbowy->ErrorCount(), 0);
    // A tax office created without a caption names itself.
    auto* bezPodpisu = form->CreateChild<TUrzadSkarbowy>(true, std::u16string());
    EXPECT_EQ(bezPodpisu->Caption(), u"Nazwa Urzędu Skarbowego");
    EXPECT_EQ(bezPodpisu->KodUS->Caption(), u"Kod urzędu skarbowego");
}

TEST_F(AddressAndFiling, TaxYearOnTheFirstPitoOnly) {
    auto* pit = set->Add<TPITSkala>(kdPod);
    pito::TPITO* first = pit->VimoO->AddPITO();
    pito::TPITO* second = pit->VimoO->AddPITO();
    set->Calculate();
    // The rest of the test depends on this numbering: the year is checked on number 1 and not on
    // number 2.
    ASSERT_EQ(first->Numer(), 1);
    ASSERT_EQ(second->Numer(), 2);
    EXPECT_EQ(first->Rok->Value(), 2016); // proposed

    const std::u16string wrongYear =
        u"Wpisano nieprawidłowy rok podatkowy, za który dokonywane jest rozliczenie. Formularz "
        u"służy do rozliczenia 2016 roku.";
    set->SetAutoClearShortLock(false);
    first->Rok->SetValue(2015);
    // Both annexes get the same wrong year, so only their number can explain the different
    // outcome.
    second->Rok->SetValue(2015);
    set->Calculate();
    EXPECT_EQ(Messages(first->Rok), (std::vector<Msg>{{errHigh, wrongYear}}));
    EXPECT_EQ(second->Rok->ErrorCount(), 0);

    // A year of 16 breaks two rules at once, being no proper year and not 2016, and the expected
    // list also fixes the order of the two messages.
    first->Rok->SetValue(16);
    set->Calculate();
    EXPECT_EQ(Messages(first->Rok),
              (std::vector<Msg>{{errMid, u"Wprowadzony rok nie jest prawidłowy."},
                                {errHigh, wrongYear}}));
}

TEST_F(AddressAndFiling, MissingTaxYear) {
    auto* pit = set->Add<TPITSkala>(kdPod);
    pito::TPITO* first = pit->VimoO->AddPITO();
    set->Calculate();
    // The year is cleared after the first calculation. It must stay empty through the second one,
    // and an empty year gets the missing-year message alone, without the wrong-year one.
    first->Rok->SetEmpty(true);
    set->Calculate();
    EXPECT_EQ(Messages(first->Rok),
              (std::vector<Msg>{{errLow, u"Nie podano roku podatkowego, za który dokonywane jest "
                                         u"rozliczenie."}}));
}

// The scale return checks its purpose (position 10) as every other return does.
TEST_F(AddressAndFiling, ScaleReturnAsksForItsPurpose) {
    const std::u16string ordZu =
        u"Załączono ORD-ZU a nie określono korekty jako celu złożenia formularza.";
    auto* pit = set->Add<TPITSkala>(kdPod);
    set->Calculate();
    auto* cel = pit->CelZlozenia;
    EXPECT_EQ(Messages(cel), (std::vector<Msg>{{errLow, u"Nie podano celu złożenia formularza."}}));

    cel->ZlozenieZeznania->SetValue(true);
    set->Calculate();
    EXPECT_EQ(cel->ErrorCount(), 0);

    // The purpose chosen above was accepted a moment ago; adding the ORD-ZU annex alone makes it
    // insufficient.
    pit->ORDZUy->AddORDZU();
    set->Calculate();
    EXPECT_EQ(Messages(cel), (std::vector<Msg>{{errLow, ordZu}}));

    cel->KorektaZeznania->SetValue(true);
    set->Calculate();
    EXPECT_EQ(cel->ErrorCount(), 0);
    // The chosen purpose also decides what the return as a whole reports about being a correction.
    EXPECT_TRUE(pit->IsKorekta());
}

TEST_F(AddressAndFiling, OrdZuAsksForACorrection) {
    const std::u16string ordZu =
        u"Załączono ORD-ZU a nie określono korekty jako celu złożenia formularza.";
    auto* cel = form->CelZlozenia;
    // Needs no calculation of its own, unlike the scale return above, because SetUp has already
    // calculated this form.
    EXPECT_EQ(Messages(cel), (std::vector<Msg>{{errLow, u"Nie podano celu złożenia formularza."}}));

    cel->ZlozenieZeznania->SetValue(true);
    set->Calculate();
    EXPECT_EQ(cel->ErrorCount(), 0);

    form->ORDZUy->AddORDZU();
    set->Calculate();
    EXPECT_EQ(Messages(cel), (std::vector<Msg>{{errLow, ordZu}}));

    cel->KorektaZeznania->SetValue(true);
    set->Calculate();
    EXPECT_EQ(cel->ErrorCount(), 0);
    EXPECT_EQ(cel->Caption(), u"Cel złożenia formularza");
    EXPECT_EQ(cel->ZlozenieZeznania->Caption(), u"Złożenie zeznania");
}

} // namespace
} // namespace vimo::testkit
