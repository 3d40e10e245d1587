/*
 * Drives the rules that span the returns of one set. The registered hook gives a set one child of
 * each generator, and their DoCalculate methods run the rules over the parent set in a fixed
 * order. The first generator wraps a return of either kind in a Zeznanie and hands it by reference
 * through the steps of PrzetworzZeznanie, so those steps are written once for PIT-28 and
 * PIT-36/PIT-37.
 */
#include "engine/forms/generator/MiniGenerator.h"

#include "engine/core/NodeCast.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pitskala/PITSkala.h"

namespace vimo {

using namespace generator;

TZestawFormularzy* TMiniGenerator::Zestaw() const {
    return NodeParent<TZestawFormularzy>(this);
}

TZestawFormularzy* TMiniGenerator2::Zestaw() const {
    return NodeParent<TZestawFormularzy>(this);
}

bool TMiniGenerator::SprawdzanieWszystkiego() const {
    return !GlobalSettings()->Calculation() && CheckAllErrors();
}

void TMiniGenerator::DoCalculate() {
    TFormNode::DoCalculate();
    // The rules below use Zestaw() without testing it again, so this check has to stay ahead of
    // them.
    if (!Zestaw())
        return;
    SprawdzLimityKosztowDzialOsob();
    SprawdzLimitKosztowAutorskich();
    SprawdzLimitKosztowSP();
    PrzetworzPIT28(kdPod);
    PrzetworzPIT28(kdMal);
    PrzetworzPITSkala(kdPod);
    PrzetworzPITSkala(kdMal);
}

void TMiniGenerator::PrzetworzPIT28(TKogoDane AKogo) {
    // The last argument picks the kind: true for PIT-28, false for PIT-36/PIT-37.
    auto* form = NodeCast<TPIT28>(PierwszyFormularz(Zestaw(), AKogo, true));
    if (!form)
        return;
    Zeznanie R = ZeznaniePIT28(form);
    PrzetworzZeznanie(R);
}

void TMiniGenerator::PrzetworzPITSkala(TKogoDane AKogo) {
    auto* form = NodeCast<TPITSkala>(PierwszyFormularz(Zestaw(), AKogo, false));
    if (!form)
        return;
    Zeznanie R = ZeznaniePITSkala(form);
    PrzetworzZeznanie(R);
}

void TMiniGenerator::PrzetworzZeznanie(Zeznanie& R) {
    // The order matters: the link and form code steps select the boxes that UstawDaneMalzonka and
    // PrzeniesOdliczeniaMieszkaniowe then read to find the annex and its owner.
    UstawIloscPITD(R);
    UstawIloscPIT2K(R);
    UstawZalacznikPITDDolacza(R);
    UstawKodFormularzaDlaPITD(R);
    UstawDaneMalzonka(R);
    PrzeniesOdliczeniaMieszkaniowe(R);
}

namespace {

// The count is a mark: 1 for any number of annexes.
void UstawIlosc(TPoleFormularza* AField, TFormulDataList* AList) {
    auto* field = NodeCast<TABSLiczba>(AField);
    if (!field || !AList)
        return;
    // No annexes leaves the field empty instead of showing a zero.
    if (AList->Count() > 0)
        field->SetValue(1);
    else
        field->SetEmpty(true);
}

} // namespace

void TMiniGenerator::UstawIloscPITD(Zeznanie& R) {
    UstawIlosc(R.iloscPITD, R.listaPITD);
}

void TMiniGenerator::UstawIloscPIT2K(Zeznanie& R) {
    UstawIlosc(R.iloscPIT2K, R.lista2K);
}

void TMiniGenerator2::DoCalculate() {
    TFormNode::DoCalculate();
    if (!Zestaw())
        return;
    ObliczUlgeAbolicyjna();
    WypelnijPoleceniaZaplaty();
    SprawdzFormularzeZmarlegoMalzonka();
    SprawdzPIT28AWRozliczeniuWspolnym();
    SprawdzSSERZPITBR();
}

namespace {

void UtworzGeneratory(TZestawFormularzy& ASet) {
    ASet.CreateChild<TMiniGenerator>(true, std::u16string())->SetSysObject(true);
    ASet.CreateChild<TMiniGenerator2>(true, std::u16string())->SetSysObject(true);
}

} // namespace

void RejestrujGeneratorZestawu() {
    RegisterRozszerzenieZestawu(TMiejsceRozszerzenia::mrGeneratory, &UtworzGeneratory);
}

} // namespace vimo
