// Payment forms filled from their returns: amount, symbol, office, the payer's line and
// identifier.

#include "engine/core/AddressFields.h"
#include "engine/forms/generator/tests/GeneratorTestSet.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit39/PIT39.h"
#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/uspw/USPWLists.h"

namespace vimo {
namespace {

using namespace generator_test;

// An empty ulica stands for an address without a street; kraj is typed exactly as given, letter
// case included.
struct Adres {
    const char16_t* kraj;
    const char16_t* ulica;
};

// A PIT-28 with one payment form attached, filled and calculated once on construction. The members
// initialise in the order they are declared, and each needs the one before it: the set makes the
// return, and the return's list makes the payment form.
struct Pit28Payment {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPIT28* r = AddPIT28(set, kdPod);
    TUSPW* uspw = r->USPW1y->AddUSPW();
    Pit28Payment(const Adres& AAdres, std::u16string_view AId) {
        auto* dane = r->DaneIdentyfikacyjneIAdres;
        Osoba(dane, u"Kowalski", u"Jan", AId);
        TAdresZKrajem* a = dane->AdresZamieszkania;
        a->Kraj->SetValue(AAdres.kraj);
        a->Miejscowosc->SetValue(u"Warszawa");
        // Without a street the field is left untouched instead of being given an empty text, so
        // the test sees the state of a field nobody typed in.
        if (*AAdres.ulica)
            a->Ulica->SetValue(AAdres.ulica);
        a->NrDomu->SetValue(u"1");
        a->NrLokalu->SetValue(u"2");
        a->KodPocztowy->SetValue(u"00-950");
        a->Poczta->SetValue(u"Warszawa");
        r->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Warszawa-Bielany");
        Calculate(set.get());
    }
};

TEST(PaymentForms, ThePayersLineFollowsTheAddress) {
    struct Case {
        Adres adres;
        const char* line;
    };
    // Poland is left out of the line whatever its letter case, while another country stands before
    // the town. With no street the house and flat numbers follow the town directly, as in
    // "Warszawa 1/2".
    const Case cases[] = {
        {{u"Polska", u"Polna"}, "Kowalski Jan, Warszawa, Polna 1/2, 00-950 Warszawa"},
        {{u"Niemcy", u"Polna"}, "Kowalski Jan, Niemcy, Warszawa, Polna 1/2, 00-950 Warszawa"},
        {{u"POLSKA", u""}, "Kowalski Jan, Warszawa 1/2, 00-950 Warszawa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Pit28Payment p(c.adres, kPesel);
        ASSERT_NE(p.uspw, nullptr);
        EXPECT_EQ(Utf8(Text(p.uspw->USPW_Nazwa1)), c.line);
        EXPECT_EQ(Utf8(Text(p.uspw->USPW_SymbolFormularza)), "PIT-28");
        EXPECT_EQ(Utf8(Text(p.uspw->USPW_US1)), "Urząd Skarbowy Warszawa-Bielany");
        // The line is filled by the program, yet it must not carry the mark of a computed result.
        EXPECT_FALSE(p.uspw->USPW_Nazwa1->IsResultField());
    }
}

TEST(PaymentForms, TheIdentifierTypeIsToldByItsShape) {
    struct Case {
        const char16_t* id;
        const char* type;
    };
    // Ten digits give "N" and the eleven of kPesel give "P". A five-digit text fits neither, so
    // its type stays blank, though the identifier itself is still copied to the payment form.
    const Case cases[] = {{u"5261040828", "N"}, {kPesel, "P"}, {u"12345", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.id));
        Pit28Payment p({u"Polska", u"Polna"}, c.id);
        EXPECT_EQ(Utf8(Text(p.uspw->USPW_Identyfikator)), Utf8(c.id));
        EXPECT_EQ(Utf8(Text(p.uspw->USPW_TypIdentyfikatora)), c.type);
    }
}

TEST(PaymentForms, APit37PaysWhatTheChildReliefRefundLeaves) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    TUSPW* uspw = form->USPW2y->AddUSPW();
    ASSERT_NE(uspw, nullptr);
    Calculate(set.get());
    // No Calculate follows these calls, so the expectations rely on TypeOver leaving the set
    // recalculated.
    TypeOver(set.get(), form->ObliczenieZobowiazaniaPodatkowego->PIT37_KwotaDoZaplaty, 100);
    TypeOver(set.get(), form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu, 150);
    // The refund of 150 exceeds the 100 to pay, and the payment stops at zero instead of turning
    // negative. With the refund lowered to 40 the same form must move to 100 - 40 = 60, which also
    // shows that an earlier result does not block a later one.
    EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), Zl(0));
    EXPECT_EQ(Utf8(Text(uspw->USPW_SymbolFormularza)), "PIT-37");
    TypeOver(set.get(), form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu, 40);
    EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), Zl(60));

    // A value the user locked on the payment form stays.
    TypeOver(set.get(), uspw->USPW_Kwota, 10);
    // The computed amount would still be 60 here, so reading 10 proves that the typed value was
    // kept.
    EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), Zl(10));
}

