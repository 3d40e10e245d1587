/*
 * Copies one answer about the kind of costs onto the other PIT-11 forms it has to agree with. In a
 * calculation run DoCalculate asks FindSource for the choice to copy from and gives it to
 * ApplySource, which calls CopySelection for the remaining choices of the same person. FindSource
 * and ApplySource both walk the pairs that a subclass returns from Pary, so a subclass holds
 * nothing but the rule of which choices belong together. TSynchroContainer creates one node for
 * each such rule.
 */
#include "engine/forms/carry/ChoiceSynchronisers.h"
#include "engine/core/NodeCast.h"

#include "engine/core/GlobalSettings.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Activity.h"

namespace vimo {

void TCustomSynchro::AfterConstruction() {
    TFormNode::AfterConstruction();
    FZF = nullptr;
}

TZestawFormularzy* TCustomSynchro::Zestaw() {
    if (!FZF)
        FZF = FormParent<TZestawFormularzy>(this);
    return FZF;
}

std::vector<TPIT11*> TCustomSynchro::FormularzePIT11() {
    std::vector<TPIT11*> out;
    TZestawFormularzy* set = Zestaw();
    if (!set)
        return out;
    const int32_t n = set->Count();
    for (int32_t i = 0; i < n; ++i)
        if (auto* f = NodeCast<TPIT11>(set->GetItem(i)))
            out.push_back(f);
    return out;
}

void TCustomSynchro::DoCalculate() {
    TFormNode::DoCalculate();
    if (!CalculationRunning() || !GlobalSettings()->Calculation())
        return;
    TPFEnum* teraz = FindSource(kdUndef);
    ApplySource(teraz);
    // Once an answer just given has been spread, the searches below, which also accept an older
    // answer, are left out for both persons in this run.
    if (teraz)
        return;
    ApplySource(FindSource(kdPod));
    ApplySource(FindSource(kdMal));
}

TPFEnum* TCustomSynchro::FindSource(TKogoDane AKogo) {
    for (TPIT11* f : FormularzePIT11()) {
        if (AKogo != kdUndef && f->KogoDane() != AKogo)
            continue;
        for (const TPara& p : Pary(f)) {
            // These reads stand before the tests below, so that a pair skipped there, for example
            // because its activity item is not ticked, is still an input.
            if (AKogo == kdUndef) {
                // Both choices become inputs of the synchroniser.
                (void)p.Rodzaj->Empty();
                (void)p.Koszty->Empty();
            }
            if (!p.Pozycja->Value() || p.Rodzaj->DeepShortLock())
                continue;
            // With kdUndef only a costs choice under the short lock qualifies, even an empty one;
            // with a person named, a filled choice does too, and the first in the set's order
            // wins.
            const bool odpowiedz = AKogo == kdUndef
                                       ? p.Koszty->DeepShortLock()
                                       : p.Koszty->DeepShortLock() || !p.Koszty->Empty();
            if (odpowiedz)
                return p.Koszty;
        }
    }
    return nullptr;
}

void TCustomSynchro::ApplySource(TPFEnum* ASource) {
    if (!ASource)
        return;
    const TKogoDane kogo = ASource->KogoDane();
    for (TPIT11* f : FormularzePIT11()) {
        if (f->KogoDane() != kogo)
            continue;
        // The source is left out by its address, not by its form: where Pary gives two pairs, the
        // second choice of the same form is set as well.
        for (const TPara& p : Pary(f))
            if (p.Pozycja->Value() && p.Koszty != ASource)
                CopySelection(ASource, p.Koszty);
    }
}

void TCustomSynchro::CopySelection(TPFEnum* ASource, TPFEnum* ATarget) {
    if (ATarget->DeepUserLock())
        return;
    if (ATarget->Value() == ASource->Value() && ATarget->Empty() == ASource->Empty())
        return;
    // The flag is put back after the writes, on the choice and on each item, so copying an answer
    // does not change whether the target counts as a result field.
    const bool wynik = ATarget->IsResultField();
    bool zaznaczono = false;
    for (int32_t i = 0; i < ASource->EnumCount() && i < ATarget->EnumCount(); ++i)
        if (ASource->GetItems(i)->Value()) {
            ATarget->GetItems(i)->SetValue(true);
            zaznaczono = true;
        }
    // A source with nothing ticked is possible, since the kdUndef search does not ask whether the
    // choice is filled; it then clears the target.
    if (!zaznaczono)
        for (int32_t i = 0; i < ATarget->EnumCount(); ++i)
            ATarget->GetItems(i)->SetValue(false);
    ATarget->SetIsResultField(wynik);
    for (int32_t i = 0; i < ATarget->EnumCount(); ++i)
        ATarget->GetItems(i)->SetIsResultField(wynik);
}

namespace {

TCustomSynchro::TPara ParaDzialOs(TPIT11* F, TEnumItem* APozycja) {
    return {F->DzialOs->RodzajDzialWykOs, APozycja, F->DzialOs->RodzajStosKosztDzialOsKraj};
}

} // namespace

std::vector<TCustomSynchro::TPara>
TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2::Pary(TPIT11* AForm) {
    return {ParaDzialOs(AForm, AForm->DzialOs->RodzajDzialWykOs->Art13Pkt2)};
}

std::vector<TCustomSynchro::TPara>
TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4::Pary(TPIT11* AForm) {
    return {ParaDzialOs(AForm, AForm->DzialOs->RodzajDzialWykOs->Art13Pkt4)};
}

std::vector<TCustomSynchro::TPara>
TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6::Pary(TPIT11* AForm) {
    return {ParaDzialOs(AForm, AForm->DzialOs->RodzajDzialWykOs->Art13Pkt6),
            {AForm->CzynSpol->RodzajCzynnSpol, AForm->CzynSpol->RodzajCzynnSpol->Art13Pkt6,
             AForm->CzynSpol->RodzajStosKosztCzynnSpolKraj}};
}

std::vector<TCustomSynchro::TPara>
TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8::Pary(TPIT11* AForm) {
    return {ParaDzialOs(AForm, AForm->DzialOs->RodzajDzialWykOs->Art13Pkt8)};
}

void TSynchroContainer::InitializeChilds() {
    TFormNode::InitializeChilds();
    CreateChild<TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2>(true, std::u16string());
    CreateChild<TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4>(true, std::u16string());
    CreateChild<TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6>(
        true, std::u16string());
    CreateChild<TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8>(true, std::u16string());
}

} // namespace vimo
