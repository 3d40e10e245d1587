/*
 * Exercises the sections for personal activity, social duties, foreign income and other sources,
 * along with the link between a PIT-11 and its attached PIT-R. A test types values, drains the set
 * through Calc or CheckAll, and only then reads results and messages. CheckAll also switches on
 * the reminders about missing entries, and the switch stays on for later Calc calls in the same
 * test. PIT11WithPITR adds a helper that attaches a PIT-R with one month filled in.
 */
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "pit11_test_set.h"

using namespace vimo;
using namespace vimo::test;

namespace {

// The cost kind and the advance are left untouched on purpose, as both reminders depend on them.
// Art13Pkt8 is expected to be chosen already on a new form.
TEST_F(PIT11Set, PersonalActivityIncomeAndTheMissingCostKind) {
    auto* d = pit11->DzialOs;
    EXPECT_TRUE(d->RodzajDzialWykOs->Art13Pkt8->Value());
    d->PrzychodDzialOsKraj->SetValue(zl(5000));
    d->KosztyDzialOsKraj->SetValue(zl(1000));
    CheckAll();
    EXPECT_EQ(d->KosztyUzyskaniaPrzychodu->Value(), zl(1000));
    EXPECT_EQ(d->Dochod->Value(), zl(4000));
    EXPECT_TRUE(HasMessage(*d->RodzajStosKosztDzialOsKraj,
                           u"Nie określono jakie koszty w ramach uzyskanych przychodów będą "
                           u"uwzględnione w rozliczeniu rocznym (tj. 20% czy faktyczne).",
                           errLow));
    EXPECT_TRUE(HasMessage(*d->ZaliczkaPobranaPrzezPlatnika,
                           u"Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie "
                           u"pobrał zaliczki, wpisz 0.",
                           errLow));
    // Costs now exceed the revenue by 1000, and the income has to stop at 0 instead of becoming
    // -1000.
    d->KosztyDzialOsKraj->SetValue(zl(6000));
    Calc();
    EXPECT_EQ(d->Dochod->Value(), zl(0));
}

// The costs equal the revenue, so the refusal comes from the choice of Art13Pkt7 and not from
// costs that are too high. The exact count of one also guards against a second message on the same
// field.
TEST_F(PIT11Set, ActualCostsOfManagementBoardsAreRefused) {
    auto* d = pit11->DzialOs;
    d->RodzajDzialWykOs->Art13Pkt7->SetValue(true);
    d->PrzychodDzialOsKraj->SetValue(zl(100));
    d->KosztyFaktyczneDzialOsKraj->SetValue(zl(100));
    CheckAll();
    EXPECT_EQ(d->KosztyFaktyczneDzialOsKraj->ErrorCount(), 1);
    EXPECT_EQ(d->KosztyFaktyczneDzialOsKraj->Errors().GetError(0)->Weight(), errMid);
    EXPECT_TRUE(HasMessage(*d->IloscStosPrawDzialOsKraj,
                           u"Nie określono ilości stosunków prawnych.", errLow));
}

class PIT11WithPITR : public PIT11Set {
protected:
    // Fills the first month only, so the PIT-R total equals the amount passed in. It drains before
    // returning, which lets callers read the transferred values at once. The set keeps the form,
    // and the pointer is good only until the item is removed.
    TPITR* Attach(int64_t januaryPaid) {
        TPITR* pitr = pit11->VimoR->AddPITR();
        pitr->InforKwWyplMiesiacami[0]->KwWyplaconaKraj->SetValue(zl(januaryPaid));
        Calc();
        return pitr;
    }
};

// Follows 800 from the monthly entry to the PIT-R total, then to the domestic social revenue and
// the section's sum. The answer about the attachment switches from Nie to Tak by itself.
TEST_F(PIT11WithPITR, SocialRevenueComesFromTheFirstPITR) {
    auto* cs = pit11->CzynSpol;
    EXPECT_TRUE(pit11->InformODolaczeniuPITR->Nie->Value());
    EXPECT_FALSE(cs->CzynSpolPITRIstnieje->Value());

    TPITR* pitr = Attach(800);
    EXPECT_EQ(pitr->RazemKwPoOdliczKwWolnychKraj->Value(), zl(800));
    EXPECT_EQ(cs->PrzychodCzynnSpolKraj->Value(), zl(800));
    EXPECT_EQ(cs->Przychod->Value(), zl(800));
    EXPECT_TRUE(cs->CzynSpolPITRIstnieje->Value());
    EXPECT_TRUE(pit11->InformODolaczeniuPITR->Tak->Value());
    // The attachment belongs to the same person as the PIT-11 it was added to.
    EXPECT_EQ(pitr->GetKogoDane(), kdPod);

    // Once the attachment is gone the transferred revenue must be empty, not 0, and the answer
    // must return to Nie. The pitr pointer is not used from here on.
    pit11->VimoR->RemoveItem(0);
    Calc();
    EXPECT_TRUE(cs->PrzychodCzynnSpolKraj->Empty());
    EXPECT_TRUE(cs->Przychod->Empty());
    EXPECT_TRUE(pit11->InformODolaczeniuPITR->Nie->Value());
}

TEST_F(PIT11WithPITR, PayerNameIsCopiedBothWays) {
    TPITR* pitr = Attach(100);
    pit11->NazwaOpisPlatnika->SetValue(u"Gmina Nowa Wieś");
    Calc();
    EXPECT_EQ(pitr->NazwaOpisPlatnika->Value(), u"Gmina Nowa Wieś");
    // The copy must stay an ordinary input, because the next step types over it and expects the
    // change to travel back.
    EXPECT_FALSE(pitr->NazwaOpisPlatnika->IsResultField());

    pitr->NazwaOpisPlatnika->SetValue(u"Rada Powiatu");
    Calc();
    EXPECT_EQ(pit11->NazwaOpisPlatnika->Value(), u"Rada Powiatu");
}

// With no PIT-R to supply the amount, the typed 300 is kept and reported instead of being cleared
// by the calculation.
TEST_F(PIT11WithPITR, TypedSocialRevenueWithoutPITRIsReported) {
    auto* revenue = pit11->CzynSpol->PrzychodCzynnSpolKraj;
    revenue->SetValue(zl(300));
    Calc();
    EXPECT_EQ(revenue->Value(), zl(300));
    EXPECT_TRUE(HasMessage(*revenue,
                           u"Do poz. " + revenue->NumerPola() +
                               u" zostanie przeniesiona kwota przychodu z załącznika PIT-R. Proszę "
                               u"wypełnić odpowiednie pozycje w załączniku PIT-R.",
                           errHigh));
}

// A typed answer outranks the automatic one: Nie stays chosen although a PIT-R is present, and the
// contradiction is reported.
TEST_F(PIT11WithPITR, AnswerNieTypedWhileAPITRIsAttached) {
    Attach(100);
    auto* answer = pit11->InformODolaczeniuPITR;
    answer->Nie->SetValue(true);
    Calc();
    EXPECT_TRUE(answer->Nie->Value());
    EXPECT_TRUE(HasMessage(*answer,
                           u"Zaznaczono \"nie\" w poz. " + answer->NumerPola() +
                               u" a faktycznie dołączono załącznik PIT-R.",
                           errMid));
}

// Forms are counted per person, so the spouse's first form still qualifies after two of the
// taxpayer's. The kind of form does not matter, which is why a PIT-40A/11A uses up the place of a
// later PIT-11.
TEST_F(PIT11Set, FirstInputFormOfAPersonIsRecognised) {
    EXPECT_TRUE(pit11->PierwszyFormularzWejsciowyOsoby());
    auto* second = set->AddForm<TPIT11>(kdPod);
    EXPECT_FALSE(second->PierwszyFormularzWejsciowyOsoby());
    // A pension authority's form counts as the spouse's first input form as well.
    auto* pension = set->AddForm<TPIT40A11A>(kdMal);
    EXPECT_TRUE(pension->PierwszyFormularzWejsciowyOsoby());
    auto* spouse = set->AddForm<TPIT11>(kdMal);
    EXPECT_FALSE(spouse->PierwszyFormularzWejsciowyOsoby());
}

TEST_F(PIT11Set, ForeignDataIsNotHandledByThisVersion) {
    pit11->EmeryturaRentaZagr->Przychod->SetValue(zl(100));
    pit11->EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika->SetValue(zl(10));
    pit11->ZagrSkladkaZUS->SetValue(zl(100));
    Calc();
    // One message per section is enough: it sits on the revenue, and the advance beside it stays
    // without one.
    EXPECT_EQ(pit11->EmeryturaRentaZagr->Przychod->ErrorCount(), 1);
    EXPECT_EQ(pit11->EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika->ErrorCount(), 0);
    EXPECT_TRUE(HasMessage(*pit11->ZagrSkladkaZUS,
                           u"Zagraniczne składki na ubezpieczenia społeczne przekraczają składki "
                           u"na ubezpieczenia społeczne z poz. " +
                               pit11->SkladkaZUS->NumerPola() + u".",
                           errMid));
    // Equal amounts are allowed, so raising the domestic contributions from empty to 100 removes
    // the comparison message.
    pit11->SkladkaZUS->SetValue(zl(100));
    Calc();
    EXPECT_EQ(pit11->ZagrSkladkaZUS->ErrorCount(), 1); // only the foreign-data message
}

TEST_F(PIT11Set, SimpleSectionsAndTheirMissingAmounts) {
    pit11->UmowaAktywiz->Przychod->SetValue(zl(1000));
    pit11->UmowaAktywiz->KosztyUzyskaniaPrzychodu->SetValue(zl(1500));
    // A typed 0 counts as an entry, so this section is in use and lacks its revenue. Calc alone
    // stays silent about that; the reminder appears after CheckAll.
    pit11->NalAreszt->ZaliczkaPobranaPrzezPlatnika->SetValue(zl(0));
    pit11->InneZrodla->PrzychodInneZrodlaKraj->SetValue(zl(70));
    Calc();
    EXPECT_EQ(pit11->UmowaAktywiz->Dochod->Value(), zl(0));
    EXPECT_EQ(pit11->InneZrodla->Dochod->Value(), zl(70));
    EXPECT_EQ(pit11->NalAreszt->Przychod->ErrorCount(), 0);
    CheckAll();
    EXPECT_TRUE(HasMessage(*pit11->NalAreszt->Przychod, u"Nie podano kwoty przychodu.", errLow));
}

} // namespace
