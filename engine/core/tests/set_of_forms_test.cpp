/*
 * Exercises a set of tax forms from the first added form to saving, loading and searching. The
 * kind of settlement given to the set steers most of it: AddForm weighs it together with the forms
 * already present and returns the new form or null with an error code and message, and a
 * calculation pass carries it on to the forms, enabling or disabling them and choosing the method
 * of taxation. The set owns its forms, so the pointers the tests keep are valid while the set
 * lives. Form classes are registered before each test and removed after it.
 */
#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/standins/TPIT11.h"
#include "engine/core/tests/standins/TPIT16A.h"
#include "engine/core/tests/standins/TPIT19A.h"
#include "engine/core/tests/standins/TPIT28.h"
#include "engine/core/tests/standins/TPIT36L.h"
#include "engine/core/tests/standins/TPITCFC.h"
#include "engine/core/tests/standins/TPITSkala.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

// Inside the stand-ins' namespace: their forms, not the engine's, are the ones named here.
namespace vimo::standin {
namespace {

const std::u16string kBrakOsoby = u"Informacja o przeznaczeniu formularza wymagana!";
const std::u16string kMalzonekNiedozwolony =
    u16("Niedozwolone tworzenie formularzy małżonka w rozliczeniu tego rodzaju");
// Has to stay above kJedenJakoMalzonek, which is built from it: within a file such constants are
// initialized in the order of their definition.
const std::u16string kJeden =
    u16("W rozliczeniu może istnieć tylko jeden formularz tego typu dla danego podatnika");
const std::u16string kJedenJakoMalzonek =
    kJeden + u16(", podatnik ten występuje już jako małżonek na formularzu małżonka");
const std::u16string kNiedozwolony = u"Niedozwolone przy danym rodzaju rozliczenia";

NodePtr<TZestawFormularzy> newSet(TEnumRodzajRozliczenia kind) {
    return NewRoot<TZestawFormularzy>(kind);
}

class SetOfForms : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives the fixture, so TearDown takes out the same four names and leaves
        // no classes behind for other tests. AddForm with a class at hand works without
        // registration, as TPITCFC and TPIT28Pochodny show below.
        RegisterFormularzClass(TFormularzKogoDataClass::Of<TPITSkala>());
        RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT28>());
        RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT11>());
        RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT36L>());
    }
    void TearDown() override {
        for (auto name : {u"TPITSkala", u"TPIT28", u"TPIT11", u"TPIT36L"})
            UnregisterFormularzClass(name);
    }
};

// What AddForm answers for one form added to a set that already holds some.
struct AddCase {
    const char* name;
    TEnumRodzajRozliczenia kind;
    // Added first, in this order; each of them has to be accepted, or the test stops.
    std::vector<std::pair<TFormularzKogoDataClass, TKogoDane>> before;
    TFormularzKogoDataClass form;
    TKogoDane person;
    // The other codes: 1 when no person is given, 2 when the kind of settlement rules the form
    // out, 3 when the person already has a form that may exist once.
    int32_t error; // 0: added
    std::u16string message;
};

