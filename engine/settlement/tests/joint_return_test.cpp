// Joining the spouses' own returns into a joint one, and the helpers the joining leans on.

#include "SettlementFixture.h"

#include "engine/core/SumList.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/settlement/PitoSections.h"

namespace vimo::settlement::test {
namespace {

// Names the section first and the field in it second. The tests type this amount in the spouses'
// returns and expect the sum in the joint one.
const TSingleColumnField kSumaZaliczek{u"TPIT36_ObliczenieZobowiazaniaPodatkowego",
                                       u"TPIT36PIT37_SumaNaleznychZaliczek", true, true};
// Unlike the amount above, the tests fill this field both with a plain value and with a list of
// described entries, and the two are merged differently.
const TSingleColumnField kDoliczenia{u"TObliczeniePodatku", u"TPIT36PIT37_DoliczeniaDoPodatku",
                                     true, true};

// A set of spouses filing separately with the returns asked for (nullptr: none).
struct TSeparate {
    ComPtr<IDataTransferSet> set = NewSet(rrMalzonkowOsobno);
    // For kogo, 0 is the taxpayer and 1 the spouse.
    TPITSkala* Return(int kogo, bool pit36) { return ScaleReturn(set, kogo, pit36); }
    // The annex belongs to one return, so pit36 must name the same kind of return that the test
    // uses for this person.
    pito::TPITO* PITO(int kogo, bool pit36, int32_t index) {
        TDataTransferPITForm* w = ScaleWrapper(set, kogo, pit36);
        return dynamic_cast<pito::TPITO*>(Calc(w->annex(FormKind::PITO, -1, index, true)));
    }
    // Settles pending calculations, saves the source, converts it and checks that the source is
    // unchanged. The joint set must have exactly one scale return, listed under the taxpayer and
    // none under the spouse. The checks are EXPECT ones because ASSERT cannot be used in a
    // function that returns a value, so callers must test the result for null.
    TPITSkala* Joined() {
        Forms(set)->GetNextModifedObject();
        const std::string before = SavedSet(set);
        joint = Convert(set, rrMalzonkowRazem);
        EXPECT_TRUE(joint);
        EXPECT_EQ(SavedSet(set), before);
        auto returns = ScaleReturnsOf(joint, kdPod);
        EXPECT_EQ(returns.size(), 1u);
        EXPECT_TRUE(ScaleReturnsOf(joint, kdMal).empty());
        return returns.empty() ? nullptr : returns[0];
    }
    // Keeps the joint set alive after Joined returns. The pointer it gave out belongs to this set.
    ComPtr<IDataTransferSet> joint;
};

// Everything but the name is fixed, so two donees set with the same name agree in all their
// details and different names are the only difference.
void SetDonee(TDonation* s, const std::u16string& name) {
    s->NazwaObdarowanego->SetValue(name);
    s->KrajObdarowanego->SetValue(u"Polska");
    s->MiejscObdarowanego->SetValue(u"Kraków");
    s->NrDomuObdarowanego->SetValue(u"1");
}

// The column is that of the annex being written. A spouse filing separately enters the amount
// under kdPod, as the first person of the own annex, and the join moves it to kdMal.
void SetDonation(TDonation* s, TKogoDane column, int64_t units) {
    SetUnits(s->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(column)->KwotaDarowizny->Rodzaj(0),
             units);
}

// An absent amount comes back as an empty optional, which never equals an expected number, so a
// missing donation cannot pass for zero.
std::optional<int64_t> Donation(TDonation* s, TKogoDane column) {
    return Units(s->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(column)->KwotaDarowizny->Rodzaj(0));
}

// A PIT-37 joined with a PIT-36 makes a joint PIT-36. The kind each person had is kept separately,
// because the joint kind alone no longer tells it.
TEST(JoinScaleReturns, ThePersonsEarlierKindsAreKept) {
    TSeparate s;
    ASSERT_NE(s.Return(0, false), nullptr);
    ASSERT_NE(s.Return(1, true), nullptr);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(IsPIT36(joint));
    EXPECT_EQ(joint->PopFormPod, pfPIT37);
    EXPECT_EQ(joint->PopFormMal, pfPIT36);
}

// The taxpayer has no return here, so no earlier kind is recorded for that person and the
// taxpayer's column stays without user data. The shared advance payment has one column for both,
// so the spouse's 500 must still reach it.
TEST(JoinScaleReturns, OnlyTheSpousesReturnFillsTheSpouseColumnAndTheSharedAmounts) {
    TSeparate s;
    TPITSkala* spouse = s.Return(1, false);
    ASSERT_NE(spouse, nullptr);
    SetUnits(PersonField(spouse, u"TDochodyStosunekPracyMalzonkow", kdMal,
                         u"TPIT36PIT37_ppPrzychSPKraj"),
             40000);
    TypeUnits(SingleColumnField(spouse, kSumaZaliczek), 500);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->PopFormPod, pfUndef);
    EXPECT_EQ(joint->PopFormMal, pfPIT37);
    EXPECT_FALSE(
        NodeHasUserData(KolumnaOsoby(Part(joint, u"TDochodyStosunekPracyMalzonkow"), kdPod)));
    EXPECT_EQ(Units(PersonField(joint, u"TDochodyStosunekPracyMalzonkow", kdMal,
                                u"TPIT36PIT37_ppPrzychSPKraj")),
              40000);
    EXPECT_EQ(Units(SingleColumnField(joint, kSumaZaliczek)), 500);
}

// Typed amounts are summed, 1000 + 500 = 1500. The tax must instead follow from the joined
// incomes, since adding two separately computed taxes would not give the joint one.
TEST(JoinScaleReturns, TypedSharedAmountsAddUpAndComputedOnesAreComputedAgain) {
    TSeparate s;
    TPITSkala* pod = s.Return(0, false);
    TPITSkala* mal = s.Return(1, false);
    TypeUnits(SingleColumnField(pod, kSumaZaliczek), 1000);
    TypeUnits(SingleColumnField(mal, kSumaZaliczek), 500);
    // Each return gets its income in its own person's column, so the two amounts do not meet in
    // one field when joined.
    for (auto [r, kd, units] : {std::tuple{pod, kdPod, 30000}, std::tuple{mal, kdMal, 50000}})
        SetUnits(
            PersonField(r, u"TDochodyStosunekPracyMalzonkow", kd, u"TPIT36PIT37_ppPrzychSPKraj"),
            units);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(Units(SingleColumnField(joint, kSumaZaliczek)), 1500);
    auto* tax = NodeCast<TPoleFormularza>(Find(joint, u"TPIT36PIT37_Podatek"));
    ASSERT_NE(tax, nullptr);
    // A locked field would keep a carried value and no longer follow the data.
    EXPECT_FALSE(tax->CalcLockByUser());
    const std::optional<int64_t> computed = Units(tax);
    // Forces the tax to be calculated again. An equal result shows that the value read before was
    // already the computed one and not a leftover from either source return.
    tax->InvalidateBranch();
    Forms(s.joint)->GetNextModifedObject();
    EXPECT_EQ(Units(tax), computed);
}

// The spouse's own annex belongs to kdMal, yet its identification is typed in the kdPod column. In
// the joint annex that surname must move to kdMal.
TEST(JoinScaleReturns, SpousesOwnPITDLandsInTheSpouseColumn) {
    TSeparate s;
    ASSERT_NE(s.Return(0, false), nullptr);
    ASSERT_NE(s.Return(1, false), nullptr);
    auto* pitd = dynamic_cast<TPITD*>(
        Calc(ScaleWrapper(s.set, 1, false)->annex(FormKind::PITD, -1, 0, true)));
    ASSERT_NE(pitd, nullptr);
    ASSERT_EQ(pitd->KogoDane(), kdMal);
    pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdPod)->Nazwisko->SetValue(u"Nowak");
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    ASSERT_EQ(joint->VimoD->Count(), 1);
    auto* joined = dynamic_cast<TPITD*>(joint->VimoD->GetItem(0));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdMal)->Nazwisko->Value(),
              u"Nowak");
    // The taxpayer's column has to stay empty, which rules out a plain copy of the annex.
    EXPECT_EQ(joined->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdPod)->Nazwisko->Value(),
              u"");
}

