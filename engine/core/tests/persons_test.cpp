/*
 * Checks how a person finds its own forms in a set, and how the two persons relate to each other
 * and to the set. Forms are added for kdPod or kdMal, Calculate runs, and the person is then asked
 * in one of three ways: for a pointer to a form, for a plain yes or no, or through a collector
 * that also fills a list. The yes-or-no queries can be stricter than the collectors, as they may
 * depend on the scope or the strike-outs of a form. The later tests cover names, default splits,
 * the joint office flag and the synchronisation of the identification fields.
 */
#include "IdentTestSet.h"

#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitskala/PITSkala.h"

#include <gtest/gtest.h>

namespace vimo::testkit {
namespace {

using List = TPodatnik::TObjectList;

// The pointer queries must give null and the others false. The collectors share one signature, so
// member pointers let a single loop try each of them with and without a list.
void ExpectNothingFound(TPodatnik* p) {
    EXPECT_EQ(p->PITSkala(), nullptr);
    EXPECT_EQ(p->PIT28(), nullptr);
    EXPECT_EQ(p->PIT36L(), nullptr);
    EXPECT_FALSE(p->PIT36Istnieje());
    EXPECT_FALSE(p->PIT37Istnieje());
    EXPECT_FALSE(p->PIT11Istnieje());
    EXPECT_FALSE(p->PIT11AIstnieje());
    EXPECT_FALSE(p->PIT40AIstnieje());
    EXPECT_FALSE(p->PIT40A11AIstnieje());
    EXPECT_FALSE(p->PITRGlownyIstnieje());
    using Collector = bool (TPodatnik::*)(List*);
    for (Collector c : {&TPodatnik::PIT11Exists, &TPodatnik::PIT38Exists, &TPodatnik::PIT8CExists,
                        &TPodatnik::PIT40A11AExists, &TPodatnik::PITRGlownyExists,
                        &TPodatnik::PITRZalacznikExists, &TPodatnik::PITRGlownyZalacznikExists}) {
        List list;
        // A collector may be called without a list when only the answer matters; given a list, it
        // must leave it empty if nothing is found.
        EXPECT_FALSE((p->*c)(nullptr));
        EXPECT_FALSE((p->*c)(&list));
        EXPECT_TRUE(list.empty());
    }
}

TEST(Persons, ASetWithoutFormsFindsNothing) {
    auto set = NewSet();
    set->Calculate();
    ExpectNothingFound(set->Pod());
    ExpectNothingFound(set->Mal());
}

TEST(Persons, EachPersonFindsOnlyItsOwnForms) {
    auto set = NewSet();
    // Both persons get returns of their own here, so a form found for the wrong person would show
    // up as a non-null pointer.
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowOsobno);
    auto* pit28 = set->Add<TPIT28>(kdPod);
    auto* pit36l = set->Add<TPIT36L>(kdMal);
    auto* pit38 = set->Add<TPIT38>(kdMal);
    set->Calculate();
    EXPECT_EQ(set->Pod()->PIT28(), pit28);
    EXPECT_EQ(set->Mal()->PIT28(), nullptr);
    EXPECT_EQ(set->Mal()->PIT36L(), pit36l);
    EXPECT_EQ(set->Pod()->PIT36L(), nullptr);
    List list;
    EXPECT_TRUE(set->Mal()->PIT38Exists(&list));
    EXPECT_EQ(list, (List{pit38}));
    EXPECT_FALSE(set->Pod()->PIT38Exists());
}

TEST(Persons, JointSettlementSharesTheTaxpayersReturn) {
    auto set = NewSet();
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowRazem);
    auto* pit = set->Add<TPITSkala>(kdPod);
    // One TPITSkala form stands for either PIT-36 or PIT-37, and this flag makes it count as the
    // first, which is why PIT37Istnieje is false below.
    pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    set->Calculate();
    // The form was added for kdPod only, yet the spouse gets the very same node and not a copy.
    EXPECT_EQ(set->Mal()->PITSkala(), pit);
    EXPECT_TRUE(set->Mal()->PIT36Istnieje());
    EXPECT_FALSE(set->Mal()->PIT37Istnieje());

