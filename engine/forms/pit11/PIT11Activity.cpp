/*
 * Works out revenue, costs and income for two PIT-11 sections and reports gaps and contradictions
 * in what was entered. In simplified mode the section totals are taken from the Kraj fields;
 * otherwise the totals are left as they stand, and income is worked out from them in both modes.
 * For civic duties the revenue travels further: from the first attached PIT-R into
 * PrzychodCzynnSpolKraj, then into Przychod, then into Dochod. Calculation and checks use the
 * child pointers without testing them, so InitializeChilds has to run first.
 */
#include "engine/forms/pit11/PIT11Activity.h"

#include "engine/forms/pit11/PIT11.h"

namespace vimo::pit11 {

namespace {

// Message numbers shared by TDzialOs and TCzynSpol, so both sections word the same gap in the same
// way.
constexpr int kRodzajKosztow20 = komunikat::NieOkreslonoJakieKosztyWRamach;
constexpr int kBrakRodzaju = komunikat::NieOkreslonoRodzajuUzyskanegoPrzychodu;
constexpr int kBrakIlosci = komunikat::NieOkreslonoIlosciStosunkowPrawnych;

} // namespace

// ---- personal activity ----

void TDzialOs::InitializeChilds() {
    TFormNode::InitializeChilds();
    RodzajDzialWykOs =
        CreateChild<TPIT11_RodzajDzialWykOs>(true, u"Rodzaj działalności wykonywanej osobiście");
    Przychod = CreateChild<TPrzychodDzialOs>(true, u"Przychód");
    PrzychodDzialOsKraj = CreateChild<TPrzychodDzialOsKraj>(true, u"Przychód");
    KosztyUzyskaniaPrzychodu = CreateChild<TKosztyDzialOs>(true, u"Koszty uzyskania przychodów");
    KosztyDzialOsKraj = CreateChild<TKosztyDzialOsKraj>(
        true, u"Koszty uzyskania przychodów uwzględnione przez płatnika (ryczałtowe)");
    KosztyFaktyczneDzialOsKraj = CreateChild<TKosztyFaktyczneDzialOsKraj>(
        true, u"Koszty uzyskania przychodów faktycznie poniesione");
    IloscStosPrawDzialOsKraj =
        CreateChild<TIloscStosPrawDzialOsKraj>(true, u"Ilość stosunków prawnych");
    RodzajStosKosztDzialOsKraj = CreateChild<TRodzajStosKosztDzialOsKraj>(true, u"Rodzaj kosztów");
    Dochod = CreateChild<TDochodDzialOs>(true, u"Dochód");
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaDzialOs>(true, u"Zaliczka pobrana przez płatnika");
}

void TDzialOs::DoCalculate() {
    TFormNode::DoCalculate();
    if (Uproszczony(*this)) {
        ZapiszKwote(*Przychod, Kwota(*PrzychodDzialOsKraj));
        ZapiszKwote(*KosztyUzyskaniaPrzychodu, Kwota(*KosztyDzialOsKraj));
    }
    ZapiszKwote(*Dochod, RoznicaNieujemna(Kwota(*Przychod), Kwota(*KosztyUzyskaniaPrzychodu)));
}

// Gaps are reported as errLow and contradictions as errMid. When CheckAllErrors is false, the
// contradictions and the missing kind of costs are still reported, while the other gaps stay
// silent.
void TDzialOs::CheckErrors() {
    TFormNode::CheckErrors();
    const bool cae = CheckAllErrors();
    auto* kind = RodzajDzialWykOs;
    // The two groups of kinds exclude each other's details: pkt 7 and 9 go with a number of legal
    // relations, pkt 2, 4, 6 and 8 with a kind of costs. The checks below ask for the detail that
    // belongs to the chosen group and object to the other one.
    const bool pkt79 = kind->Art13Pkt7->Value() || kind->Art13Pkt9->Value();
    const bool pkt2468 = kind->Art13Pkt2->Value() || kind->Art13Pkt4->Value() ||
                         kind->Art13Pkt6->Value() || kind->Art13Pkt8->Value();
    const bool revenue = Wypelnione(PrzychodDzialOsKraj);
    const bool lumpCosts = Wypelnione(KosztyDzialOsKraj);
    const bool actualCosts = Wypelnione(KosztyFaktyczneDzialOsKraj);
    if (cae && (revenue || actualCosts || lumpCosts) && kind->Empty())
        kind->AddErr(errLow, Msg(kBrakRodzaju));
    // The test reads the total but the message goes to the Kraj field, because in simplified mode
    // the total is only a copy of it. Costs or an advance must be present, so an untouched section
    // raises nothing.
    if (cae && Przychod->Empty() &&
        (lumpCosts || Wypelnione(ZaliczkaPobranaPrzezPlatnika) || actualCosts) &&
        Uproszczony(*this))
        PrzychodDzialOsKraj->AddErr(errLow, Msg(kBrakPrzychodu));
    // Actual costs alone do not ask for the number of relations; with pkt 7 or 9 they are
    // themselves reported just below.
    if (cae && (lumpCosts || revenue) && pkt79 && IloscStosPrawDzialOsKraj->Empty())
        IloscStosPrawDzialOsKraj->AddErr(errLow, Msg(kBrakIlosci));
    if (actualCosts && pkt79)
        KosztyFaktyczneDzialOsKraj->AddErr(errMid,
                                           Msg(komunikat::FaktyczniePoniesioneKosztyUzyskania));
    if ((revenue || lumpCosts || actualCosts) && pkt2468 && RodzajStosKosztDzialOsKraj->Empty())
        RodzajStosKosztDzialOsKraj->AddErr(errLow, Msg(kRodzajKosztow20));
    if (Wypelnione(IloscStosPrawDzialOsKraj) && pkt2468)
        IloscStosPrawDzialOsKraj->AddErr(
            errMid, Msg(komunikat::NieNalezyWypelniacPozJesliWPoz),
            {IloscStosPrawDzialOsKraj->NumerPola(), kind->NumerPola()});
    if (Wypelnione(RodzajStosKosztDzialOsKraj) && pkt79)
        RodzajStosKosztDzialOsKraj->AddErr(
            errMid, Msg(komunikat::NieNalezyWypelniacPozJesliWPozZaznaczono),
            {RodzajStosKosztDzialOsKraj->NumerPola(), kind->NumerPola()});
    // Looks at the total revenue, so the missing advance is also noticed outside simplified mode.
    if (cae && ZaliczkaPobranaPrzezPlatnika->Empty() && Wypelnione(Przychod))
        ZaliczkaPobranaPrzezPlatnika->AddErr(errLow, Msg(kBrakZaliczki));
}

// ---- social and civic duties ----

void TPrzychodCzynnSpolKraj::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT11& form = FormularzPIT11(*this);
    // Outside simplified mode the position keeps whatever value it has, and attached PIT-R forms
    // do not touch it.
    if (!form.Uproszczony())
        return;
    // Without a PIT-R the position becomes null, not zero, so that Empty-based checks see a gap
    // and an amount from a removed PIT-R does not linger.
    if (form.VimoR->Count() == 0) {
        SetNullableValue(std::nullopt);
        return;
    }
    // Only the PIT-R at index 0 counts: with two attached, showing 1200.00 and 300.00, the
    // position becomes 1200.00.
    SetNullableValue(form.VimoR->PITR(0)->RazemKwPoOdliczKwWolnychKraj->NullableValue());
}

