// Consistency of a person's PIT-11 forms: the choices a payer states for one source (50 % or
// actual costs, which rows of the return, 20 % or actual costs of activities) must agree across
// the forms of the source.

#include "engine/core/CustomFormSet.h"
#include "engine/core/Persons.h"
#include "engine/forms/carry/CarrySteps.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Activity.h"
#include "engine/forms/pit11/PIT11Employment.h"

#include <optional>
#include <vector>

namespace vimo::carry {

namespace {

// Looks for choices that contradict each other across a person's PIT-11 forms and adds an errMid
// message to the person's set for each conflict. SprawdzFormularzePIT11 wraps every form in a
// TCechyFormularza, which reads a group of fields on first request and keeps the result for the
// rest of the call. Each rule then asks whether some form stands on one side and whether some form
// stands on the other, and reports only if both hold.
constexpr int kRozne50 = komunikat::RozneKoszty50ProcNaPIT11;
constexpr int kWierszeAutorskie = komunikat::RozneWierszePrawAutorskich;
constexpr int kWierszePraca = komunikat::RozneWierszeStosunkuPracy;

// The default branch serves point 8; the caller passes only 2, 4, 6 and 8.
int KomunikatArt13(int APkt) {
    switch (APkt) {
    case 2:
        return komunikat::RozneKosztyArt13Pkt2;
    case 4:
        return komunikat::RozneKosztyArt13Pkt4;
    case 6:
        return komunikat::RozneKosztyArt13Pkt6;
    default:
        return komunikat::RozneKosztyArt13Pkt8;
    }
}

// Kwoty tells whether the form reports the source at all, and the checks use the other flags only
// together with it. Procent and Fakt come from separate items: with both false, a form with
// amounts counts as "not 50 %" but stays out of the comparison of rows.
struct TCechy {
    bool Kwoty, Procent, Fakt, Dolne;
};

TCechy Autor(TPIT11* F) {
    auto* a = F->PrAutor;
    return {!a->PrzychodZKoszt50ProcPrAutorKraj->Empty() || !a->Koszty50ProcPrAutorKraj->Empty() ||
                !a->KosztyFaktPrAutorKraj->Empty(),
            a->RodzajStosKosztPrAutor->Procentowe->Value(),
            a->RodzajStosKosztPrAutor->Faktyczne->Value(),
            a->WierszPrzychodKosztyZKosztamiFaktPrAutor->DolnePoz->Value()};
}

// The amounts are read from SPKraj, but the kind of costs and the row from SP.
TCechy Praca(TPIT11* F) {
    auto* k = F->SPKraj;
    auto* s = F->SP;
    return {!k->Przychod50ProcKosztySPKraj->Empty() || !k->Koszty50ProcSPKraj->Empty() ||
                !k->KosztyFaktSPKraj->Empty(),
            s->RodzajStosKosztSP->Procentowe->Value(), s->RodzajStosKosztSP->Faktyczne->Value(),
            s->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->Value()};
}

// Activity of art. 13 pkt APkt reported in the activity part (AW: kwoty, 20 %).
struct TDzial {
    // There is no flag for actual costs: with amounts present, anything but Procent is taken as
    // actual.
    bool Kwoty, Procent, Rodzaj;
};

TDzial Dzialalnosc(TPIT11* F, int APkt) {
    auto* d = F->DzialOs;
    auto* r = d->RodzajDzialWykOs;
    // The casts bring the branches to one pointer type, which the conditional operator needs. Any
    // point other than 2, 4 and 6 falls to Art13Pkt8.
    TEnumItem* item = APkt == 2   ? static_cast<TEnumItem*>(r->Art13Pkt2)
                      : APkt == 4 ? static_cast<TEnumItem*>(r->Art13Pkt4)
                      : APkt == 6 ? static_cast<TEnumItem*>(r->Art13Pkt6)
                                  : static_cast<TEnumItem*>(r->Art13Pkt8);
    return {!d->KosztyDzialOsKraj->Empty() || !d->KosztyFaktyczneDzialOsKraj->Empty() ||
                !d->PrzychodDzialOsKraj->Empty(),
            d->RodzajStosKosztDzialOsKraj->Procentowe->Value(), item->Value()};
}

TDzial Spoleczne(TPIT11* F) {
    // This part is asked about point 6 only, which the activity part can report as well.
    auto* c = F->CzynSpol;
    return {!c->KosztyCzynnSpolKraj->Empty() || !c->KosztyFaktyczneCzynnSpolKraj->Empty() ||
                !c->PrzychodCzynnSpolKraj->Empty(),
            c->RodzajStosKosztCzynnSpolKraj->Procentowe->Value(),
            c->RodzajCzynnSpol->Art13Pkt6->Value()};
}

// The features of one form, each read when first asked: the checks below ask each of them
// several times, and every read of a field in the check pass costs a link search.
class TCechyFormularza {
public:
    explicit TCechyFormularza(TPIT11* F) : FForm(F) {}
    const TCechy& Autorskie() {
        return Daj(FAutor, [this] { return Autor(FForm); });
    }
    const TCechy& Pracownicze() {
        return Daj(FPraca, [this] { return Praca(FForm); });
    }
    const TDzial& Dzial(int APkt) {
        // Points 2, 4, 6 and 8 map to slots 0 to 3, for example 6 / 2 - 1 = 2. A point such as 10
        // would give 4, past the end of FDzial.
        return Daj(FDzial[static_cast<size_t>(APkt / 2 - 1)],
                   [this, APkt] { return Dzialalnosc(FForm, APkt); });
    }
    const TDzial& Spol() {
        return Daj(FSpoleczne, [this] { return Spoleczne(FForm); });
    }

private:
    template <class T, class F> static const T& Daj(std::optional<T>& ACache, F AOblicz) {
        // A cached value is not refreshed, so an object must not outlive the run in which the form
        // was read. The returned reference points into the object itself.
        if (!ACache)
            ACache = AOblicz();
        return *ACache;
    }

