// Conversions that carry forms and a taxpayer's own return into a set of another kind.

#include "SettlementFixture.h"

#include "engine/core/AddressFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit16a/PIT16A.h"
#include "engine/forms/pit19a/PIT19A.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/SpouseIdentification.h"

namespace vimo::settlement::test {
namespace {

// Two PIT-11 forms, each with its own PIT-R, and one PIT-8C go from a single filer's set to a
// separate spouses' set. The test checks that order, field texts and the link between a form and
// its sub-form all survive.
TEST(FormCopies, InformationReturnsKeepTheirNumbersValuesAndSubForms) {
    auto set = NewSet(rrPodatnika);
    std::vector<TFormularz*> pit11s, pitrs;
    for (int32_t i = 0; i < 2; ++i) {
        auto* w =
            dynamic_cast<TDataTransferPITForm*>(Impl(set)->getListed(FormKind::PIT11, 0, i, true));
        ASSERT_NE(w, nullptr);
        pit11s.push_back(w->calc());
        // The amounts differ for each form, 1000 and 2000 here and 70 and 71 in the PIT-R forms,
        // so a swapped pair or a sub-form under the wrong parent shows up in the comparison.
        SetUnits(FirstTypedAmount(w->calc()), 1000 * (i + 1));
        TFormularz* pitr = Calc(w->annex(FormKind::PITR, -1, 0, true));
        ASSERT_NE(pitr, nullptr);
        SetUnits(FirstTypedAmount(pitr), 70 + i);
        pitrs.push_back(pitr);
    }
    TFormularz* pit8c = Calc(Impl(set)->getListed(FormKind::PIT8C, 0, 0, true));
    ASSERT_NE(pit8c, nullptr);
    SetUnits(FirstTypedAmount(pit8c), 333);
    // Lets pending calculations finish before the snapshot. Otherwise a value computed later could
    // make the source look changed by the conversion.
    Forms(set)->GetNextModifedObject();
    const std::string before = SavedSet(set);

    auto converted = Convert(set, rrMalzonkowOsobno);
    ASSERT_TRUE(converted);
    EXPECT_EQ(Impl(converted)->getRodzajRozliczenia(), rrMalzonkowOsobno);
    auto newPit11s = FormsOf<TPIT11>(converted, kdPod);
    ASSERT_EQ(newPit11s.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto* w = dynamic_cast<TDataTransferPITForm*>(
            Impl(converted)->getListed(FormKind::PIT11, 0, static_cast<int32_t>(i), false));
        ASSERT_NE(w, nullptr);
        // The source forms are still owned by the first set, which stays alive to the end, so
        // their pointers can be compared with the copies.
        EXPECT_EQ(FieldTexts(w->calc()), FieldTexts(pit11s[i])) << "PIT-11 number " << i;
        TFormularz* pitr = Calc(w->annex(FormKind::PITR, -1, 0, false));
        ASSERT_NE(pitr, nullptr);
        EXPECT_EQ(FieldTexts(pitr), FieldTexts(pitrs[i])) << "PIT-R of PIT-11 number " << i;
    }
    TFormularz* newPit8c = Calc(Impl(converted)->getListed(FormKind::PIT8C, 0, 0, false));
    ASSERT_NE(newPit8c, nullptr);
    EXPECT_EQ(FieldTexts(newPit8c), FieldTexts(pit8c));
    // The saved text before and after must be equal: converting builds a new set and leaves the
    // source as it was.
    EXPECT_EQ(SavedSet(set), before);
}

// The annex holds a donation in the taxpayer's column and a surname in the spouse's
// identification. After the conversion to a single filer the donation of 200 and its donee must be
// there, and the spouse's surname must be empty.
TEST(FormCopies, SeparateTaxpayerReturnLosesTheSpouseIdentificationOfItsReliefsAnnex) {
    auto set = NewSet(rrMalzonkowOsobno);
    TDataTransferPITForm* w = ScaleWrapper(set, 0, false);
    ASSERT_NE(w, nullptr);
    auto* pito = dynamic_cast<pito::TPITO*>(Calc(w->annex(FormKind::PITO, -1, 0, true)));
    ASSERT_NE(pito, nullptr);
    pito->Obdarowani[0]->NazwaObdarowanego->SetValue(u"Fundacja");
    SetUnits(pito->Obdarowani[0]
                 ->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdPod)
                 ->KwotaDarowizny->Rodzaj(0),
             200);
    pito->GetDaneIdentyfikacyjne(kdMal)->Nazwisko->SetValue(u"Kowalska");
    Forms(set)->GetNextModifedObject();
    const std::string before = SavedSet(set);