    // The form itself stays in the set. Only the settlement kind changes, and after the
    // calculation the spouse no longer reaches the form while the taxpayer still does.
    set->Choose(set->Rodzaj()->RozliczeniePodatnika);
    set->Calculate();
    EXPECT_EQ(set->Mal()->PITSkala(), nullptr);
    EXPECT_FALSE(set->Mal()->PIT36Istnieje());
    EXPECT_EQ(set->Pod()->PITSkala(), pit);
    EXPECT_TRUE(set->Pod()->PIT36Istnieje());
}

TEST(Persons, Pit40A11AIsToldByItsStrikeOuts) {
    // A strike-out names what the form is not: with only PIT-11A struck out it is a PIT-40A, and
    // the other way round. With both or neither struck out it counts as neither, although the form
    // as such is still found.
    struct {
        bool strike40A, strike11A;
        bool is40A, is11A;
    } const cases[] = {
        {false, true, true, false},
        {true, false, false, true},
        {true, true, false, false},
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        // Numbers the cases by their two flags: 40A struck out alone gives 2, 11A alone gives 1,
        // both give 3.
        SCOPED_TRACE(c.strike40A * 2 + c.strike11A);
        auto set = NewSet();
        // Both boxes keep the user's answer (the form would clear one of two typed one by one).
        set->SetAutoClearShortLock(false);
        auto* form = set->Add<TPIT40A11A>(kdPod);
        form->SkresleniePIT40A->SetValue(c.strike40A);
        form->SkresleniePIT11A->SetValue(c.strike11A);
        set->Calculate();
        EXPECT_TRUE(set->Pod()->PIT40A11AIstnieje());
        EXPECT_EQ(set->Pod()->PIT40AIstnieje(), c.is40A);
        EXPECT_EQ(set->Pod()->PIT11AIstnieje(), c.is11A);
    }
}

TEST(Persons, ScopeOfPit11AndPitR) {
    auto set = NewSet();
    auto* full = set->Add<TPIT11>(kdPod);
    // The collector finds a PIT-11 of this extended scope, but PIT11Istnieje does not count it; it
    // answers true only once a simplified one is present.
    full->Zakres->Rozszerzony->SetValue(true);
    set->Calculate();
    EXPECT_TRUE(set->Pod()->PIT11Exists());
    EXPECT_FALSE(set->Pod()->PIT11Istnieje());

    auto* simple = set->Add<TPIT11>(kdPod);
    simple->Zakres->Uproszczony->SetValue(true);
    set->Calculate();
    EXPECT_TRUE(set->Pod()->PIT11Istnieje());
    List list;
    EXPECT_TRUE(set->Pod()->PIT11Exists(&list));
    // The collector takes both scopes, in the order in which the forms were added.
    EXPECT_EQ(list, (List{full, simple}));
}

TEST(Persons, PitRCollectorsKeepTheSetsOrder) {
    auto set = NewSet();
    auto* standAlone = set->Add<TPITR>(kdPod);
    auto* pit11 = set->Add<TPIT11>(kdPod);
    auto* annex1 = pit11->VimoR->AddPITR();
    auto* annex2 = pit11->VimoR->AddPITR();
    set->Add<TPIT11>(kdPod); // without annexes
    set->Add<TPITR>(kdMal);  // the other person's
    set->Calculate();

    List both;
    EXPECT_TRUE(set->Pod()->PITRGlownyZalacznikExists(&both));
    // The stand-alone PIT-R was added before the PIT-11, so it comes first, and the annexes follow
    // in the order they were made. The PIT-11 without annexes adds nothing, and the other person's
    // PIT-R is left out.
    EXPECT_EQ(both, (List{standAlone, annex1, annex2}));
    List annexes;
    EXPECT_TRUE(set->Pod()->PITRZalacznikExists(&annexes));
    EXPECT_EQ(annexes, (List{annex1, annex2}));
    List main;
    EXPECT_TRUE(set->Pod()->PITRGlownyExists(&main));
    EXPECT_EQ(main, (List{standAlone}));
    EXPECT_TRUE(set->Pod()->PITRGlownyIstnieje()); // a new PIT-R has the simplified scope
    // Setting one scope is enough to change the answer; the test never clears the other one,
    // neither here nor on the way back.
    standAlone->Zakres->Rozszerzony->SetValue(true);
    set->Calculate();
    EXPECT_FALSE(set->Pod()->PITRGlownyIstnieje());
    standAlone->Zakres->Uproszczony->SetValue(true);
    set->Calculate();
    EXPECT_TRUE(set->Pod()->PITRGlownyIstnieje());
}

