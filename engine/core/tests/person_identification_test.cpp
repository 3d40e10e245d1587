/*
 * Checks which messages and derived values the identification fields of the two persons carry
 * after a calculation. Each test builds its own set with NewSet, adds forms where it needs them,
 * types values and calls Calculate before reading, because messages and derived dates are results
 * of that call. Missing and Texts turn a person into an ordered list of texts, so comparing one
 * vector proves both which messages are there and that no others of that kind are.
 */
#include "IdentTestSet.h"

#include "engine/core/NumberFormat.h"
#include "engine/forms/pit36l/PIT36L.h"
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

// The person's fields with a missing-value message, in creation order.
std::vector<std::pair<TFormNode*, std::u16string>> Missing(TPodatnik* p) {
    auto* d = p->DaneIdentyfikacyjne;
    std::vector<std::pair<TFormNode*, std::u16string>> out;
    // The order of this list decides the order of the result. Searching with rfind from position 0
    // matches only at the start of the text, so a low-weight message that begins otherwise, such
    // as the one on a date that disagrees with the PESEL, is left out.
    for (TFormNode* f : std::initializer_list<TFormNode*>{
             d->NrIdent, d->DataUrodzenia, d->Nazwisko, d->PierwszeImie, d->Kraj, d->Wojewodztwo,
             d->Powiat, d->Gmina, d->Ulica, d->NrDomu, d->NrLokalu, d->Miejscowosc, d->KodPocztowy,
             d->Poczta, p->UrzadSkarbowy})
        for (const auto& m : Messages(f))
            if (m.weight == errLow && m.text.rfind(u"Nie podano", 0) == 0)
                out.emplace_back(f, m.text);
    return out;
}

// Drops the nodes and keeps the order, so a comparison of texts doesn't show which field a message
// sits on.
std::vector<std::u16string> Texts(const std::vector<std::pair<TFormNode*, std::u16string>>& v) {
    std::vector<std::u16string> out;
    for (const auto& [f, t] : v)
        out.push_back(t);
    return out;
}

// Follows the order in which Missing visits NrIdent, DataUrodzenia, Nazwisko and PierwszeImie; a
// change of order there has to be repeated here.
const std::vector<std::u16string> kIdentityMissing = {
    u"Nie podano identyfikatora podatkowego NIP / numer PESEL.", u"Nie podano daty urodzenia.",
    u"Nie podano nazwiska.", u"Nie podano pierwszego imienia."};

TEST(PersonIdentification, MissingDataOfAPersonWhoFiles) {
    auto set = NewSet();
    set->Add<TPITSkala>(kdPod);
    set->Calculate();
    auto expected = kIdentityMissing;
    // Kraj is still empty, so the voivodeship, district, commune and post office are not asked for
    // yet. Missing also reads the street and the flat number, and since no text is listed for
    // them, the comparison proves that they may stay empty.
    for (const char16_t* t : {u"Nie podano kraju.", u"Nie podano numeru domu.",
                              u"Nie podano miejscowości.", u"Nie podano kodu pocztowego.",
                              u"Nie podano urzędu, do którego jest adresowane zeznanie."})
        expected.push_back(t);
    EXPECT_EQ(Texts(Missing(set->Pod())), expected);
    // The spouse files nothing.
    EXPECT_TRUE(Missing(set->Mal()).empty());

    // In Poland (in any letter case) the voivodeship, district, commune and post office too.
    set->Pod()->DaneIdentyfikacyjne->Kraj->SetValue(u"POLSKA");
    set->Calculate();
    const auto texts = Texts(Missing(set->Pod()));
    for (const char16_t* t : {u"Nie podano województwa.", u"Nie podano powiatu.",
                              u"Nie podano gminy.", u"Nie podano poczty."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end());

    // The fields are as empty as before, so the empty list below can only come from this switch.
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
    set->Calculate();
    EXPECT_TRUE(Missing(set->Pod()).empty());
}

TEST(PersonIdentification, NothingWithoutCheckAllErrors) {
    // Only this argument differs from the first test, where the same empty fields gave nine texts.
    auto set = NewSet(false);
    set->Add<TPITSkala>(kdPod);
    set->Calculate();
    EXPECT_TRUE(Missing(set->Pod()).empty());
}

TEST(PersonIdentification, SpouseDataOnAnAnnexAskForTheSpousesIdentity) {
    auto set = NewSet();
    auto* pit37 = set->Add<TPITSkala>(kdPod);
    pito::TPITO* pito = pit37->VimoO->AddPITO();
    // The switch silences the taxpayer's texts in the first test, yet the spouse's four are
    // expected below, so those depend on the annex and not on it.
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
    set->Calculate();
    EXPECT_TRUE(Missing(set->Mal()).empty());

    pito->DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdMal)->Nazwisko->SetValue(u"Kowalska");
    set->Calculate();
    // The person's own copy is still empty (the buffer is off), so all four are missing.
    EXPECT_EQ(Texts(Missing(set->Mal())), kIdentityMissing);

    // The surname stays in the annex; this flag alone withdraws the four texts.
    pito->NieWypelniamDanychMalzonka->SetValue(true);
    set->Calculate();
    EXPECT_TRUE(Missing(set->Mal()).empty());
}

