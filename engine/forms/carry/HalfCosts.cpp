// Costs at 50 % and actual costs of authors' rights and of employment from the PIT-11 forms:
// the 50 % costs of all payers together are capped by the yearly limit, shared between the two
// sources in proportion to their employment part.

#include "engine/core/CustomFormSet.h"
#include "engine/core/Persons.h"
#include "engine/core/Rounding.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Employment.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo::carry {

namespace {

constexpr int kOgraniczonoKoszty = komunikat::LacznaKwoteKosztowUzyskaniaPrzychodow;

// One source (authors' rights or employment) of one form.
struct TCzesc {
    // True when at least one of the source's amounts is filled. The tests in Koszty50Proc and
    // Wiersze pass over a part where it is false, whatever its answers say.
    bool Wypelniona = false;
    bool Odpowiedz = false; // the kind of costs is answered
    bool Procentowe = false;
    bool Faktyczne = false;
    bool WierszOdpowiedz = false;
    // Which rows the form names for revenue and actual costs: Dolne leads to the 50 % rows of the
    // return, Gorne to the ordinary ones.
    bool Dolne = false;
    bool Gorne = false;
};

TCzesc Autorskie(TPIT11* F) {
    auto* a = F->PrAutor;
    // The values are matched to the fields of TCzesc by position alone. All are bool, so a field
    // added or moved in the struct without the same change here and in Pracownicze still compiles
    // but mixes up the answers.
    return {!a->PrzychodZKoszt50ProcPrAutorKraj->Empty() || !a->Koszty50ProcPrAutorKraj->Empty() ||
                !a->KosztyFaktPrAutorKraj->Empty(),
            !a->RodzajStosKosztPrAutor->DeepNull(),
            a->RodzajStosKosztPrAutor->Procentowe->Value(),
            a->RodzajStosKosztPrAutor->Faktyczne->Value(),
            !a->WierszPrzychodKosztyZKosztamiFaktPrAutor->DeepNull(),
            a->WierszPrzychodKosztyZKosztamiFaktPrAutor->DolnePoz->Value(),
            a->WierszPrzychodKosztyZKosztamiFaktPrAutor->GornePoz->Value()};
}

TCzesc Pracownicze(TPIT11* F) {
    auto* k = F->SPKraj;
    auto* s = F->SP;
    return {!k->Przychod50ProcKosztySPKraj->Empty() || !k->Koszty50ProcSPKraj->Empty() ||
                !k->KosztyFaktSPKraj->Empty(),
            !s->RodzajStosKosztSP->DeepNull(),
            s->RodzajStosKosztSP->Procentowe->Value(),
            s->RodzajStosKosztSP->Faktyczne->Value(),
            !s->WierszPrzychodKosztyZKosztamiFaktSP->DeepNull(),
            s->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->Value(),
            s->WierszPrzychodKosztyZKosztamiFaktSP->GornePoz->Value()};
}

enum class TWiersze { Brak, Dolne, Gorne };

// Which rows the filled forms with actual costs of a source name together.
TWiersze Wiersze(const std::vector<TCzesc>& ACzesci) {
    // One filled form without an answer about the rows, or two forms naming different rows, gives
    // Brak, and the caller then carries nothing for that source. Forms without actual costs are
    // not asked.
    bool dolne = false, gorne = false, bezOdpowiedzi = false;
    for (const TCzesc& c : ACzesci) {
        if (!c.Wypelniona || !c.Faktyczne)
            continue;
        dolne = dolne || c.Dolne;
        gorne = gorne || c.Gorne;
        bezOdpowiedzi = bezOdpowiedzi || !c.WierszOdpowiedz;
    }
    if (bezOdpowiedzi)
        return TWiersze::Brak;
    if (dolne && !gorne)
        return TWiersze::Dolne;
    if (gorne && !dolne)
        return TWiersze::Gorne;
    return TWiersze::Brak;
}

} // namespace

