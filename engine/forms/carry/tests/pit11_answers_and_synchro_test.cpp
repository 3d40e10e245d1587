/*
 * Checks the answers, rather than amounts, that a run derives from PIT-11 forms. The first tests
 * cover questions on the scale return that are answered from the person's forms and may then be
 * overridden by the user. Synchronisers covers answers copied between the PIT-11 forms themselves,
 * and Pit11Consistency the messages given when such copying is off and the forms disagree. The
 * usual order is to add forms, run Calc(), change one answer and run Calc() again, so that the
 * second run meets an edit made on an already calculated set.
 */
#include "carry_test_set.h"

#include "engine/forms/pitskala/EmploymentSection.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Pit11Answers : public CarrySet {
protected:
    // The revenue of 1000 matters as much as the answer, since a form without employment amounts
    // is ignored when the question is answered.
    TPIT11* Praca(bool AWiele) {
        auto* f = Add<TPIT11>();
        f->SPKraj->PrzychodSP->SetValue(zl(1000));
        // The cast gives both branches of the conditional the common type TEnumItem*, as the two
        // items are otherwise of different types.
        auto* ilosc = f->SPKraj->IloscStosPracaSP;
        (AWiele ? static_cast<TEnumItem*>(ilosc->WiecejNizJeden) : ilosc->Jeden)->SetValue(true);
        return f;
    }
    TPIT36PIT37_ppKosztySPIloscSP* Pytanie(TPITSkala* S) {
        return S->DochodyStosunekPracy->DochodyOsoby(kdPod)
            ->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf
            ->PIT36PIT37_ppKosztySPIloscSP;
    }
};

// One form says one employment and the other says several, and several wins. The opposite answer
// typed afterwards is neither overwritten nor accepted silently: it stays and brings exactly one
// high-level message.
TEST_F(Pit11Answers, SeveralEmploymentsWinAndAContradictingTypedAnswerStaysReported) {
    TPITSkala* s = Skala();
    Praca(false);
    Praca(true);
    Calc();
    auto* q = Pytanie(s);
    EXPECT_TRUE(q->ZWieluSP->Value());
    EXPECT_FALSE(q->IsResultField());

    q->ZJednegoSP->SetValue(true);
    Calc();
    EXPECT_TRUE(q->ZJednegoSP->Value());
    const auto high = Teksty(q, errHigh);
    ASSERT_EQ(high.size(), 1u);
    // Forty UTF-16 units are compared, which ends inside the word after "stosunku", so the rest of
    // the message may change without failing the test.
    EXPECT_EQ(high[0].substr(0, 40), std::u16string(u"Wskazano, że koszty w ramach stosunku pr"));
}

// The reverse contradiction is tolerated: several typed against one on the forms gives no
// high-level message. The second Calc() proves that a later run does not put the derived answer
// back either.
TEST_F(Pit11Answers, ATypedSeveralIsKeptWhenTheFormsSayOne) {
    TPITSkala* s = Skala();
    Praca(false);
    Calc();
    auto* q = Pytanie(s);
    EXPECT_TRUE(q->ZJednegoSP->Value());
    q->ZWieluSP->SetValue(true);
    Calc();
    Calc();
    EXPECT_TRUE(q->ZWieluSP->Value());
    EXPECT_THAT(Teksty(q, errHigh), IsEmpty());
}

// DeepNull() is expected on the whole question, so neither of its items may be set from a form
// that has the answer but no amounts.
TEST_F(Pit11Answers, AFormWithoutEmploymentAmountsIsIgnored) {
    TPITSkala* s = Skala();
    auto* f = Add<TPIT11>();
    f->SPKraj->IloscStosPracaSP->WiecejNizJeden->SetValue(true);
    Calc();
    EXPECT_TRUE(Pytanie(s)->DeepNull());
}

class Synchronisers : public CarrySet {
protected:
    // An APkt of 2 selects Art13Pkt2 and any other number selects Art13Pkt4, so a further kind
    // needs its own branch here.
    TPIT11* Art13(int APkt, TKogoDane AKogo = kdPod) {
        auto* f = Add<TPIT11>(AKogo);
        auto* r = f->DzialOs->RodzajDzialWykOs;
        (APkt == 2 ? static_cast<TEnumItem*>(r->Art13Pkt2) : r->Art13Pkt4)->SetValue(true);
        f->DzialOs->PrzychodDzialOsKraj->SetValue(zl(1000));
        return f;
    }
};

