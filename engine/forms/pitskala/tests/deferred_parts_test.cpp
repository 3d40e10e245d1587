/*
 * Checks that leaving parts of a return unmade can't be noticed in its values, messages or saved
 * XML, and that the parts come out right when they are made later. The tests build a pair of
 * returns with MakePit37, one with its parts put off and one whole, drive both alike and compare
 * them node by node through Differences. Nodes are paired by ID, so a part made late must take the
 * same numbers as in the whole return. Other tests cover the marks on fields, the recorded part
 * sizes, loading from XML and the lookup of parts by class. The tests start by building a whole
 * return, because the sizes it makes known are needed before parts can be put off, and a test may
 * be run alone.
 */
#include "engine/core/NodeXml.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AdvancesBySource.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/DeferredParts.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/ForeignSubFields.h"
#include "engine/forms/pitskala/LossesDescription.h"
#include "engine/forms/pitskala/MonthlyTables.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A return made as a PIT-37 leaves its PIT-36-only parts for later. Every case below runs the
// same steps on such a return and on one made whole (chosen PIT-37 after it was made): every
// node the first holds reads as the same node of the second, and both save the same XML
// document, full and reduced, byte for byte.

namespace vimo {
namespace {

using namespace pitskala_test;

// The form is a plain pointer into the set, so it is usable only as long as this set lives;
// assigning another Made drops the earlier return.
struct Made {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = nullptr;
};

// Both branches add the return in the same way and choose PIT-37 afterwards. They differ only in
// whether a TPITSkalaJakoPIT37 object is alive while the return is being added.
Made MakePit37(bool ALater) {
    Made m;
    if (ALater) {
        // Nothing reads this variable, yet it must stay: its being in scope during AddPITSkala is
        // what asks for the parts to be put off. It goes at the end of the block, so it does not
        // affect returns added later.
        TPITSkalaJakoPIT37 asked;
        m.form = m.set.AddPITSkala(kdPod);
    } else {
        m.form = m.set.AddPITSkala(kdPod);
    }
    SetPIT37(m.form);
    return m;
}

// The taxpayer's advance for one month, or null while the part holding it is not made. Steps that
// type into it must therefore choose PIT-36 first.
TKwotaCNieujemna* Advance(TPITSkala* AForm, int32_t AMonth) {
    auto* part = pitskala_nodes::FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(AForm);
    return part ? part->GetNalezneZaliczki(kdPod)->GetKwotyWMiesiacach(AMonth) : nullptr;
}

// Choosing PIT-36 makes the parts put off at once, without waiting for a calculation: the cases
// below type into them on the very next line.
void SetPIT36(TPITSkala* AForm) {
    AForm->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
}

// The employment section is present in both kinds of return, so this can be called before or after
// the switch to PIT-36.
void TypeRevenue(TPITSkala* AForm) {
    Type(AForm->DochodyStosunekPracy->DochodyOsoby(kdPod)->PIT36PIT37_PrzychSP, 52000);
}

// Needs DochodyDG, which is null on a return with its parts put off, so SetPIT36 has to come
// first.
void TypeBusiness(TPITSkala* AForm, TKogoDane AKogo) {
    TPIT36_DG* dg = AForm->DochodyDG->DochodyOsoby(AKogo);
    Type(dg->PIT36_PrzychDG->PIT36_pp1PrzychDG, 120000);
    Type(dg->PIT36_KosztyDG->PIT36_pp1KosztyDG, 30500, 50);
    Type(dg->PIT36_ZalDG->PIT36_pp1ZalDG, 9100);
}

// Also requires the parts to be made: the cast result is used without a null check.
void TypeLossDescription(TPITSkala* AForm, TKogoDane AKogo, const std::u16string& AText) {
    auto* description =
        NodeCast<TPIT36_StratyZLatUbieglychOpis>(AForm->PIT36_StratyZLatUbieglychOpis);
    description->PIT36_StratyZLatUbieglychOpisMalzonkow->StratyOpisOsoby(AKogo)
        ->PIT36_ppStratyZLatUbieglychOpis->SetValue(AText);
}

// Every node of ALater reads as the node of the same number in AWhole.
std::string Differences(TFormNode* ALater, TFormNode* AWhole) {
    // The walk goes over ALater alone, so a node present only in AWhole goes unseen. That allows
    // comparing a return whose parts are still missing; for full equality the function is called
    // both ways round. An empty result means no difference.
    std::string out;
    ALater->ForEachInBranch([&](TFormNode* n) {
        // A twin must have both the same ID and the same class. Checking the class catches numbers
        // that have shifted so that an ID lands on some other node.
        TFormNode* w = AWhole->FindNodeById(n->ID());
        if (!w || w->ClassName() != n->ClassName()) {
            // Nodes of this one class may lack a twin: they occupy the places of parts not yet
            // made, and the whole return has the real parts there.
            if (n->ClassName() != u"TPITSkalaMiejsceCzesci")
                out += "node " + std::to_string(n->ID()) + " has no twin\n";
            return;
        }
        // Enabled and empty states are compared for each node with a twin, the text just for
        // fields.
        if (n->Enabled() != w->Enabled() || n->Empty() != w->Empty() ||
            (NodeCast<TPoleFormularza>(n) && n->GetAsText() != w->GetAsText()))
            out += Utf8(n->ClassPath()) + " reads " + Utf8(n->GetAsText()) + " instead of " +
                   Utf8(w->GetAsText()) + "\n";
    });
    return out;
}

// The node ID is put before the text, so the same message raised on another node counts as a
// difference. The order of messages is compared as well, since the result is a list.
std::vector<std::string> MessageTexts(TFormNode* AForm) {
    std::vector<std::string> out;
    for (const Message& m : Messages(AForm))
        out.push_back(std::to_string(m.node->ID()) + ": " + Utf8(m.text));
    return out;
}

struct DeferredCase {
    const char* name;
    // Run twice, once on each return, so the steps must take everything from their argument and
    // carry nothing from one run to the next.
    std::function<void(TPITSkala*)> steps;
    bool partsMade; // the steps need the parts: the first return has them afterwards
};

// Each case gets a fresh pair of returns. The first is examined before saving, while its parts may
// still be unmade, and then after saving, when it must match the whole one in both directions.
TEST(DeferredParts, ReadAndSaveAsTheWholeReturn) {
    // A return made whole first, so that the sizes of the parts are known.
    MakePit37(false);
    const DeferredCase cases[] = {
        {"nothing typed", [](TPITSkala*) {}, false},
        {"revenue typed",
         [](TPITSkala* f) {
             TypeRevenue(f);
             Calculate(f);
         },
         false},
        {"joint taxation, both columns typed",
         [](TPITSkala* f) {
             SetWspolnie(f);
             TypeRevenue(f);
             Type(f->DochodyStosunekPracy->DochodyOsoby(kdMal)->PIT36PIT37_PrzychSP, 31000);
             Calculate(f);
         },
         false},
        {"switched to PIT-36, an advance typed",
         [](TPITSkala* f) {
             TypeRevenue(f);
             Calculate(f);
             // The revenue has been calculated before the parts exist. Parts made at this point
             // must show what they would have shown had they been present during that calculation.
             SetPIT36(f);
             Type(Advance(f, 3), 400);
             Calculate(f);
         },
         true},
        {"switched to PIT-36 and back, the advance kept",
         [](TPITSkala* f) {
             SetPIT36(f);
             Type(Advance(f, 12), 75);
             Calculate(f);
             // Going back to PIT-37 doesn't remove parts already made: the December advance of 75
             // stays, and the case expects the return to have its parts at the end.
             SetPIT37(f);
             Calculate(f);
         },
         true},
        {"switched to PIT-36, business revenue, costs and advance, a PIT/B added",
         [](TPITSkala* f) {
             SetPIT36(f);
             TypeBusiness(f, kdPod);
             f->VimoB->VimoBOsoby(kdPod)->AddPITB();
             Calculate(f);
         },
         true},
        {"revenue calculated, then switched to PIT-36 with rent and minors' income",
         [](TPITSkala* f) {
             TypeRevenue(f);
             Calculate(f);
             SetPIT36(f);
             Type(f->DochodyNajem->DochodyOsoby(kdPod)->PIT36_PrzychNajem->PIT36_ppPrzychNajem,
                  18000);
             Type(f->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(kdPod)
                      ->PIT36_DochodMaloletnichDzieci,
                  4300);
             Calculate(f);
         },
         true},
        {"joint, switched to PIT-36, the spouse's special branches and losses named",
         [](TPITSkala* f) {
             SetWspolnie(f);
             TypeRevenue(f);
             Calculate(f);
             SetPIT36(f);
             Type(f->DochodyDSPR->DochodyOsoby(kdMal)->PIT36_PrzychDSPR->PIT36_pp1PrzychDSPR,
                  40000);
             TypeBusiness(f, kdMal);
             TypeLossDescription(f, kdMal, u"najem 2014");
             Calculate(f);
         },
         true},
        {"switched to PIT-36, additional information ticked, then back to PIT-37",
         [](TPITSkala* f) {
             SetPIT36(f);
             f->DodatkoweInformacje->DodatkoweInformacjeOsoby(kdPod)
                 ->PIT36_InfDodat_ObowiazekSporzadzDokumArt25aUst1->SetValue(true);
             TypeBusiness(f, kdPod);
             TypeLossDescription(f, kdPod, u"działalność");
             Calculate(f);
             SetPIT37(f);
             TypeRevenue(f);
             Calculate(f);
         },
         true},
        {"calculated twice, then switched to PIT-36 with the minors' income and its advance",
         [](TPITSkala* f) {
             TypeRevenue(f);
             Calculate(f);
             Type(f->DochodyStosunekPracy->DochodyOsoby(kdPod)->PIT36PIT37_ZalSP, 3100);
             Calculate(f);
             SetPIT36(f);
             auto* minors = f->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(kdPod);
             Type(minors->PIT36_DochodMaloletnichDzieci, 2600);
             Type(minors->PIT36_ZalMaloletnichDzieci, 180);
             Calculate(f);
         },
         true},
        {"calculations off, then switched to PIT-36 with the spouse's business income",
         [](TPITSkala* f) {
             // Here the parts are made and filled while the set doesn't calculate, so they can't
             // rely on a calculation to bring them into line until it is switched on again.
             f->Zestaw()->SetCalcEnabled(false);
             SetWspolnie(f);
             TypeRevenue(f);
             SetPIT36(f);
             TypeBusiness(f, kdMal);
             f->Zestaw()->SetCalcEnabled(true);
             Calculate(f);
         },
         true},
        {"joint, business income typed as PIT-36, then back to PIT-37 and calculated",
         [](TPITSkala* f) {
             SetWspolnie(f);
             SetPIT36(f);
             TypeBusiness(f, kdPod);
             TypeBusiness(f, kdMal);
             SetPIT37(f);
             TypeRevenue(f);
             Calculate(f);
         },
         true},
        {"kind taken off",
         [](TPITSkala* f) {
             Calculate(f);
             // Clearing the PIT-37 choice is enough to make the parts, even though PIT-36 is not
             // chosen.
             f->PITSkala_CzymJestem->JestemPIT37->SetValue(false);
             Calculate(f);
         },
         true},
    };
    for (const DeferredCase& c : cases) {
        SCOPED_TRACE(c.name);
        Made later = MakePit37(true);
        Made whole = MakePit37(false);
        // Makes sure that the first return really starts without its parts. Otherwise the case
        // would compare two whole returns and prove nothing.
        EXPECT_TRUE(later.form->MaOdlozoneCzesci());
        EXPECT_EQ(Advance(later.form, 1), nullptr);
        c.steps(later.form);
        c.steps(whole.form);
        // Must be asked before the saves below, because after them the parts are made in each
        // case.
        EXPECT_EQ(later.form->MaOdlozoneCzesci(), !c.partsMade);
        EXPECT_EQ(Differences(later.form, whole.form), "");
        EXPECT_EQ(MessageTexts(later.form), MessageTexts(whole.form));
        // The reduced save comes first so that, in cases that never needed the parts, it is the
        // one to meet a return without them. By the next check they have to be made, and the full
        // save then works on the completed return.
        const std::string reduced = SaveBranchToXmlTextConvert(*later.set.get());
        EXPECT_EQ(reduced, SaveBranchToXmlTextConvert(*whole.set.get()));
        EXPECT_FALSE(later.form->MaOdlozoneCzesci());
        EXPECT_EQ(SaveBranchToXmlText(*later.set.get()), SaveBranchToXmlText(*whole.set.get()));
        // Once made, the parts are those of the whole return, node for node.
        EXPECT_EQ(Differences(whole.form, later.form), "");
        EXPECT_EQ(Differences(later.form, whole.form), "");
    }
}

// The named sections are absent from a return made as a PIT-37 (its accessors answer nothing)
// and are made together, each in the place among the children it has in a return made whole.
TEST(DeferredParts, NamedSectionsAbsentUntilMadeInTheirPlaces) {
    MakePit37(false);
    Made later = MakePit37(true);
    Made whole = MakePit37(false);
    TPITSkala* l = later.form;
    // The lambdas read the member when called, not when the list is built. The same list therefore
    // serves before the parts are made, when the answers are null, and after.
    const std::vector<std::pair<const char*, std::function<TFormNode*(TPITSkala*)>>> sections = {
        {"additional information", [](TPITSkala* f) { return f->DodatkoweInformacje; }},
        {"business", [](TPITSkala* f) { return f->DochodyDG; }},
        {"special branches", [](TPITSkala* f) { return f->DochodyDSPR; }},
        {"rent", [](TPITSkala* f) { return f->DochodyNajem; }},
        {"minors' income", [](TPITSkala* f) { return f->DochodMaloletnichDzieciMalzonkow; }},
        {"losses described", [](TPITSkala* f) { return f->PIT36_StratyZLatUbieglychOpis; }},
        {"PIT/B count", [](TPITSkala* f) { return f->PIT36_IloscPITB; }},
    };
    for (const auto& [name, member] : sections) {
        SCOPED_TRACE(name);
        EXPECT_EQ(member(l), nullptr);
        ASSERT_NE(member(whole.form), nullptr);
    }
    // These accessors have to answer null without making anything: the parts are made together, so
    // if one call made them, the next would find its section.
    EXPECT_EQ(l->CzytajDodatkoweInformacje(), nullptr);
    EXPECT_EQ(l->CzytajDochodyDG(), nullptr);
    EXPECT_EQ(l->CzytajDochodMaloletnichDzieci(), nullptr);
    EXPECT_EQ(l->CzytajDochodyDSPR(), nullptr);
    EXPECT_EQ(l->CzytajDochodyNajem(), nullptr);
    EXPECT_EQ(l->CzytajStratyZLatUbieglychOpis(), nullptr);
    EXPECT_EQ(l->CzytajIloscPITB(), nullptr);
    // The child count already agrees while the sections are missing, so their places among the
    // children are held from the start and making them shifts no other child.
    EXPECT_EQ(l->ChildCount(), whole.form->ChildCount());
    // Makes the parts directly, with the return still a PIT-37.
    l->UtworzOdlozoneCzesci();
    // Position among the direct children, or -1 for a node that is not one of them.
    auto indexOf = [](TPITSkala* AForm, TFormNode* ANode) {
        for (int32_t i = 0; i < AForm->ChildCount(); ++i)
            if (AForm->GetChilds(i) == ANode)
                return i;
        return -1;
    };
    for (const auto& [name, member] : sections) {
        SCOPED_TRACE(name);
        ASSERT_NE(member(l), nullptr);
        EXPECT_EQ(member(l)->ID(), member(whole.form)->ID());
        EXPECT_EQ(indexOf(l, member(l)), indexOf(whole.form, member(whole.form)));
        // Needed beside the comparison above, which would also pass if both positions were -1.
        EXPECT_NE(indexOf(l, member(l)), -1);
        // The sections now exist, but the return is still a PIT-37, so they must not be enabled.
        EXPECT_FALSE(member(l)->Enabled());
    }
    EXPECT_EQ(l->CzytajDochodyNajem(), l->DochodyNajem);
    EXPECT_EQ(Differences(l, whole.form), "");
}

// The flags a save writes of every field of a return: result field, written by the calculation.
std::string FieldMarks(TPITSkala* AForm) {
    std::string out;
    // Each field adds its ID and two marks, so a result field numbered 17 written by the
    // calculation gives "17rc ", and a field 18 with neither mark gives "18-- ". With the ID
    // included, a field that moved shows up too.
    AForm->ForEachInBranch([&](TFormNode* n) {
        if (auto* field = NodeCast<TPoleFormularza>(n))
            out += std::to_string(n->ID()) + (field->IsResultField() ? "r" : "-") +
                   (field->LastUpdateBy() == lubCalculations ? "c " : "- ");
    });
    return out;
}

// A part made later takes the result fields the first choice leaves in the part made with the
// return, for every person and kind of settlement, and none when calculations are off.
TEST(DeferredParts, PartsMadeLaterTakeTheMarksOfTheFirstChoice) {
    MakePit37(false);
    // The person is the one whose return is added to the set, and the last member tells whether
    // the set calculates.
    struct MarksCase {
        Rodzaj rodzaj;
        TKogoDane kogo;
        bool calculations;
    };
    const MarksCase cases[] = {
        {Rodzaj::Podatnika, kdPod, true},  {Rodzaj::Razem, kdPod, true},
        {Rodzaj::Razem, kdMal, true},      {Rodzaj::Osobno, kdMal, true},
        {Rodzaj::None, kdPod, true},       {Rodzaj::Samotnie, kdPod, true},
        {Rodzaj::Podatnika, kdPod, false}, {Rodzaj::Razem, kdMal, false},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.rodzaj)) + " " +
                     std::to_string(static_cast<int>(c.kogo)) + (c.calculations ? " on" : " off"));
        // Does the work of MakePit37 for a chosen kind of settlement and person.
        auto make = [&](bool ALater) {
            Made m;
            m.set = NewSet(c.rodzaj);
            // Calculations are switched off before the return is added, so that neither adding it
            // nor choosing PIT-37 can leave marks of a calculation.
            if (!c.calculations)
                m.set->SetCalcEnabled(false);
            if (ALater) {
                TPITSkalaJakoPIT37 asked;
                m.form = m.set.AddPITSkala(c.kogo);
            } else {
                m.form = m.set.AddPITSkala(c.kogo);
            }
            SetPIT37(m.form);
            return m;
        };
        Made later = make(true);
        Made whole = make(false);
        ASSERT_NE(later.form, nullptr);
        ASSERT_TRUE(later.form->MaOdlozoneCzesci());
        // Made by direct request, with no change of kind and no further calculation, so the marks
        // compared next come from making the parts and not from a later step.
        later.form->UtworzOdlozoneCzesci();
        EXPECT_EQ(FieldMarks(later.form), FieldMarks(whole.form));
        EXPECT_EQ(Differences(later.form, whole.form), "");
    }
}

