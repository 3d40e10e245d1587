/*
 * Checks the wrapper objects a set hands out for tax returns and their annexes: which interfaces
 * they answer, which kind and caption they report, and how long they stay in the set. A test makes
 * a fresh set, asks it or one of its returns for a form by person, index and a create flag, and
 * then reads counts, paths or pointers back. Lifetime runs through all of it: the forms are
 * reference counted, so whether the test holds a pointer, and whether SetNoRemoveForms was called,
 * decides what a later count or lookup sees. Create flag 0 looks up what is already there, and
 * flag 1 may make it.
 */
#include "EngineSetLib.h"

#include <functional>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class ReturnWrappers : public EngineSetTest {};

// Entry i of the result is the path of item i. The strings are copies, so they stay as they were
// when the form later changes kind, and the two lists of the switching test can be taken one after
// the other.
std::vector<std::u16string> analytics(IDataTransferForm* form) {
    std::vector<std::u16string> r;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        r.push_back(str(item->GetAnalytic()));
    }
    return r;
}

// One row of the wrapper table. The row holds a recipe and not an object, because each case runs
// on a set of its own that does not exist yet when the table is built.
struct WrapperCase {
    const char* name;
    // Returns a raw pointer that carries a reference. The caller wraps it in own() exactly once,
    // or the form would be left behind or released twice.
    std::function<IInterface*(IDataTransferSet*)> make;
    const TGUID* own;
    // An interface of a related form that the wrapper has to refuse, so that two wrappers with
    // swapped identifiers do not pass.
    const TGUID* other;
    // False for forms that report no kind; their `kind` is then a filler and is not compared.
    bool hasKind;
    TVimo kind;
    // Never null, since its first character is read; an empty text means the caption is not
    // compared.
    const char16_t* caption;
};