    auto converted = Convert(set, rrPodatnika);
    ASSERT_TRUE(converted);
    auto returns = ScaleReturnsOf(converted, kdPod);
    ASSERT_EQ(returns.size(), 1u);
    // The source return was asked for as a PIT-37 and has to stay one.
    EXPECT_FALSE(IsPIT36(returns[0]));
    ASSERT_EQ(returns[0]->VimoO->Count(), 1);
    pito::TPITO* copied = returns[0]->VimoO->PITO(0);
    EXPECT_EQ(copied->Obdarowani[0]->NazwaObdarowanego->Value(), u"Fundacja");
    EXPECT_EQ(Units(copied->Obdarowani[0]
                        ->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdPod)
                        ->KwotaDarowizny->Rodzaj(0)),
              200);
    EXPECT_EQ(copied->GetDaneIdentyfikacyjne(kdMal)->Nazwisko->Value(), u"");
    EXPECT_EQ(SavedSet(set), before);
}

// A set of the target kind, built from nothing, supplies the expected year. The converted return
// must show the same text as that fresh return, so the expectation follows the engine and no year
// is written into the test.
TEST(FormCopies, UnlockedComputedYearKeepsTheTargetsOwnValue) {
    auto set = NewSet(rrPodatnika);
    TPITSkala* source = ScaleReturn(set, 0, true);
    ASSERT_NE(source, nullptr);
    Forms(set)->GetNextModifedObject();
    auto* rok = NodeCast<TPoleFormularza>(Find(source, u"TPITSkala_Rok"));
    ASSERT_NE(rok, nullptr);
    auto fresh = NewSet(rrMalzonkowOsobno);
    TPITSkala* freshReturn = ScaleReturn(fresh, 0, true);
    Forms(fresh)->GetNextModifedObject();
    const std::u16string computed = Text(Find(freshReturn, u"TPITSkala_Rok"));

    auto converted = Convert(set, rrMalzonkowOsobno);
    ASSERT_TRUE(converted);
    auto returns = ScaleReturnsOf(converted, kdPod);
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_TRUE(IsPIT36(returns[0]));
    EXPECT_EQ(Text(Find(returns[0], u"TPITSkala_Rok")), computed);
    // The lock is checked only where the year is a result field. Nothing locked it in the source,
    // so the copy must not arrive locked either.
    if (rok->IsResultField()) {
        EXPECT_FALSE(
            NodeCast<TPoleFormularza>(Find(returns[0], u"TPITSkala_Rok"))->CalcLockByUser());
    }
}

// One case: the kind of the joint return, the kind the taxpayer had before joining, and whether
// the single return should be a PIT-36.
struct TJointCase {
    bool JointPIT36;
    TPopForm PopFormPod;
    bool ExpectPIT36;
};

class JointToSingle : public ::testing::TestWithParam<TJointCase> {};

TEST_P(JointToSingle, TheTaxpayersEarlierReturnDecidesItsKind) {
    const TJointCase c = GetParam();
    // Both kinds of single filer must give the same answer. The source is built anew for each, so
    // one round cannot affect the next.
    for (auto target : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko}) {
        auto set = NewSet(rrMalzonkowRazem);
        TPITSkala* joint = ScaleReturn(set, 0, c.JointPIT36);
        ASSERT_NE(joint, nullptr);
        // Joining separate returns records this kind by itself. Writing it directly lets each
        // combination be tried without a join, including ones a join might not produce.
        joint->PopFormPod = c.PopFormPod;
        const std::string before = SavedSet(set);
        auto converted = Convert(set, target);
        ASSERT_TRUE(converted);
        auto returns = ScaleReturnsOf(converted, kdPod);
        ASSERT_EQ(returns.size(), 1u);
        EXPECT_EQ(IsPIT36(returns[0]), c.ExpectPIT36);
        EXPECT_EQ(SavedSet(set), before);
    }
}