TEST(JoinScaleReturns, DescriptionsOfOtherReliefsAreJoinedOnce) {
    struct TCase {
        std::u16string Joint, Spouse, Expected;
    };
    // The joint text comes first and a differing one follows after a comma and a space. An empty
    // side adds no separator, and equal texts are written once in the joint return's spelling.
    for (const TCase& c : {TCase{u"A", u"B", u"A, B"}, TCase{u"A", u"a", u"A"},
                           TCase{u"", u"B", u"B"}, TCase{u"A", u"", u"A"},
                           // Only a to z are compared without case.
                           TCase{u"Ą", u"ą", u"Ą, ą"}})
        EXPECT_EQ(MergedDescription(c.Joint, c.Spouse), c.Expected);

    // The same rule seen through a full conversion, with one text in each spouse's annex.
    TSeparate s;
    s.PITO(0, false, 0)->InneUlgiOdDochodu_opis->SetValue(u"rehabilitacja");
    s.PITO(1, false, 0)->InneUlgiOdDochodu_opis->SetValue(u"internet");
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    ASSERT_GE(joint->VimoO->Count(), 1);
    EXPECT_EQ(joint->VimoO->PITO(0)->InneUlgiOdDochodu_opis->Value(), u"rehabilitacja, internet");
}

// Follows one computed field and one tick box through both answers, since the joining relies on
// this test to tell entered data from calculated data.
TEST(NodeHasUserData, ComputedLockedAndTickedFields) {
    auto set = NewSet(rrPodatnika);
    TPITSkala* r = ScaleReturn(set, 0, false);
    SetUnits(
        PersonField(r, u"TDochodyStosunekPracyMalzonkow", kdPod, u"TPIT36PIT37_ppPrzychSPKraj"),
        60000);
    Forms(set)->GetNextModifedObject();
    auto* tax = NodeCast<TPoleFormularza>(Find(r, u"TPIT36PIT37_Podatek"));
    ASSERT_NE(tax, nullptr);
    ASSERT_TRUE(tax->IsResultField());
    ASSERT_FALSE(tax->Empty());
    // The tax is not empty, but it was only calculated, so it does not count. The same value
    // counts once the user locks it.
    EXPECT_FALSE(NodeHasUserData(tax));
    tax->SetCalcLockByUser(true);
    EXPECT_TRUE(NodeHasUserData(tax));

    TDataTransferPITForm* w = ScaleWrapper(set, 0, false);
    auto* pito = dynamic_cast<pito::TPITO*>(Calc(w->annex(FormKind::PITO, -1, 0, true)));
    TPFLogiczne* wholeYear =
        pito->Dzieci[0]->OdliczeniePIT->GetOdliczeniePIT(kdPod)->OdliczenieCalyRok;
    // An unticked box counts as no data, so creating an annex does not by itself make it look
    // filled in.
    EXPECT_FALSE(NodeHasUserData(wholeYear));
    wholeYear->SetValue(true);
    EXPECT_TRUE(NodeHasUserData(wholeYear));
    // A section counts through the fields directly under it.
    EXPECT_TRUE(NodeHasUserData(KolumnaOsoby(Part(r, u"TDochodyStosunekPracyMalzonkow"), kdPod)));
}