TEST_F(SetOfForms, AddFormAnswersAndRefusals) {
    const auto skala = TFormularzKogoDataClass::Of<TPITSkala>();
    const auto pit28 = TFormularzKogoDataClass::Of<TPIT28>();
    const auto pit11 = TFormularzKogoDataClass::Of<TPIT11>();
    const auto pit36l = TFormularzKogoDataClass::Of<TPIT36L>();
    const auto pit16a = TFormularzKogoDataClass::Of<TPIT16A>();
    const auto pit19a = TFormularzKogoDataClass::Of<TPIT19A>();
    const auto cfc = TFormularzKogoDataClass::Of<TPITCFC>();
    // The limit of one form depends on class and person: PIT-11 and PIT/CFC may repeat, PIT-28 may
    // not, though each spouse can have one. For PIT-36/37 the spouse already appears on the
    // taxpayer's return when filing jointly, hence the longer message. With no kind chosen the
    // same answer is given as for a joint settlement.
    const AddCase cases[] = {
        {"spouse's form, taxpayer alone", rroPodatnika, {}, skala, kdMal, 2, kMalzonekNiedozwolony},
        {"spouse's form, single parent",
         rroOsobySamotnieWychowujacejDziecko,
         {},
         pit11,
         kdMal,
         2,
         kMalzonekNiedozwolony},
        {"no person", rroPodatnika, {}, skala, kdUndef, 1, kBrakOsoby},
        {"no person, any class", rroMalzonkowRazem, {}, pit28, kdUndef, 1, kBrakOsoby},
        {"second PIT-28", rroPodatnika, {{pit28, kdPod}}, pit28, kdPod, 3, kJeden},
        {"PIT-28 of the other spouse", rroMalzonkowOsobno, {{pit28, kdPod}}, pit28, kdMal, 0, u""},
        {"second PIT-11", rroPodatnika, {{pit11, kdPod}}, pit11, kdPod, 0, u""},
        {"second PIT/CFC", rroPodatnika, {{cfc, kdPod}}, cfc, kdPod, 0, u""},
        {"second PIT-36/37", rroPodatnika, {{skala, kdPod}}, skala, kdPod, 3, kJeden},
        {"spouse's PIT-36/37, jointly",
         rroMalzonkowRazem,
         {{skala, kdPod}},
         skala,
         kdMal,
         3,
         kJedenJakoMalzonek},
        {"spouse's PIT-36/37, separately",
         rroMalzonkowOsobno,
         {{skala, kdPod}},
         skala,
         kdMal,
         0,
         u""},
        {"PIT-36L, single parent",
         rroOsobySamotnieWychowujacejDziecko,
         {},
         pit36l,
         kdPod,
         2,
         kNiedozwolony},
        {"PIT-16A, jointly", rroMalzonkowRazem, {}, pit16a, kdPod, 2, kNiedozwolony},
        {"PIT-19A, jointly", rroMalzonkowRazem, {}, pit19a, kdMal, 2, kNiedozwolony},
        {"PIT-36L, taxpayer alone", rroPodatnika, {}, pit36l, kdPod, 0, u""},
        {"PIT-36L, separately", rroMalzonkowOsobno, {}, pit36l, kdMal, 0, u""},
        {"no kind chosen", rroUndefined, {{skala, kdPod}}, skala, kdMal, 3, kJedenJakoMalzonek},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A set of its own for each row, so forms and errors of earlier rows cannot influence the
        // answer.
        auto set = newSet(c.kind);
        for (const auto& [formClass, person] : c.before)
            ASSERT_NE(set->AddForm(formClass, person), nullptr);
        TFormularzKogoData* form = set->AddForm(c.form, c.person);
        EXPECT_EQ(set->LastError(), c.error);
        EXPECT_EQ(set->LastErrorMessage(), c.message);
        // Null and a nonzero code go together, so a caller may test either.
        EXPECT_EQ(form == nullptr, c.error != 0);
        // A refused form leaves nothing behind: the count grows by one only when a form was
        // returned.
        EXPECT_EQ(set->Count(), static_cast<int32_t>(c.before.size()) + (form ? 1 : 0));
        if (form) {
            EXPECT_EQ(form->ClassName(), c.form.Name);
            EXPECT_EQ(form->KogoDane(), c.person);
            EXPECT_EQ(form->Parent(), set.get());
        }
    }
}

TEST_F(SetOfForms, SuccessClearsThePreviousRefusal) {
    auto set = newSet(rroPodatnika);
    EXPECT_EQ(set->AddForm<TPIT28>(kdUndef), nullptr);
    // The code describes the latest AddForm call, so it has to be read before the next one.
    EXPECT_EQ(set->LastError(), 1);
    EXPECT_NE(set->AddForm<TPIT28>(kdPod), nullptr);
    EXPECT_EQ(set->LastError(), 0);
    EXPECT_EQ(set->LastErrorMessage(), u"");
}