TEST_F(ReturnWrappers, EachWrapperAnswersItsOwnIdentifierAndItsKind) {
    using S = IDataTransferSet*;
    const auto p = kogo_podatnika;
    // Hands out the PIT-36 as a temporary. In the annex rows it is released at the end of the
    // statement that fetched the annex, so the annex is examined while the test holds no pointer
    // to its return.
    auto skala = [&](S s) { return own(s->GetPITSkala(p, 1, rp_PIT36)); };
    const std::vector<WrapperCase> cases = {
        {"PIT-36", [&](S s) { return s->GetPITSkala(p, 1, rp_PIT36); }, &IID_IDataTransferPITSkala,
         &IID_IDataTransferPIT36L, true, PIT36, u"PIT-36"},
        {"PIT-36L", [&](S s) { return s->GetPIT36L(p, 1); }, &IID_IDataTransferPIT36L,
         &IID_IDataTransferPITSkala, true, PIT36L, u"PIT-36L"},
        {"PIT-38", [&](S s) { return s->GetPIT38(p, 1); }, &IID_IDataTransferPIT38,
         &IID_IDataTransferPIT39, true, PIT38, u"PIT-38"},
        {"PIT-39", [&](S s) { return s->GetPIT39(p, 1); }, &IID_IDataTransferPIT39,
         &IID_IDataTransferPIT38, true, PIT39, u"PIT-39"},
        {"PIT-28", [&](S s) { return s->GetPIT28(p, 1); }, &IID_IDataTransferPIT28,
         &IID_IDataTransferPIT38, true, PIT28, u"PIT-28"},
        {"PIT-16A", [&](S s) { return s->GetPIT16A(p, 1); }, &IID_IDataTransferPIT16A,
         &IID_IDataTransferPIT19A, true, PIT16A, u"PIT-16A"},
        {"PIT-19A", [&](S s) { return s->GetPIT19A(p, 1); }, &IID_IDataTransferPIT19A,
         &IID_IDataTransferPIT16A, true, PIT19A, u"PIT-19A"},
        {"PIT/CFC", [&](S s) { return s->GetPITCFC(p, 0, 1); }, &IID_IDataTransferPITCFC,
         &IID_IDataTransferZAP3, true, PITCFC, u"PIT-CFC"},
        {"ZAP-3", [&](S s) { return s->GetZAP3(p, 1); }, &IID_IDataTransferZAP3,
         &IID_IDataTransferPITCFC, false, PIT16A, u""},
        {"PIT-11", [&](S s) { return s->GetPIT11(p, 0, 1); }, &IID_IDataTransferPIT11,
         &IID_IDataTransferPITR, true, PIT11, u"PIT-11"},
        {"PIT-R", [&](S s) { return s->GetPITR(p, 0, 1); }, &IID_IDataTransferPITR,
         &IID_IDataTransferPIT11, true, PITR, u"PIT-R"},
        {"PIT-40A", [&](S s) { return s->GetPIT40A11A(p, 0, 1); }, &IID_IDataTransferPIT40A11A,
         &IID_IDataTransferPIT8C, true, PIT40A11A, u"PIT-40A/11A"},
        {"PIT-8C", [&](S s) { return s->GetPIT8C(p, 0, 1); }, &IID_IDataTransferPIT8C,
         &IID_IDataTransferPIT40A11A, true, PIT8C, u"PIT-8C"},
        {"UPOA", [&](S s) { return s->GetUPOA(0, 1); }, &IID_IDataTransferUPOA,
         &IID_IDataTransferUSP1, true, UPOA, u"UPOA"},
        {"PIT/OP", [&](S s) { return s->GetPITOP(0, 1); }, &IID_IDataTransferPITOP,
         &IID_IDataTransferPITWZ, false, PIT16A, u""},
        {"PIT/WZ", [&](S s) { return s->GetPITWZ(0, 1); }, &IID_IDataTransferPITWZ,
         &IID_IDataTransferPITOP, false, PIT16A, u""},
        {"PIT/B", [&](S s) { return skala(s)->GetDataTransferPITB(p, 0, 1); },
         &IID_IDataTransferPITB, &IID_IDataTransferPITZ, true, PITB, u"PIT/B"},
        {"PIT/D", [&](S s) { return skala(s)->GetDataTransferPITD(0, 1); }, &IID_IDataTransferPITD,
         &IID_IDataTransferPIT2K, true, PITD, u"PIT/D"},
        {"PIT-2K", [&](S s) { return skala(s)->GetDataTransferPIT2K(0, 1); },
         &IID_IDataTransferPIT2K, &IID_IDataTransferPITD, true, PIT2K, u"PIT-2/K"},
        {"PIT/O", [&](S s) { return skala(s)->GetDataTransferPITO(0, 1); }, &IID_IDataTransferPITO,
         &IID_IDataTransferPITD, true, PITO, u"PIT/O"},
        {"PIT/Z", [&](S s) { return skala(s)->GetDataTransferPITZ(p, 0, 1); },
         &IID_IDataTransferPITZ, &IID_IDataTransferPITB, true, PITZ, u"PIT/Z"},
        {"PIT/ZG", [&](S s) { return skala(s)->GetDataTransferPITZG(p, 0, 1); },
         &IID_IDataTransferPITZG, &IID_IDataTransferPITZ, true, PITZG, u"PIT/ZG"},
        {"PIT/DS", [&](S s) { return skala(s)->GetDataTransferPITDS(p, 0, 1); },
         &IID_IDataTransferPITDS, &IID_IDataTransferPITBR, true, PITDS, u"PIT/DS"},
        // A PIT/BR follows a PIT/B of the person.
        {"PIT/BR",
         [&](S s) {
             auto r = skala(s);
             // The PIT/B is released at once, as nothing takes the result. It stays in the set
             // because the loop called SetNoRemoveForms(1), and so the PIT/BR on the next line
             // finds it.
             own(r->GetDataTransferPITB(p, 0, 1));
             return r->GetDataTransferPITBR(p, 0, 1);
         },
         &IID_IDataTransferPITBR, &IID_IDataTransferPITDS, true, PITBR, u"PIT/BR"},
        {"PIT/M", [&](S s) { return skala(s)->GetDataTransferPITM(p, 0, 1); },
         &IID_IDataTransferPITM, &IID_IDataTransferPITB, true, PITM, u"PIT/M"},
        {"SPR/MT", [&](S s) { return skala(s)->GetDataTransferSPRMT(p, 0, 1); },
         &IID_IDataTransferSPRMT, &IID_IDataTransferPITM, true, SPRMT, u"SPR/MT"},
        {"ORD-ZU", [&](S s) { return skala(s)->GetDataTransferORDZU(0, 1); },
         &IID_IDataTransferORDZU, &IID_IDataTransferUPOA, true, ORDZU, u"ORD/ZU"},
        {"SSE-R", [&](S s) { return skala(s)->GetDataTransferSSER(p, 0, 1); },
         &IID_IDataTransferSSER, &IID_IDataTransferSSEA, true, SSER, u"SSE-R"},
        {"SSE-R/A",
         [&](S s) {
             // The SSE-R lives until the whole return expression is done, long enough for its
             // annex to be fetched; after that only the annex pointer is left.
             return own(skala(s)->GetDataTransferSSER(p, 0, 1))->GetDataTransferSSERA(0, 1);
         },
         &IID_IDataTransferSSERA, &IID_IDataTransferSSEA, true, SSERA, u"SSE-R/A"},
        {"SSE/A",
         [&](S s) {
             return own(skala(s)->GetDataTransferSSER(p, 0, 1))->GetDataTransferSSEA(0, 1);
         },
         &IID_IDataTransferSSEA, &IID_IDataTransferSSERA, true, SSEA, u"SSE/A"},
        {"USP1", [&](S s) { return skala(s)->GetDataTransferUSP1(0, 1); }, &IID_IDataTransferUSP1,
         &IID_IDataTransferUSP2, true, USP1, u"USP1"},
        {"USP2", [&](S s) { return skala(s)->GetDataTransferUSP2(0, 1); }, &IID_IDataTransferUSP2,
         &IID_IDataTransferUSP1, true, USP2, u"USP2"},
        {"USP4", [&](S s) { return skala(s)->GetDataTransferUSP4(0, 1); }, &IID_IDataTransferUSP4,
         &IID_IDataTransferUSP2, false, PIT16A, u""},
        {"PIT-28/A", [&](S s) { return own(s->GetPIT28(p, 1))->GetDataTransferPIT28A(0, 1); },
         &IID_IDataTransferPIT28A, &IID_IDataTransferPIT28B, true, PIT28A, u"PIT-28/A"},
        {"PIT-28/B", [&](S s) { return own(s->GetPIT28(p, 1))->GetDataTransferPIT28B(0, 1); },
         &IID_IDataTransferPIT28B, &IID_IDataTransferPIT28A, true, PIT28B, u"PIT-28/B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each row keeps the forms and annexes of one row from influencing the next.
        // The spouses settle separately here.
        auto set = engine().newSet(rrMalzonkowOsobno);
        // The host keeps what it wants to keep: nothing here is held between calls but the set.
        set->SetNoRemoveForms(1);
        // From here obj is the one reference the test holds to the form, also for annexes whose
        // return was a temporary inside make.
        auto obj = own(c.make(set.get()));
        ASSERT_TRUE(obj);
        EXPECT_TRUE(answers(obj.get(), *c.own));
        EXPECT_TRUE(answers(obj.get(), IID_IDataTransferForm));
        EXPECT_TRUE(answers(obj.get(), IID_IDataTransferForm_));
        EXPECT_FALSE(answers(obj.get(), *c.other));
        // A form must not pass itself off as the set that made it.
        EXPECT_FALSE(answers(obj.get(), IID_IDataTransferSet));
        ComPtr<IDataTransferForm_> form = obj.query<IDataTransferForm_>(IID_IDataTransferForm_);
        ASSERT_TRUE(form);
        TVimo kind = PIT16A;
        // The return value tells whether the form has a kind, and the out parameter is looked at
        // only when it has. For PIT/OP, for example, the call has to give 0 and the seed in `kind`
        // means nothing.
        EXPECT_EQ(form->IPIT(&kind) != 0, c.hasKind);
        if (c.hasKind) {
            EXPECT_EQ(kind, c.kind);
        }
        // Tests for the terminator: the rows with u"" skip the caption.
        if (c.caption[0]) {
            EXPECT_EQ(str(form->GetShortCaption()), c.caption);
        }
    }
}

// A set keeps one scale return per person, which is a PIT-36 or a PIT-37. Asking for the other
// kind with the create flag converts the existing object and does not add a second one, so
// pointers handed out earlier change kind as well.
TEST_F(ReturnWrappers, PITSkalaSwitchesKindInPlaceAndRemapsItsItems) {
    auto set = engine().newSet(rrPodatnika);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the path.
    for (const auto& a : analytics(pit36.get()))
        EXPECT_EQ(a.rfind(u"PIT36.PIT36PIT37.", 0), 0u) << std::string(a.begin(), a.end());
    TVimo kind{};
    ASSERT_TRUE(pit36.query<IDataTransferForm_>(IID_IDataTransferForm_)->IPIT(&kind));
    EXPECT_EQ(kind, PIT36);

    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    // Compares identity, not content: both variables hold a reference to the same form.
    EXPECT_EQ(pit37.get(), pit36.get());
    EXPECT_EQ(pit37->GetCzyJestem(), jestem_PIT37);
    // Read again after the switch, since the same items now have to give paths that start with the
    // other form's word. The check for an empty list keeps the loop below from passing with
    // nothing to compare.
    const auto paths = analytics(pit37.get());
    ASSERT_FALSE(paths.empty());
    for (const auto& a : paths)
        EXPECT_EQ(a.rfind(u"PIT37.PIT36PIT37.", 0), 0u) << std::string(a.begin(), a.end());
    // Once switched it is a PIT-37, also for a caller that asked before.
    ASSERT_TRUE(pit36.query<IDataTransferForm_>(IID_IDataTransferForm_)->IPIT(&kind));
    EXPECT_EQ(kind, PIT37);
    EXPECT_EQ(str(pit37->GetShortCaption()), u"PIT-37");

    // Without the create flag a lookup does not switch the form back: the kind it no longer has
    // gives null, while its present kind and rp_Default both find it.
    EXPECT_FALSE(own(set->GetPITSkala(kogo_podatnika, 0, rp_PIT36)));
    EXPECT_EQ(own(set->GetPITSkala(kogo_podatnika, 0, rp_PIT37)).get(), pit36.get());
    EXPECT_EQ(own(set->GetPITSkala(kogo_podatnika, 0, rp_Default)).get(), pit36.get());
}

// Spouses who settle jointly share one return, stored under the taxpayer. GetPIT for the spouse
// leads to that shared form, but GetPITSkala for the spouse finds nothing.
TEST_F(ReturnWrappers, JointSetServesTheSpousesPIT37FromTheTaxpayersReturn) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto viaKind = own(set->GetPIT(PIT37, kogo_malzonka, 0, 1));
    ASSERT_TRUE(viaKind);
    auto taxpayers = own(set->GetPITSkala(kogo_podatnika, 0, rp_Default));
    // Both sides are brought to the same interface type, so that the pointers can be compared as
    // one object.
    EXPECT_EQ(static_cast<IDataTransferForm*>(taxpayers.get()), viaKind.get());
    EXPECT_EQ(taxpayers->GetCzyJestem(), jestem_PIT37);
    EXPECT_FALSE(own(set->GetPITSkala(kogo_malzonka, 0, rp_Default)));
}