// A joint PIT-36 whose taxpayer came with a PIT-37 goes back to a PIT-37. With no earlier kind
// recorded, or with an earlier PIT-36, it stays a PIT-36.
INSTANTIATE_TEST_SUITE_P(Cases, JointToSingle,
                         ::testing::Values(TJointCase{true, pfPIT37, false},
                                           TJointCase{true, pfUndef, true},
                                           TJointCase{true, pfPIT36, true},
                                           // A joint PIT-37 stays a PIT-37 whatever it was before.
                                           TJointCase{false, pfPIT36, false},
                                           TJointCase{false, pfUndef, false}));

// The three forms are first shown to exist in both sources, for the spouse as well in the separate
// set. Only then does an empty list after the conversion prove that the target refused them.
TEST(FormCopies, SingleParentAndJointSetsNeverReceiveRefusedForms) {
    auto alone = NewSet(rrPodatnika);
    for (FormKind k : {FormKind::PIT16A, FormKind::PIT19A, FormKind::PIT36L})
        ASSERT_NE(Calc(Impl(alone)->getSingle(k, 0, true)), nullptr);
    auto separate = NewSet(rrMalzonkowOsobno);
    for (int kogo : {0, 1})
        for (FormKind k : {FormKind::PIT16A, FormKind::PIT19A, FormKind::PIT36L})
            ASSERT_NE(Calc(Impl(separate)->getSingle(k, kogo, true)), nullptr);

    // Looks under both persons, so a form that was moved to the other spouse instead of being
    // dropped is found too.
    auto expectNone = [](const ComPtr<IDataTransferSet>& s) {
        for (TKogoDane k : {kdPod, kdMal}) {
            EXPECT_TRUE(FormsOf<TPIT16A>(s, k).empty());
            EXPECT_TRUE(FormsOf<TPIT19A>(s, k).empty());
            EXPECT_TRUE(FormsOf<TPIT36L>(s, k).empty());
        }
    };
    // The pairs hold addresses, so the sets are not copied into the list, and every element has
    // the same type, which the braced list requires.
    for (auto [source, target] : {std::pair{&alone, rrOsobySamotnieWychowujacejDziecko},
                                  std::pair{&alone, rrMalzonkowRazem},
                                  std::pair{&separate, rrOsobySamotnieWychowujacejDziecko},
                                  std::pair{&separate, rrMalzonkowRazem}}) {
        auto converted = Convert(*source, target);
        ASSERT_TRUE(converted);
        expectNone(converted);
    }
    // A taxpayer alone or a separate set keeps them.
    auto kept = Convert(alone, rrMalzonkowOsobno);
    // The same source that gave nothing above gives one form here, so the refusal depends on the
    // target's kind.
    EXPECT_EQ(FormsOf<TPIT16A>(kept, kdPod).size(), 1u);
    EXPECT_EQ(FormsOf<TPIT36L>(kept, kdPod).size(), 1u);
}

// A receipt is held in two ways, as text on the form itself and as UPOA annexes below it. Both
// have to arrive, with the number of annexes unchanged.
TEST(FormCopies, ReceiptsTravelWithTheirForm) {
    auto set = NewSet(rrPodatnika);
    auto* pit28 =
        dynamic_cast<TDataTransferPITForm*>(Impl(set)->getSingle(FormKind::PIT28, 0, true));
    ASSERT_NE(pit28, nullptr);
    pit28->calc()->UPOData = u"<UPO/>";
    for (int32_t j = 0; j < 2; ++j)
        ASSERT_NE(pit28->annex(FormKind::UPOA, -1, j, true), nullptr);

    auto converted = Convert(set, rrMalzonkowOsobno);
    ASSERT_TRUE(converted);
    auto* copied = Impl(converted)->returnOf(FormKind::PIT28, 0);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->calc()->UPOData, u"<UPO/>");
    EXPECT_EQ(copied->annexCount(FormKind::UPOA, -1), 2);
}