TEST(PersonIdentification, OnlyAPit36LSkipsTheAddress) {
    auto set = NewSet();
    set->Add<TPIT36L>(kdPod);
    // With a TPITSkala this country brings in four more address texts, so their absence below is
    // due to the form.
    set->Pod()->DaneIdentyfikacyjne->Kraj->SetValue(u"Polska");
    set->Calculate();
    auto expected = kIdentityMissing;
    expected.push_back(u"Nie podano urzędu, do którego jest adresowane zeznanie.");
    EXPECT_EQ(Texts(Missing(set->Pod())), expected);
}

TEST(PersonIdentification, BirthDateFromPesel) {
    auto set = NewSet();
    set->Add<TPITSkala>(kdPod);
    auto* d = set->Pod()->DaneIdentyfikacyjne;
    // The first six digits of a PESEL are year, month and day: 44, 05, 14 give 14 May 1944.
    d->NrIdent->SetValue(u"44051401359");
    set->Calculate();
    EXPECT_EQ(d->DataUrodzenia->Value(), EncodeDate(1944, 5, 14));
    // The derived date stays an ordinary input, so the user can still overwrite it, as the next
    // step does.
    EXPECT_FALSE(d->DataUrodzenia->IsResultField());
    EXPECT_EQ(d->DataUrodzenia->ErrorCount(), 0);

    d->DataUrodzenia->SetValue(EncodeDate(1944, 5, 15));
    set->Calculate();
    EXPECT_EQ(Messages(d->DataUrodzenia),
              (std::vector<Msg>{{errLow, u"Data urodzenia i numer PESEL podany w poz. " +
                                             d->NrIdent->NumerPola() + u" są niezgodne."}}));
    // The error's second text leaves out the position number that the first one names.
    EXPECT_EQ(d->DataUrodzenia->Errors().GetError(0)->TextTulmer(),
              u"Data urodzenia i numer PESEL są niezgodne.");
}

TEST(PersonIdentification, IdentifierKinds) {
    // The NIP is recognised but holds no birth date. The last two identifiers spoil the valid
    // PESEL in its final character, once with a letter and once with 8 where the checksum gives 9,
    // and then no date is derived either.
    struct {
        const char16_t* id;
        bool formatMessage;
        bool date;
    } const cases[] = {
        {u"1234563218", false, false},
        {u"44051401359", false, true},
        {u"4405140135A", true, false},
        {u"44051401358", true, false},
    };
    for (const auto& c : cases) {
        // Eleven characters are in range for the ten-digit NIP too, as the last one read is then
        // the literal's terminating null.
        SCOPED_TRACE(std::string(c.id, c.id + 11));
        auto set = NewSet();
        auto* d = set->Pod()->DaneIdentyfikacyjne;
        d->NrIdent->SetValue(c.id);
        set->Calculate();
        EXPECT_EQ(HasMessage(d->NrIdent, u"Wpisany identyfikator podatkowy nie został rozpoznany "
                                         u"jako NIP lub numer PESEL."),
                  c.formatMessage);
        EXPECT_EQ(!d->DataUrodzenia->Empty(), c.date);
    }
}

TEST(PersonIdentification, PostalCodeOfThePerson) {
    auto set = NewSet();
    auto* d = set->Pod()->DaneIdentyfikacyjne;
    d->Kraj->SetValue(u"polska");
    d->KodPocztowy->SetValue(u"00_950");
    set->Calculate();
    EXPECT_EQ(Messages(d->KodPocztowy),
              (std::vector<Msg>{{errMid, u"Wpisano niepoprawny kod pocztowy."}}));
    // The code itself is unchanged: the Polish pattern is applied only while the country is
    // Poland.
    d->Kraj->SetValue(u"Czechy");
    set->Calculate();
    EXPECT_EQ(d->KodPocztowy->ErrorCount(), 0);
}

} // namespace
} // namespace vimo::testkit