// Supplies the errHigh message for a value that differs from the calculated one, with this
// position's own number as its single argument.
std::unique_ptr<TError> TPrzychodCzynnSpolKraj::ValueNotEqualMessage() {
    const TFormatArg number = NumerPola();
    return std::make_unique<TError>(errHigh, std::span<const TFormatArg>(&number, 1),
                                    Msg(komunikat::DoPozZostaniePrzeniesionaKwota));
}

void TPrzychodCzynnSpol::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT11& form = FormularzPIT11(*this);
    // Copies the nullable value, so an empty position 53 gives an empty total.
    // TCzynSpol::DoCalculate relies on this field for the revenue and copies only the costs
    // itself.
    if (form.Uproszczony())
        SetNullableValue(form.CzynSpol->PrzychodCzynnSpolKraj->NullableValue());
}

void TCzynSpolPITRIstnieje::DoCalculate() {
    TPFLogiczne::DoCalculate();
    SetValue(FormularzPIT11(*this).VimoR->Count() > 0);
}

void TCzynSpol::InitializeChilds() {
    TFormNode::InitializeChilds();
    RodzajCzynnSpol =
        CreateChild<TPIT11_RodzajCzynnSpol>(true, u"Rodzaj czynności społecznych i obywatelskich");
    Przychod = CreateChild<TPrzychodCzynnSpol>(true, u"Przychód");
    PrzychodCzynnSpolKraj = CreateChild<TPrzychodCzynnSpolKraj>(true, u"Przychód");
    CzynSpolPITRIstnieje = CreateChild<TCzynSpolPITRIstnieje>(true, std::u16string());
    KosztyUzyskaniaPrzychodu = CreateChild<TKosztyCzynnSpol>(true, u"Koszty uzyskania przychodów");
    KosztyCzynnSpolKraj = CreateChild<TKosztyCzynnSpolKraj>(
        true, u"Koszty uzyskania przychodów uwzględnione przez płatnika (ryczałtowe)");
    KosztyFaktyczneCzynnSpolKraj = CreateChild<TKosztyFaktyczneCzynnSpolKraj>(
        true, u"Koszty uzyskania przychodów faktycznie poniesione");
    IloscStosPrawCzynnSpolKraj =
        CreateChild<TIloscStosPrawCzynnSpolKraj>(true, u"Ilość stosunków prawnych");
    RodzajStosKosztCzynnSpolKraj =
        CreateChild<TRodzajStosKosztCzynnSpolKraj>(true, u"Rodzaj kosztów");
    Dochod = CreateChild<TDochodCzynnSpol>(true, u"Dochód");
    ZaliczkaPobranaPrzezPlatnika =
        CreateChild<TZaliczkaCzynnSpol>(true, u"Zaliczka pobrana przez płatnika");
}