TEST_F(SetOfForms, KindOfSettlement) {
    for (auto kind : {rroPodatnika, rroOsobySamotnieWychowujacejDziecko, rroMalzonkowRazem,
                      rroMalzonkowOsobno, rroUndefined}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto set = newSet(kind);
        EXPECT_EQ(set->_RodzajRozliczenia(), kind);
        EXPECT_TRUE(set->_IsRodzajRozliczenia(kind));
        // True for spouses whether they file jointly or separately; code that needs to tell the
        // two apart must ask for the kind itself.
        EXPECT_EQ(set->RodzajRozliczenia->RozliczenieMalzonkow(),
                  kind == rroMalzonkowRazem || kind == rroMalzonkowOsobno);
    }
    EXPECT_EQ(TZestawFormularzy::Malzonek(kdPod), kdMal);
    EXPECT_EQ(TZestawFormularzy::Malzonek(kdMal), kdPod);
    // An undefined person is answered with the taxpayer, not with undefined.
    EXPECT_EQ(TZestawFormularzy::Malzonek(kdUndef), kdPod);
}

TEST_F(SetOfForms, DeepEmptyKeepsTheKind) {
    auto set = newSet(rroMalzonkowOsobno);
    auto* pit28 = set->AddForm<TPIT28>(kdPod);
    pit28->PIT28_Przychod->SetValue(Amount::fromUnits(100));
    set->SetDeepEmpty(true);
    // The forms stay in the set and lose their values, but the kind of settlement survives:
    // without it the set could not judge which forms are allowed.
    EXPECT_TRUE(pit28->PIT28_Przychod->Empty());
    EXPECT_EQ(set->_RodzajRozliczenia(), rroMalzonkowOsobno);
    EXPECT_FALSE(set->RodzajRozliczenia->Empty());
}

TEST_F(SetOfForms, YearLimitsThroughTheContext) {
    auto set = newSet(rroPodatnika);
    auto* pit28 = set->AddForm<TPIT28>(kdPod);
    // The limits are long double and compared exactly, so the literal needs its L suffix: 556.02
    // as a double is a slightly different number.
    EXPECT_EQ(pit28->GlobalSettings()->LimitPodatkowy(23, 2016), 556.02L);
    EXPECT_EQ(pit28->GlobalSettings()->LimitPodatkowyAsText(7, 2016), u16("1668,72 zł"));
    // A limit number that is not known raises an error instead of passing for a limit of zero.
    EXPECT_THROW(pit28->GlobalSettings()->LimitPodatkowy(32, 2016), PolishError);
}

TEST_F(SetOfForms, KindDecidesWhichFormsAreEnabled) {
    auto set = newSet(rroMalzonkowOsobno);
    auto* pit36l = set->AddForm<TPIT36L>(kdPod);
    auto* spouse = set->AddForm<TPIT28>(kdMal);
    ASSERT_TRUE(pit36l && spouse);
    set->GlobalSettings()->PerformCalculations();
    EXPECT_TRUE(pit36l->Enabled());
    EXPECT_TRUE(spouse->Enabled());

    // The kind changes after the forms were added. A PIT-36L that AddForm would now refuse is kept
    // and disabled, while the spouse's PIT-28 stays in use.
    set->RodzajRozliczenia->SetValue(static_cast<uint8_t>(rroMalzonkowRazem));
    set->GlobalSettings()->PerformCalculations();
    EXPECT_FALSE(pit36l->Enabled());
    EXPECT_TRUE(spouse->Enabled());

    // For the taxpayer alone it is the other way round: the spouse's form is switched off and the
    // PIT-36L comes back, since disabling it had not removed it.
    set->RodzajRozliczenia->SetValue(static_cast<uint8_t>(rroPodatnika));
    set->GlobalSettings()->PerformCalculations();
    EXPECT_TRUE(pit36l->Enabled());
    EXPECT_FALSE(spouse->Enabled());
}