// Gives the descriptions in list order, so a test can check both which entries were merged and
// their sequence.
std::vector<std::u16string> Descriptions(TPoleFormularza* f) {
    std::vector<std::u16string> d;
    for (int32_t i = 0; i < f->Sumator().Count(); ++i)
        d.push_back(f->Sumator().GetItem(i)->Description);
    return d;
}

// The joint field's own entries keep their place and the spouse's are appended. The field's value
// is the sum of all four, 10 + 20 + 1 + 2 = 33.
TEST(MergeTaxAdditions, UserEntriesOfBothReturnsTheJointOnesFirst) {
    auto set = NewSet(rrMalzonkowOsobno);
    TPoleFormularza* joint = SingleColumnField(ScaleReturn(set, 0, false), kDoliczenia);
    TPoleFormularza* spouse = SingleColumnField(ScaleReturn(set, 1, false), kDoliczenia);
    ASSERT_TRUE(joint && spouse);
    joint->Sumator().SetValue(TSumator::EncodeText({{u"j1", u"10", false}, {u"j2", u"20", false}}));
    spouse->Sumator().SetValue(TSumator::EncodeText({{u"s1", u"1", false}, {u"s2", u"2", false}}));
    MergeTaxAdditions(spouse, joint);
    EXPECT_EQ(Descriptions(joint), (std::vector<std::u16string>{u"j1", u"j2", u"s1", u"s2"}));
    EXPECT_EQ(Units(joint), 33);
}

