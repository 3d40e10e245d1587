// The housing amounts the set carries from a PIT/D into the return, and what a typed amount
// tells the user.

#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/HousingCarryOver.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;
using pitskala_nodes::FormPart;
using pitskala_nodes::OdliczeniaZwrotu;

TPFKwotowe* Odsetki(TPITSkala* AForm) {
    return OdliczeniaZwrotu(AForm)->PIT36PIT37_OdsetkiOdKredytu;
}
TPFKwotowe* OdDochodu(TPITSkala* AForm) {
    return OdliczeniaZwrotu(AForm)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu;
}
// Unlike the two fields above, this one is reached through the deductions from tax and not through
// OdliczeniaZwrotu.
TPFKwotowe* OdPodatku(TPITSkala* AForm) {
    return AForm->OdliczeniaOdPodatku->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku;
}
TPIT36PIT37_ZalacznikPITDDolacza* KtoDolacza(TPITSkala* AForm) {
    return FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(AForm);
}
TPIT36PIT37_KodFormularzaDlaPITD* KodFormularza(TPITSkala* AForm) {
    return FormPart<TPIT36PIT37_KodFormularzaDlaPITD>(AForm);
}

// Builds the complete expected message. Only the name of the amount varies; the field number is
// read from the form, so renumbering does not break the comparison.
std::u16string BrakPITD(TPITSkala* AForm, std::u16string_view AKwota) {
    return u"Kwotę " + std::u16string(AKwota) +
           u" wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił "
           u"tego podatnik lub małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć "
           u"kwadrat w poz. " +
           KtoDolacza(AForm)->NumerPola() + u".";
}

// A PIT-37 return, individually taxed and calculated, with all messages reported. The set is
// declared before the form because members are initialised in that order and the form is created
// from the set.
struct Zwrot {
    TestSet set;
    TPITSkala* form;
    // The kind of set is a parameter, but taxation always starts as individual; a joint test must
    // call SetWspolnie itself and calculate again.
    explicit Zwrot(Rodzaj ARodzaj = Rodzaj::Podatnika)
        : set(NewSet(ARodzaj)), form(set.AddPITSkala(kdPod)) {
        SetPIT37(form);
        SetIndywidualnie(form);
        set->SetCheckAllErrors(true);
        Calculate(set.get());
    }
};

TEST(HousingCarryOver, ATypedHousingDeductionWithoutPitdAsksForIt) {
    struct Case {
        const char* name;
        // A pointer to one of the accessors above, since the field exists only after each case has
        // built its own return.
        TPFKwotowe* (*field)(TPITSkala*);
        const char16_t* kwota;
    };
    const Case cases[] = {
        {"from income", OdDochodu, u"odliczeń mieszkaniowych od dochodu"},
        {"from tax", OdPodatku, u"odliczeń mieszkaniowych od podatku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh return for each case, so neither the typed amount nor the mark set at the end of
        // the previous case can influence this one.
        Zwrot z;
        TPFKwotowe* field = c.field(z.form);
        Type(field, 800);
        Calculate(z.set.get());
        const auto msgs = MessagesStartingWith(field, u"Kwotę ");
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errMid);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(BrakPITD(z.form, c.kwota)));
        // The typed amount stays: no PIT/D stands behind it to replace it.
        EXPECT_EQ(field->NullableValue(), Zl(800));

        // Saying who attached the PIT/D answers it.
        KtoDolacza(z.form)->Malzonek->SetValue(true);
        Calculate(z.set.get());
        EXPECT_TRUE(MessagesStartingWith(field, u"Kwotę ").empty());
    }
    // The credit interest asks for it too, as relief ("ulgi").
    Zwrot z;
    Type(Odsetki(z.form), 800);
    Calculate(z.set.get());
    const auto msgs = MessagesStartingWith(Odsetki(z.form), u"Kwotę ");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
    EXPECT_EQ(Utf8(msgs[0].text), Utf8(BrakPITD(z.form, u"ulgi")));
}

