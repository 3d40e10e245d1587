/*
 * Calculates and checks the employment and authors' rights sections of a PIT-11. Employment is
 * split over two nodes: TSPKraj holds the detailed entries, and TSP pulls them into its totals in
 * simplified mode and derives income, whereas TPrAutor keeps details and totals side by side. Both
 * TSP and TPrAutor also propose the row for actual costs, a step that looks at every PIT-11 of the
 * person and not just at this form. Since TSP reaches its details through the form, SP and SPKraj
 * must both exist before it calculates or checks.
 */
#include "engine/forms/pit11/PIT11Employment.h"

#include "engine/forms/pit11/PIT11.h"

namespace vimo::pit11 {

namespace {

// Message numbers used by more than one of the section classes below.
constexpr int kRodzajKosztow50 = komunikat::NieOkreslonoJakieKosztyWRamachUzyskanych;
constexpr int kNieWypelniacWiersza = komunikat::NieNalezyWypelniacPozJesliWPozZaznaczonoKwadrat50;
constexpr int kBrakPrzychoduWPoz = komunikat::NiePodanoKwotyPrzychoduWPoz;
constexpr int kBrakPrzychoduWPozLubWPoz = komunikat::NiePodanoKwotyPrzychoduWPozLub;
constexpr int kPonad50Procent = komunikat::KwotaKosztowUzyskaniaPrzychodow;

// Costs above half the revenue they belong to (the half rounded to the grosz).
bool PonadPolowe(TPFKwotowe& AKoszty, TPFKwotowe& APrzychod) {
    // Without costs there is nothing to compare, so an empty field never counts as too high.
    if (AKoszty.Empty())
        return false;
    const Amount half = RoundCurrency(rtNearest, Amount::fromRaw(APrzychod.Value().raw / 2), 0.01);
    // Exactly half is still allowed: for revenue of 1000.00 the half is 500.00, so costs of 500.00
    // pass and 500.01 are reported.
    return AKoszty.Value() > half;
}

void Kopiuj(TPFKwotowe& ATarget, TPFKwotowe& ASource) {
    ZapiszKwote(ATarget, Kwota(ASource));
}

// Rule R: the row for actual costs follows the cost kind, as long as every PIT-11 of the
// person agrees on that kind.
template <class KindOf>
void ProponujWiersz(TPIT11& AForm, KindOf AKindOf, upit::TWierszNaFormKosztFakt& ARow) {
    // AKindOf picks the kind field out of a form, which lets employment and authors' rights share
    // this code. The list must not be empty, as front() is read at once; outside a set it holds
    // this form alone.
    const auto forms = AForm.PIT11Osoby();
    const uint8_t reference = AKindOf(*forms.front()).Value();
    for (TPIT11* form : forms) {
        // One differing form ends the proposal for the whole person. If the first PIT-11 has
        // actual costs and the second 50 percent costs, neither form's row is touched, and its
        // result flag stays as it was too.
        if (AKindOf(*form).Value() != reference)
            return;
    }
    upit::TRodzajKosztowFakt50Procent& kind = AKindOf(AForm);
    // A lock, whether short or set by the user, means the row is neither ticked nor cleared.
    const bool locked = ARow.DeepShortLock() || ARow.DeepUserLock();
    // Actual costs propose the upper row. If either box was last set by lubExternal, that choice
    // stands, even when it was the lower row.
    if (kind.Faktyczne->Value()) {
        if (!locked && ARow.GornePoz->LastUpdateBy() != lubExternal &&
            ARow.DolnePoz->LastUpdateBy() != lubExternal)
            ARow.GornePoz->Check();
    } else if (kind.Procentowe->Value()) {
        // Costs by percentage need no row, so a leftover choice is cleared. The lubExternal source
        // is not considered here, only the locks; a row that is kept is reported later by
        // CheckErrors.
        if (!ARow.Empty() && !locked)
            ARow.SetEmpty(true);
    }
    // Reached whenever the forms agree, even if no kind is chosen or the row is locked, so that
    // the row is not treated as a result field.
    ARow.SetIsResultField(false);
}

} // namespace

// ---- domestic employment ----

void TSPKraj::InitializeChilds() {
    TFormNode::InitializeChilds();
    PrzychodSP = CreateChild<TPrzychodSPKraj>(true, u"Przychód");
    Przychod50ProcKosztySPKraj = CreateChild<TPrzychod50ProcKosztySPKraj>(
        true, u"Przychód, do którego zastosowano odliczenie kosztów uzyskania przychodów na "
              u"podstawie art. 22 ust. 9 pkt 3 ustawy");
    Koszty50ProcSPKraj = CreateChild<TKoszty50ProcSPKraj>(
        true, u"Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy");
    KosztyFaktSPKraj = CreateChild<TKosztyFaktSPKraj>(true, u"Koszty faktycznie poniesione");
    KosztUstawaSP = CreateChild<TKosztySPUstawoweKraj>(true, u"Koszty uzyskania przychodów");
    KosztBiletySP =
        CreateChild<TKosztyImienneBiletyKraj>(true, u"Koszty imiennych biletów okresowych");
    IloscStosPracaSP = CreateChild<TKosztySPIloscStosPracyKraj>(
        true, u"Koszty uzyskania przychodów ze stosunku pracy przysługują z tytułu");
    KosztDodatekRozlakaSP = CreateChild<TKosztySPDodatekRozlakaKraj>(true, u"Dodatek za rozłąkę");
}

// All the checks here depend on CheckAllErrors, and this node has no calculation of its own; its
// amounts are read by TSP.
void TSPKraj::CheckErrors() {
    TFormNode::CheckErrors();
    if (!CheckAllErrors())
        return;
    // Any of these three amounts shows that there was ordinary employment. The 50 percent revenue
    // and its costs do not count, so a form with only those is not asked about the number of jobs.
    const bool employment =
        Wypelnione(PrzychodSP) || Wypelnione(KosztBiletySP) || Wypelnione(KosztUstawaSP);
    if (employment && IloscStosPracaSP->Empty())
        IloscStosPracaSP->AddErr(errLow, Msg(komunikat::NieOkreslonoInformacjiOKosztach));
    // The separation allowance is asked about only for the two answers that involve commuting.
    if (employment &&
        (IloscStosPracaSP->JedenZDojazdem->Value() ||
         IloscStosPracaSP->WiecejNizJedenZDojazdem->Value()) &&
        KosztDodatekRozlakaSP->Empty())
        KosztDodatekRozlakaSP->AddErr(errLow, Msg(komunikat::NieOkreslonoCzyBylWyplacanyDodatek));
    // The limit compares the 50 percent costs with their own revenue and not with the section's
    // whole revenue.
    if (Uproszczony(*this) && PonadPolowe(*Koszty50ProcSPKraj, *Przychod50ProcKosztySPKraj))
        Koszty50ProcSPKraj->AddErr(errMid, Msg(kPonad50Procent),
                                   {Przychod50ProcKosztySPKraj->NumerPola()});
}

// ---- employment totals ----

void TSP::InitializeChilds() {
    TFormNode::InitializeChilds();
    PrzychodSP = CreateChild<TPrzychodSP>(true, u"Przychód");
    Przychod50ProcKosztySP = CreateChild<TPrzychod50ProcKosztySP>(
        true, u"Przychód, do którego zastosowano odliczenie kosztów uzyskania przychodów na "
              u"podstawie art. 22 ust. 9 pkt 3 ustawy");
    KosztySP = CreateChild<TKosztySP>(true, u"Koszty uzyskania przychodów");
    Koszty50ProcSP = CreateChild<TKoszty50ProcSP>(
        true, u"Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy");
    DochodSP = CreateChild<TDochodSP>(true, u"Dochód");
    DochodZwolnionyOdPodatku =
        CreateChild<TDochodZwolnionySP>(true, u"Dochód zwolniony od podatku");
    ZaliczkaSP = CreateChild<TZaliczkaSP>(true, u"Zaliczka pobrana przez płatnika");
    WierszPrzychodKosztyZKosztamiFaktSP = CreateChild<TWierszPrzychodKosztyZKosztamiFaktSP>(
        true, u"Przychód i koszty faktyczne wykaż w:");
    RodzajStosKosztSP = CreateChild<TRodzajStosKosztSP>(true, u"Rodzaj kosztów");
}

// Value providers run first so that DoCalculate works on their results. In calculation mode the
// step ends with AfterCalculate and checks nothing; otherwise CheckErrors runs after DoCalculate,
// so it judges the fresh totals, and the check providers come last.
void TSP::CalculateStep() {
    CalculateValueProviders();
    if (GlobalSettings()->Calculation()) {
        DoCalculate();
        AfterCalculate();
        return;
    }
    DoCalculate();
    CheckErrors();
    CalculateCheckProviders();
}

void TSP::DoCalculate() {
    TFormNode::DoCalculate();
    TPIT11& form = FormularzPIT11(*this);
    // Runs in both modes, because the row depends on the kind of costs and not on the amounts
    // copied below.
    ProponujWiersz(
        form,
        [](TPIT11& f) -> upit::TRodzajKosztowFakt50Procent& { return *f.SP->RodzajStosKosztSP; },
        *WierszPrzychodKosztyZKosztamiFaktSP);
    // These copies must precede the income line, which reads only the totals. KosztySP receives
    // KosztUstawaSP alone; the ticket costs and the actual costs stay in TSPKraj and do not lower
    // DochodSP.
    if (form.Uproszczony()) {
        TSPKraj& kraj = *form.SPKraj;
        Kopiuj(*PrzychodSP, *kraj.PrzychodSP);
        Kopiuj(*Przychod50ProcKosztySP, *kraj.Przychod50ProcKosztySPKraj);
        Kopiuj(*KosztySP, *kraj.KosztUstawaSP);
        Kopiuj(*Koszty50ProcSP, *kraj.Koszty50ProcSPKraj);
    }
    // Both kinds of revenue and both kinds of costs are summed before subtracting. Revenue of
    // 60000.00 and 10000.00 with costs of 3000.00 and 5000.00 gives 70000.00 less 8000.00, so
    // DochodSP is 62000.00.
    ZapiszKwote(
        *DochodSP,
        RoznicaNieujemna(SumaWypelnionych({Kwota(*PrzychodSP), Kwota(*Przychod50ProcKosztySP)}),
                         SumaWypelnionych({Kwota(*KosztySP), Kwota(*Koszty50ProcSP)})));
}

// Missing revenue is reported on the fields of TSPKraj, where simplified mode takes its amounts
// from, while the kind of costs, the row and the advance are reported on this node.
void TSP::CheckErrors() {
    TFormNode::CheckErrors();
    TPIT11& form = FormularzPIT11(*this);
    TSPKraj& kraj = *form.SPKraj;
    const bool simplified = form.Uproszczony();
    if (CheckAllErrors() && simplified) {
        const bool bothRevenuesEmpty =
            kraj.PrzychodSP->Empty() && kraj.Przychod50ProcKosztySPKraj->Empty();
        const bool noCosts = kraj.Koszty50ProcSPKraj->Empty() && kraj.KosztyFaktSPKraj->Empty() &&
                             kraj.KosztUstawaSP->Empty() && kraj.KosztBiletySP->Empty();
        // An advance with no costs does not tell which revenue is missing, so a single message
        // names both positions. Once costs are present, the branch below can point at the revenue
        // they belong to.
        if (bothRevenuesEmpty && Wypelnione(ZaliczkaSP) && noCosts) {
            kraj.PrzychodSP->AddErr(
                errLow, Msg(kBrakPrzychoduWPozLubWPoz),
                {kraj.PrzychodSP->NumerPola(), kraj.Przychod50ProcKosztySPKraj->NumerPola()});
        } else {
            if (kraj.PrzychodSP->Empty() &&
                (Wypelnione(kraj.KosztUstawaSP) || Wypelnione(kraj.KosztBiletySP)))
                kraj.PrzychodSP->AddErr(errLow, Msg(kBrakPrzychoduWPoz),
                                        {kraj.PrzychodSP->NumerPola()});
            if (kraj.Przychod50ProcKosztySPKraj->Empty() &&
                (Wypelnione(kraj.Koszty50ProcSPKraj) || Wypelnione(kraj.KosztyFaktSPKraj)))
                kraj.Przychod50ProcKosztySPKraj->AddErr(
                    errLow, Msg(kBrakPrzychoduWPoz),
                    {kraj.Przychod50ProcKosztySPKraj->NumerPola()});
        }
    }
    // Any of the three amounts makes the kind of costs necessary. That gap is reported even when
    // CheckAllErrors is false, and in both modes.
    const bool rights = Wypelnione(kraj.Przychod50ProcKosztySPKraj) ||
                        Wypelnione(kraj.Koszty50ProcSPKraj) || Wypelnione(kraj.KosztyFaktSPKraj);
    auto* kind = RodzajStosKosztSP;
    auto* row = WierszPrzychodKosztyZKosztamiFaktSP;
    if (rights && kind->Empty())
        kind->AddErr(errLow, Msg(kRodzajKosztow50));
    if (CheckAllErrors() && rights && kind->Faktyczne->Value() && row->Empty())
        row->AddErr(errLow, Msg(komunikat::NieOkreslonoGdzieWpisacNaZeznaniu));
    // A row left over beside percentage costs is a contradiction, not a gap, so it is errMid and
    // does not wait for CheckAllErrors. It can arise when ProponujWiersz found the row locked or
    // the person's forms disagreed.
    if (!row->Empty() && kind->Procentowe->Value())
        row->AddErr(errMid, Msg(kNieWypelniacWiersza), {row->NumerPola(), kind->NumerPola()});
    // Uses the totals, so a missing advance is noticed outside simplified mode as well.
    if (CheckAllErrors() && ZaliczkaSP->Empty() &&
        (Wypelnione(PrzychodSP) || Wypelnione(Przychod50ProcKosztySP)))
        ZaliczkaSP->AddErr(errLow, Msg(kBrakZaliczki));
}

// ---- authors' rights ----

void TPrAutor::InitializeChilds() {
    TFormNode::InitializeChilds();
    PrzychodPrAutor = CreateChild<TPrzychodPrAutor>(true, u"Przychód");
    PrzychodPrAutorKraj =
        CreateChild<TPrzychodPrAutorKraj>(true, u"Przychód uzyskany na terytorium RP");
    PrzychodZKoszt50ProcPrAutor = CreateChild<TPrzychodZKoszt50ProcPrAutor>(
        true, u"Przychód, do którego zastosowano koszty uzyskania przychodów na podstawie art. 22 "
              u"ust. 9 pkt 1-3 ustawy");
    PrzychodZKoszt50ProcPrAutorKraj = CreateChild<TPrzychodZKoszt50ProcPrAutorKraj>(
        true, u"Przychód, do którego zastosowano koszty uzyskania przychodów na podstawie art. 22 "
              u"ust. 9 pkt 1-3 ustawy, uzyskany na terytorium RP");
    Koszty50ProcPrAutor = CreateChild<TKoszty50ProcPrAutor>(
        true, u"Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy");
    Koszty50ProcPrAutorKraj = CreateChild<TKoszty50ProcPrAutorKraj>(
        true, u"Koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy poniesione "
              u"na terytorium RP");
    KosztyFaktPrAutorKraj = CreateChild<TKosztyFaktPrAutorKraj>(
        true, u"Koszty uzyskania przychodów faktycznie poniesione na terytorium RP");
    RodzajStosKosztPrAutor = CreateChild<TRodzajStosKosztPrAutor>(true, u"Rodzaj kosztów");
    WierszPrzychodKosztyZKosztamiFaktPrAutor =
        CreateChild<TWierszPrzychodKosztyZKosztamiFaktPrAutor>(
            true, u"Przychód i koszty faktyczne wykaż w:");
    DochodPrAutor = CreateChild<TDochodPrAutor>(true, u"Dochód");
    ZaliczkaPrAutor = CreateChild<TZaliczkaPrAutor>(true, u"Zaliczka pobrana przez płatnika");
}

// Follows the same course as TSP: propose the row, copy in simplified mode, then derive income
// from the totals. KosztyFaktPrAutorKraj is not copied and does not lower DochodPrAutor.
void TPrAutor::DoCalculate() {
    TFormNode::DoCalculate();
    TPIT11& form = FormularzPIT11(*this);
    ProponujWiersz(
        form,
        [](TPIT11& f) -> upit::TRodzajKosztowFakt50Procent& {
            return *f.PrAutor->RodzajStosKosztPrAutor;
        },
        *WierszPrzychodKosztyZKosztamiFaktPrAutor);
    if (form.Uproszczony()) {
        Kopiuj(*PrzychodPrAutor, *PrzychodPrAutorKraj);
        Kopiuj(*PrzychodZKoszt50ProcPrAutor, *PrzychodZKoszt50ProcPrAutorKraj);
        Kopiuj(*Koszty50ProcPrAutor, *Koszty50ProcPrAutorKraj);
    }
    // For example, 2000.00 of plain revenue and 8000.00 of revenue with 50 percent costs, less
    // costs of 4000.00, give an income of 6000.00.
    ZapiszKwote(*DochodPrAutor,
                RoznicaNieujemna(SumaWypelnionych({Kwota(*PrzychodPrAutor),
                                                   Kwota(*PrzychodZKoszt50ProcPrAutor)}),
                                 Kwota(*Koszty50ProcPrAutor)));
}

void TPrAutor::CheckErrors() {
    TFormNode::CheckErrors();
    const bool simplified = Uproszczony(*this);
    const bool cae = CheckAllErrors();
    // Costs of either type point to PrzychodZKoszt50ProcPrAutorKraj as their revenue. The first
    // check below therefore needs them absent and names both positions, and the second needs them
    // present and names that one.
    const bool costs = Wypelnione(Koszty50ProcPrAutorKraj) || Wypelnione(KosztyFaktPrAutorKraj);
    if (cae && simplified && PrzychodPrAutor->Empty() && PrzychodZKoszt50ProcPrAutor->Empty() &&
        Wypelnione(ZaliczkaPrAutor) && !costs)
        PrzychodPrAutorKraj->AddErr(
            errLow, Msg(kBrakPrzychoduWPozLubWPoz),
            {PrzychodPrAutorKraj->NumerPola(), PrzychodZKoszt50ProcPrAutorKraj->NumerPola()});
    // Outside simplified mode this gap is reported only when PrzychodPrAutorKraj is filled; in
    // simplified mode the costs alone are enough.
    if (cae && PrzychodZKoszt50ProcPrAutor->Empty() && costs &&
        (Wypelnione(PrzychodPrAutorKraj) || simplified))
        PrzychodZKoszt50ProcPrAutorKraj->AddErr(errLow, Msg(kBrakPrzychoduWPoz),
                                                {PrzychodZKoszt50ProcPrAutorKraj->NumerPola()});
    if (cae && simplified &&
        PonadPolowe(*Koszty50ProcPrAutorKraj, *PrzychodZKoszt50ProcPrAutorKraj))
        Koszty50ProcPrAutorKraj->AddErr(errMid, Msg(kPonad50Procent),
                                        {PrzychodZKoszt50ProcPrAutorKraj->NumerPola()});
    // Plain PrzychodPrAutorKraj is left out on purpose of the kind: revenue without costs calls
    // for neither a kind of costs nor a row.
    const bool rights = Wypelnione(PrzychodZKoszt50ProcPrAutorKraj) || costs;
    auto* kind = RodzajStosKosztPrAutor;
    auto* row = WierszPrzychodKosztyZKosztamiFaktPrAutor;
    if (rights && kind->Empty())
        kind->AddErr(errLow, Msg(kRodzajKosztow50));
    if (cae && rights && kind->Faktyczne->Value() && row->Empty())
        row->AddErr(errLow, Msg(komunikat::NieOkreslonoGdzieWpisacNaZeznaniuKwote));
    if (!row->Empty() && kind->Procentowe->Value())
        row->AddErr(errMid, Msg(kNieWypelniacWiersza), {row->NumerPola(), kind->NumerPola()});
    if (cae && ZaliczkaPrAutor->Empty() &&
        (Wypelnione(PrzychodPrAutor) || Wypelnione(PrzychodZKoszt50ProcPrAutor)))
        ZaliczkaPrAutor->AddErr(errLow, Msg(kBrakZaliczki));
}

} // namespace vimo::pit11