// The spouse's field holds 30 without any entries. Merging adds to what is there, so doing it
// twice gives 30 and then 60: it must run once for each spouse's return.
TEST(MergeTaxAdditions, APlainValueIsNotLost) {
    auto set = NewSet(rrMalzonkowOsobno);
    TPoleFormularza* joint = SingleColumnField(ScaleReturn(set, 0, false), kDoliczenia);
    TPoleFormularza* spouse = SingleColumnField(ScaleReturn(set, 1, false), kDoliczenia);
    SetUnits(spouse, 30);
    MergeTaxAdditions(spouse, joint);
    EXPECT_EQ(Units(joint), 30);
    MergeTaxAdditions(spouse, joint);
    EXPECT_EQ(Units(joint), 60);
    // Setting a list replaces the plain 60. The spouse's 30 then has to become an entry, with an
    // empty description, because the value is now the sum of the list: 10 + 30 = 40.
    joint->Sumator().SetValue(TSumator::EncodeText({{u"j1", u"10", false}}));
    MergeTaxAdditions(spouse, joint);
    EXPECT_EQ(Descriptions(joint), (std::vector<std::u16string>{u"j1", u""}));
    EXPECT_EQ(Units(joint), 40);
}

// Two plain values without entries, merged by a whole conversion: 100 + 25 = 125.
TEST(JoinScaleReturns, SpousesPlainAdditionsToTaxAreAdded) {
    TSeparate s;
    SetUnits(SingleColumnField(s.Return(0, false), kDoliczenia), 100);
    SetUnits(SingleColumnField(s.Return(1, false), kDoliczenia), 25);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(Units(SingleColumnField(joint, kDoliczenia)), 125);
}

// ---- donations and children of the spouse ----

TEST(MergeSpouseDonation, SameDoneeGoesIntoTheTaxpayersSection) {
    TSeparate s;
    TDonation* own = s.PITO(0, false, 0)->Obdarowani[0];
    SetDonee(own, u"Caritas");
    SetDonation(own, kdPod, 100);
    TDonation* spouse = s.PITO(1, false, 0)->Obdarowani[0];
    SetDonee(spouse, u"Caritas");
    // Entered under kdPod in the spouse's annex and expected under kdMal in the joint one, beside
    // the taxpayer's 100.
    SetDonation(spouse, kdPod, 40);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    ASSERT_EQ(joint->VimoO->Count(), 1);
    pito::TPITO* annex = joint->VimoO->PITO(0);
    EXPECT_EQ(Donation(annex->Obdarowani[0], kdPod), 100);
    EXPECT_EQ(Donation(annex->Obdarowani[0], kdMal), 40);
    // Both marks are set because each person had this donee before the join.
    EXPECT_TRUE(annex->Obdarowani[0]->IstnialPrzedKonwersjaDlaPodatnika);
    EXPECT_TRUE(annex->Obdarowani[0]->IstnialPrzedKonwersjaDlaMalzonka);
    // The merged donation must not also appear in a section of its own.
    EXPECT_TRUE(annex->Obdarowani[1]->DeepEmpty());
}