// There is no spouse's return to join here, so the joint return is made from the taxpayer's PIT-37
// alone and remains a PIT-37.
TEST(FormCopies, TaxpayersOwnReturnBecomesTheTaxpayerColumnOfAJointReturn) {
    auto set = NewSet(rrPodatnika);
    TPITSkala* own = ScaleReturn(set, 0, false);
    SetUnits(
        PersonField(own, u"TDochodyStosunekPracyMalzonkow", kdPod, u"TPIT36PIT37_ppPrzychSPKraj"),
        30000);
    own->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(kdPod)->Nazwisko->SetValue(u"Kowalski");
    Forms(set)->GetNextModifedObject();
    const std::string before = SavedSet(set);
    auto joint = Convert(set, rrMalzonkowRazem);
    ASSERT_TRUE(joint);
    auto returns = ScaleReturnsOf(joint, kdPod);
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_FALSE(IsPIT36(returns[0]));
    EXPECT_EQ(Units(PersonField(returns[0], u"TDochodyStosunekPracyMalzonkow", kdPod,
                                u"TPIT36PIT37_ppPrzychSPKraj")),
              30000);
    // The spouse's column must hold nothing that counts as entered by the user, which would be the
    // case if the amount had been copied to both columns.
    EXPECT_FALSE(
        NodeHasUserData(KolumnaOsoby(Part(returns[0], u"TDochodyStosunekPracyMalzonkow"), kdMal)));
    // Unlike a join of separate returns, this conversion records no earlier kind. A later split
    // therefore follows the kind of the joint return.
    EXPECT_EQ(returns[0]->PopFormPod, pfUndef);
    EXPECT_EQ(SavedSet(set), before);
}

// A single filer who typed the spouse's identification and address in his own return is joined
// with that spouse: the joint return's spouse column is what was typed. Without it the spouse
// column stays empty.
struct TSpouseTypedCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    TDataTransfer_RodzajRozliczenia source;
    bool spouseTyped;
};

class SpouseTypedInASingleReturn : public testing::TestWithParam<TSpouseTypedCase> {};

TEST_P(SpouseTypedInASingleReturn, BecomesTheSpouseOfTheJointReturn) {
    const TSpouseTypedCase& c = GetParam();
    auto set = NewSet(c.source);
    TPITSkala* own = ScaleReturn(set, 0, false);
    ASSERT_NE(own, nullptr);
    auto* taxpayer = own->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(kdPod);
    Type(taxpayer->Nazwisko, u"KOWALSKI");
    Type(taxpayer->PierwszeImie, u"JAN");
    auto* spouse = own->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(kdMal);
    // Only the spouse's column depends on the case. The taxpayer's names are typed in both, so the
    // return is never wholly empty.
    if (c.spouseTyped) {
        Type(spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej, u"72030512345");
        Type(spouse->Nazwisko, u"KOWALSKA");
        Type(spouse->PierwszeImie, u"ANNA");
        Type(spouse->AdresZamieszkania->Kraj, u"POLSKA");
        Type(spouse->AdresZamieszkania->Miejscowosc, u"WARSZAWA");
        Type(spouse->AdresZamieszkania->Ulica, u"DŁUGA");
    }
    Forms(set)->GetNextModifedObject();
    // Read from the source after the calculations have run. In the cases without a spouse it holds
    // the texts of an untouched column, so one comparison below serves both kinds of case.
    const std::vector<std::u16string> typed = FieldTexts(spouse);
    const std::string before = SavedSet(set);

    auto joint = Convert(set, rrMalzonkowRazem);
    ASSERT_TRUE(joint);
    auto returns = ScaleReturnsOf(joint, kdPod);
    ASSERT_EQ(returns.size(), 1u);
    auto* jointIdent = returns[0]->DaneIdentyfikacyjneOsobyFizycznej;
    // Compares the whole column field by field, so an address or number left behind fails as
    // surely as a missing surname.
    EXPECT_EQ(FieldTexts(jointIdent->Kolumna(kdMal)), typed);
    // The taxpayer's names are checked as well, to notice columns that were swapped or overwritten
    // by the spouse's data.
    EXPECT_EQ(jointIdent->Kolumna(kdPod)->Nazwisko->Value(), u"KOWALSKI");
    EXPECT_EQ(jointIdent->Kolumna(kdPod)->PierwszeImie->Value(), u"JAN");
    EXPECT_EQ(SavedSet(set), before);
}

// The last argument takes each test's name from the case, in place of the running number that
// GoogleTest would give it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpouseTypedInASingleReturn,
    testing::Values(
        TSpouseTypedCase{"TaxpayerAloneWithSpouse", rrPodatnika, true},
        TSpouseTypedCase{"TaxpayerAloneWithoutSpouse", rrPodatnika, false},
        TSpouseTypedCase{"SingleParentWithSpouse", rrOsobySamotnieWychowujacejDziecko, true},
        TSpouseTypedCase{"SingleParentWithoutSpouse", rrOsobySamotnieWychowujacejDziecko, false}),
    [](const testing::TestParamInfo<TSpouseTypedCase>& info) { return info.param.name; });

} // namespace
} // namespace vimo::settlement::test
