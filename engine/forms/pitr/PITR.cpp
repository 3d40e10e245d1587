/*
 * Works out the twelve monthly amounts of a PIT-R: what was paid less two tax-free parts, and the
 * total of the remainders. Each remainder field reads its sibling fields through Parent(), and the
 * total reads the remainders through the TPITR above it. Amounts travel as OptAmount, so an empty
 * field stays distinct from a zero. The calculation ignores the chosen range, while the monthly
 * checks add their messages only in the simplified one.
 */
#include "engine/forms/pitr/PITR.h"

#include "engine/core/TaxLimits.h"
#include "engine/forms/inforeturn/InfoReturnAmounts.h"

namespace vimo {

namespace pitr {

using upit::Msg;
namespace komunikat = upit::komunikat;

namespace {

// Kind of the tax-limits table: monthly exemption of allowances of social and civic duties.
constexpr int32_t kLimitMiesiecznyCzynSpol = 30;

OptAmount Kwota(TPFKwotowe& AField) {
    auto v = AField.NullableValue();
    return v ? OptAmount{v->raw} : std::nullopt;
}

// An empty AValue clears the field instead of writing 0, so an unfilled month stays blank.
void ZapiszKwote(TPFKwotowe& AField, OptAmount AValue) {
    AField.SetNullableValue(AValue ? std::optional<Amount>{Amount::fromRaw(*AValue)}
                                   : std::nullopt);
}

TPITR* FormularzPITR(const TFormNode& ANode) {
    return ANode.FindParent<TPITR>();
}

} // namespace

// The limit follows the tax year and is itself still allowed: with a limit of 2280, an amount of
// 2300 is reported and 2280 is not.
void TKwWolnaArt21Ust1Pkt17Kraj::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITR* form = FormularzPITR(*this);
    if (Empty() || !form || !form->Uproszczony())
        return;
    const Amount limit = Amount::fromExtended(TaxLimitValue(kLimitMiesiecznyCzynSpol, TaxYear()));
    if (Value() > limit)
        AddErr(errHigh, Msg(komunikat::KwotaWolnaOdPodatkuDochodowego), {limit});
}

// The cast relies on the parent being the month node that creates this field. 3000 paid less 500
// and 2000 leaves 500; less 500 and 2600 it would be -100 and becomes 0. With all three fields
// empty the result is empty too.
void TKwPoOdliczKwWolnychKraj::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* row = static_cast<TInforKwWyplMiesiacami*>(Parent());
    ZapiszKwote(*this,
                RoznicaNieujemna(Kwota(*row->KwWyplaconaKraj),
                                 SumaWypelnionych({Kwota(*row->KwWolnaArt21Ust1Pkt16LitBKraj),
                                                   Kwota(*row->KwWolnaArt21Ust1Pkt17Kraj)})));
}

void TInforKwWyplMiesiacami::InitializeChilds() {
    TFormNode::InitializeChilds();
    KwWyplaconaKraj = CreateChild<TKwWyplaconaKraj>(true, u"Kwota wypłacona");
    KwWolnaArt21Ust1Pkt16LitBKraj = CreateChild<TKwWolnaArt21Ust1Pkt16LitBKraj>(
        true, u"Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 16 lit. b "
              u"ustawy");
    KwWolnaArt21Ust1Pkt17Kraj = CreateChild<TKwWolnaArt21Ust1Pkt17Kraj>(
        true, u"Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 17 ustawy");
    KwPoOdliczKwWolnychKraj =
        CreateChild<TKwPoOdliczKwWolnychKraj>(true, u"Kwota po odliczeniu kwot wolnych od podatku");
}

void TInforKwWyplMiesiacami::CheckErrors() {
    TFormNode::CheckErrors();
    TPITR* form = FormularzPITR(*this);
    if (!form || !form->Uproszczony())
        return;
    const bool e16 = !KwWolnaArt21Ust1Pkt16LitBKraj->Empty();
    const bool e17 = !KwWolnaArt21Ust1Pkt17Kraj->Empty();
    if (!e16 && !e17)
        return;
    // Without a paid amount there is nothing to compare with, so the sum check is skipped even
    // when the missing amount is not reported.
    if (KwWyplaconaKraj->Empty()) {
        if (CheckAllErrors())
            KwWyplaconaKraj->AddErr(errLow, Msg(komunikat::NiePodanoKwotyWyplaconej));
        return;
    }
    const Amount wolne =
        KwWolnaArt21Ust1Pkt16LitBKraj->Value() + KwWolnaArt21Ust1Pkt17Kraj->Value();
    if (KwWyplaconaKraj->Value() >= wolne)
        return;
    // One field carries the message: the pkt 16 lit. b part if filled, otherwise the pkt 17 part.
    TPFKwotowe* on = e16 ? static_cast<TPFKwotowe*>(KwWolnaArt21Ust1Pkt16LitBKraj)
                         : static_cast<TPFKwotowe*>(KwWolnaArt21Ust1Pkt17Kraj);
    on->AddErr(errHigh, Msg(komunikat::SumaKwotWolnychOdPodatkuZPozIPoz),
               {KwWolnaArt21Ust1Pkt16LitBKraj->NumerPola(), KwWolnaArt21Ust1Pkt17Kraj->NumerPola(),
                KwWyplaconaKraj->NumerPola()});
}

// The total starts empty, not at 0, so it stays empty until some month has a remainder.
void TRazemKwPoOdliczKwWolnychKraj::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITR* form = FormularzPITR(*this);
    OptAmount total;
    for (TInforKwWyplMiesiacami* month : form->InforKwWyplMiesiacami)
        total = SumaWypelnionych({total, Kwota(*month->KwPoOdliczKwWolnychKraj)});
    ZapiszKwote(*this, total);
}

} // namespace pitr

void TPITR::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-R");
    Version = u"18";
    Zakres = CreateChild<upit::TZakresPIT>(true, std::u16string());
    RokPodatkowy = CreateChild<upit::TRokPodatkowy>(true, u"Rok");
    NazwaOpisPlatnika = CreateChild<upit::TNazwaOpisPlatnika>(
        true, u"Dane skrótowe (opis) płatnika (np. nazwa pełna, REGON)");
    DaneIdentOsFiz = CreateChild<upit::TDaneIdentOsFiz>(true, std::u16string());
    for (auto& month : InforKwWyplMiesiacami)
        month = CreateChild<pitr::TInforKwWyplMiesiacami>(true, std::u16string());
    RazemKwPoOdliczKwWolnychKraj = CreateChild<pitr::TRazemKwPoOdliczKwWolnychKraj>(true, u"Razem");
    // A new form starts in the simplified range, hence with the monthly checks on. Zakres has to
    // exist by now.
    SetInitializing(true);
    Zakres->Uproszczony->Check();
    SetInitializing(false);
}

bool TPITR::Uproszczony() {
    return Zakres->Uproszczony->Value();
}

// AddItem(form) is the inherited overload; the one without arguments calls this method.
// InitializeChilds sets the caption PIT-R, whatever text is passed here.
TPITR* TVimoR::AddPITR() {
    auto* form = CreateChild<TPITR>(nullptr, true, u"PIT/R", FKogoDane);
    AddItem(form);
    form->InvalidateBranch();
    return form;
}

} // namespace vimo