// The answer is typed on the second form and must reach the first, so the order of the forms does
// not matter. The other two differ from it in one respect each, the spouse as owner or Art13Pkt4
// as kind, and both must stay empty.
TEST_F(Synchronisers, AnAnswerOnOneFormReachesThePersonsOtherFormsOfTheSameKind) {
    set = NewRoot<TCarryZestaw>(rroMalzonkowOsobno, true, std::u16string());
    TPIT11* pierwszy = Art13(2);
    TPIT11* drugi = Art13(2);
    TPIT11* malzonka = Art13(2, kdMal);
    TPIT11* inny = Art13(4);
    Calc();
    drugi->DzialOs->RodzajStosKosztDzialOsKraj->Faktyczne->SetValue(true);
    Calc();
    EXPECT_TRUE(pierwszy->DzialOs->RodzajStosKosztDzialOsKraj->Faktyczne->Value());
    EXPECT_FALSE(pierwszy->DzialOs->RodzajStosKosztDzialOsKraj->IsResultField());
    EXPECT_TRUE(malzonka->DzialOs->RodzajStosKosztDzialOsKraj->Empty());
    EXPECT_TRUE(inny->DzialOs->RodzajStosKosztDzialOsKraj->Empty());
}

// The same kind can be marked in two different sections of a PIT-11. The answer typed in the
// CzynSpol part of one form has to arrive in the DzialOs part of the other.
TEST_F(Synchronisers, Art13Pkt6JoinsTheActivityAndTheCivicDutyParts) {
    auto* a = Add<TPIT11>();
    a->DzialOs->RodzajDzialWykOs->Art13Pkt6->SetValue(true);
    auto* b = Add<TPIT11>();
    b->CzynSpol->RodzajCzynnSpol->Art13Pkt6->SetValue(true);
    Calc();
    b->CzynSpol->RodzajStosKosztCzynnSpolKraj->Procentowe->SetValue(true);
    Calc();
    EXPECT_TRUE(a->DzialOs->RodzajStosKosztDzialOsKraj->Procentowe->Value());
}

// The PIT-11 forms keep their choices equal through the synchronisation of fields; the checks
// are for forms that disagree all the same (typed with the synchronisation off, or loaded).
class Pit11Consistency : public CarrySet {
protected:
    void SetUp() override {
        // The base SetUp() comes first because the next line already uses the set.
        CarrySet::SetUp();
        set->SetSynchronizationEnabled(false);
    }
};

// The two forms fill different sections, PrAutor and SP, and still count as one source. A single
// message is expected, not one for each form.
TEST_F(Pit11Consistency, HalfAndActualCostsOnFormsOfOneSourceAreReported) {
    auto* a = Add<TPIT11>();
    a->PrAutor->Koszty50ProcPrAutorKraj->SetValue(zl(500));
    a->PrAutor->RodzajStosKosztPrAutor->Procentowe->SetValue(true);
    auto* b = Add<TPIT11>();
    b->SPKraj->KosztyFaktSPKraj->SetValue(zl(300));
    b->SP->RodzajStosKosztSP->Faktyczne->SetValue(true);
    Calc();
    const auto mid = Teksty(set.get(), errMid);
    ASSERT_EQ(mid.size(), 1u);
    const std::u16string koniec = u"jest RÓŻNY. Popraw wprowadzone dane!!!";
    // Only the ending is compared, so the message has to be at least as long as koniec for the
    // subtraction to give a valid start.
    EXPECT_EQ(mid[0].substr(mid[0].size() - koniec.size()), koniec);
    EXPECT_NE(mid[0].find(u"(50% czy faktyczne)"), std::u16string::npos);
}