TEST(PaymentForms, APit38PaysItsAmountToPay) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    auto* pit38 = set->AddForm<TPIT38>(kdPod);
    ASSERT_NE(pit38, nullptr);
    TUSPW* uspw = pit38->USPW4y->AddUSPW();
    ASSERT_NE(uspw, nullptr);
    Osoba(pit38->DaneIdentyfikacyjneIAdres, u"Kowalski", u"Jan", kPesel);
    pit38->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Warszawa-Bielany");
    // Revenue of 10000 less costs of 8000 leaves 2000, and 19 % of that is the 380 expected below.
    // Unlike the tests that type over the amount to pay, this one lets the return compute it.
    Type(pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C, 10000);
    Type(pit38->PrzychodyPIT8C->PIT38_KosztyPIT8C, 8000);
    pit38->PIT38_StawkaPodatku->SetValue(19.0L);
    Calculate(set.get());
    Calculate(set.get());
    EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), Zl(380));
    EXPECT_EQ(Utf8(Text(uspw->USPW_SymbolFormularza)), "PIT-38");
    EXPECT_EQ(Utf8(Text(uspw->USPW_US1)), "Urząd Skarbowy Warszawa-Bielany");
    EXPECT_EQ(Utf8(Text(uspw->USPW_TypIdentyfikatora)), "P");
}

// Takes the common base of the identification blocks, so that returns of different classes can
// share one person and address. No flat number is typed, which is why the expected lines read
// "Długa 7" with no slash.
void Wpisz(TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania* ADane) {
    Osoba(ADane, u"Nowak", u"Ewa", kPesel);
    TAdresZKrajem* a = ADane->AdresZamieszkania;
    a->Kraj->SetValue(u"Polska");
    a->Miejscowosc->SetValue(u"Kraków");
    a->Ulica->SetValue(u"Długa");
    a->NrDomu->SetValue(u"7");
    a->KodPocztowy->SetValue(u"31-147");
    a->Poczta->SetValue(u"Kraków");
}

// PIT-36 pays what is left after the difference it may keep; PIT/CFC its tax due. Every list of
// payment forms is filled, each from its own return.
TEST(PaymentForms, Pit36AndPitCfcFillEachOfTheirLists) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* pit36 = set.AddPITSkala(kdPod);
    pit36->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    SetIndywidualnie(pit36);
    auto* cfc = set->AddForm<TPITCFC>(kdPod);
    ASSERT_NE(cfc, nullptr);
    // Both returns get the same person and address, so only the amount, symbol and office can tell
    // which return a payment form was filled from. These three differ between the returns on
    // purpose of the comparison below.
    Wpisz(pit36->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(kdPod));
    Wpisz(cfc->DaneIdentyfikacyjne);
    pit36->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Kraków-Krowodrza");
    cfc->UrzadSkarbowy->SetValue(u"Pierwszy Urząd Skarbowy w Krakowie");
    // One payment form goes into each of the three lists, so a list that the generator passed over
    // would show up as a form with blank fields.
    const std::vector<TUSPW*> forms36 = {pit36->USPW1y->AddUSPW(), pit36->USPW2y->AddUSPW(),
                                         pit36->USPW4y->AddUSPW()};
    const std::vector<TUSPW*> formsCfc = {cfc->USPW1y->AddUSPW(), cfc->USPW2y->AddUSPW(),
                                          cfc->USPW4y->AddUSPW()};
    Calculate(set.get());
    // The amounts are typed over only after a full calculation, and they differ, 250 against 900,
    // so a payment form linked to the wrong return fails on its amount.
    TypeOver(set.get(), pit36->KwDoZaplaty->PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy, 250);
    TypeOver(set.get(), cfc->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk, 900);

    const struct {
        // A reference, so forms36 and formsCfc have to outlive the table; both are locals declared
        // before it in the same test.
        const std::vector<TUSPW*>& forms;
        std::optional<Amount> amount;
        const char* symbol;
        const char* office;
    } cases[] = {
        {forms36, Zl(250), "PIT-36", "Urząd Skarbowy Kraków-Krowodrza"},
        {formsCfc, Zl(900), "PIT-CFC", "Pierwszy Urząd Skarbowy w Krakowie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        for (TUSPW* uspw : c.forms) {
            ASSERT_NE(uspw, nullptr);
            EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), c.amount);
            EXPECT_EQ(Utf8(Text(uspw->USPW_SymbolFormularza)), c.symbol);
            EXPECT_EQ(Utf8(Text(uspw->USPW_US1)), c.office);
            EXPECT_EQ(Utf8(Text(uspw->USPW_Nazwa1)), "Nowak Ewa, Kraków, Długa 7, 31-147 Kraków");
            EXPECT_EQ(Utf8(Text(uspw->USPW_Identyfikator)), Utf8(kPesel));
            EXPECT_EQ(Utf8(Text(uspw->USPW_TypIdentyfikatora)), "P");
        }
    }
}