// Follows the amounts through the life of the annex: 800 goes to the deduction from income and 300
// to the deduction from tax, and both disappear after the annex is removed and the set
// recalculated.
TEST(HousingCarryOver, TheReturnsOwnPitdIsCarriedAndDrawsNoMessage) {
    Zwrot z;
    TPITD* pitd = z.form->VimoD->AddPITD();
    ASSERT_NE(pitd, nullptr);
    Calculate(z.set.get());
    Type(pitd->PITD_OdliczBezPokryciaWDochodzie, 800);
    Type(pitd->PITD_KwotaOdliczBezPokryciaWLatachUbieglych, 300);
    Calculate(z.set.get());
    EXPECT_EQ(OdDochodu(z.form)->NullableValue(), Zl(800));
    EXPECT_EQ(OdPodatku(z.form)->NullableValue(), Zl(300));
    // The carried amount must not look like one entered from outside, since a typed amount is what
    // draws the messages in the other tests.
    EXPECT_NE(OdDochodu(z.form)->LastUpdateBy(), lubExternal);
    // The field counts as a result only while an annex stands behind it; the same check is false
    // after the removal below.
    EXPECT_TRUE(OdDochodu(z.form)->IsResultField());
    EXPECT_TRUE(MessagesStartingWith(z.form, u"Kwotę ").empty());
    EXPECT_TRUE(MessagesStartingWith(z.form, u"Do poz. ").empty());
    EXPECT_EQ(FormPart<TPIT36PIT37_IloscPITD>(z.form)->Value(), 1);

    // Without the annex the carried amounts go, and nothing asks for a PIT/D.
    ASSERT_TRUE(z.form->VimoD->RemoveItem(0));
    Calculate(z.set.get());
    // Empty, not zero and not the old 800: a carried amount must not outlive its source.
    EXPECT_EQ(OdDochodu(z.form)->NullableValue(), std::nullopt);
    EXPECT_EQ(OdPodatku(z.form)->NullableValue(), std::nullopt);
    EXPECT_FALSE(OdDochodu(z.form)->IsResultField());
    EXPECT_TRUE(MessagesStartingWith(z.form, u"Kwotę ").empty());
    EXPECT_TRUE(FormPart<TPIT36PIT37_IloscPITD>(z.form)->Empty());
}

// The annex gives 300 and the user types over it with 500. The user's amount wins, but it brings
// an error of weight errHigh.
TEST(HousingCarryOver, ALockedAmountThatDiffersFromThePitdIsReportedOnce) {
    Zwrot z;
    TPITD* pitd = z.form->VimoD->AddPITD();
    Calculate(z.set.get());
    Type(pitd->PITD_KwotaOdliczBezPokryciaWLatachUbieglych, 300);
    Calculate(z.set.get());
    TypeOver(z.set.get(), OdPodatku(z.form), 500);
    EXPECT_EQ(OdPodatku(z.form)->NullableValue(), Zl(500));
    // Reads all messages of the field without a prefix, so a second message of another kind would
    // also fail the count.
    const auto msgs = Messages(OdPodatku(z.form));
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Do poz. " + OdPodatku(z.form)->NumerPola() +
                   u" zostanie przeniesiona kwota odliczeń z załącznika PIT/D. Proszę wypełnić "
                   u"odpowiednie pozycje w załączniku PIT/D."));
}

// Interest of 5000 against 3000 of income left is carried as 3000, with a notice. The amount of
// 9000 from the other annex field is carried whole although it also exceeds 3000.
TEST(HousingCarryOver, InterestCappedAtTheIncomeLeft) {
    Zwrot z;
    TPITD* pitd = z.form->VimoD->AddPITD();
    Calculate(z.set.get());
    auto* straty = FormPart<TOdliczeniaOdDochoduStratMalzonkow>(z.form);
    // Sets the income left directly, so the cap does not depend on revenues and costs.
    TypeOver(z.set.get(), straty->GetDochody(kdPod)->PIT36PIT37_DochodPoOdliczeniach, 3000);
    Type(pitd->PITD_OdliczOdDoch_Odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie, 5000);
    Calculate(z.set.get());
    EXPECT_EQ(Odsetki(z.form)->NullableValue(), Zl(3000));
    const auto notes = MessagesStartingWith(Odsetki(z.form), u"Skorygowano kwotę w poz. ");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].weight, errInfo);
    // Acquired rights are never capped.
    Type(pitd->PITD_OdliczBezPokryciaWDochodzie, 9000);
    Calculate(z.set.get());
    EXPECT_EQ(OdDochodu(z.form)->NullableValue(), Zl(9000));
}

