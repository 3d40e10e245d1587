// The PIT/CFC return: the share of the company's revenue, the taxpayer's income and tax, the
// limited deduction of the tax the company paid, the shares kept unrounded, the divisions by 0
// the return settles as empty, and the company's own address.

#include "engine/forms/pitcfc/PITCFC.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A set with one PIT/CFC form for the taxpayer, already calculated once, so a test starts from a
// settled tree and only types its inputs.
struct ZCFC {
    TestSet set = NewSet(Rodzaj::Podatnika);
    // Must stay declared after the set: members are initialized in order of declaration, and this
    // one uses the set.
    TPITCFC* cfc = set->AddForm<TPITCFC>(kdPod);
    ZCFC() {
        // Switched on before the first calculation, because some rules report only when all errors
        // are asked for.
        set->SetCheckAllErrors(true);
        Calculate(set.get());
    }
    void Run() const { Calculate(set.get()); }
    TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow* P43() const {
        return cfc->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow;
    }
};

// Looks for one error on the node itself with both this weight and exactly this text. Other errors
// on the node do not matter, and errors on its children are not searched.
bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && e->Text() == AText)
            return true;
    }
    return false;
}

// Follows one income through the whole chain: 100 000 * 25.5 % = 25 500, then 19 % of it = 4845.
// With no company tax typed, the tax due equals the 19 % tax.
TEST(PitcfcForm, ShareOfRevenueIncomeAndTax) {
    ZCFC z;
    TPITCFC* f = z.cfc;
    Type(f->PITCFC_LacznePrzychZagrSpKontrolow, 1000000);
    Type(f->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb, 400000);
    Type(f->PITCFC_DochodZagrSpKontrolowArt30fUst7, 100000);
    f->PITCFC_ZagrSpolkaKontrolowana->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->SetValue(
        25.5L);
    z.Run();
    // The share is expected in per cent, 400 000 / 1 000 000 * 100 = 40, and compared as a
    // floating-point number.
    EXPECT_DOUBLE_EQ(
        static_cast<double>(f->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->Value()), 40.0);
    EXPECT_EQ(f->PITCFC_DochodPrzypadajNaPodatnika->NullableValue(), Zl(25500));
    // No deduction was typed, so the sum must be empty. A 0 here would be a different result.
    EXPECT_TRUE(f->PITCFC_RazemOdliczenia->Empty());
    EXPECT_EQ(f->PITCFC_PodstawaOpodatkowania->NullableValue(), Zl(25500));
    EXPECT_EQ(f->PITCFC_ObliczonyPodatekArt30fUst1St19Proc->NullableValue(), Zl(4845));
    EXPECT_TRUE(z.P43()->Empty());
    EXPECT_EQ(f->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->NullableValue(), Zl(4845));
    // The 1 % block takes the tax due of the form.
    EXPECT_EQ(f->PodatekNaleznyOPP(), Amount::fromUnits(4845));
}