TEST_F(SetOfForms, KindChoosesTheMethodOfTaxation) {
    auto set = newSet(rroMalzonkowOsobno);
    auto* pit = set->AddForm<TPITSkala>(kdPod);
    TPFEnum* sposob = pit->PIT36PIT37_SposOpodatkowania;
    set->GlobalSettings()->PerformCalculations();
    EXPECT_EQ(sposob->Value(), 0); // individually
    EXPECT_TRUE(sposob->GetItems(0)->Enabled());
    EXPECT_FALSE(sposob->GetItems(1)->Enabled());

    // A single parent gets method 3 by default but may still choose to be taxed individually, so
    // item 0 stays enabled beside item 3.
    set->RodzajRozliczenia->SetValue(static_cast<uint8_t>(rroOsobySamotnieWychowujacejDziecko));
    set->GlobalSettings()->PerformCalculations();
    EXPECT_EQ(sposob->Value(), 3);
    EXPECT_TRUE(sposob->GetItems(0)->Enabled());
    EXPECT_FALSE(sposob->GetItems(1)->Enabled());
    EXPECT_FALSE(sposob->GetItems(2)->Enabled());
    EXPECT_TRUE(sposob->GetItems(3)->Enabled());

    // Jointly: a living spouse by default; a deceased spouse chosen by the user stays chosen
    // when the kind is applied again (the user's short lock has moved on to the kind).
    set->RodzajRozliczenia->SetValue(static_cast<uint8_t>(rroMalzonkowRazem));
    set->GlobalSettings()->PerformCalculations();
    EXPECT_EQ(sposob->Value(), 1);
    // Setting an item to true selects it in the enum, whose value becomes 2 with the next pass.
    sposob->GetItems(2)->SetValue(true);
    set->GlobalSettings()->PerformCalculations();
    ASSERT_EQ(sposob->Value(), 2);
    set->RodzajRozliczenia->SetValue(static_cast<uint8_t>(rroMalzonkowRazem));
    // The value just written is the one the field already had, so the branch is marked by hand to
    // make sure that the kind is applied once more.
    set->RodzajRozliczenia->InvalidateBranch();
    set->GlobalSettings()->PerformCalculations();
    // With the lock gone, the choice can only have survived because the rule respects an enabled
    // item, not because the field was protected from calculation.
    EXPECT_FALSE(sposob->GetItems(2)->ShortLock());
    EXPECT_EQ(sposob->Value(), 2);
    EXPECT_FALSE(sposob->GetItems(0)->Enabled());
    EXPECT_TRUE(sposob->GetItems(1)->Enabled());
    EXPECT_TRUE(sposob->GetItems(2)->Enabled());
    EXPECT_FALSE(sposob->GetItems(3)->Enabled());
}

TEST_F(SetOfForms, SavedSetLoadsItsForms) {
    // Declared outside the block because root below is a mere handle into this document, while the
    // set that was saved is gone by the time of loading.
    pugi::xml_document saved;
    {
        auto set = newSet(rroMalzonkowOsobno);
        auto* pit28 = set->AddForm<TPIT28>(kdMal);
        pit28->PIT28_Przychod->SetValue(Amount::fromUnits(1234));
        set->AddForm<TPITSkala>(kdPod);
        set->AddForm<TPIT11>(kdPod);
        set->SaveToNode(saved, nullptr, true);
    }
    pugi::xml_node root = saved.document_element();
    EXPECT_STREQ(root.name(), "TZestawFormularzy");
    // A form saved without its person is refused on loading.
    root.append_child("TPIT36L");

    // Starts with another kind on purpose. The saved kind has to be in force before the forms are
    // added, since a set for the taxpayer alone would refuse the spouse's PIT-28.
    auto loaded = newSet(rroPodatnika);
    loaded->LoadFromNode(root, 0);
    EXPECT_EQ(loaded->_RodzajRozliczenia(), rroMalzonkowOsobno);
    const auto forms = loaded->Formularze();
    ASSERT_EQ(forms.size(), 2u); // the PIT-11 element is not one of a set's own forms
    auto* pit28 = dynamic_cast<TPIT28*>(forms[0]);
    ASSERT_NE(pit28, nullptr);
    EXPECT_EQ(pit28->KogoDane(), kdMal);
    EXPECT_EQ(pit28->PIT28_Przychod->Value(), Amount::fromUnits(1234));
    EXPECT_TRUE(TZestawFormularzy::IsPITSkala(forms[1]));
    EXPECT_EQ(forms[1]->KogoDane(), kdPod);
    // The PIT-36L without a person was the last element, so its refusal is still readable; it did
    // not stop the loading of the others.
    EXPECT_EQ(loaded->LastError(), 1);
    // The flag must be cleared even after a load in which one form was refused.
    EXPECT_FALSE(loaded->GlobalSettings()->Loading);
}

