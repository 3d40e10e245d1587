// Splitting a joint PIT-36/PIT-37 into the spouses' own returns.

#include "SettlementFixture.h"

#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pitskala/AnnexLists.h"

namespace vimo::settlement::test {
namespace {

// Builds joint settlement sets in memory, splits them into the spouses' own returns and checks
// where kinds, amounts and annexes end up. Most tests fill a joint scale return, pass its set to
// Split, and read back the taxpayer's and the spouse's return from the result. Split also checks
// that the conversion leaves the joint set as it was when saved. Two tests convert to the taxpayer
// alone as well, since that path has to carry the same data over.
const TSingleColumnField kSumaZaliczekPodzialu{u"TPIT36_ObliczenieZobowiazaniaPodatkowego",
                                               u"TPIT36PIT37_SumaNaleznychZaliczek", true, true};

// The returns of the set after a split: at most one per person.
struct TSplit {
    // Null when the converted set holds no scale return for the person, which is a valid outcome:
    // SplitKinds expects it in one of its cases.
    TPITSkala* Pod = nullptr;
    TPITSkala* Mal = nullptr;
    // Keeps a reference to the converted set while the raw pointers above are in use.
    ComPtr<IDataTransferSet> set;
};

// GetNextModifedObject runs before the snapshot, so whatever it changes is already in `before`,
// and a later difference can come only from the conversion. The checks are EXPECT because ASSERT
// can't be used in a function that returns a value. After a failed conversion both pointers stay
// null, so callers must test them before use.
TSplit Split(const ComPtr<IDataTransferSet>& AJoint) {
    Forms(AJoint)->GetNextModifedObject();
    const std::string before = SavedSet(AJoint);
    TSplit r;
    r.set = Convert(AJoint, rrMalzonkowOsobno);
    EXPECT_TRUE(r.set);
    EXPECT_EQ(SavedSet(AJoint), before);
    if (!r.set)
        return r;
    auto pod = ScaleReturnsOf(r.set, kdPod);
    auto mal = ScaleReturnsOf(r.set, kdMal);
    EXPECT_LE(pod.size(), 1u);
    EXPECT_LE(mal.size(), 1u);
    r.Pod = pod.empty() ? nullptr : pod[0];
    r.Mal = mal.empty() ? nullptr : mal[0];
    return r;
}

void TypeEmployment(TPITSkala* AReturn, TKogoDane AKogo, int64_t AUnits) {
    SetUnits(PersonField(AReturn, u"TDochodyStosunekPracyMalzonkow", AKogo,
                         u"TPIT36PIT37_ppPrzychSPKraj"),
             AUnits);
}

// The two returns start as different kinds, a PIT-37 for the taxpayer and a PIT-36 for the spouse.
// With equal kinds, a split that gave both persons the joint return's kind would pass unnoticed.
TEST(SplitJointScaleReturn, AJoinedReturnSplitsBackIntoTheEarlierKinds) {
    auto separate = NewSet(rrMalzonkowOsobno);
    TypeEmployment(ScaleReturn(separate, 0, false), kdPod, 30000);
    TypeEmployment(ScaleReturn(separate, 1, true), kdMal, 50000);
    Forms(separate)->GetNextModifedObject();
    auto joint = Convert(separate, rrMalzonkowRazem);
    ASSERT_TRUE(joint);
    TSplit r = Split(joint);
    ASSERT_NE(r.Pod, nullptr);
    ASSERT_NE(r.Mal, nullptr);
    EXPECT_FALSE(IsPIT36(r.Pod));
    EXPECT_TRUE(IsPIT36(r.Mal));
    EXPECT_EQ(Units(PersonField(r.Pod, u"TDochodyStosunekPracyMalzonkow", kdPod,
                                u"TPIT36PIT37_ppPrzychSPKraj")),
              30000);
    EXPECT_EQ(Units(PersonField(r.Mal, u"TDochodyStosunekPracyMalzonkow", kdMal,
                                u"TPIT36PIT37_ppPrzychSPKraj")),
              50000);
}

struct TKindCase {
    bool JointPIT36;
    // The kinds the persons had before joining; pfUndef stands for nothing recorded.
    TPopForm Pod, Mal;
    // TaxpayerData types 10000 of employment income for the taxpayer, SpouseRent types 900 in the
    // spouse's rent column. The spouse's own 20000 of employment income is there in every case.
    bool TaxpayerData, SpouseRent;
    int ExpectPod; // 0 none, 36, 37
    int ExpectMal;
};

class SplitKinds : public ::testing::TestWithParam<TKindCase> {};

TEST_P(SplitKinds, EachPersonGetsTheReturnItsPartNeeds) {
    const TKindCase c = GetParam();
    auto set = NewSet(rrMalzonkowRazem);
    TPITSkala* joint = ScaleReturn(set, 0, c.JointPIT36);
    ASSERT_NE(joint, nullptr);
    // The set is created joint, not joined from two returns, so the test writes the earlier kinds
    // itself.
    joint->PopFormPod = c.Pod;
    joint->PopFormMal = c.Mal;
    TypeEmployment(joint, kdMal, 20000);
    if (c.TaxpayerData)
        TypeEmployment(joint, kdPod, 10000);
    if (c.SpouseRent)
        SetUnits(FirstTypedAmount(KolumnaOsoby(Part(joint, u"TPIT36_NajemMalzonkow"), kdMal)), 900);
    TSplit r = Split(set);
    // A missing return becomes 0, so one comparison covers both whether a return exists and which
    // kind it is.
    auto kind = [](TPITSkala* s) { return s ? (IsPIT36(s) ? 36 : 37) : 0; };
    EXPECT_EQ(kind(r.Pod), c.ExpectPod);
    EXPECT_EQ(kind(r.Mal), c.ExpectMal);
}

// Neighbouring rows isolate one cause. The first two differ only in the taxpayer's income, which
// turns 0 into 37. The last two differ only in the spouse's rent, which turns the spouse's 37 into
// 36. The first and third differ only in the spouse's recorded kind: with none recorded, the
// taxpayer gets a PIT-37 even without data.
INSTANTIATE_TEST_SUITE_P(Cases, SplitKinds,
                         ::testing::Values(
                             // The taxpayer brought nothing and has nothing in the joint return.
                             TKindCase{false, pfUndef, pfPIT37, false, false, 0, 37},
                             TKindCase{false, pfUndef, pfPIT37, true, false, 37, 37},
                             // Nothing recorded: both get the joint return's kind, the spouse a
                             // PIT-36 only when the spouse's part needs one.
                             TKindCase{false, pfUndef, pfUndef, false, false, 37, 37},
                             TKindCase{true, pfUndef, pfUndef, false, false, 36, 37},
                             TKindCase{true, pfUndef, pfUndef, false, true, 36, 36}));

TEST(SplitJointScaleReturn, DonationsAndChildrenGoToTheirPersons) {
    auto set = NewSet(rrMalzonkowRazem);
    TDataTransferPITForm* w = ScaleWrapper(set, 0, false);
    auto* annex = dynamic_cast<pito::TPITO*>(Calc(w->annex(FormKind::PITO, -1, 0, true)));
    ASSERT_NE(annex, nullptr);
    const std::u16string names[] = {u"A", u"B", u"C", u"D", u"E"};
    // The spouse's donees take rows 0, 2 and 4 with amounts 10, 12 and 14, and the taxpayer's
    // takes row 1 between them. The split therefore has to close gaps, not just copy rows by
    // index.
    for (int i : {0, 2, 4}) {
        annex->Obdarowani[i]->NazwaObdarowanego->SetValue(u"Małżonka " + names[i]);
        SetUnits(annex->Obdarowani[i]
                     ->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdMal)
                     ->KwotaDarowizny->Rodzaj(0),
                 10 + i);
    }
    annex->Obdarowani[1]->NazwaObdarowanego->SetValue(u"Podatnika");
    SetUnits(annex->Obdarowani[1]
                 ->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdPod)
                 ->KwotaDarowizny->Rodzaj(0),
             5);
    // A child is entered without naming a parent; the checks below expect it in the taxpayer's
    // annex and not in the spouse's.
    annex->Dzieci[0]->Imie->SetValue(u"Ola");
    annex->Dzieci[0]->Nazwisko->SetValue(u"Nowak");