// The donee matches, but the taxpayer's section already has 10 in the spouse's column, so the
// spouse's 40 goes to section 1 with the donee repeated. The 7 has no donee to match and takes
// section 2. Adding 40 to the 10 would mix two separate entries.
TEST(MergeSpouseDonation, TakenSpouseColumnOrNoDoneeGoesToTheFirstEmptySection) {
    TSeparate s;
    TDonation* own = s.PITO(0, false, 0)->Obdarowani[0];
    SetDonee(own, u"Caritas");
    SetDonation(own, kdPod, 100);
    SetDonation(own, kdMal, 10);
    pito::TPITO* spouseAnnex = s.PITO(1, false, 0);
    SetDonee(spouseAnnex->Obdarowani[0], u"Caritas");
    SetDonation(spouseAnnex->Obdarowani[0], kdPod, 40);
    SetDonation(spouseAnnex->Obdarowani[1], kdPod, 7);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    pito::TPITO* annex = joint->VimoO->PITO(0);
    EXPECT_EQ(Donation(annex->Obdarowani[0], kdMal), 10);
    EXPECT_EQ(annex->Obdarowani[1]->NazwaObdarowanego->Value(), u"Caritas");
    EXPECT_EQ(Donation(annex->Obdarowani[1], kdMal), 40);
    EXPECT_EQ(annex->Obdarowani[2]->NazwaObdarowanego->Value(), u"");
    EXPECT_EQ(Donation(annex->Obdarowani[2], kdMal), 7);
    // This section came from the spouse alone, so it must not be marked as the taxpayer's.
    EXPECT_FALSE(annex->Obdarowani[2]->IstnialPrzedKonwersjaDlaPodatnika);
}

// The taxpayer's five donees fill all sections of the first annex. The spouse's donee matches none
// of them, so a second annex has to be added and its first section used.
TEST(MergeSpouseDonation, ASixthDonationOpensASecondAnnex) {
    TSeparate s;
    pito::TPITO* own = s.PITO(0, false, 0);
    for (int i = 0; i < 5; ++i) {
        // Builds names ending in A to E, so the donees differ from each other and from the
        // spouse's.
        SetDonee(own->Obdarowani[i], u"Obdarowany " + std::u16string(1, char16_t(u'A' + i)));
        SetDonation(own->Obdarowani[i], kdPod, 10 + i);
    }
    TDonation* spouse = s.PITO(1, false, 0)->Obdarowani[0];
    SetDonee(spouse, u"Inny");
    SetDonation(spouse, kdPod, 99);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    ASSERT_EQ(joint->VimoO->Count(), 2);
    TDonation* first = joint->VimoO->PITO(1)->Obdarowani[0];
    EXPECT_EQ(first->NazwaObdarowanego->Value(), u"Inny");
    EXPECT_EQ(Donation(first, kdMal), 99);
    EXPECT_TRUE(first->IstnialPrzedKonwersjaDlaMalzonka);
}

void SetChild(TChild* c, const std::u16string& surname, const std::u16string& name,
              const std::u16string& pesel) {
    c->Nazwisko->SetValue(surname);
    c->Imie->SetValue(name);
    c->PESEL->SetAsText(pesel);
}