// Revenue is not copied here because TPrzychodCzynnSpol fetches it on its own. With revenue of
// 1500.00 and lump costs of 240.00, Dochod becomes 1260.00.
void TCzynSpol::DoCalculate() {
    TFormNode::DoCalculate();
    if (Uproszczony(*this))
        ZapiszKwote(*KosztyUzyskaniaPrzychodu, Kwota(*KosztyCzynnSpolKraj));
    ZapiszKwote(*Dochod, RoznicaNieujemna(Kwota(*Przychod), Kwota(*KosztyUzyskaniaPrzychodu)));
}

void TCzynSpol::CheckErrors() {
    TFormNode::CheckErrors();
    const bool cae = CheckAllErrors();
    auto* kind = RodzajCzynnSpol;
    // Here pkt 5 goes with the number of legal relations and pkt 6 with the kind of costs. Pkt 6
    // also occurs in TDzialOs, where it likewise calls for the kind of costs.
    const bool pkt5 = kind->Art13Pkt5->Value();
    const bool pkt6 = kind->Art13Pkt6->Value();
    const bool revenue = Wypelnione(PrzychodCzynnSpolKraj);
    const bool lumpCosts = Wypelnione(KosztyCzynnSpolKraj);
    const bool actualCosts = Wypelnione(KosztyFaktyczneCzynnSpolKraj);
    if (cae && (lumpCosts || actualCosts || revenue) && kind->Empty())
        kind->AddErr(errLow, Msg(kBrakRodzaju));
    // The message differs from the one in TDzialOs because this revenue is not typed into the
    // section but carried over from the PIT-R.
    if (cae && Przychod->Empty() && Uproszczony(*this) &&
        (lumpCosts || Wypelnione(ZaliczkaPobranaPrzezPlatnika) || actualCosts))
        PrzychodCzynnSpolKraj->AddErr(errLow, Msg(komunikat::NiePodanoKwotyPrzychoduDoPozZostanie),
                                      {PrzychodCzynnSpolKraj->NumerPola()});
    if ((revenue || lumpCosts || actualCosts) && pkt6 && RodzajStosKosztCzynnSpolKraj->Empty())
        RodzajStosKosztCzynnSpolKraj->AddErr(errLow, Msg(kRodzajKosztow20));
    if (actualCosts && pkt5)
        KosztyFaktyczneCzynnSpolKraj->AddErr(
            errMid, Msg(komunikat::FaktyczniePoniesioneKosztyUzyskaniaPrzychodow));
    if (cae && (lumpCosts || revenue) && pkt5 && IloscStosPrawCzynnSpolKraj->Empty())
        IloscStosPrawCzynnSpolKraj->AddErr(errLow, Msg(kBrakIlosci));
    if (Wypelnione(IloscStosPrawCzynnSpolKraj) && pkt6)
        IloscStosPrawCzynnSpolKraj->AddErr(
            errMid, Msg(komunikat::NieNalezyWypelniacPozJesliWPozZaznaczonoKwadrat),
            {IloscStosPrawCzynnSpolKraj->NumerPola(), kind->NumerPola()});
    if (Wypelnione(RodzajStosKosztCzynnSpolKraj) && pkt5)
        RodzajStosKosztCzynnSpolKraj->AddErr(
            errMid, Msg(komunikat::NieNalezyWypelniacPozJesliWPozZaznaczonoKwadratDotyczacy),
            {RodzajStosKosztCzynnSpolKraj->NumerPola(), kind->NumerPola()});
    if (cae && ZaliczkaPobranaPrzezPlatnika->Empty() && Wypelnione(Przychod))
        ZaliczkaPobranaPrzezPlatnika->AddErr(errLow, Msg(kBrakZaliczki));
}

} // namespace vimo::pit11
