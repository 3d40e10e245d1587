// The PIT-19A form: the quarterly totals, the checks of the pastoral function's address by its
// country, of the contribution paid abroad, the purpose and the tax office, and that all of them
// keep quiet while the set does not report every message.

#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Members are built in declaration order, so the set exists before the form is added to it. The
// constructor ends with one calculation, which lets a test read the messages of an untouched form
// without calling Run. Whether every message is reported is decided before that first pass.
struct Z19A {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPIT19A* form = set->AddForm<TPIT19A>(kdPod);
    explicit Z19A(bool ACheckAll = true) {
        set->SetCheckAllErrors(ACheckAll);
        set->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
        Calculate(set.get());
    }
    // Values typed after construction need another pass before totals and messages are read.
    void Run() const { Calculate(set.get()); }
    TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim* Adres() const {
        return form->PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim;
    }
};

// Returns the messages in their stored order, so comparing the result with a list is exact: one
// extra text, or the same texts in another order, fails the test. Weights are left out.
std::vector<std::u16string> Texts(TFormNode* ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

// Weight and text must both match, and other messages on the node are tolerated. A message with
// the right text but another weight counts as absent.
bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && e->Text() == AText)
            return true;
    }
    return false;
}

// No value marks the position empty, which is a different state from a typed 0.
void SetKwota(TPFKwotowe* APole, std::optional<int64_t> AZloty) {
    if (AZloty)
        Type(APole, *AZloty);
    else
        APole->SetEmpty(true);
}