// Carries only when the filled parts agree: either percentage costs occur and no part has actual
// ones, or every filled part has actual costs. With percentage costs on one form and actual costs
// on another, even for different sources, both conditions fail and nothing is carried.
void Koszty50Proc(TFormNode* ANode, TPodatnik* P, TPITSkala* S, const std::vector<TPIT11*>& forms) {
    if (forms.empty())
        return;
    std::vector<TCzesc> autorskie, pracownicze;
    for (TPIT11* f : forms) {
        autorskie.push_back(Autorskie(f));
        pracownicze.push_back(Pracownicze(f));
    }
    auto ktos = [](const std::vector<TCzesc>& v, auto pred) {
        for (const TCzesc& c : v)
            if (c.Wypelniona && pred(c))
                return true;
        return false;
    };
    // True when no part is filled, so a person with authors' rights alone also passes the test for
    // employment.
    auto kazdy = [](const std::vector<TCzesc>& v, auto pred) {
        for (const TCzesc& c : v)
            if (c.Wypelniona && !pred(c))
                return false;
        return true;
    };
    auto procentowe = [](const TCzesc& c) { return c.Procentowe; };
    auto faktyczne = [](const TCzesc& c) { return c.Faktyczne; };
    // A filled part with no answer fails here, which stops the percentage case even if another
    // form is answered.
    auto bezFaktycznych = [](const TCzesc& c) { return c.Odpowiedz && !c.Faktyczne; };

    const TKogoDane kd = P->KogoDane();
    auto* prawa = S->DochodyPrawa->DochodyOsoby(kd);
    auto* praca = S->DochodyStosunekPracy->DochodyOsoby(kd);
    auto* przychPrawa50 =
        prawa->PIT36PIT37_PrzychPrawa50ProcKoszty->PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty;
    auto* kosztyPrawa50 = prawa->PIT36PIT37_KosztyPrawa50Proc->PIT36PIT37_ppKrajKosztyPrawa50Proc;
    auto* przychPrawa = prawa->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa;
    auto* kosztyPrawa = prawa->PIT36PIT37_KosztyPrawa->PIT36PIT37_ppKrajKosztyPrawa;
    auto* przychSP50 =
        praca->PIT36PIT37_PrzychSP50ProcKoszty->PIT36PIT37_ppPrzychSP50ProcKosztyKraj;
    auto* kosztySP50 = praca->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj;
    auto* przychSP = praca->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
    auto* kosztySPAutorskie = praca->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie
                                  ->PIT36PIT37_ppKosztySPAutorskieKraj;

    auto przychA = [](TPIT11* f) { return f->PrAutor->PrzychodZKoszt50ProcPrAutorKraj; };
    auto koszt50A = [](TPIT11* f) { return f->PrAutor->Koszty50ProcPrAutorKraj; };
    auto kosztFaktA = [](TPIT11* f) { return f->PrAutor->KosztyFaktPrAutorKraj; };
    auto przychP = [](TPIT11* f) { return f->SPKraj->Przychod50ProcKosztySPKraj; };
    auto koszt50P = [](TPIT11* f) { return f->SPKraj->Koszty50ProcSPKraj; };
    auto kosztFaktP = [](TPIT11* f) { return f->SPKraj->KosztyFaktSPKraj; };

    if ((ktos(autorskie, procentowe) || ktos(pracownicze, procentowe)) &&
        kazdy(autorskie, bezFaktycznych) && kazdy(pracownicze, bezFaktycznych)) {
        const std::optional<Amount> k50A = Suma(forms, koszt50A);
        const std::optional<Amount> k50P = Suma(forms, koszt50P);
        const Amount c = k50A.value_or(Amount()) + k50P.value_or(Amount());
        const Amount limit = Limit(ANode, 5);
        // A total equal to the limit is not capped; the else branch then carries the sums of the
        // forms as they are.
        if (c > limit) {
            // Shares the limit by the person's stored totals. Were the limit 40 000, with 30 000
            // for authors' rights and 70 000 for employment, t is 100 000, s is 70 000 * 40 000 /
            // 100 000 = 28 000, and authors' rights get 12 000. That part is the remainder, not a
            // rounded share of its own, so rounding cannot push the two off the limit.
            const Amount t = RoundCurrency(
                TRoundType::rtNearest,
                P->LaczneKoszty50ProcPrAutorKraj->Value() + P->Laczne50ProcSPKraj->Value(), 0.01);
            const Amount s =
                RoundCurrency(TRoundType::rtNearest,
                              Amount::fromExtended(P->Laczne50ProcSPKraj->Value().toExtended() *
                                                   limit.toExtended() / t.toExtended()),
                              0.01);
            // A source whose forms give no 50 % costs gets no entry at all instead of a computed
            // one.
            if (k50A)
                Dodaj(kosztyPrawa50, limit - s, kDanePIT11);
            if (k50P)
                Dodaj(kosztySP50, s, kDanePIT11);
            if (ANode->CheckAllErrors() && ANode->InCheckCalculation())
                if (TFormNode* set = P->Zestaw())
                    set->AddErr(errInfo, Komunikat(kOgraniczonoKoszty),
                                {P->Opis(dekDopKogoCzego), limit});
        } else {
            Dodaj(kosztyPrawa50, k50A, kDanePIT11);
            Dodaj(kosztySP50, k50P, kDanePIT11);
        }
        // Revenue goes over in full even when the costs were cut to the limit.
        Dodaj(przychPrawa50, Suma(forms, przychA), kDanePIT11);
        Dodaj(przychSP50, Suma(forms, przychP), kDanePIT11);
        return;
    }
    const bool zadenProcentowy = !ktos(autorskie, procentowe) && !ktos(pracownicze, procentowe);
    if (!(ktos(autorskie, faktyczne) || ktos(pracownicze, faktyczne)) || !zadenProcentowy ||
        !kazdy(autorskie, faktyczne) || !kazdy(pracownicze, faktyczne))
        return;
    // Each source is judged by its own forms: authors' rights may go to the 50 % rows while
    // employment goes to the ordinary ones or nowhere. Revenue comes from the same PIT-11 field in
    // either case; only the target changes.
    switch (Wiersze(autorskie)) {
    case TWiersze::Dolne:
        Dodaj(przychPrawa50, Suma(forms, przychA), kDanePIT11);
        Dodaj(kosztyPrawa50, Suma(forms, kosztFaktA), kDanePIT11);
        break;
    case TWiersze::Gorne:
        Dodaj(przychPrawa, Suma(forms, przychA), kDanePIT11);
        Dodaj(kosztyPrawa, Suma(forms, kosztFaktA), kDanePIT11);
        break;
    case TWiersze::Brak:
        break;
    }
    switch (Wiersze(pracownicze)) {
    case TWiersze::Dolne:
        Dodaj(przychSP50, Suma(forms, przychP), kDanePIT11);
        Dodaj(kosztySP50, Suma(forms, kosztFaktP), kDanePIT11);
        break;
    case TWiersze::Gorne:
        Dodaj(przychSP, Suma(forms, przychP), kDanePIT11);
        // Actual costs of employment have a sub-item of their own inside the employment costs,
        // apart from those KwotyPIT11 fills from KosztUstawaSP and KosztBiletySP.
        Dodaj(kosztySPAutorskie, Suma(forms, kosztFaktP), kDanePIT11);
        break;
    case TWiersze::Brak:
        break;
    }
}

} // namespace vimo::carry