// The size known in advance has to match the number of nodes in the part. Nodes numbered after an
// unmade part keep the IDs of a whole return only if the right count of numbers is left free for
// it.
TEST(DeferredParts, KnownSizesAreThoseOfTheParts) {
    using pitskala_parts::TOdkladana;
    MakePit37(false);
    // Count closes the enumeration and is not a part itself, so a part added before it is covered
    // without changing this loop.
    for (int32_t k = 0; k < static_cast<int32_t>(TOdkladana::Count); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pitskala_parts::ZnanaLiczbaWezlow(static_cast<TOdkladana>(k)),
                  pitskala_parts::LiczbaWezlow(static_cast<TOdkladana>(k)));
    }
}

TEST(DeferredParts, LoadingMakesThePartsInTheirNumbers) {
    MakePit37(false);
    Made source = MakePit37(false);
    SetPIT36(source.form);
    Type(Advance(source.form, 6), 910);
    Calculate(source.form);
    // The return alone is saved, not the set around it, to be loaded into a return that belongs to
    // another set.
    const std::string saved = SaveBranchToXmlText(*source.form);

    Made later = MakePit37(true);
    ASSERT_TRUE(later.form->MaOdlozoneCzesci());
    // The target is a PIT-37 without its parts and the text is that of a PIT-36 with an advance.
    // Loading must make the parts, or the 910 typed for June would have no field to go to.
    LoadBranchFromXmlText(*later.form, saved);
    EXPECT_FALSE(later.form->MaOdlozoneCzesci());
    Calculate(later.form);
    ASSERT_NE(Advance(later.form, 6), nullptr);
    EXPECT_EQ(Advance(later.form, 6)->Value(), Zl(910));
    // The reloaded field has the number it had in the source, although its part was made at a
    // different moment.
    EXPECT_EQ(Advance(later.form, 6)->ID(), Advance(source.form, 6)->ID());
}