TEST_F(SetOfForms, FormsOfPersons) {
    auto set = newSet(rroMalzonkowOsobno);
    auto* pod = set->AddForm<TPITSkala>(kdPod);
    auto* mal = set->AddForm<TPITSkala>(kdMal);
    auto* pit28 = set->AddForm<TPIT28>(kdMal);
    const auto pitSkala = TFormularzKogoDataClass::Of<TPITSkala>();
    const auto base = TFormularzKogoDataClass::Of<TFormularzKogoData>();
    EXPECT_EQ(set->DajFormularzOsoby(pitSkala, kdMal), mal);
    EXPECT_EQ(set->DajFormularzOsoby(TFormularzKogoDataClass::Of<TPIT28>(), kdPod), nullptr);
    // Both the spouse's PIT-36/37 and the spouse's PIT-28 derive from the base class; the one
    // added first is returned.
    EXPECT_EQ(set->DajFormularzOsoby(base, kdMal), mal); // derived classes count
    EXPECT_TRUE(set->IstniejaDwaFormularzePITSkala());
    EXPECT_EQ(set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdMal), mal);
    EXPECT_EQ(set->PITSkalaWKtorymPodatnikWykazujeSwojeDane(kdMal), mal);
    EXPECT_EQ(set->FormularzZDanymiOsoby(kdMal), mal);
    EXPECT_FALSE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());

    // The question is whether exactly one of the two returns has a PIT/O: no with none, yes with
    // one, and no again once the taxpayer's return gets its own.
    mal->VimoO->AddPITO();
    EXPECT_TRUE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());
    EXPECT_TRUE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
    pod->VimoO->AddPITO();
    EXPECT_FALSE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());
    EXPECT_FALSE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
    EXPECT_FALSE(set->PITDExist());
    EXPECT_EQ(set->DajPierwszyPITD(), nullptr);
    (void)pit28;
}

// The walk in place meets the forms Formularze() lists, in its order. A form the body adds is
// met once, after the others, also when the adds move the list's storage under the walk.
TEST_F(SetOfForms, WalkInPlaceMeetsEachFormOnce) {
    auto set = newSet(rroMalzonkowOsobno);
    // Records each form before the step runs, so the order seen is that of the walk even when the
    // step adds forms.
    const auto walk = [&](auto&& AStep) {
        std::vector<TFormularzKogoData*> seen;
        for (TFormularzKogoData* form : set->KazdyFormularz()) {
            seen.push_back(form);
            AStep(form);
        }
        return seen;
    };
    const auto nothing = [](TFormularzKogoData*) {};
    EXPECT_TRUE(walk(nothing).empty());

    set->AddForm<TPITSkala>(kdPod);
    set->AddForm<TPIT28>(kdMal);
    set->AddForm<TPIT11>(kdPod);
    set->AddForm<TPIT11>(kdMal);
    const std::vector<TFormularzKogoData*> before = set->Formularze();
    // Must hold before front() and back() are used below, and fixes the four forms from which the
    // later count starts.
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(walk(nothing), before);

    // One form added at the first step, then many at the last original one.
    std::vector<TFormularzKogoData*> added;
    // The added forms are new objects and never equal the first or last original one, so they
    // trigger no further adds and the walk ends.
    const auto adding = [&](TFormularzKogoData* form) {
        if (form == before.front())
            added.push_back(set->AddForm<TPIT11>(kdPod));
        if (form == before.back())
            for (int i = 0; i < 40; ++i)
                added.push_back(set->AddForm<TPIT11>(i % 2 ? kdPod : kdMal));
    };
    const std::vector<TFormularzKogoData*> seen = walk(adding);
    std::vector<TFormularzKogoData*> expected = before;
    expected.insert(expected.end(), added.begin(), added.end());
    // One form from the first step and 40 from the last original one; with the four from before,
    // the walk should meet 45.
    ASSERT_EQ(added.size(), 41u);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(set->Formularze(), expected);
    // The first of the forms a search accepts is the one the walk meets first.
    const auto mine = [](TFormularzKogoData* form) { return form->KogoDane() == kdMal; };
    // Goes through the whole set and keeps the first match, here the spouse's PIT-28 in second
    // place.
    TFormularzKogoData* first = nullptr;
    for (TFormularzKogoData* form : set->KazdyFormularz())
        if (!first && mine(form))
            first = form;
    EXPECT_EQ(set->ZnajdzFormularz(mine), first);
}

