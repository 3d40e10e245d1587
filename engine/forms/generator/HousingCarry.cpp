// The housing deductions of the PIT/D behind a return, carried into it: the return's own
// annex, the one of the same person's other return, or the spouse's share of the spouse's.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/GeneratorMessages.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PITSkalaParts.h"

namespace vimo {

using namespace generator;

namespace {

// Returns the field itself, not its amount, so the caller can still tell empty from filled and
// quote the field number. OdPodatku leaves the switch and is served by the last return. The cast
// gives both arms of the conditional one pointer type.
TPFKwotowe* SumaPITD(TPITD* P, Rodzaj ARodzaj, bool APIT28) {
    switch (ARodzaj) {
    case Rodzaj::Odsetki:
        return APIT28 ? static_cast<TPFKwotowe*>(P->PITD_OdliczOdDoch_Odsetki_PIT28)
                      : P->PITD_OdliczOdDoch_Odsetki_PIT36PIT37;
    case Rodzaj::PrawaNabyte:
        return APIT28 ? static_cast<TPFKwotowe*>(P->PITD_OdliczOdDoch_PrawaNabyte_PIT28)
                      : P->PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case Rodzaj::OdPodatku:
        break;
    }
    return APIT28 ? static_cast<TPFKwotowe*>(P->PITD_OdliczOdPod_PIT28)
                  : P->PITD_OdliczOdPod_PIT36PIT37;
}

// AKolumna is a column of the annex, not a person of the set: kdPod is whoever the annex names
// first, who may be the spouse of the person whose return is being filled.
TPFKwotowe* KwotaOsoby(TPITD* P, TKogoDane AKolumna, Rodzaj ARodzaj, bool APIT28) {
    TPITD_DaneOsobyFizycznej* o = P->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(AKolumna);
    switch (ARodzaj) {
    case Rodzaj::Odsetki:
        return APIT28 ? static_cast<TPFKwotowe*>(o->PITD_KwotaOdliczOdDoch_Odsetki_PIT28)
                      : o->PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37;
    case Rodzaj::PrawaNabyte:
        return APIT28 ? static_cast<TPFKwotowe*>(o->PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28)
                      : o->PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37;
    case Rodzaj::OdPodatku:
        break;
    }
    return APIT28 ? static_cast<TPFKwotowe*>(o->PITD_KwotaOdliczOdPod_PIT28)
                  : o->PITD_KwotaOdliczOdPod_PIT36PIT37;
}

// The annex splits the kind between the spouses.
bool PokazujeKwotyOsob(TPITD* P, Rodzaj ARodzaj, bool APIT28) {
    // One filled column is enough. The taxpayer's column is then used in place of the total even
    // if only the spouse's column is filled.
    return !KwotaOsoby(P, kdPod, ARodzaj, APIT28)->Empty() ||
           !KwotaOsoby(P, kdMal, ARodzaj, APIT28)->Empty();
}

// A return without the item counts as one where the item is not selected.
bool WybranoKod(TEnumItem* AItem) {
    return AItem && AItem->Value();
}

// The amount of the kind the return takes, or nullptr when nothing is carried.
TPFKwotowe* WybierzZrodlo(const Zeznanie& R, TZestawFormularzy* ASet, Rodzaj ARodzaj) {
    // The kind of the receiving return decides which amounts are read, even when the annex hangs
    // on a return of the other kind.
    const bool p28 = R.pit28;
    auto taxpayerOrTotal = [&](TPITD* P) {
        return PokazujeKwotyOsob(P, ARodzaj, p28) ? KwotaOsoby(P, kdPod, ARodzaj, p28)
                                                  : SumaPITD(P, ARodzaj, p28);
    };
    if (TPITD* P = R.PierwszyPITD()) {
        // A joint return takes the total and ignores the split. With 3000 and 2000 in the columns
        // and 5000 as the total, it gets 5000, while a return filed alone gets 3000.
        if (!p28 &&
            (R.skala->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->Value() ||
             R.skala->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->Value()))
            return SumaPITD(P, ARodzaj, p28);
        return taxpayerOrTotal(P);
    }
    // From here on the return has no annex of its own, and the boxes say where to look. Positions
    // 0, 1 and 2 of kodPozycje stand for PIT-28, PIT-36 and PIT-37, as UstawKodFormularzaDlaPITD
    // sets them earlier in the same run.
    if (!R.dolaczaPodatnik || !R.kodPozycje[0])
        return nullptr;
    const bool kod28 = WybranoKod(R.kodPozycje[0]);
    const bool kodSkala = WybranoKod(R.kodPozycje[1]) || WybranoKod(R.kodPozycje[2]);
    if (WybranoKod(R.dolaczaPodatnik)) {
        // The same person's other return holds the annex.
        TFormularzKogoData* other = nullptr;
        // Only a code naming the other kind of return leads anywhere. A PIT-28 whose code says
        // PIT-28 leaves other at nullptr, and nothing is carried.
        if (p28 && kodSkala)
            other = FormularzZPITD(ASet, R.Kogo(), false);
        else if (!p28 && kod28)
            other = FormularzZPITD(ASet, R.Kogo(), true);
        TPITD* P = PierwszyPITD(other);
        return P ? taxpayerOrTotal(P) : nullptr;
    }
    if (!WybranoKod(R.dolaczaMalzonek))
        return nullptr;
    // The spouse attached the annex, so it is looked up on the spouse's return of the kind the
    // code names.
    const TKogoDane spouse = TZestawFormularzy::Malzonek(R.Kogo());
    TPITD* P = nullptr;
    if (kod28)
        P = PierwszyPITD(FormularzZPITD(ASet, spouse, true));
    else if (kodSkala)
        P = PierwszyPITD(FormularzZPITD(ASet, spouse, false));
    // Without the split the spouse's annex gives this return nothing.
    if (!P || !PokazujeKwotyOsob(P, ARodzaj, p28))
        return nullptr;
    // In the spouse's annex the spouse stands in the kdPod column, so the share of this return's
    // person is in kdMal.
    return KwotaOsoby(P, kdMal, ARodzaj, p28);
}

} // namespace

// Works in two passes over the kinds: the first removes what an earlier calculation left in the
// targets, the second writes what WybierzZrodlo finds. A kind without a source therefore ends up
// without a stale amount.
void TMiniGenerator::PrzeniesOdliczeniaMieszkaniowe(Zeznanie& R) {
    TZestawFormularzy* set = Zestaw();
    // The interest target stands for the whole group: once it exists, the targets of the other
    // kinds are used without a null test.
    if (!R.Cel(Rodzaj::Odsetki))
        return;
    // The result mark depends on whether the set holds any PIT/D at all, not on whether this
    // return gets an amount from it.
    const bool anyPITD = set->PITDExist();
    for (Rodzaj rodzaj : kRodzaje) {
        TPFKwotowe* target = R.Cel(rodzaj);
        if (R.pit28) {
            // On a PIT-28 only a field already marked as a result is emptied. An unmarked one
            // keeps its amount here and does not gain the mark.
            if (target->IsResultField()) {
                target->SetEmpty(true);
                target->SetIsResultField(anyPITD);
            }
        } else {
            // A value the program wrote earlier goes; a typed one stays for the write below,
            // which follows the locks of the field.
            if (target->LastUpdateBy() != lubExternal)
                target->SetEmpty(true);
            target->SetIsResultField(anyPITD);
        }
    }
    for (Rodzaj rodzaj : kRodzaje) {
        TPFKwotowe* target = R.Cel(rodzaj);
        TPFKwotowe* kwota = WybierzZrodlo(R, set, rodzaj);
        if (!kwota)
            continue;
        // Only the interest relief has a limit here; the other kinds are copied as they are, and
        // an empty source passes on as empty.
        if (rodzaj != Rodzaj::Odsetki) {
            target->SetNullableValue(kwota->NullableValue());
            continue;
        }
        if (R.pit28) {
            // The interest relief reaches no further than the revenue after deductions.
            TPFKwotowe* przychod = R.p28->PIT28_PrzychodPoOdliczeniach;
            // With 4000 of revenue and 5000 of interest the target gets 4000 and a message naming
            // both fields. Equal amounts are copied without a message.
            if (przychod->Value() < kwota->Value()) {
                target->SetValue(przychod->Value());
                target->AddErr(errInfo, UserMsgObliczen(komunikat::SkorygowanoDoKwoty),
                               {target->NumerPola(), przychod->NumerPola()});
            } else {
                target->SetNullableValue(kwota->NullableValue());
            }
            continue;
        }
        // The interest relief reaches no further than the income left after the deductions.
        auto* straty = pitskala_nodes::FormPart<TOdliczeniaOdDochoduStratMalzonkow>(R.skala);
        auto* odliczenia = pitskala_nodes::FormPart<TOdliczeniaOdDochoduMalzonkow>(R.skala);
        // Without both parts the limit cannot be worked out, so the target stays as the first pass
        // left it.
        if (!straty || !odliczenia)
            continue;
        TPFKwotowe* dochod1 = straty->GetDochody(kdPod)->PIT36PIT37_DochodPoOdliczeniach;
        TPFKwotowe* dochod2 = straty->GetDochody(kdMal)->PIT36PIT37_DochodPoOdliczeniach;
        TPFKwotowe* odl1 = odliczenia->GetDochody(kdPod)->PIT36PIT37_OdliczeniaOdDochodu;
        TPFKwotowe* odl2 = odliczenia->GetDochody(kdMal)->PIT36PIT37_OdliczeniaOdDochodu;
        // The limit is common to both columns. Incomes of 30000 and 20000 with deductions of 4000
        // and 1000 give 45000: a relief of 50000 is cut to that, one of 45000 passes unchanged.
        const Amount limit = dochod1->Value() + dochod2->Value() - (odl1->Value() + odl2->Value());
        if (kwota->Value() > limit) {
            target->SetValue(limit);
            target->AddErr(errInfo, UserMsgObliczen(komunikat::SkorygowanoDoSumyKwot),
                           {target->NumerPola(), dochod1->NumerPola(), dochod2->NumerPola(),
                            odl1->NumerPola(), odl2->NumerPola()});
        } else {
            target->SetNullableValue(kwota->NullableValue());
        }
    }
}

} // namespace vimo