// The part of a class as a plain walk of a return's closing parts finds it.
template <class T> T* PlainPart(TPITSkala* AForm) {
    // Searches afresh on each call and keeps nothing, which makes it a fit measure for FormPart.
    // The first part that casts to T is returned, null if there is none.
    for (TFormNode* part : AForm->PozostaleCzesci)
        if (auto* found = NodeCast<T>(part))
            return found;
    return nullptr;
}

// FormPart keeps its last answer: asked of two returns in turn, from the return and from a node
// inside it, before and right after one of them makes its parts, and of a return made after
// another went, it answers as the plain walk does.
TEST(DeferredParts, FormPartAnswersAsThePlainWalkWhilePartsAreMade) {
    MakePit37(false);
    Made later = MakePit37(true);
    ASSERT_TRUE(later.form->MaOdlozoneCzesci());
    Made whole = MakePit37(false);
    // Compares answers asked from the return and from a node within it. Two nulls count as
    // agreement, so the last line asks for a part that both kinds of return have and requires it
    // to be found.
    auto same = [](TPITSkala* AForm) {
        using pitskala_nodes::FormPart;
        TFormNode* inside = AForm->DochodyStosunekPracy->DochodyOsoby(kdPod);
        EXPECT_EQ(FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(AForm),
                  PlainPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(AForm));
        EXPECT_EQ(FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(inside),
                  PlainPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(AForm));
        EXPECT_EQ(FormPart<TObliczeniePodatku>(inside), PlainPart<TObliczeniePodatku>(AForm));
        EXPECT_NE(FormPart<TObliczeniePodatku>(AForm), nullptr);
    };
    // The returns alternate so that an answer kept for one is followed by a question about the
    // other, and then by the first again.
    for (TPITSkala* form : {later.form, whole.form, later.form})
        same(form);
    // Leaves null as the last answer just before the parts are made. The same question right after
    // must find the part instead of repeating that null.
    EXPECT_EQ(pitskala_nodes::FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(later.form), nullptr);
    later.form->UtworzOdlozoneCzesci();
    EXPECT_NE(pitskala_nodes::FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(later.form), nullptr);
    for (TPITSkala* form : {later.form, whole.form, later.form})
        same(form);

    // A return made in place of one that went (possibly at its address) is walked again.
    later = Made{};
    // Two assignments are needed: the old return goes before the new one is built. In a single
    // assignment the new one would be built while the old still lived and could not take its
    // address.
    later = MakePit37(true);
    // The previous return had this part made, so an answer left over from it would not be null.
    EXPECT_EQ(pitskala_nodes::FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(later.form), nullptr);
    same(later.form);
    EXPECT_EQ(pitskala_nodes::FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(nullptr), nullptr);
}

} // namespace
} // namespace vimo