// A return of a class derived from a registered one, named neither like it nor like the other
// registered class of the same name length.
class TPIT28Pochodny : public TPIT28 {
    VIMO_CLASS_NAME(TPIT28Pochodny)
    using TPIT28::TPIT28;
};

// The answers are kept per class of node and name: a name written over an earlier one at the
// same address (a reused buffer) is answered by its own text.
TEST_F(SetOfForms, FormOfClassAnswersTheNameAtAReusedAddress) {
    auto set = newSet(rroPodatnika);
    TFormularzKogoData* form = set->AddForm<TPIT28Pochodny>(kdPod);
    ASSERT_NE(form, nullptr);
    std::u16string name = u"TPIT11";
    const char16_t* const address = name.data();
    // The second round asks when both names have already been answered at this address, so an
    // answer remembered by address alone would show up as the wrong one.
    for (int round = 0; round < 2; ++round) {
        name.replace(0, name.size(), u"TPIT11");
        EXPECT_FALSE(IsFormOfClass(form, name));
        name.replace(0, name.size(), u"TPIT28");
        // Replacing text with text of equal length should not move the buffer; if it did, the test
        // would no longer try what it is meant to.
        ASSERT_EQ(name.data(), address);
        EXPECT_TRUE(IsFormOfClass(form, name));
    }
    // The class's own name is accepted as well as that of its base, TPIT28.
    EXPECT_TRUE(IsFormOfClass(form, u"TPIT28Pochodny"));
    EXPECT_FALSE(IsFormOfClass(form, u"TPITSkala"));
}

TEST_F(SetOfForms, JointSetShowsDataOnTheFirstReturn) {
    auto set = newSet(rroMalzonkowRazem);
    auto* pod = set->AddForm<TPITSkala>(kdPod);
    set->GlobalSettings()->PerformCalculations();
    // In a joint settlement the spouse shows data on the taxpayer's return without being the
    // taxpayer on any return, so the two questions differ: one gives pod, the other null.
    EXPECT_EQ(set->PITSkalaWKtorymPodatnikWykazujeSwojeDane(kdMal), pod);
    EXPECT_EQ(set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdMal), nullptr);
    // Filed jointly: the spouse's data are on the taxpayer's return.
    EXPECT_EQ(set->FormularzZDanymiOsoby(kdMal), pod);
}

TEST_F(SetOfForms, IdentificationMessageFlags) {
    auto set = newSet(rroPodatnika);
    EXPECT_TRUE(set->GetKomunikatyDanychIdentyfikacyjnychAktywne());
    EXPECT_FALSE(set->GetKomunikatyNaZakladcePodsumowaniaAktywne());
    EXPECT_FALSE(set->GetBuforDanychIdentyfikacyjnychAktywny());
    EXPECT_FALSE(set->GetTulmerAktywny());
    auto* pit28 = set->AddForm<TPIT28>(kdPod);
    set->GlobalSettings()->PerformCalculations();
    // The pass has to leave the field settled, otherwise finding it marked after the flag changes
    // would prove nothing.
    ASSERT_FALSE(pit28->PIT28_Przychod->ToCalculate());
    set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
    EXPECT_FALSE(set->GetKomunikatyDanychIdentyfikacyjnychAktywne());
    // Changing the flag marks fields for calculation, so messages that depend on it are worked out
    // again in the next pass.
    EXPECT_TRUE(pit28->PIT28_Przychod->ToCalculate());
    // The form answers with the setting of its set.
    EXPECT_FALSE(pit28->IdentDataMessagesActive());
    set->SetTulmerAktywny(true);
    EXPECT_TRUE(set->GetTulmerAktywny());
}

} // namespace
} // namespace vimo::standin