// A total is empty only when no quarter is filled. Quarters of 100 and 50 give 150, while three
// typed zeros give a filled total of 0.
TEST(Pit19aForm, TheYearlyTotalsAddTheFilledQuarters) {
    using Q = std::optional<int64_t>;
    struct Case {
        const char* name;
        std::array<Q, 4> kwartaly;
        std::optional<Amount> razem;
    };
    const Case cases[] = {
        {"two quarters filled", {100, std::nullopt, 50, std::nullopt}, Zl(150)},
        {"nothing filled", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
        {"zeros", {0, 0, std::nullopt, 0}, Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z19A z;
        // Both rows get the same quarters, so one expected total serves the paid and the deducted
        // contribution.
        for (size_t q = 0; q < 4; ++q) {
            SetKwota(z.form->ZaplaconeKwartaly()[q], c.kwartaly[q]);
            SetKwota(z.form->OdliczoneKwartaly()[q], c.kwartaly[q]);
        }
        z.Run();
        // The nullable value keeps an empty total apart from zero, which a plain amount could not
        // show.
        EXPECT_EQ(z.form->PIT19A_ZaplaconaKwotaSkladkiRazem->NullableValue(), c.razem);
        EXPECT_EQ(z.form->PIT19A_OdliczonaKwotaSkladkiRazem->NullableValue(), c.razem);
    }
    Z19A z;
    EXPECT_EQ(z.form->PIT19A_ZaplaconaKwotaSkladkiIIIKw->Caption(),
              u"Zapłacona kwota składki\r\nIII kwartał");
    EXPECT_EQ(z.form->PIT19A_OdliczonaKwotaSkladkiRazem->Caption(),
              u"Odliczona kwota składki\r\nRazem");
    EXPECT_EQ(z.form->Version, u"8");
}

// Each list holds the complete expected messages of one field, and an empty list means that the
// field must stay silent.
TEST(Pit19aForm, TheAddressIsCheckedByItsCountry) {
    struct Case {
        const char* name;
        const char16_t* kraj;
        const char16_t* kod;
        std::vector<const char16_t*> wojewodztwo, nrDomu, kodPocztowy, poczta;
    };
    const std::u16string niepoprawny = u"Wpisano niepoprawny kod pocztowy.";
    // The first two cases spell the country differently and still get the Polish checks. The code
    // 0-950 is reported for Poland but accepted for Germany, where the province and post office
    // are not required either. The house number is asked for in all three cases.
    const Case cases[] = {
        {"Poland in capitals",
         u"POLSKA",
         u"00-950",
         {u"Nie podano województwa."},
         {u"Nie podano numeru domu."},
         {},
         {u"Nie podano poczty."}},
        {"Poland, a bad postal code",
         u"Polska",
         u"0-950",
         {u"Nie podano województwa."},
         {u"Nie podano numeru domu."},
         {u"Wpisano niepoprawny kod pocztowy."},
         {u"Nie podano poczty."}},
        {"Germany", u"Niemcy", u"0-950", {}, {u"Nie podano numeru domu."}, {}, {}},
    };
    // Turns the literals into strings, so that the comparison is made on the characters and not on
    // pointers.
    auto texts = [](const std::vector<const char16_t*>& AList) {
        std::vector<std::u16string> out;
        for (const char16_t* t : AList)
            out.emplace_back(t);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z19A z;
        auto* a = z.Adres();
        a->Kraj->SetValue(c.kraj);
        a->Miejscowosc->SetValue(u"Warszawa");
        a->KodPocztowy->SetValue(c.kod);
        z.Run();
        EXPECT_EQ(Texts(a->Wojewodztwo), texts(c.wojewodztwo));
        EXPECT_EQ(Texts(a->NrDomu), texts(c.nrDomu));
        EXPECT_EQ(Texts(a->KodPocztowy), texts(c.kodPocztowy));
        EXPECT_EQ(Texts(a->Poczta), texts(c.poczta));
        EXPECT_EQ(Texts(a->Kraj).size(), 0u);
        // The street and the flat number have no check.
        EXPECT_EQ(a->Ulica->ErrorCount() + a->NrLokalu->ErrorCount(), 0);
        // Texts ignores weights, so the weight of the postal code message is checked separately.
        if (!c.kodPocztowy.empty()) {
            EXPECT_TRUE(Has(a->KodPocztowy, errMid, niepoprawny));
        }
    }
    // The cases above fill in country, postal code and town, so a fresh form is needed to see the
    // messages for leaving them out.
    Z19A z;
    z.Run();
    EXPECT_TRUE(Has(z.Adres()->Kraj, errLow, u"Nie podano kraju."));
    EXPECT_TRUE(Has(z.Adres()->KodPocztowy, errLow, u"Nie podano kodu pocztowego."));
    EXPECT_TRUE(Has(z.Adres()->Miejscowosc, errLow, u"Nie podano miejscowości."));
}

// The limit itself is allowed: with 100 and 50 deducted, 150.00 passes and 150.01 is reported.
TEST(Pit19aForm, TheContributionPaidAbroadIsAtMostTheDeductedTotal) {
    struct Case {
        const char* name;
        int64_t zloty, grosze;
        bool reported;
    };
    const Case cases[] = {
        {"above the total", 150, 1, true},
        {"equal to the total", 150, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z19A z;
        Type(z.form->PIT19A_OdliczonaKwotaSkladkiIKw, 100);
        Type(z.form->PIT19A_OdliczonaKwotaSkladkiIVKw, 50);
        Type(z.form->PIT19A_SkladkaArt27bUst1Pkt2, c.zloty, c.grosze);
        z.Run();
        // The cases lie exactly on the limit and one grosz above it, so they mean something only
        // if the total really is 150. The assertion stops the test when it is not.
        ASSERT_EQ(z.form->PIT19A_OdliczonaKwotaSkladkiRazem->NullableValue(), Zl(150));
        TPIT19A_SkladkaArt27bUst1Pkt2* p30 = z.form->PIT19A_SkladkaArt27bUst1Pkt2;
        // The position number is read from the form, so renumbering the positions does not break
        // the expected text.
        EXPECT_EQ(Has(p30, errLow,
                      u"Kwota z poz. " + p30->NumerPola() +
                          u" jest większa od sumy odliczonych kwot składek z całego roku "
                          u"podatkowego."),
                  c.reported);
    }
}

// One form goes through three states: untouched, filed as an ordinary return with an ORD-ZU
// attached, and then turned into a correction.
TEST(Pit19aForm, PurposeAndTaxOfficeOfADeclaration) {
    Z19A z;
    TPIT19A_CelZlozeniaFormularza* cel = z.form->CelZlozenia;
    EXPECT_TRUE(Has(cel, errLow, u"Nie podano celu złożenia formularza."));
    EXPECT_TRUE(Has(z.form->UrzadSkarbowy, errLow,
                    u"Nie podano urzędu, do którego adresowana jest deklaracja."));
    cel->ZlozenieZeznania->SetValue(true);
    // The next message depends on the annex being attached, so a refused annex has to end the test
    // here.
    ASSERT_NE(z.form->ORDZUy->AddORDZU(), nullptr);
    z.form->PodpisPodatnika->SetValue(u"ks. Jan");
    z.Run();
    EXPECT_TRUE(Has(cel, errLow,
                    u"Załączono ORD-ZU a nie określono korekty jako celu złożenia formularza."));
    EXPECT_TRUE(Has(z.form->PodpisPodatnika, errMid,
                    u"Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."));
    // The ORD-ZU stays attached. Marking the correction is what removes the conflict, and the
    // messages follow only after the new calculation.
    cel->KorektaZeznania->SetValue(true);
    z.Run();
    EXPECT_EQ(cel->ErrorCount(), 0);
    EXPECT_TRUE(z.form->IsKorekta());
}

// Repeats the kinds of input that are reported in the tests above, but with the full set of
// messages switched off. The signature is the exception and must still give exactly one message.
TEST(Pit19aForm, WithoutAllMessagesOnlyTheSignatureIsReported) {
    Z19A z(false);
    z.Adres()->Kraj->SetValue(u"Polska");
    z.Adres()->KodPocztowy->SetValue(u"0-950");
    z.form->CelZlozenia->ZlozenieZeznania->SetValue(true);
    z.form->ORDZUy->AddORDZU();
    Type(z.form->PIT19A_SkladkaArt27bUst1Pkt2, 1);
    z.form->PodpisPodatnika->SetValue(u"ks. Jan");
    z.Run();
    // The element type is spelled out because the nodes are pointers to different classes, from
    // which a braced list cannot deduce a common type.
    for (TFormNode* n :
         std::initializer_list<TFormNode*>{z.Adres(), z.form->UrzadSkarbowy, z.form->CelZlozenia,
                                           z.form->PIT19A_SkladkaArt27bUst1Pkt2})
        EXPECT_TRUE(Messages(n).empty()) << Utf8(n->ClassName());
    EXPECT_EQ(Messages(z.form->PodpisPodatnika).size(), 1u);
}

} // namespace
} // namespace vimo