TEST(Persons, ALargeSetIsSearchedWholeInItsOrder) {
    // More forms than a search keeps in place: both persons still find all of theirs, in order,
    // and a form after all of them.
    auto set = NewSet();
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowOsobno);
    List own, spouses;
    for (int i = 0; i < 40; ++i) {
        // Every third form, starting with the first, goes to the spouse: 14 of the 40 (i = 0, 3,
        // up to 39) against 26 for the taxpayer. Mixing them means that neither person's forms lie
        // in one unbroken run.
        const TKogoDane who = i % 3 == 0 ? kdMal : kdPod;
        (who == kdPod ? own : spouses).push_back(set->Add<TPIT11>(who));
    }
    // Added last, as the 41st form, so a search that stopped early would miss it.
    auto* pit38 = set->Add<TPIT38>(kdMal);
    set->Calculate();
    List list;
    EXPECT_TRUE(set->Pod()->PIT11Exists(&list));
    EXPECT_EQ(list, own);
    // The list is reused, so it is emptied to let each comparison see only what its own call put
    // in.
    list.clear();
    EXPECT_TRUE(set->Mal()->PIT11Exists(&list));
    EXPECT_EQ(list, spouses);
    list.clear();
    EXPECT_TRUE(set->Mal()->PIT38Exists(&list));
    EXPECT_EQ(list, (List{pit38}));
    EXPECT_FALSE(set->Pod()->PIT38Exists());
}