    TSplit r = Split(set);
    ASSERT_NE(r.Pod, nullptr);
    ASSERT_NE(r.Mal, nullptr);
    // Guards the PITO(0) call below; the exact count is checked further down.
    ASSERT_GE(r.Mal->VimoO->Count(), 1);
    pito::TPITO* spouse = r.Mal->VimoO->PITO(0);
    // Rows close up in their old order: new row k comes from old row 2k, so k = 2 must hold donee
    // E with 14.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(spouse->Obdarowani[k]->NazwaObdarowanego->Value(), u"Małżonka " + names[2 * k]);
        // The amounts were typed in the kdMal column of the joint annex but are read here from
        // kdPod: in the spouse's own annex the filer's donations stand in the first person's
        // column.
        EXPECT_EQ(Units(spouse->Obdarowani[k]
                            ->KwotaDarowiznyMalzonkow->GetKwotaDarowizny(kdPod)
                            ->KwotaDarowizny->Rodzaj(0)),
                  10 + 2 * k);
    }
    EXPECT_TRUE(spouse->Obdarowani[3]->DeepNull());
    EXPECT_EQ(r.Mal->VimoO->Count(), 1);
    EXPECT_TRUE(spouse->Dzieci[0]->DeepNull());

    ASSERT_EQ(r.Pod->VimoO->Count(), 1);
    pito::TPITO* own = r.Pod->VimoO->PITO(0);
    EXPECT_EQ(own->Obdarowani[0]->NazwaObdarowanego->Value(), u"Podatnika");
    EXPECT_TRUE(own->Obdarowani[1]->DeepNull());
    EXPECT_EQ(own->Dzieci[0]->Imie->Value(), u"Ola");
}