// The create flag is 1 throughout, so a null result is a refusal and not a missing form. PIT-38 is
// refused at index 1, PIT-11, PIT/B and UPOA already at index 0, while PIT/CFC is made at index 1.
TEST_F(ReturnWrappers, KindDispatcherServesMainReturnsAtIndexZeroOnly) {
    auto set = engine().newSet(rrMalzonkowOsobno);
    const struct {
        TVimo kind;
        int32_t index;
        bool made;
    } cases[] = {
        {PIT38, 0, true}, {PIT38, 1, false}, {PIT11, 0, false}, {PITB, 0, false},
        {PIT28, 0, true}, {PITCFC, 1, true}, {UPOA, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The form is released at the end of each pass, so the rows do not pile up forms the test
        // still holds.
        auto got = own(set->GetPIT(c.kind, kogo_podatnika, c.index, 1));
        EXPECT_EQ(static_cast<bool>(got), c.made);
    }
    // The refused call at index 1 made no second PIT-38.
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    // Index 0 shows that this is the first PIT-38 of the person.
    EXPECT_EQ(pit38->GetFormIndex(), 0);
}

// Asking for index 2 in an empty set makes three PIT-11, for positions 0, 1 and 2, and all three
// report 2 as their form index. GetFormIndex therefore gives the index that was asked for when the
// form was made, not its place in the list.
TEST_F(ReturnWrappers, ListGetterMakesEveryMissingReturnWithTheAskedIndex) {
    auto set = engine().newSet(rrPodatnika);
    auto third = own(set->GetPIT11(kogo_podatnika, 2, 1));
    ASSERT_TRUE(third);
    std::vector<ComPtr<IDataTransferPIT11>> all;
    for (int32_t i = 0; i < 3; ++i) {
        // Flag 0 proves that the forms were already there, since this call makes none.
        all.push_back(own(set->GetPIT11(kogo_podatnika, i, 0)));
        ASSERT_TRUE(all.back()) << i;
        EXPECT_EQ(all.back()->GetFormIndex(), 2);
    }
    EXPECT_FALSE(own(set->GetPIT11(kogo_podatnika, 3, 0)));
    // A negative index gives null even with the create flag.
    EXPECT_FALSE(own(set->GetPIT11(kogo_podatnika, -1, 1)));
    // A spouse's return in a taxpayer-alone set is a wrapper without calculation form.
    auto spouse = own(set->GetPIT11(kogo_malzonka, 0, 1));
    ASSERT_TRUE(spouse);
    // The wrapper exists but has no items, as no calculation form stands behind it.
    EXPECT_EQ(spouse->ItemCount(), 0);
}

// Making one annex can make, refuse or drop another. Each block uses its own set, so the counts
// start from zero.
TEST_F(ReturnWrappers, AnnexCouplings) {
    {
        SCOPED_TRACE("PIT/Z brings PIT/B");
        auto set = engine().newSet(rrPodatnika);
        auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
        auto pitz = own(pit36->GetDataTransferPITZ(kogo_podatnika, 0, 1));
        ASSERT_TRUE(pitz);
        // Only the PIT/Z was asked for, so the count of 1 comes from the coupling. The spouse's
        // count stays 0 because annexes are counted per person.
        EXPECT_EQ(pit36->PITBCount(kogo_podatnika), 1);
        EXPECT_EQ(pit36->PITZCount(kogo_podatnika), 1);
        EXPECT_EQ(pit36->PITBCount(kogo_malzonka), 0);
        // The PIT/B lives on through the PIT/Z although the host never held it.
        EXPECT_TRUE(own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 0)));
    }
    {
        SCOPED_TRACE("PIT-2K brings PIT/D");
        auto set = engine().newSet(rrPodatnika);
        auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        auto pit2k = own(pit37->GetDataTransferPIT2K(0, 1));
        ASSERT_TRUE(pit2k);
        EXPECT_EQ(pit37->PITDCount(), 1);
        EXPECT_EQ(pit37->PIT2KCount(), 1);
    }
    {
        SCOPED_TRACE("no PIT-28/B in a joint set");
        auto set = engine().newSet(rrMalzonkowRazem);
        auto pit28 = own(set->GetPIT28(kogo_podatnika, 1));
        ASSERT_TRUE(pit28);
        // Refused despite the create flag, and the count of 0 shows that nothing was left half
        // made. The PIT-28/A below proves that the return itself still accepts annexes.
        EXPECT_FALSE(own(pit28->GetDataTransferPIT28B(0, 1)));
        EXPECT_EQ(pit28->PIT28BCount(), 0);
        EXPECT_TRUE(own(pit28->GetDataTransferPIT28A(0, 1)));
    }
    {
        SCOPED_TRACE("one return per set holds PIT/D and PIT-2K");
        auto set = engine().newSet(rrPodatnika);
        auto pit28 = own(set->GetPIT28(kogo_podatnika, 1));
        // Held until the end of the block, like oldD below. The counts that later fall to 0 are
        // then the work of the move to the other return and not of a release by the test.
        auto old2k = own(pit28->GetDataTransferPIT2K(0, 1));
        ASSERT_EQ(pit28->PIT2KCount(), 1);
        ASSERT_EQ(pit28->PITDCount(), 1);
        auto oldD = own(pit28->GetDataTransferPITD(0, 0));
        // Taken while the PIT/D is still attached, to have an item at hand whose form is dropped
        // later.
        auto separation = itemWith(oldD.get(), u"Logiczny");
        ASSERT_TRUE(separation);
        auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
        // Making the PIT-2K on the PIT-36 takes both the PIT-2K and the PIT/D away from the
        // PIT-28, and the PIT-36 gets a PIT/D of its own.
        auto new2k = own(pit36->GetDataTransferPIT2K(0, 1));
        ASSERT_TRUE(new2k);
        EXPECT_EQ(pit28->PIT2KCount(), 0);
        EXPECT_EQ(pit28->PITDCount(), 0);
        EXPECT_EQ(pit36->PITDCount(), 1);
        // The dropped PIT/D the host still holds is detached: its calculation annex went, and
        // its items reach nothing.
        EXPECT_GT(oldD->ItemCount(), 0);
        // The write has to be harmless and without effect: the value reads back as 0 although 1
        // was set.
        separation->SetAsBool(1);
        EXPECT_EQ(separation->GetAsBool(), 0);
        EXPECT_EQ(pit28->ChildFormCount(), 0);
    }
}