// Jan has the same surname, name and number in both annexes and becomes one entry. Janina shares
// his surname and number but not the name, so she needs her own: an equal number alone is not
// enough.
TEST(MergeSpouseChild, TheSameChildMergesAnotherGetsItsOwnEntry) {
    TSeparate s;
    TChild* own = s.PITO(0, false, 0)->Dzieci[0];
    SetChild(own, u"Kowalski", u"Jan", u"02070803628");
    own->OdliczeniePIT->GetOdliczeniePIT(kdPod)->OdliczenieCalyRok->SetValue(true);
    pito::TPITO* spouseAnnex = s.PITO(1, false, 0);
    SetChild(spouseAnnex->Dzieci[0], u"Kowalski", u"Jan", u"02070803628");
    // The spouse claims a single month and the taxpayer the whole year. The two claims differ so
    // that each can be recognised in its own column after the merge.
    spouseAnnex->Dzieci[0]
        ->OdliczeniePIT->GetOdliczeniePIT(kdPod)
        ->OdliczenieMiesiacami->GetMiesiac(3)
        ->SetValue(true);
    SetChild(spouseAnnex->Dzieci[1], u"Kowalski", u"Janina", u"02070803628");
    spouseAnnex->Dzieci[1]->OdliczeniePIT->GetOdliczeniePIT(kdPod)->OdliczenieCalyRok->SetValue(
        true);
    TPITSkala* joint = s.Joined();
    ASSERT_NE(joint, nullptr);
    pito::TPITO* annex = joint->VimoO->PITO(0);
    EXPECT_TRUE(
        annex->Dzieci[0]->OdliczeniePIT->GetOdliczeniePIT(kdPod)->OdliczenieCalyRok->Value());
    EXPECT_TRUE(annex->Dzieci[0]
                    ->OdliczeniePIT->GetOdliczeniePIT(kdMal)
                    ->OdliczenieMiesiacami->GetMiesiac(3)
                    ->Value());
    EXPECT_TRUE(annex->Dzieci[0]->IstnialPrzedKonwersjaDlaMalzonka);
    EXPECT_EQ(annex->Dzieci[1]->Imie->Value(), u"Janina");
    EXPECT_TRUE(
        annex->Dzieci[1]->OdliczeniePIT->GetOdliczeniePIT(kdMal)->OdliczenieCalyRok->Value());
    // The spouse's claim for Janina must not appear under the taxpayer as well.
    EXPECT_FALSE(
        annex->Dzieci[1]->OdliczeniePIT->GetOdliczeniePIT(kdPod)->OdliczenieCalyRok->Value());
}

// ---- which return a person needs ----

TEST(PersonTests, EmploymentAloneNeedsNoPIT36ForeignOrRentalIncomeDoes) {
    auto set = NewSet(rrMalzonkowRazem);
    // The joint return is a PIT-36 from the start, yet the checks below show that its kind does
    // not decide what a person needs. Only that person's data does.
    TPITSkala* joint = ScaleReturn(set, 0, true);
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(TKonwerterZestawu::PersonHasScaleReturnData(joint, kdPod));
    SetUnits(
        PersonField(joint, u"TDochodyStosunekPracyMalzonkow", kdPod, u"TPIT36PIT37_ppPrzychSPKraj"),
        30000);
    // Employment income of 30000 counts as data for a scale return, but it fits a PIT-37.
    EXPECT_FALSE(TKonwerterZestawu::PersonNeedsPIT36(joint, kdPod));
    EXPECT_TRUE(TKonwerterZestawu::PersonHasScaleReturnData(joint, kdPod));
    TypeUnits(
        PersonField(joint, u"TDochodyStosunekPracyMalzonkow", kdPod, u"TPIT36_ppPrzychSPZagr"),
        1000);
    EXPECT_TRUE(TKonwerterZestawu::PersonNeedsPIT36(joint, kdPod));
    EXPECT_TRUE(TKonwerterZestawu::PersonHasScaleReturnData(joint, kdPod));

    // The taxpayer's foreign income must not affect the answer for the spouse, who has entered
    // nothing so far.
    EXPECT_FALSE(TKonwerterZestawu::PersonNeedsPIT36(joint, kdMal));
    // Any amount in the spouse's rental column will do, so the first typed one is taken.
    TPFKwotowe* rent = FirstTypedAmount(KolumnaOsoby(Part(joint, u"TPIT36_NajemMalzonkow"), kdMal));
    ASSERT_NE(rent, nullptr);
    rent->SetValue(Amount::fromUnits(1200));
    EXPECT_TRUE(TKonwerterZestawu::PersonNeedsPIT36(joint, kdMal));
}

} // namespace
} // namespace vimo::settlement::test