TEST_F(Pit11Consistency, RowsOfActualCostsNameThePerson) {
    set = NewRoot<TCarryZestaw>(rroMalzonkowOsobno, true, std::u16string());
    // SetUp() switched synchronisation off on the set that was just replaced, so the new one needs
    // it again.
    set->SetSynchronizationEnabled(false);
    // The two passes create two forms of the spouse that differ only in the chosen row, lower on
    // the first and upper on the second.
    for (bool dolne : {true, false}) {
        auto* f = Add<TPIT11>(kdMal);
        f->PrAutor->KosztyFaktPrAutorKraj->SetValue(zl(300));
        f->PrAutor->RodzajStosKosztPrAutor->Faktyczne->SetValue(true);
        (dolne ? static_cast<TEnumItem*>(
                     f->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor->DolnePoz)
               : f->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor->GornePoz)
            ->SetValue(true);
    }
    Calc();
    const auto mid = Teksty(set.get(), errMid);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_NE(mid[0].find(u"formularzach małżonka otrzymanych"), std::u16string::npos);
}

} // namespace

namespace {

class CommutingAnswers : public CarrySet {
protected:
    // AIlosc picks the answer to set on the new form, which lets a test choose any item without a
    // further flag here.
    TPIT11* Praca(TEnumItem* (*AIlosc)(TPIT11*), bool ADodatek) {
        auto* f = Add<TPIT11>();
        f->SPKraj->PrzychodSP->SetValue(zl(1000));
        AIlosc(f)->SetValue(true);
        if (ADodatek)
            f->SPKraj->KosztDodatekRozlakaSP->ZDodatkiem->SetValue(true);
        return f;
    }
    TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* Inf(TPITSkala* S) {
        return S->DochodyStosunekPracy->DochodyOsoby(kdPod)
            ->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
    }
};

// The answers come from different forms: the first reports commuting without an allowance, the
// second an allowance without commuting. Together they must give no commuting increase.
TEST_F(CommutingAnswers, ASeparationAllowanceExcludesTheCommutingIncrease) {
    TPITSkala* s = Skala();
    // The return type is spelled out because a lambda converts only to a function pointer with
    // exactly the same return type.
    Praca([](TPIT11* f) -> TEnumItem* { return f->SPKraj->IloscStosPracaSP->JedenZDojazdem; },
          false);
    Praca([](TPIT11* f) -> TEnumItem* { return f->SPKraj->IloscStosPracaSP->Jeden; }, true);
    Calc();
    EXPECT_TRUE(Inf(s)->PIT36PIT37_ppKosztySPInfoDojazd->BezDojazdu->Value());
    EXPECT_TRUE(Inf(s)->PIT36PIT37_ppKosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->Value());
}

TEST_F(CommutingAnswers, CommutingWithoutAllowanceAndTheUsersAnswerIsKept) {
    TPITSkala* s = Skala();
    TPIT11* f = Praca(
        [](TPIT11* f) -> TEnumItem* { return f->SPKraj->IloscStosPracaSP->JedenZDojazdem; }, false);
    Calc();
    auto* dojazd = Inf(s)->PIT36PIT37_ppKosztySPInfoDojazd;
    EXPECT_TRUE(dojazd->ZDojazdem->Value());
    dojazd->BezDojazdu->SetValue(true);
    Calc();
    // Changing the revenue gives the run new data from the form, and the user's answer must
    // survive that as well as a plain recalculation.
    f->SPKraj->PrzychodSP->SetValue(zl(2000));
    Calc();
    EXPECT_TRUE(dojazd->BezDojazdu->Value());
}

TEST_F(Synchronisers, ALockedTargetKeepsItsAnswerAndAClearedAnswerIsSpread) {
    TPIT11* a = Art13(2);
    TPIT11* b = Art13(2);
    TPIT11* c = Art13(2);
    Calc();
    // The lock is set while the field is still empty, so the answer typed on the second form must
    // pass this one by.
    c->DzialOs->RodzajStosKosztDzialOsKraj->SetCalcLockByUser(true);
    b->DzialOs->RodzajStosKosztDzialOsKraj->Procentowe->SetValue(true);
    Calc();
    EXPECT_TRUE(a->DzialOs->RodzajStosKosztDzialOsKraj->Procentowe->Value());
    EXPECT_TRUE(c->DzialOs->RodzajStosKosztDzialOsKraj->Empty());

    // The first form still holds the answer when it is cleared here, so the run has to follow the
    // latest edit and not just fill empty fields from set ones.
    b->DzialOs->RodzajStosKosztDzialOsKraj->Procentowe->SetValue(false);
    Calc();
    EXPECT_FALSE(a->DzialOs->RodzajStosKosztDzialOsKraj->Procentowe->Value());
}

} // namespace