TEST(Persons, NamesAndTheOtherPerson) {
    auto set = NewSet();
    struct {
        TDeklinacja przypadek;
        const char16_t* podatnik;
        const char16_t* malzonek;
    } const cases[] = {
        {dekMianKtoCo, u"podatnik", u"małżonka"},
        {dekDopKogoCzego, u"podatnika", u"małżonka"},
        {dekBierKogoCo, u"podatnika", u"małżonka"},
        {dekCelKomuCzemu, u"podatnikowi", u"małżonkowi"},
        {dekNarzZKimZCzym, u"podatnikiem", u"małżonkiem"},
        {dekMiejOKimOCzym, u"podatniku", u"małżonku"},
        {dekWolacz, u"podatniku", u"małżonku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.przypadek));
        EXPECT_EQ(set->Pod()->Opis(c.przypadek), c.podatnik);
        EXPECT_EQ(set->Mal()->Opis(c.przypadek), c.malzonek);
    }
    // The relation works both ways. This set has no forms and is never calculated, so all the
    // answers in this test come from the persons as they were created.
    EXPECT_EQ(set->Pod()->MalzonekPodatnika(), set->Mal());
    EXPECT_EQ(set->Mal()->MalzonekPodatnika(), set->Pod());
    EXPECT_EQ(set->Pod()->Zestaw(), set.get());
    EXPECT_EQ(set->Pod()->Caption(), u"Dane podatnika");
    EXPECT_EQ(set->Mal()->Caption(), u"Dane małżonka");
    EXPECT_TRUE(set->Pod()->PodatnikOnForm());
    EXPECT_FALSE(set->Mal()->PodatnikOnForm());
    EXPECT_EQ(PodatnicyZestawu(set.get()), set->Podatnicy);
}

TEST(Persons, ANewPersonSplitsAutomatically) {
    auto set = NewSet();
    set->Calculate();
    for (TPodatnik* p : {set->Pod(), set->Mal()})
        for (TPodzialPITWejsc* podzial :
             {static_cast<TPodzialPITWejsc*>(p->PodzialOdliczOdDochPrzychRazemPITWejsc),
              static_cast<TPodzialPITWejsc*>(p->PodzialSkladekZUSRazemPITWejsc),
              static_cast<TPodzialPITWejsc*>(p->PodzialSkladekZdrowotnychRazemPITWejsc)}) {
            // The split is on by default but is not a result field, so it remains an input the
            // user can change.
            EXPECT_TRUE(podzial->ObliczAuto->Value());
            EXPECT_FALSE(podzial->ObliczAuto->IsResultField());
        }
}

TEST(Persons, OnlyOneJointOfficeFlagStaysTrue) {
    auto set = NewSet();
    set->Choose(set->Rodzaj()->RozliczenieMalzonkowRazem);
    set->Calculate();
    // Both persons carry the flag, and at most one may stay true, since only one office can be
    // shown on the joint return.
    auto flag = [](TPodatnik* p) { return p->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków; };

    // Both typed True: the taxpayer's, typed last, wins.
    flag(set->Mal())->SetValue(true);
    flag(set->Pod())->SetValue(true);
    set->Calculate();
    EXPECT_TRUE(flag(set->Pod())->Value());
    // The losing flag becomes empty, not false, and stays an ordinary input, so it can be typed
    // again as the next step does.
    EXPECT_TRUE(flag(set->Mal())->Empty());
    EXPECT_FALSE(flag(set->Mal())->IsResultField());

    // Typing the spouse's afterwards moves the office to the spouse.
    flag(set->Mal())->SetValue(true);
    // Now the spouse's flag wins, which shows that the order of typing decides and not which
    // person it is.
    set->Calculate();
    EXPECT_TRUE(flag(set->Mal())->Value());
    EXPECT_TRUE(flag(set->Pod())->Empty());
}

TEST(Persons, TheSetOwnsBothPersonsAndSwitchesTheirBuffer) {
    // Builds the set directly instead of through NewSet, so the persons must be there from its own
    // construction; nothing is calculated in this test.
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika, true, std::u16string());
    ASSERT_NE(set->Podatnicy, nullptr);
    EXPECT_EQ(PodatnicyZestawu(set.get()), set->Podatnicy);
    EXPECT_EQ(set->Podatnicy->GetPodatnik(kdPod)->Zestaw(), set.get());
    // Lists the person's fifteen buffered fields: the identity, the address and the tax office.
    auto fields = [&](TKogoDane kd) {
        TPodatnik* p = set->Podatnicy->GetPodatnik(kd);
        auto* d = p->DaneIdentyfikacyjne;
        return std::vector<TFormNode*>{
            d->NrIdent,     d->DataUrodzenia, d->Nazwisko,    d->PierwszeImie, d->Kraj,
            d->Wojewodztwo, d->Powiat,        d->Gmina,       d->Ulica,        d->NrDomu,
            d->NrLokalu,    d->Miejscowosc,   d->KodPocztowy, d->Poczta,       p->UrzadSkarbowy};
    };
    // Going from off to on and back proves that the switch works in both directions. It must reach
    // every field of both persons at once, as no Calculate comes in between.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        set->SetBuforDanychIdentyfikacyjnychAktywny(on);
        EXPECT_EQ(set->GetBuforDanychIdentyfikacyjnychAktywny(), on);
        for (TKogoDane kd : {kdPod, kdMal})
            for (TFormNode* f : fields(kd))
                EXPECT_EQ(f->Synchronization(), on) << utf16ToUtf8(f->ClassName());
    }
}

} // namespace
} // namespace vimo::testkit
