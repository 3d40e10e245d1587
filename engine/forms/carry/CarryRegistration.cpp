// Hands the carrying nodes to the core and answers the core's questions about the amounts of
// the information returns.

#include "engine/core/EngineYear.h"
#include "engine/core/InputFormAmounts.h"
#include "engine/core/NodeCast.h"
#include "engine/core/TransferContainer.h"
#include "engine/forms/carry/ChoiceSynchronisers.h"
#include "engine/forms/carry/InputTransfer.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit11/PIT11Employment.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"

namespace vimo {

namespace {

void BudujCzape(TFormNode* AParent) {
    // A parent of any other class gets no children: the cast gives null and the function leaves.
    // The new nodes are also kept in the parent's own fields, so code that holds a TCzapa can
    // reach each of them without searching its children.
    auto* czapa = dynamic_cast<TCzapa*>(AParent);
    if (!czapa)
        return;
    czapa->FPrzenoszenieDanych = czapa->CreateChild<TPrzenoszenieDanych>(true, std::u16string());
    czapa->FPrzenSkladkiZus = czapa->CreateChild<TPrzenSkladkiZus>(true, std::u16string());
    czapa->FPrzenOdlicz = czapa->CreateChild<TPrzenOdlicz>(true, std::u16string());
    czapa->FPrzenSkladkiZdrow = czapa->CreateChild<TPrzenSkladkiZdrow>(true, std::u16string());
}

void BudujZestaw(TFormNode* AParent) {
    AParent->CreateChild<TSynchroContainer>(true, std::u16string());
    // Persons without a container of their own are carried by one node of the set.
    if (!EngineYear().hasPersonTransferContainer)
        AParent->CreateChild<TPrzenoszenieDanychZestawu>(true, std::u16string());
}

// A PIT-40A/11A counts when it acts as exactly one of the two.
bool JedenTytul(TPIT40A11A* F) {
    // With both titles struck out, or neither, the form counts as no title and Kwota gives no
    // amount for it, whatever its fields hold.
    return F->SkresleniePIT40A->Value() != F->SkresleniePIT11A->Value();
}

// Gives nullopt both when the form does not answer for the asked amount and when its field is
// empty, so a caller cannot tell the two apart.
std::optional<Amount> Kwota(TFormNode* AForm, TKwotaWejsciowa AKwota) {
    if (auto* f = NodeCast<TPIT11>(AForm)) {
        switch (AKwota) {
        case TKwotaWejsciowa::kwSkladkaZUS:
            return f->SkladkaZUS->NullableValue();
        case TKwotaWejsciowa::kwSkladkaZdrowotna:
            return f->SkladkaZdrowotna->NullableValue();
        case TKwotaWejsciowa::kwKoszty50ProcPrAutorKraj:
            return f->PrAutor->Koszty50ProcPrAutorKraj->NullableValue();
        case TKwotaWejsciowa::kwKoszty50ProcSPKraj:
            return f->SPKraj->Koszty50ProcSPKraj->NullableValue();
        default:
            return std::nullopt;
        }
    }
    if (auto* f = NodeCast<TPIT40A11A>(AForm)) {
        if (!JedenTytul(f))
            return std::nullopt;
        switch (AKwota) {
        case TKwotaWejsciowa::kwSkladkaZdrowotna:
            return f->SkladkaZdrowotna->NullableValue();
        case TKwotaWejsciowa::kwOdliczeniaOdDochPrzych:
            return f->ZwrotPotracenieArt34Ust10Ust10b->NullableValue();
        default:
            return std::nullopt;
        }
    }
    if (auto* f = NodeCast<TPIT8C>(AForm); f && AKwota == TKwotaWejsciowa::kwDaneStypendium) {
        auto* s = f->PIT8C_Stypendium;
        // One filled field of the four is enough, and the sum in it does not matter.
        const bool dane = !s->PIT8C_WyplaconaKwStypendium->Empty() ||
                          !s->PIT8C_KwWolnaStypendium->Empty() ||
                          !s->PIT8C_KwStypendiumPoOdliczKwWolnej->Empty() ||
                          !s->PIT8C_StypendiumZalPobranaPrzezPlatnika->Empty();
        // The 1 is only a mark that the form has scholarship data, not a sum of money:
        // IloscPlatnikowStypendium needs the number of such forms. Three PIT-8C, one of them with
        // all four fields empty, give two marks and so several payers.
        return dane ? std::optional<Amount>(Amount::fromUnits(1)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void RejestrujPrzenoszenieDanych() {
    // The builders and Kwota have internal linkage, so the core can reach them only through the
    // pointers handed over here.
    RegisterBudowniczyDzieci(TWezelRozbudowywany::wrCzapa, &BudujCzape);
    RegisterBudowniczyDzieci(TWezelRozbudowywany::wrZestaw, &BudujZestaw);
    RegisterKwotyWejsciowe(&Kwota);
}

} // namespace vimo