// Both cases have the same tax of 4845 and differ only in the tax the company paid, so the cap
// alone explains the difference.
TEST(PitcfcForm, TheCompanysTaxIsDeductedUpToTheLimitAndTheTax) {
    struct Case {
        const char* name;
        int64_t podatek;
        std::optional<Amount> p43;
        std::optional<Amount> p44;
        bool skorygowano;
    };
    // First case: 3000 * 50 000 / 100 000 = 1500, which fits under 4845 and leaves 3345. Second
    // case: 20 000 gives 10 000, which is cut to 4845 and leaves 0 with a notice.
    const Case cases[] = {
        {"within the tax", 3000, Zl(1500), Zl(3345), false},
        {"above the tax", 20000, Zl(4845), Zl(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, so no amount or notice carries over from the one before.
        ZCFC z;
        TPITCFC* f = z.cfc;
        Type(f->PITCFC_DochodZagrSpKontrolowArt30fUst7, 100000);
        f->PITCFC_ZagrSpolkaKontrolowana->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow
            ->SetValue(25.5L);
        Type(z.P43()->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, c.podatek);
        Type(z.P43()->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, 50000);
        z.Run();
        EXPECT_EQ(z.P43()->NullableValue(), c.p43);
        EXPECT_EQ(f->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->NullableValue(), c.p44);
        // The text is built from the positions' own numbers, so renumbering the form does not
        // break the test. The comparison with the flag also proves that the notice is absent in
        // the first case.
        EXPECT_EQ(Has(z.P43()->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, errInfo,
                      u"Skorygowano kwotę w poz. " + z.P43()->NumerPola() +
                          u" do wysokości kwoty z poz. " +
                          f->PITCFC_ObliczonyPodatekArt30fUst1St19Proc->NumerPola() + u"."),
                  c.skorygowano);
    }
}

// Total revenue of 0 divides position 34, and company income of 0 divides the uncapped deduction.
// The other inputs are nonzero, so an empty result can come only from the divisor.
TEST(PitcfcForm, DivisionsByZeroLeaveThePositionEmpty) {
    ZCFC z;
    TPITCFC* f = z.cfc;
    Type(f->PITCFC_LacznePrzychZagrSpKontrolow, 0);
    Type(f->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb, 400000);
    // Typed as 0 and not left out: the positions after it then have a value to work from.
    Type(f->PITCFC_DochodZagrSpKontrolowArt30fUst7, 0);
    Type(z.P43()->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, 3000);
    Type(z.P43()->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, 50000);
    z.Run();
    EXPECT_TRUE(f->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->Empty());
    EXPECT_TRUE(z.P43()->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit->Empty());
    EXPECT_TRUE(z.P43()->Empty());
    // The tax due is 0 and not empty, although the deduction before it is empty.
    EXPECT_EQ(f->PITCFC_PodatekNaleznyPoOdliczZaRokPodatk->NullableValue(), Zl(0));
    // The caption of 34 names 33 by its position.
    EXPECT_EQ(f->PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->Caption(),
              u"Udział przychodów z poz. " +
                  f->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->NumerPola() +
                  u" w łącznych przychodach zagranicznej spółki kontrolowanej");
}

TEST(PitcfcForm, ASharesDecimalsAreKeptAndTheRoundingOfEFilingIsTold) {
    ZCFC z;
    TPITCFC_ZagrSpolkaKontrolowana* s = z.cfc->PITCFC_ZagrSpolkaKontrolowana;
    // The two shares differ on purpose. Were this one used for the income, the result would be 30
    // 000 and not 12 345.
    s->PITCFC_UdzialPodatnikWZagrSpKontrolow->SetValue(30);
    s->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->SetValue(12.345L);
    Type(z.cfc->PITCFC_DochodZagrSpKontrolowArt30fUst7, 100000);
    z.Run();
    // 12,345 % of 100 000,00
    EXPECT_EQ(z.cfc->PITCFC_DochodPrzypadajNaPodatnika->NullableValue(), Zl(12345));
    // Read through the common base, where the check for both shares is declared.
    TPITCFC_Udzial* p31 = s->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow;
    EXPECT_TRUE(Has(p31, errInfo,
                    u"W poz. " + p31->NumerPola() +
                        u" dopuszczono wprowadzenie udziału podatnika z dowolną ilością miejsc po "
                        u"przecinku (w celu wykonania dokładnych obliczeń), a wysyłka do systemu "
                        u"e-Deklaracje zaokrągla tę wartość do dwóch miejsc po przecinku."));
    // A whole number loses nothing in rounding, so this share must carry no error of any weight.
    EXPECT_EQ(s->PITCFC_UdzialPodatnikWZagrSpKontrolow->ErrorCount(), 0);
}

// Adds a second form for the same person, then changes the taxpayer's street after the company's
// was typed.
TEST(PitcfcForm, TheCompanysAddressDoesNotFollowTheTaxpayers) {
    ZCFC z;
    TPITSkala* pit36 = z.set.AddPITSkala(kdPod);
    SetIndywidualnie(pit36);
    z.cfc->PITCFC_ZagrSpolkaKontrolowana->Ulica->SetValue(u"Hauptstrasse");
    z.Run();
    z.cfc->DaneIdentyfikacyjne->AdresZamieszkania->Ulica->SetValue(u"Polna");
    // The second calculation is the one that could carry the new street into the company's
    // address, so the expectations must come after it.
    z.Run();
    EXPECT_EQ(z.cfc->PITCFC_ZagrSpolkaKontrolowana->Ulica->Value(), u"Hauptstrasse");
    // The flags are checked besides the value: the company's street is outside synchronization,
    // the taxpayer's takes part in it.
    EXPECT_FALSE(z.cfc->PITCFC_ZagrSpolkaKontrolowana->Ulica->Synchronization());
    EXPECT_TRUE(z.cfc->DaneIdentyfikacyjne->AdresZamieszkania->Ulica->Synchronization());
}

} // namespace
} // namespace vimo