// Covers three situations: one annex with individual taxation, the same annex with joint taxation,
// and an annex attached to the spouse's separate return.
TEST(HousingCarryOver, SplitAmountsAndTheSpousesAnnex) {
    // Taxed individually the return takes its own share of a split annex, jointly the total.
    for (bool joint : {false, true}) {
        SCOPED_TRACE(joint ? "joint" : "individual");
        Zwrot z(Rodzaj::Razem);
        // Zwrot has already chosen individual taxation, so only the joint case has to change it.
        // The Calculate after the annex is added applies the choice.
        if (joint)
            SetWspolnie(z.form);
        TPITD* pitd = z.form->VimoD->AddPITD();
        Calculate(z.set.get());
        Type(pitd->PITD_KwotaOdliczBezPokryciaWLatachUbieglych, 1000);
        // The total of 1000 is split into 600 and 400. Individually the return takes the
        // taxpayer's 600, jointly the full 1000.
        Type(pitd->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(kdPod)
                 ->PITD_KwotaOdliczOdPod_PIT36PIT37,
             600);
        Type(pitd->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(kdMal)
                 ->PITD_KwotaOdliczOdPod_PIT36PIT37,
             400);
        Calculate(z.set.get());
        EXPECT_EQ(OdPodatku(z.form)->NullableValue(), joint ? Zl(1000) : Zl(600));
    }

    // Spouses filing separately: the spouse's PIT-37 carries the annex; the set marks on the
    // taxpayer's return that the spouse attached it to a PIT-37, and the return takes the spouse
    // column's share.
    Zwrot z(Rodzaj::Osobno);
    // A second return in the same set. The annex is added to this one, while the checks below read
    // the taxpayer's return in z.form.
    TPITSkala* spouse = z.set.AddPITSkala(kdMal);
    SetPIT37(spouse);
    SetIndywidualnie(spouse);
    TPITD* pitd = spouse->VimoD->AddPITD();
    ASSERT_NE(pitd, nullptr);
    Calculate(z.set.get());
    // The request divides the annex's total, so the total comes first.
    Type(pitd->PITD_KwotaOdliczBezPokryciaWLatachUbieglych, 250);
    // The spouse's share equals the whole total, so the 250 expected on the taxpayer's return can
    // only come from the spouse column.
    Type(pitd->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(kdMal)->PITD_KwotaOdliczOdPod_PIT36PIT37,
         250);
    Calculate(z.set.get());
    // Nothing in the test has touched these marks yet, so they were made by the calculation.
    EXPECT_TRUE(KtoDolacza(z.form)->Malzonek->Value());
    EXPECT_TRUE(KodFormularza(z.form)->PIT37->Value());
    EXPECT_EQ(OdPodatku(z.form)->NullableValue(), Zl(250));
    // Setting the same marks by hand must change nothing: the amount stays 250 and the return
    // still counts as having a PIT/D behind it.
    KtoDolacza(z.form)->Malzonek->SetValue(true);
    KodFormularza(z.form)->PIT37->SetValue(true);
    Calculate(z.set.get());
    EXPECT_EQ(OdPodatku(z.form)->NullableValue(), Zl(250));
    EXPECT_TRUE(PITDZaZeznaniem(z.form));
    // A typed value that differs is told the PIT/D amount will be carried.
    TypeOver(z.set.get(), OdPodatku(z.form), 100);
    // 100 typed against 250 on the annex; the message appears although the annex belongs to the
    // other return.
    EXPECT_EQ(MessagesStartingWith(OdPodatku(z.form), u"Do poz. ").size(), 1u);
    // With no form code chosen no PIT/D stands behind the return: nothing is said.
    KodFormularza(z.form)->PIT37->SetValue(false);
    KodFormularza(z.form)->SetEmpty(true);
    Calculate(z.set.get());
    // The spouse's return still has its annex at this point, so the outcome depends on the cleared
    // form code alone.
    EXPECT_FALSE(PITDZaZeznaniem(z.form));
    EXPECT_TRUE(MessagesStartingWith(OdPodatku(z.form), u"Do poz. ").empty());
}

} // namespace
} // namespace vimo