    TPIT11* FForm;
    std::optional<TCechy> FAutor, FPraca;
    std::optional<TDzial> FDzial[4], FSpoleczne;
};

} // namespace

void SprawdzFormularzePIT11(TFormNode* ANode, TPodatnik* P, const std::vector<TPIT11*>& forms) {
    TFormNode* set = P->Zestaw();
    // With no set there is nowhere to put the messages.
    if (forms.empty() || !set)
        return;
    (void)ANode;
    const TFormatArgs kogo{P->Opis(dekDopKogoCzego)};
    auto dodaj = [&](int AText, const TFormatArgs& AArgs) {
        set->AddErr(errMid, Komunikat(AText), AArgs);
    };
    std::vector<TCechyFormularza> cechy(forms.begin(), forms.end());
    auto ktos = [&](auto APred) {
        // Taken by reference, since a copy would fill its own cache and the next check would read
        // the fields again.
        for (TCechyFormularza& c : cechy)
            if (APred(c))
                return true;
        return false;
    };

    // Authors' rights and employment with such costs.
    const bool jest50 = ktos([](TCechyFormularza& c) {
                            const TCechy& a = c.Autorskie();
                            return a.Kwoty && a.Procent;
                        }) ||
                        ktos([](TCechyFormularza& c) {
                            const TCechy& p = c.Pracownicze();
                            return p.Kwoty && p.Procent;
                        });
    // Both sources are weighed together: authors' rights at 50 % and employment at actual costs
    // conflict even on a single form.
    const bool nie50 = ktos([](TCechyFormularza& c) {
                           const TCechy& a = c.Autorskie();
                           return a.Kwoty && !a.Procent;
                       }) ||
                       ktos([](TCechyFormularza& c) {
                           const TCechy& p = c.Pracownicze();
                           return p.Kwoty && !p.Procent;
                       });
    // Rows are compared only when this conflict is absent, so the two kinds of message do not
    // appear together.
    if (jest50 && nie50) {
        dodaj(kRozne50, {});
    } else {
        // Each source is compared only with itself: a lower row for authors' rights does not clash
        // with another row for employment.
        for (const auto& wpis : {std::pair{&TCechyFormularza::Autorskie, kWierszeAutorskie},
                                 std::pair{&TCechyFormularza::Pracownicze, kWierszePraca}}) {
            // Named copies: lambdas may not capture structured bindings in every compiler.
            const auto zrodlo = wpis.first;
            const auto tekst = wpis.second;
            // Only forms with actual costs take part. One with DolnePoz and one without it give
            // dolne and inne, hence a message; a 50 % form changes neither.
            const bool dolne = ktos([&](TCechyFormularza& c) {
                const TCechy& k = (c.*zrodlo)();
                return k.Kwoty && k.Fakt && k.Dolne;
            });
            const bool inne = ktos([&](TCechyFormularza& c) {
                const TCechy& k = (c.*zrodlo)();
                return k.Kwoty && k.Fakt && !k.Dolne;
            });
            if (dolne && inne)
                dodaj(tekst, kogo);
        }
    }

    // Activities in person: 20 % or actual costs of one kind of activity.
    for (int pkt : {2, 4, 6, 8}) {
        // For point 4, a form at 20 % sets proc and another at actual costs sets fakt; forms that
        // do not mark the point set neither.
        bool proc = ktos([&](TCechyFormularza& c) {
            const TDzial& d = c.Dzial(pkt);
            return d.Kwoty && d.Procent && d.Rodzaj;
        });
        bool fakt = ktos([&](TCechyFormularza& c) {
            const TDzial& d = c.Dzial(pkt);
            return d.Kwoty && !d.Procent && d.Rodzaj;
        });
        // Point 6 joins both parts, so 20 % in the activity part of one form against actual costs
        // in CzynSpol of another is also found.
        if (pkt == 6) {
            proc = proc || ktos([](TCechyFormularza& c) {
                       const TDzial& s = c.Spol();
                       return s.Kwoty && s.Procent && s.Rodzaj;
                   });
            fakt = fakt || ktos([](TCechyFormularza& c) {
                       const TDzial& s = c.Spol();
                       return s.Kwoty && !s.Procent && s.Rodzaj;
                   });
        }
        // At most one message for each point, however many forms disagree.
        if (proc && fakt)
            dodaj(KomunikatArt13(pkt), kogo);
    }
}

} // namespace vimo::carry
