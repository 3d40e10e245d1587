/*
 * Works out how much of the housing amounts the income of the year can absorb, how much is left
 * over, and how a PIT-36 splits them between the two columns. Both columns' incomes and earlier
 * deductions are gathered first, and the limits are computed from them with missing fields read as
 * zero. The leftover depends on the amount deducted this year, and the second column's share on
 * the first column's, so those values have to be in place before them. The credit interest is not
 * cut down to its limit; exceeding it raises an error instead.
 */
#include "engine/forms/pitskala/HousingDeductions.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"

#include <algorithm>

namespace vimo {

using namespace pitskala_nodes;

namespace {

constexpr int kOdliczeniePrzekraczaSume = 338;

// A null field reads as zero, which lets the sums below run over columns whose sections were not
// found.
Amount Kw(TPFKwotowe* AField) {
    return AField ? AField->Value() : Amount{};
}

// The amounts of one column (1: the return's taxpayer, 2: the spouse) the housing rules read.
struct Kolumna {
    TPFKwotowe* dpo = nullptr; // income after deductions
    TPFKwotowe* odl = nullptr; // PIT/O deductions from income
    TPFKwotowe* kk = nullptr;  // qualified research costs deducted this year
    TPFKwotowe* obn = nullptr; // additional reduction
};

Kolumna KolumnaZwrotu(const TFormNode* ANode, TKogoDane AKolumna) {
    Kolumna k;
    if (auto* straty = FormPart<TOdliczeniaOdDochoduStratMalzonkow>(ANode))
        k.dpo = straty->GetDochody(AKolumna)->PIT36PIT37_DochodPoOdliczeniach;
    if (auto* odliczenia = FormPart<TOdliczeniaOdDochoduMalzonkow>(ANode)) {
        TOdliczeniaOdDochoduOsoby* o = odliczenia->GetDochody(AKolumna);
        k.odl = o->PIT36PIT37_OdliczeniaOdDochodu;
        k.kk = o->PIT36_OdliczZTytKosztKwalifikWRokuPodatk;
        k.obn = o->PIT36_DodatkowaObnizkaDochod;
    }
    return k;
}

// The income of both columns left after the PIT/O deductions.
Amount DochodPoOdliczeniachPITO(const TFormNode* ANode) {
    // The result is not raised to zero: deductions above the income give a negative limit.
    const Kolumna k1 = KolumnaZwrotu(ANode, kdPod);
    const Kolumna k2 = KolumnaZwrotu(ANode, kdMal);
    return Kw(k1.dpo) + Kw(k2.dpo) - Kw(k1.odl) - Kw(k2.odl);
}

TOdliczeniaOdDochodu* Zwrot(const TFormNode* ANode) {
    return OdliczeniaZwrotu(ANode);
}

} // namespace

void TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!GlobalSettings()->Calculation())
        return;
    TOdliczeniaOdDochodu* zwrot = Zwrot(this);
    if (!zwrot)
        return;
    TPFKwotowe* M = zwrot->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu;
    // An empty PIT/D amount leaves this position empty too, instead of showing 0.
    if (M->Empty()) {
        SetEmpty(true);
        return;
    }
    const Kolumna k1 = KolumnaZwrotu(this, kdPod);
    const Kolumna k2 = KolumnaZwrotu(this, kdMal);
    const Amount ods = Kw(zwrot->PIT36PIT37_OdsetkiOdKredytu);
    // Outside a PIT-36 the research costs and the additional reduction play no part. With incomes
    // of 5000 and 3000, deductions of 1000 and interest of 500, A is 6500: an amount of 7000 is
    // cut to 6500, one of 6000 stays whole. A negative A gives 0.
    if (!Pit36(this)) {
        const Amount A = Kw(k1.dpo) + Kw(k2.dpo) - (Kw(k1.odl) + Kw(k2.odl) + ods);
        SetValue(M->Value() <= A ? M->Value() : std::max(A, Amount{}));
        return;
    }
    const Amount S = Kw(k1.dpo) + Kw(k2.dpo) - Kw(k1.odl) - Kw(k2.odl) - Kw(k1.kk) - Kw(k2.kk) -
                     ods - Kw(k1.obn) - Kw(k2.obn);
    // The limit is raised to zero before the comparison, so deductions above the income yield 0
    // and not a negative amount.
    const Amount A = std::max(S, Amount{});
    SetValue(M->Value() < A ? M->Value() : A);
}

void TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TOdliczeniaOdDochodu* zwrot = Zwrot(this);
    if (!zwrot)
        return;
    TPFKwotowe* M = zwrot->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu;
    if (M->Empty()) {
        SetEmpty(true);
        return;
    }
    TPFKwotowe* wyd = zwrot->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu;
    // Whatever this year did not take is carried on: 7000 with 6500 deducted leaves 500. An empty
    // deduction counts as zero, so the whole amount is left.
    SetValue(M->Value() - (wyd->Empty() ? Amount{} : wyd->Value()));
}

TPFKwotowe* TPIT36_ppOdsetkiOdKredytu::Kwota() const {
    TOdliczeniaOdDochodu* zwrot = Zwrot(this);
    return zwrot ? zwrot->PIT36PIT37_OdsetkiOdKredytu : nullptr;
}

TPFKwotowe* TPIT36_ppWydatkiMieszkDoOdliczOdDochodu::Kwota() const {
    TOdliczeniaOdDochodu* zwrot = Zwrot(this);
    return zwrot ? zwrot->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu : nullptr;
}

