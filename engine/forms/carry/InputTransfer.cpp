/*
 * Carries amounts from a person's PIT-11, PIT-8C and PIT-40A/11A forms into the rows of the
 * PIT-36, PIT-37 and PIT-38, as computed entries in the sum lists of those rows. Both node classes
 * enter through DoCalculate and CarryOrReplay; their Carry first withdraws what the node entered
 * before and then calls PrzeniesDane, for one person or for each of the two. PrzeniesDane fixes
 * the order: totals kept on the person come first, then the steps that add entries through Dodaj,
 * and in the check pass the messages.
 */
#include "engine/forms/carry/InputTransfer.h"
#include "engine/core/EngineYear.h"

#include "engine/core/CustomFormSet.h"
#include "engine/core/GlobalSettings.h"
#include "engine/core/IdentificationSync.h"
#include "engine/core/InputFormAmounts.h"
#include "engine/core/NodeCast.h"
#include "engine/core/Persons.h"
#include "engine/core/SumList.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Activity.h"
#include "engine/forms/pit11/PIT11Employment.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxBase.h"

namespace vimo {

using namespace carry;

// Finds the fields through the node's value clients and clears only the entries under this node's
// ID. Without this step an amount whose form has since been deleted would remain, because Dodaj
// enters nothing for an empty sum and so replaces nothing.
void WycofajPrzeniesione(TFormNode* ANode) {
    if (!ANode->CalculationRunning() || !ANode->GlobalSettings()->Calculation())
        return;
    const TCalcLinks clients = ANode->ValueClients();
    for (TFormNode* client : clients)
        if (auto* pole = NodeCast<TPoleFormularza>(client))
            pole->Sumator().ClearCalculated(nullptr, ANode->ID());
}

// Withdrawal comes before the search for the person, so old entries go even if the node has no
// TPodatnik above it. Callers have to test the result for null.
TPodatnik* PoczatekPrzeniesienia(TFormNode* ANode) {
    WycofajPrzeniesione(ANode);
    return NodeParent<TPodatnik>(ANode);
}

namespace carry {

namespace {

template <class T>
std::vector<T*> Formularze(TPodatnik* P, bool (TPodatnik::*AFinder)(TPodatnik::TObjectList*)) {
    // The finder's result is not needed: an empty list simply gives an empty vector. Nodes that
    // are not of class T are dropped, and the order of the list is kept.
    TPodatnik::TObjectList list;
    (P->*AFinder)(&list);
    std::vector<T*> out;
    for (TFormNode* f : list)
        if (auto* t = NodeCast<T>(f))
            out.push_back(t);
    return out;
}

} // namespace

std::vector<TPIT11*> FormularzePIT11(TPodatnik* P) {
    return Formularze<TPIT11>(P, &TPodatnik::PIT11Exists);
}

std::vector<TPIT8C*> FormularzePIT8C(TPodatnik* P) {
    return Formularze<TPIT8C>(P, &TPodatnik::PIT8CExists);
}

void Dodaj(TPoleFormularza* ACel, std::optional<Amount> AKwota, std::u16string_view AOpis) {
    // An empty sum and a zero are different here: nullopt leaves the target's list as it is, while
    // 0 becomes an entry with its label.
    if (ACel && AKwota)
        ACel->SumatorAdd(TVariant(*AKwota), std::u16string(AOpis), true);
}

Amount Limit(TFormNode* ANode, int32_t AKind) {
    // The year is the engine's tax year, so the same kind number gives the limit of whichever year
    // is being calculated.
    return Amount::fromExtended(ANode->GlobalSettings()->LimitPodatkowy(AKind, TaxYear()));
}

} // namespace carry

namespace {

// PIT-40A/11A amounts: a form acts as PIT-40A or PIT-11A when exactly the other title is
// struck out.
void KwotyPIT40A11A(TPodatnik* P, TPITSkala* S) {
    TPodatnik::TObjectList list;
    if (!P->PIT40A11AExists(&list))
        return;
    // Kept apart because the advance stands in a different field for each title and the entries
    // bear different labels. A form with both titles struck out, or neither, lands in no list, in
    // line with JedenTytul in the registration.
    std::vector<TPIT40A11A*> pit40a, pit11a;
    for (TFormNode* f : list) {
        auto* form = NodeCast<TPIT40A11A>(f);
        if (!form)
            continue;
        const bool skr40a = form->SkresleniePIT40A->Value();
        const bool skr11a = form->SkresleniePIT11A->Value();
        if (!skr40a && skr11a)
            pit40a.push_back(form);
        else if (skr40a && !skr11a)
            pit11a.push_back(form);
    }
    const TKogoDane kd = P->KogoDane();
    auto* emer = S->DochodyEmerytura->DochodyOsoby(kd);
    auto* inne = S->DochodyInneZrodla->DochodyOsoby(kd);
    const std::u16string_view d40a = u"Dane z PIT-40A";
    const std::u16string_view d11a = u"Dane z PIT-11A";
    Dodaj(emer->PIT36PIT37_PrzychEmer,
          Suma(pit40a, [](TPIT40A11A* f) { return f->PrzychodEmerytKraj; }), d40a);
    Dodaj(emer->PIT36PIT37_ZalEmer,
          Suma(pit40a, [](TPIT40A11A* f) { return f->ZaliczkaNaPodatekZNadplZapl; }), d40a);
    Dodaj(emer->PIT36PIT37_PrzychEmer,
          Suma(pit11a, [](TPIT40A11A* f) { return f->PrzychodEmerytKraj; }), d11a);
    Dodaj(emer->PIT36PIT37_ZalEmer,
          Suma(pit11a, [](TPIT40A11A* f) { return f->ZaliczkaEmerytKraj; }), d11a);
    // Only a PIT-11A feeds the other-sources rows; a PIT-40A with a value in these fields adds
    // nothing to them.
    Dodaj(inne->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla,
          Suma(pit11a, [](TPIT40A11A* f) { return f->PrzychodZasilekPieniezny; }), d11a);
    Dodaj(inne->PIT36PIT37_ZalInneZrodla,
          Suma(pit11a, [](TPIT40A11A* f) { return f->ZaliczkaZasilekPieniezny; }), d11a);
    // Refunded health contributions are added to the tax; on a joint return the one row holds
    // both spouses' refunds, so each item says whose it is.
    TPFKwotowe* doliczenia = S->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku;
    const bool razem = JointSettlement(P);
    const std::u16string kogo = razem ? P->Opis(dekDopKogoCzego) : std::u16string();
    Dodaj(doliczenia, Suma(pit40a, [](TPIT40A11A* f) { return f->ZwrotSkladkaZdrowotna; }),
          razem ? u"Dane z PIT-40A " + kogo : std::u16string(d40a));
    Dodaj(doliczenia, Suma(pit11a, [](TPIT40A11A* f) { return f->ZwrotSkladkaZdrowotna; }),
          razem ? u"Dane z PIT-11A " + kogo : std::u16string(d11a));
}

// PIT-11 amounts of employment, activities, authors' rights and other sources.
void KwotyPIT11(TPodatnik* P, TPITSkala* S, const std::vector<TPIT11*>& forms) {
    if (forms.empty())
        return;
    const TKogoDane kd = P->KogoDane();
    auto* sp = S->DochodyStosunekPracy->DochodyOsoby(kd);
    auto* dz = S->DochodyDzialOsob->DochodyOsoby(kd);
    auto* pr = S->DochodyPrawa->DochodyOsoby(kd);
    auto* in = S->DochodyInneZrodla->DochodyOsoby(kd);
    auto* koszty = dz->PIT36PIT37_KosztyDzialOsob;

    Dodaj(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj,
          Suma(forms, [](TPIT11* f) { return f->SPKraj->PrzychodSP; }), kDanePIT11);
    Dodaj(sp->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj,
          Suma(forms, [](TPIT11* f) { return f->SPKraj->KosztUstawaSP; }), kDanePIT11);
    Dodaj(sp->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBilety->PIT36PIT37_ppKosztySPKrajBilety,
          Suma(forms, [](TPIT11* f) { return f->SPKraj->KosztBiletySP; }), kDanePIT11);
    Dodaj(sp->PIT36PIT37_ZalSP, Suma(forms, [](TPIT11* f) { return f->SP->ZaliczkaSP; }),
          kDanePIT11);
    Dodaj(dz->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob,
          Suma(forms, [](TPIT11* f) { return f->DzialOs->PrzychodDzialOsKraj; }), kDanePIT11);
    // A null from the selector makes Suma skip the form, so costs count only where the matching
    // activity is ticked. Point 5 is read from the civic-duty part, points 7 and 9 below from the
    // activity part.
    Dodaj(koszty->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj,
          Suma(forms,
               [](TPIT11* f) -> TPFKwotowe* {
                   return f->CzynSpol->RodzajCzynnSpol->Art13Pkt5->Value()
                              ? f->CzynSpol->KosztyCzynnSpolKraj
                              : nullptr;
               }),
          kDanePIT11);
    Dodaj(koszty->PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj,
          Suma(forms,
               [](TPIT11* f) -> TPFKwotowe* {
                   return f->DzialOs->RodzajDzialWykOs->Art13Pkt7->Value()
                              ? f->DzialOs->KosztyDzialOsKraj
                              : nullptr;
               }),
          kDanePIT11);
    Dodaj(koszty->PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj,
          Suma(forms,
               [](TPIT11* f) -> TPFKwotowe* {
                   return f->DzialOs->RodzajDzialWykOs->Art13Pkt9->Value()
                              ? f->DzialOs->KosztyDzialOsKraj
                              : nullptr;
               }),
          kDanePIT11);
    // Advances of the activity and civic-duty parts share one target row and go in as one entry;
    // Plus leaves it out only when both sums are empty.
    Dodaj(dz->PIT36PIT37_ZalDzialOsob,
          Plus(Suma(forms, [](TPIT11* f) { return f->DzialOs->ZaliczkaPobranaPrzezPlatnika; }),
               Suma(forms, [](TPIT11* f) { return f->CzynSpol->ZaliczkaPobranaPrzezPlatnika; })),
          kDanePIT11);
    Dodaj(pr->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa,
          Suma(forms, [](TPIT11* f) { return f->PrAutor->PrzychodPrAutorKraj; }), kDanePIT11);
    Dodaj(pr->PIT36PIT37_ZalPrawa,
          Suma(forms, [](TPIT11* f) { return f->PrAutor->ZaliczkaPrAutor; }), kDanePIT11);

    std::optional<Amount> przychInne;
    // The unary plus turns each lambda into a plain function pointer. Lambdas have a distinct type
    // each, so without it the braced list would have no common element type and the loop would not
    // compile.
    for (auto field :
         {+[](TPIT11* f) -> TPFKwotowe* { return f->NalSpoldzielnia->Przychod; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->NalAreszt->Przychod; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->SwZFunduszow->Przychod; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->UmowaAktywiz->Przychod; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->InneZrodla->PrzychodInneZrodlaKraj; }})
        przychInne = Plus(przychInne, Suma(forms, field));
    Dodaj(in->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla, przychInne,
          kDanePIT11);
    Dodaj(in->PIT36PIT37_KosztyInneZrodla->PIT36PIT37_ppKrajKosztyInneZrodla,
          Suma(forms, [](TPIT11* f) { return f->UmowaAktywiz->KosztyUzyskaniaPrzychodu; }),
          kDanePIT11);
    std::optional<Amount> zalInne;
    for (auto field :
         {+[](TPIT11* f) -> TPFKwotowe* {
              return f->NalSpoldzielnia->ZaliczkaPobranaPrzezPlatnika;
          },
          +[](TPIT11* f) -> TPFKwotowe* { return f->NalAreszt->ZaliczkaPobranaPrzezPlatnika; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->SwZFunduszow->ZaliczkaPobranaPrzezPlatnika; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->UmowaAktywiz->ZaliczkaPobranaPrzezPlatnika; },
          +[](TPIT11* f) -> TPFKwotowe* { return f->InneZrodla->ZaliczkaPobranaPrzezPlatnika; }})
        zalInne = Plus(zalInne, Suma(forms, field));
    Dodaj(in->PIT36PIT37_ZalInneZrodla, zalInne, kDanePIT11);
}

// Costs of activities of art. 13 pkt 2, 4, 6 and 8 (percentage or actual) over the PIT-11 forms.
void KosztyDzialalnosci(TPodatnik* P, TPITSkala* S, const std::vector<TPIT11*>& forms) {
    if (forms.empty())
        return;
    std::optional<Amount> suma;
    // Both parts of a form can add to the one sum. A form with point 2 ticked and 400 of
    // percentage costs, and a second with 150 of actual costs, together give 550 for the row.
    for (TPIT11* f : forms) {
        auto* dz = f->DzialOs;
        auto* rodzaj = dz->RodzajDzialWykOs;
        // Points 7 and 9 are missing here because KwotyPIT11 carries the same field,
        // KosztyDzialOsKraj, to rows of their own for them.
        const bool art2468 = rodzaj->Art13Pkt2->Value() || rodzaj->Art13Pkt4->Value() ||
                             rodzaj->Art13Pkt6->Value() || rodzaj->Art13Pkt8->Value();
        if (art2468 && dz->RodzajStosKosztDzialOsKraj->Procentowe->Value())
            suma = Plus(suma, dz->KosztyDzialOsKraj->NullableValue());
        // Actual costs have a field of their own, so they are taken by the kind of costs alone,
        // without the test of the activity.
        if (dz->RodzajStosKosztDzialOsKraj->Faktyczne->Value())
            suma = Plus(suma, dz->KosztyFaktyczneDzialOsKraj->NullableValue());
        auto* cs = f->CzynSpol;
        if (cs->RodzajCzynnSpol->Art13Pkt6->Value() &&
            cs->RodzajStosKosztCzynnSpolKraj->Procentowe->Value())
            suma = Plus(suma, cs->KosztyCzynnSpolKraj->NullableValue());
        if (cs->RodzajStosKosztCzynnSpolKraj->Faktyczne->Value())
            suma = Plus(suma, cs->KosztyFaktyczneCzynnSpolKraj->NullableValue());
    }
    auto* koszty = S->DochodyDzialOsob->DochodyOsoby(P->KogoDane())->PIT36PIT37_KosztyDzialOsob;
    Dodaj(koszty->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8
              ->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj,
          suma, kDanePIT11);
}

// Step 2: the part of the year's scholarships above the free limit.
void SumaStypendiow(TFormNode* ANode, TPodatnik* P, const std::vector<TPIT8C*>& APIT8C) {
    if (APIT8C.empty())
        return;
    // The field first takes the raw total and is then overwritten with the part above the limit,
    // which is what the later steps read. With a limit of 3 000, a total of 5 000 leaves 2 000,
    // and a total of 3 000 or less leaves 0 or, before 2016, an empty field.
    auto* pole = P->LacznaKwWyplStypendiumArt21Ust1Pkt40b;
    pole->SetNullableValue(
        Suma(APIT8C, [](TPIT8C* f) { return f->PIT8C_Stypendium->PIT8C_WyplaconaKwStypendium; }));
    const Amount limit = Limit(ANode, 31);
    const Amount kwota = pole->Value();
    if (kwota > limit)
        pole->SetValue(kwota - limit);
    else if (TaxYear() < 2016)
        pole->SetEmpty(true); // the previous year's engine leaves no 0 there
    else
        pole->SetValue(Amount());
}

// The number of payers of a scholarship, from the PIT-8C forms with scholarship data.
void IloscPlatnikowStypendium(TFormNode* ANode, TPodatnik* P) {
    auto* pole = P->IloscPlatnikowStypendiumArt21Ust1Pkt40b;
    // Counts the forms that Kwota marks, not all PIT-8C: a form without scholarship data is no
    // payer.
    const int32_t n = LiczbaFormularzyZKwota(P, TKwotaWejsciowa::kwDaneStypendium);
    if (n == 0) {
        // Emptying matters after a form is removed or cleared: the choice of an earlier run would
        // otherwise still steer PrzychodyPIT8C.
        pole->SetEmpty(true);
        return;
    }
    (n == 1 ? static_cast<TEnumItem*>(pole->JedenPlatnik) : pole->KilkuPlatnikow)->Check();
    TCustomZestawFormularzy* set = P->Zestaw();
    if (!set || !ANode->InCheckCalculation())
        return;
    const int text =
        n == 1 ? komunikat::StypendiumOdJednegoPlatnika : komunikat::StypendiumOdWieluPlatnikow;
    set->AddErr(errInfo, Komunikat(text), {P->Opis(dekDopKogoCzego)});
}

bool MaDaneWejsciowe(TPodatnik* P, const std::vector<TPIT8C*>& APIT8C) {
    if (P->PIT40AIstnieje() || P->PIT11AIstnieje() || P->PIT11Istnieje() || P->PITRGlownyIstnieje())
        return true;
    if (APIT8C.empty())
        return false;
    // SumaStypendiow has to run before this test, as it sets or empties the total.
    if (!P->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Empty())
        return true;
    for (TPIT8C* f : APIT8C)
        if (!f->PIT8C_Stypendium->PIT8C_StypendiumZalPobranaPrzezPlatnika->Empty() ||
            !f->PIT8C_RazemPrzychodArt20Ust1->Empty())
            return true;
    return false;
}

// Step 5: PIT-8C revenue of other sources (PIT-36) or the scholarship alone (PIT-37).
void PrzychodyPIT8C(TPodatnik* P, TPITSkala* S, const std::vector<TPIT8C*>& APIT8C) {
    if (APIT8C.empty() || !S)
        return;
    const std::optional<Amount> a =
        Suma(APIT8C, [](TPIT8C* f) { return f->PIT8C_RazemPrzychodArt20Ust1; });
    const std::optional<Amount> b = Suma(
        APIT8C, [](TPIT8C* f) { return f->PIT8C_Stypendium->PIT8C_KwStypendiumPoOdliczKwWolnej; });
    auto* ilosc = P->IloscPlatnikowStypendiumArt21Ust1Pkt40b;
    // The number of payers picks the scholarship figure. One payer's own excess can be used as it
    // stands. With two payers of 2 500 each and a limit of 3 000 neither payment exceeds it, yet
    // the year's total does by 2 000, so for several payers the person's total is taken. Both the
    // choice and the total must have been set earlier in the same run.
    const bool jeden = ilosc->JedenPlatnik->Value();
    const bool kilku = ilosc->KilkuPlatnikow->Value();
    const std::optional<Amount> lacznie = P->LacznaKwWyplStypendiumArt21Ust1Pkt40b->NullableValue();
    std::optional<Amount> kwota;
    // PIT-36 is asked first, so its rule holds when both returns exist. With no payer chosen
    // PIT-36 still receives the other revenue, while PIT-37 gets nothing.
    if (P->PIT36Istnieje())
        kwota = jeden ? Plus(a, b) : kilku ? Plus(a, lacznie) : a;
    else if (P->PIT37Istnieje())
        kwota = jeden ? b : kilku ? lacznie : std::nullopt;
    Dodaj(S->DochodyInneZrodla->DochodyOsoby(P->KogoDane())
              ->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla,
          kwota, kDanePIT8C);
}

// Step 6: the PIT-8C amounts for the person's first PIT-38.
void KwotyPIT38(TPodatnik* P, const std::vector<TPIT8C*>& APIT8C) {
    TPodatnik::TObjectList pit38;
    if (APIT8C.empty() || !P->PIT38Exists(&pit38))
        return;
    // front() needs a non-empty list, which the true result of PIT38Exists has to guarantee.
    // Further PIT-38 forms get none of these amounts.
    auto* cel = NodeCast<TPIT38>(pit38.front());
    if (!cel)
        return;
    Dodaj(cel->PrzychodyPIT8C->PIT38_PrzychPIT8C,
          Suma(APIT8C, [](TPIT8C* f) { return f->PIT8C_PrzychodRazemArt30bUst2; }), kDanePIT8C);
    Dodaj(
        cel->PrzychodyPIT8C->PIT38_KosztyPIT8C,
        Plus(Suma(APIT8C, [](TPIT8C* f) { return f->PIT8C_KosztUzyskPrzychRazemArt30bUst2; }),
             Suma(APIT8C, [](TPIT8C* f) { return f->PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2; })),
        kDanePIT8C);
    // Revenue and costs of these securities count only from forms that mark them as taxable in
    // whole or in part. Both sums below use the same filtered forms, so they stay matched.
    std::vector<TPIT8C*> opodatkowane;
    for (TPIT8C* f : APIT8C) {
        auto* inform = f->PIT8C_InformPrzychodPapierWartoscAOpodatk;
        if (inform->PodlegaOpodatkCalosc->Value() || inform->PodlegaOpodatkCzesc->Value())
            opodatkowane.push_back(f);
    }
    Dodaj(cel->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_Przych,
          Suma(opodatkowane,
               [](TPIT8C* f) { return f->PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19; }),
          kDanePIT8C);
    Dodaj(cel->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_Koszty,
          Suma(opodatkowane, [](TPIT8C* f) { return f->PIT8C_KosztZbyciePapierWartoscArt19; }),
          kDanePIT8C);
}

// A carry runs afresh in the calculation pass. In the check pass it runs once, recording the
// messages it raises, and later check runs replay them.
template <class Carry>
void CarryOrReplay(const TFormNode* runner, bool inCheck, TCheckRunRecord& run, Carry carry) {
    if (!inCheck) {
        // The record goes before the amounts change, so a later check pass cannot replay messages
        // raised on the old ones.
        run.Clear();
        carry();
        return;
    }
    if (run.CanReplay()) {
        run.Replay();
        return;
    }
    // Complete() comes only after the carry has ended; if the carry throws, the recording is left
    // without it.
    TCheckRunRecord::TRecording recording(run, runner);
    carry();
    recording.Complete();
}

} // namespace

void TPrzenoszenieDanych::DoCalculate() {
    TFormNode::DoCalculate();
    CarryOrReplay(this, InCheckCalculation(), FCheckRun, [this] { Carry(); });
}

void TPrzenoszenieDanych::Carry() {
    if (TPodatnik* P = PoczatekPrzeniesienia(this))
        PrzeniesDane(this, P);
}

void TPrzenoszenieDanychZestawu::DoCalculate() {
    TFormNode::DoCalculate();
    CarryOrReplay(this, InCheckCalculation(), FCheckRun, [this] { Carry(); });
}

void TPrzenoszenieDanychZestawu::Carry() {
    // Withdrawn once for both persons: the entries of both bear this one node's ID, so withdrawing
    // inside the loop would wipe those of the first person when the second's turn came.
    WycofajPrzeniesione(this);
    auto* set = NodeCast<TCustomZestawFormularzy>(Parent());
    TPodatnicy* podatnicy = set ? PodatnicyZestawu(set) : nullptr;
    if (!podatnicy)
        return;
    for (TKogoDane kogo : {kdPod, kdMal}) {
        TPodatnik* P = podatnicy->GetPodatnik(kogo);
        PrzeniesDane(this, P);
        PodzielSkladkiZus(this, P);
        PodzielOdliczenia(this, P);
        PodzielSkladkiZdrowotne(this, P);
    }
}

void PrzeniesDane(TFormNode* ANode, TPodatnik* P) {
    // The check pass runs the node again for every carried field it checks, and there a sum
    // list takes no entry: the steps that only add entries are left to the calculation pass,
    // whose reads already link the node to everything they read.
    const bool dodawanie = !ANode->InCheckCalculation();
    ObowiazkiSpoleczneSuma(ANode, P);
    const std::vector<TPIT8C*> pit8c = FormularzePIT8C(P);
    // The steps below change no form of the set: its PIT-11 forms are found once.
    const std::vector<TPIT11*> pit11 = FormularzePIT11(P);
    // These two steps must precede MaDaneWejsciowe and PrzychodyPIT8C, which read the total and
    // the payer choice they set. They write fields of the person, not entries, so they run in both
    // passes.
    SumaStypendiow(ANode, P, pit8c);
    IloscPlatnikowStypendium(ANode, P);

    auto* S = NodeCast<TPITSkala>(P->PITSkala());
    const bool skala = S && (P->PIT36Istnieje() || P->PIT37Istnieje());
    if (skala && MaDaneWejsciowe(P, pit8c)) {
        if (dodawanie) {
            KwotyPIT40A11A(P, S);
            KwotyPIT11(P, S, pit11);
            KosztyDzialalnosci(P, S, pit11);
        }
        // Runs in the check pass too, unlike the steps around it, as it takes over answers and is
        // not limited to adding entries.
        OdpowiedziPIT11(ANode, P, S, pit11);
        if (dodawanie)
            ObowiazkiSpoleczneDodaj(P, S, pit11);
        // Of the costs step the check pass needs only the message of the capped costs.
        if (dodawanie || ANode->CheckAllErrors())
            Koszty50Proc(ANode, P, S, pit11);
        if (dodawanie)
            Dodaj(S->DochodyInneZrodla->DochodyOsoby(P->KogoDane())->PIT36PIT37_ZalInneZrodla,
                  Suma(pit8c,
                       [](TPIT8C* f) {
                           return f->PIT8C_Stypendium->PIT8C_StypendiumZalPobranaPrzezPlatnika;
                       }),
                  kDanePIT8C);
    }
    // Stands outside the test of MaDaneWejsciowe because it does its own checks: no PIT-8C or no
    // amount means no entry.
    if (skala && dodawanie)
        PrzychodyPIT8C(P, S, pit8c);
    // Needs no PIT-36 or PIT-37: a person with a PIT-38 alone still gets these amounts.
    if (dodawanie)
        KwotyPIT38(P, pit8c);

    // Messages hold only when raised in the check pass; the reads of the PIT-11 choices and of
    // the contribution rows make the node run again there whenever one of them changes.
    if (ANode->InCheckCalculation()) {
        // All four are called even when there is no PIT-36 or PIT-37, so they have to cope with a
        // person who has neither.
        SprawdzFormularzePIT11(ANode, P, pit11);
        KomunikatNieodliczonychSkladekZUS(P);
        KomunikatNieodliczonejSkladkiZdrowotnej(P);
        KomunikatPodzialuOdliczenPIT40A11A(P);
    }
}

} // namespace vimo