// The amount sits in a single-column field, so nothing in it says whose it is. It must go over
// once, still marked as the user's; a copy in both returns would count 700 twice.
TEST(SplitJointScaleReturn, SharedAmountsStayWithTheTaxpayer) {
    auto set = NewSet(rrMalzonkowRazem);
    TPITSkala* joint = ScaleReturn(set, 0, false);
    TypeEmployment(joint, kdPod, 10000);
    TypeUnits(SingleColumnField(joint, kSumaZaliczekPodzialu), 700);
    TSplit r = Split(set);
    ASSERT_NE(r.Pod, nullptr);
    ASSERT_NE(r.Mal, nullptr);
    EXPECT_EQ(Units(SingleColumnField(r.Pod, kSumaZaliczekPodzialu)), 700);
    EXPECT_TRUE(SingleColumnField(r.Pod, kSumaZaliczekPodzialu)->CalcLockByUser());
    EXPECT_FALSE(SingleColumnField(r.Mal, kSumaZaliczekPodzialu)->CalcLockByUser());
    // Rules out a copied 700 without fixing which value the spouse's field has instead.
    EXPECT_NE(Units(SingleColumnField(r.Mal, kSumaZaliczekPodzialu)), 700);
}

// The persons' PIT/D annexes are mixed in one list of the joint return: each person's own
// ones come over without empty annexes standing before them.
TEST(SplitJointScaleReturn, NoEmptyPITDIsLeftBeforeThePersonsOwn) {
    // Builds a fresh set on each call, so the two conversions below don't share a source.
    auto make = [] {
        auto set = NewSet(rrMalzonkowRazem);
        TPITSkala* joint = ScaleReturn(set, 0, false);
        TypeEmployment(joint, kdPod, 10000);
        // The spouse's annex is created first, which puts the taxpayer's at index 1. An empty
        // annex left in the spouse's place would then show up ahead of it.
        for (auto [kd, name] : {std::pair{kdMal, u"Małżonka"}, std::pair{kdPod, u"Podatnika"}}) {
            auto* pitd = joint->VimoD->CreateItem<TPITD>(
                static_cast<const pugi::xml_node*>(nullptr), true, std::u16string(u"PIT/D"), kd);
            NodeCast<TPFTekst>(static_cast<TFormNode*>(pitd->PITD_WydatkiMieszkaniowe_opis))
                ->SetValue(name);
        }
        return set;
    };
    // An empty annex shows up as an empty string, and a null return gives an empty list.
    auto surnames = [](TPITSkala* r) {
        std::vector<std::u16string> names;
        for (int32_t i = 0; r && i < r->VimoD->Count(); ++i)
            names.push_back(
                Text(dynamic_cast<TPITD*>(r->VimoD->GetItem(i))->PITD_WydatkiMieszkaniowe_opis));
        return names;
    };
    auto alone = Convert(make(), rrPodatnika);
    ASSERT_TRUE(alone);
    auto returns = ScaleReturnsOf(alone, kdPod);
    ASSERT_EQ(returns.size(), 1u);
    // Comparing the whole list catches an extra empty annex as well as a leftover of the spouse's.
    EXPECT_EQ(surnames(returns[0]), std::vector<std::u16string>{u"Podatnika"});

    // Spouses filing separately keep PIT/D in one return only (the set's rule), and no empty
    // one is made on the way.
    TSplit r = Split(make());
    ASSERT_NE(r.Pod, nullptr);
    ASSERT_NE(r.Mal, nullptr);
    // The taxpayer's list may be empty here, so the loop only rejects blank entries.
    for (TPITSkala* ret : {r.Pod, r.Mal})
        for (const std::u16string& name : surnames(ret))
            EXPECT_FALSE(name.empty());
    EXPECT_EQ(surnames(r.Mal), std::vector<std::u16string>{u"Małżonka"});
}

// The addition of 80 must survive the conversion without turning the taxpayer's return into a
// PIT-36.
TEST(SplitJointScaleReturn, APlainAdditionToTaxReachesTheTaxpayersPIT37) {
    const TSingleColumnField doliczenia{u"TObliczeniePodatku", u"TPIT36PIT37_DoliczeniaDoPodatku",
                                        true, true};
    auto set = NewSet(rrMalzonkowRazem);
    TPITSkala* joint = ScaleReturn(set, 0, false);
    TypeEmployment(joint, kdPod, 10000);
    TypeUnits(SingleColumnField(joint, doliczenia), 80);
    Forms(set)->GetNextModifedObject();
    // Confirms that the joint return itself still holds 80 before converting, so a later mismatch
    // points to the conversion.
    ASSERT_EQ(Units(SingleColumnField(joint, doliczenia)), 80);
    // Both targets are converted from the same set, so the second pass also relies on the first
    // leaving the source usable.
    for (auto target : {rrPodatnika, rrMalzonkowOsobno}) {
        auto converted = Convert(set, target);
        ASSERT_TRUE(converted);
        auto returns = ScaleReturnsOf(converted, kdPod);
        ASSERT_EQ(returns.size(), 1u);
        EXPECT_FALSE(IsPIT36(returns[0]));
        EXPECT_EQ(Units(SingleColumnField(returns[0], doliczenia)), 80);
    }
}

} // namespace
} // namespace vimo::settlement::test