// GetPIT on a return has a form without a person and one with a person. Annexes that belong to a
// person, such as PIT/B, are refused by the first and made by the second.
TEST_F(ReturnWrappers, KindLookupsOnAReturn) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    // The temporary is the only reference the test holds and SetNoRemoveForms was not called, so
    // the USP2 leaves the return at the end of this statement.
    EXPECT_TRUE(own(pit36->GetPIT(USP2, 0, 1)));
    EXPECT_EQ(pit36->ChildFormCount(), 0); // the USP2 went when released
    EXPECT_FALSE(own(pit36->GetPIT(PITB, 0, 1)));
    auto spousePITB = own(pit36->GetPIT(PITB, kogo_malzonka, 0, 1));
    ASSERT_TRUE(spousePITB);
    EXPECT_EQ(pit36->PITBCount(kogo_malzonka), 1);
    EXPECT_EQ(pit36->PITBCount(kogo_podatnika), 0);
    // Kept in a variable, because the count on the next lines would otherwise drop as it did for
    // the USP2.
    auto ds = own(pit36->GetDataTransferPITDS(kogo_malzonka, 0, 1));
    auto zg = own(pit36->GetDataTransferPITZG(kogo_podatnika, 0, 1));
    EXPECT_EQ(pit36->PITDSCount(kogo_malzonka), 1);
    EXPECT_EQ(pit36->PITDSCount(kogo_podatnika), 0);
    EXPECT_FALSE(own(pit36->GetDataTransferPITO(1, 0)));
    // The create flag does not rescue a negative index; the line above shows a valid index that
    // has no form and is not to be made.
    EXPECT_FALSE(own(pit36->GetDataTransferPITO(-1, 1)));
}

// The PIT-38 is made first so that the form removed is the first in the set, with the PIT-39 left
// behind to show that only one went.
TEST_F(ReturnWrappers, RemoveFormDetachesAlsoTheFirstReturn) {
    auto set = engine().newSet(rrPodatnika);
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    auto pit39 = own(set->GetPIT39(kogo_podatnika, 1));
    ASSERT_EQ(set->FormCount(), 2);
    // The test still holds pit38 afterwards, so the form leaves the set by this call and not by
    // its release.
    set->RemoveForm(pit38.get(), 0);
    EXPECT_EQ(set->FormCount(), 1);
    EXPECT_FALSE(own(set->GetPIT38(kogo_podatnika, 0)));
    // The calculation return went too: a new PIT-38 is accepted by the form set.
    auto again = own(set->GetPIT38(kogo_podatnika, 1));
    ASSERT_TRUE(again);
    // Items are present only when a calculation form stands behind the wrapper, so a count above 0
    // shows that the new return was really accepted and is not an empty shell.
    EXPECT_GT(again->ItemCount(), 0);
}

} // namespace
