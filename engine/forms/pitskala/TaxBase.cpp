/*
 * Takes the return from income after deductions to the base on which the tax is computed. On a
 * PIT-36 the taxable income is summed from both persons' columns and the base is read from it;
 * otherwise the base comes straight from the income in the deductions section. Any way of taxation
 * but the individual one halves the base. The fields find each other through the form and their
 * parent section, which creates them.
 */
#include "engine/forms/pitskala/TaxBase.h"

#include "engine/forms/pitskala/BaseIncreases.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/TaxComputation.h"

namespace vimo {

using namespace pitskala_nodes;
using pitskala::Kwota;
using pitskala::KwotaOpt;
using pitskala::plain;

namespace {

// An absent deduction stays absent instead of becoming 0, so it cannot by itself give the sum a
// value.
KwotaOpt Minus(KwotaOpt AValue) {
    return AValue ? KwotaOpt(-*AValue) : KwotaOpt{};
}

} // namespace

void TPIT36_DochodDoOpodatkowania::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !form->JestemPIT36())
        return;
    auto* pod = StratyOsoby(this, kdPod);
    auto* mal = StratyOsoby(this, kdMal);
    auto* odlPod = OdliczeniaOsoby(this, kdPod);
    auto* odlMal = OdliczeniaOsoby(this, kdMal);
    TOdliczeniaOdDochodu* zwrot = OdliczeniaZwrotu(this);
    auto* g = FormPart<TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow>(this);
    // The sum needs the sections of both persons, so with one of them missing the field keeps what
    // the base class calculation left.
    if (!pod || !mal || !odlPod || !odlMal || !zwrot)
        return;
    const KwotaOpt terms[] = {
        K(pod->PIT36PIT37_DochodPoOdliczeniach),
        K(mal->PIT36PIT37_DochodPoOdliczeniach),
        Minus(K(odlPod->PIT36PIT37_OdliczeniaOdDochodu)),
        Minus(K(odlMal->PIT36PIT37_OdliczeniaOdDochodu)),
        Minus(K(odlPod->PIT36_OdliczZTytKosztKwalifikWRokuPodatk)),
        Minus(K(odlMal->PIT36_OdliczZTytKosztKwalifikWRokuPodatk)),
        Minus(K(zwrot->PIT36PIT37_OdsetkiOdKredytu)),
        Minus(K(odlPod->PIT36_DodatkowaObnizkaDochod)),
        Minus(K(odlMal->PIT36_DodatkowaObnizkaDochod)),
        Minus(K(zwrot->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu)),
        Minus(K(odlPod->PIT36_DochodZwolnionyOdPodatku)),
        Minus(K(odlMal->PIT36_DochodZwolnionyOdPodatku)),
    };
    // Part G not made yet (a return made as a PIT-37 while it is built) holds no increase.
    auto increase = [g](TKogoDane AKogo) {
        return g ? K(g->DochodyOsoby(AKogo)->PIT36_KwotyWplywNaZwiekszeniePodstOpod) : KwotaOpt{};
    };
    const KwotaOpt increasePod = increase(kdPod);
    const KwotaOpt increaseMal = increase(kdMal);
    KwotaOpt sum;
    for (const KwotaOpt& t : terms)
        sum = pitskala::variantSum({sum, t});
    // The sign is tested before the increases are added, so surplus deductions cannot eat into
    // them: income 1000, deductions 1200 and an increase of 300 give 300, not 100, along with the
    // message. An absent sum counts as 0 here and takes this branch, where the result may stay
    // absent.
    if (plain(sum) >= 0) {
        SetNullableValue(A(pitskala::variantSum({sum, increasePod, increaseMal})));
        return;
    }
    SetValue(Amount::fromRaw(plain(increasePod) + plain(increaseMal)));
    AddErr(errInfo, Msg(komunikat::WSumowaniuPozSkorygowanoKwoteOdliczen),
           {NumerPola(), pod->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
            mal->PIT36PIT37_DochodPoOdliczeniach->NumerPola()});
}

void TPIT36PIT37_PodstawaObliczeniaPodatku::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    // The cast is unchecked, so this field may only be created under a TObliczeniePodatku.
    auto* section = static_cast<TObliczeniePodatku*>(Parent());
    if (!form || !GlobalSettings()->Calculation())
        return;
    const bool individual = form->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->Value();
    if (form->JestemPIT36()) {
        const KwotaOpt taxable = K(section->PIT36_DochodDoOpodatkowania);
        // An absent taxable income leaves the base absent even when taxed jointly.
        if (!taxable || individual) {
            SetNullableValue(A(taxable));
            return;
        }
        SetValue(Amount::fromRaw(pitskala::halfOf(*taxable)));
        return;
    }
    TOdliczeniaOdDochodu* zwrot = OdliczeniaZwrotu(this);
    if (!zwrot)
        return;
    const KwotaOpt income = K(zwrot->PIT37_DochodPoOdliczeniach);
    if (individual) {
        SetNullableValue(A(income));
        return;
    }
    // Unlike on a PIT-36, absent income gives a base of 0 here. Half of 100.01 is passed on as
    // 50.005, and the rounding is left to the field.
    SetValue(Amount::fromRaw(pitskala::halfOf(plain(income))));
}

// The children stand in the order of the computation. Until this has run their pointers are null,
// which K reads as an absent amount.
void TObliczeniePodatku::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_DochodDoOpodatkowania =
        CreateChild<TPIT36_DochodDoOpodatkowania>(true, std::u16string(u"Dochód do opodatkowania"));
    PIT36PIT37_PodstawaObliczeniaPodatku = CreateChild<TPIT36PIT37_PodstawaObliczeniaPodatku>(
        true, std::u16string(u"Podstawa obliczenia podatku"));
    PIT36PIT37_ObliczonyPodatek = CreateChild<TPIT36PIT37_ObliczonyPodatek>();
    PIT36PIT37_DoliczeniaDoPodatku = CreateChild<TPIT36PIT37_DoliczeniaDoPodatku>(
        true, std::u16string(u"Doliczenia do podatku"));
    PIT36PIT37_Podatek = CreateChild<TPIT36PIT37_Podatek>(true, std::u16string(u"Podatek"));
}

} // namespace vimo