// PIT-36L states no address: its line is the name as typed, followed by the address of the
// person's first other return that has one.
TEST(PaymentForms, APit36LTakesTheAddressOfThePersonsOtherReturn) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    auto* pit36l = set->AddForm<TPIT36L>(kdPod);
    ASSERT_NE(pit36l, nullptr);
    TUSPW* uspw = pit36l->USPW1y->AddUSPW();
    ASSERT_NE(uspw, nullptr);
    Osoba(pit36l->DaneIdentyfikacyjne, u"Kowalski", u"Jan", kPesel);
    pit36l->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Warszawa-Bielany");
    Calculate(set.get());
    TypeOver(set.get(), pit36l->PIT36L_KwotaDoZaplaty, 500);
    EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), Zl(500));
    EXPECT_EQ(Utf8(Text(uspw->USPW_SymbolFormularza)), "PIT-36L");
    // With no other return in the set there is no address to add, and the line ends after the
    // separator: the trailing comma and space are part of the expected text.
    EXPECT_EQ(Utf8(Text(uspw->USPW_Nazwa1)), "Kowalski Jan, ");
    EXPECT_EQ(Utf8(Text(uspw->USPW_Identyfikator)), Utf8(kPesel));
    EXPECT_EQ(Utf8(Text(uspw->USPW_TypIdentyfikatora)), "P");

    auto* pit38 = set->AddForm<TPIT38>(kdPod);
    ASSERT_NE(pit38, nullptr);
    // The PIT-38 is given another name on purpose. The line checked at the end keeps the name from
    // the PIT-36L and gains only the address, so a generator that copied the whole line from the
    // other return would fail.
    Wpisz(pit38->DaneIdentyfikacyjneIAdres);
    Calculate(set.get());
    Calculate(set.get());
    EXPECT_EQ(Utf8(Text(uspw->USPW_Nazwa1)), "Kowalski Jan, Kraków, Długa 7, 31-147 Kraków");
}

TEST(PaymentForms, APit39PaysItsAmountToPay) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    auto* pit39 = set->AddForm<TPIT39>(kdPod);
    ASSERT_NE(pit39, nullptr);
    TUSPW* uspw = pit39->USPW2y->AddUSPW();
    ASSERT_NE(uspw, nullptr);
    Wpisz(pit39->DaneIdentyfikacyjneIAdres);
    pit39->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Kraków-Krowodrza");
    Calculate(set.get());
    // The amount to pay is typed over directly, so the test covers the link from the return to its
    // payment form and not the tax computation behind it.
    TypeOver(set.get(), pit39->PIT39_KwotaDoZaplaty, 300);
    EXPECT_EQ(uspw->USPW_Kwota->NullableValue(), Zl(300));
    EXPECT_EQ(Utf8(Text(uspw->USPW_SymbolFormularza)), "PIT-39");
    EXPECT_EQ(Utf8(Text(uspw->USPW_US1)), "Urząd Skarbowy Kraków-Krowodrza");
    // A PIT-39 states its own address, so the line is complete with no other return in the set,
    // unlike that of a PIT-36L.
    EXPECT_EQ(Utf8(Text(uspw->USPW_Nazwa1)), "Nowak Ewa, Kraków, Długa 7, 31-147 Kraków");
}

} // namespace
} // namespace vimo