void TUdzialMieszkaniowy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!GlobalSettings()->Calculation() || !Pit36(this))
        return;
    TPFKwotowe* X = Kwota();
    auto* section = FormPart<TOdliczeniaOdDochoduMalzonkow>(this);
    TPITSkala* form = Form(this);
    if (!X || !section || !form)
        return;
    // Nothing to share means an empty position in both columns, not a 0.
    if (X->Empty() || !(X->Value() > Amount{})) {
        SetEmpty(true);
        return;
    }
    // The column is recognised by the parent section, so a share has to be a direct child of its
    // person's section.
    const bool first = Parent() == section->GetDochody(kdPod);
    TPIT36PIT37_SposOpodatkowania* sposob = form->PIT36PIT37_SposOpodatkowania;
    // Without joint taxation there is nothing to divide: the first column takes the whole amount
    // and the second stays empty.
    if (sposob->OpodatkowIndywidualne->Value() ||
        sposob->OpodatkowJakoOsSamotnieWychowDzieci->Value()) {
        if (first)
            SetValue(X->Value());
        else
            SetEmpty(true);
        return;
    }
    auto left = [&](TKogoDane AKolumna) {
        const Kolumna k = KolumnaZwrotu(this, AKolumna);
        Amount n = Kw(k.dpo) - Kw(k.odl);
        // The split of the housing expenses counts these two items against the income; the split
        // of the credit interest does not.
        if (BezKosztowIObnizki())
            n = n - Kw(k.kk) - Kw(k.obn);
        return n;
    };
    const Amount n1 = left(kdPod);
    const Amount B = n1 + left(kdMal);
    Amount share1{};
    // The product is formed in the wide type before dividing, as two raw amounts multiplied may
    // not fit the narrow one. For 1000 shared over 6000 and 3000 the first column gets 1000 * 6000
    // / 9000, about 666.67. A zero total skips the division, leaving the first share at 0 and the
    // whole amount to the second column.
    if (B.raw != 0)
        share1 =
            Amount::fromRaw(ZaokraglijDoParzystej(TWideAmount{n1.raw} * X->Value().raw, B.raw));
    if (first) {
        SetValue(share1);
        return;
    }
    // The second column takes what the first left, as the first column shows it.
    TUdzialMieszkaniowy* other = nullptr;
    // The sibling is found by class name, which also makes the cast valid. Subtracting its value
    // instead of computing a second ratio keeps the two shares adding up to the shared amount,
    // with no rounding difference: 1000 - 666.67 = 333.33.
    TOdliczeniaOdDochoduOsoby* column1 = section->GetDochody(kdPod);
    for (int32_t i = 0; i < column1->ChildCount() && !other; ++i)
        if (column1->GetChilds(i)->ClassName() == ClassName())
            other = static_cast<TUdzialMieszkaniowy*>(column1->GetChilds(i));
    const Amount taken = other && !other->Empty() ? other->Value() : Amount{};
    SetValue(X->Value() - taken);
}

void TPIT36PIT37_OdsetkiOdKredytu::DoCalculate() {
    TPITSkala_GeneratorCalcs::DoCalculate();
    // The set's PIT/D transfer marks what it carries as a result; whatever else a calculation
    // left here is stale.
    if (LastUpdateBy() != lubCalculations || IsResultField())
        return;
    SetEmpty(true);
    SetIsResultField(false);
}

namespace {

std::unique_ptr<TError> PrzekroczenieOdsetek(TPIT36PIT37_OdsetkiOdKredytu* AField) {
    const Amount L = DochodPoOdliczeniachPITO(AField);
    // Interest equal to the limit is accepted. With 7000 of income left, 7500 typed reports an
    // excess of 500.
    if (AField->Empty() || !(AField->Value() > L))
        return nullptr;
    const Kolumna k1 = KolumnaZwrotu(AField, kdPod);
    const Kolumna k2 = KolumnaZwrotu(AField, kdMal);
    return MakeError(errMid, kOdliczeniePrzekraczaSume,
                     {AField->NumerPola(), k1.dpo->NumerPola(), k2.dpo->NumerPola(),
                      k1.odl->NumerPola(), k2.odl->NumerPola(),
                      (AField->Value() - L).toExtended()});
}

} // namespace

void TPIT36PIT37_OdsetkiOdKredytu::CheckErrors() {
    TPITSkala_GeneratorCalcs::CheckErrors();
    if (LastUpdateBy() != lubExternal || !Wypelniono())
        return;
    TPITSkala* form = Form(this);
    auto* who = FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(this);
    if (form && who && form->VimoD && form->VimoD->Count() == 0 && !who->Podatnik->Value() &&
        !who->Malzonek->Value())
        AddErr(errMid, Msg(komunikat::KwoteWpisujeSieNaZalacznikuPIT),
               {std::u16string(u"ulgi"), who->NumerPola()});
    if (std::unique_ptr<TError> excess = PrzekroczenieOdsetek(this))
        AddErr(std::move(excess));
}

std::unique_ptr<TError> TPIT36PIT37_OdsetkiOdKredytu::ValueNotEqualMessage() {
    // Both calls run before the choice is made. The inherited one adds its transfer message to the
    // field as a side effect, so calling it only when there is no excess would lose that message.
    std::unique_ptr<TError> excess = PrzekroczenieOdsetek(this);
    std::unique_ptr<TError> inherited = TPITSkala_GeneratorCalcs::ValueNotEqualMessage();
    return excess ? std::move(excess) : std::move(inherited);
}

} // namespace vimo
