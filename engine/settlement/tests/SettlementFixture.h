#pragma once

// Sets made as the engine library makes them, and small readers of their forms.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/NodeCast.h"
#include "engine/core/NodeXml.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/exports/EngineRegistration.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/settlement/KonwerterZestawu.h"
#include "engine/settlement/NodeCopy.h"
#include "engine/settlement/ScaleReturnParts.h"
#include "engine/transfer/TransferSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimo::settlement::test {

using namespace vimo::dti;
using transfer::FormKind;
using transfer::TDataTransferPITForm;
using transfer::TDataTransferSet;

// A counted set of the kind, made as CreateDataTransferSet makes it.
inline ComPtr<IDataTransferSet> NewSet(TDataTransfer_RodzajRozliczenia AKind) {
    RejestrujRozszerzeniaSilnika();
    return ComPtr<IDataTransferSet>::attach(
        transfer::referenced(static_cast<IDataTransferSet*>(new TDataTransferSet(AKind))));
}

inline TDataTransferSet* Impl(const ComPtr<IDataTransferSet>& ASet) {
    return static_cast<TDataTransferSet*>(ASet.get());
}

inline TZestawFormularzy* Forms(const ComPtr<IDataTransferSet>& ASet) {
    return Impl(ASet)->Zestaw();
}

// The wrapper of a person's PIT-36/PIT-37, made when missing.
inline TDataTransferPITForm* ScaleWrapper(const ComPtr<IDataTransferSet>& ASet, int AKogo,
                                          bool APIT36) {
    return dynamic_cast<TDataTransferPITForm*>(
        Impl(ASet)->getPITSkala(AKogo, true, APIT36 ? rp_PIT36 : rp_PIT37));
}

inline TPITSkala* ScaleReturn(const ComPtr<IDataTransferSet>& ASet, int AKogo, bool APIT36) {
    TDataTransferPITForm* w = ScaleWrapper(ASet, AKogo, APIT36);
    return w ? dynamic_cast<TPITSkala*>(w->calc()) : nullptr;
}

// The set's PIT-36/PIT-37 of a person, without making one.
inline std::vector<TPITSkala*> ScaleReturnsOf(const ComPtr<IDataTransferSet>& ASet,
                                              TKogoDane AKogo) {
    std::vector<TPITSkala*> found;
    for (TFormularzKogoData* f : Forms(ASet)->Formularze())
        if (auto* s = dynamic_cast<TPITSkala*>(f); s && s->KogoDane() == AKogo)
            found.push_back(s);
    return found;
}

template <class T> std::vector<T*> FormsOf(const ComPtr<IDataTransferSet>& ASet, TKogoDane AKogo) {
    std::vector<T*> found;
    for (TFormularzKogoData* f : Forms(ASet)->Formularze())
        if (auto* t = dynamic_cast<T*>(f); t && t->KogoDane() == AKogo)
            found.push_back(t);
    return found;
}

inline TFormularz* Calc(transfer::TDataTransferForm_* AWrapper) {
    return AWrapper ? AWrapper->calc() : nullptr;
}

inline TFormNode* Find(TFormNode* ARoot, std::u16string_view AClassName) {
    return FindByClass(ARoot, AClassName);
}

// A field by class in the column of a two-person section that holds the person's data.
inline TPoleFormularza* PersonField(TFormNode* AReturn, std::u16string_view ASection,
                                    TKogoDane AKogo, std::u16string_view AField) {
    TFormNode* column = KolumnaOsoby(FindByClass(AReturn, ASection), AKogo);
    return NodeCast<TPoleFormularza>(FindByClass(column, AField));
}

// Types a value into a field as the user would.
inline void Type(TFormNode* AField, const std::u16string& AText) {
    ASSERT_NE(AField, nullptr);
    AField->SetAsText(AText);
}

inline std::u16string Text(TFormNode* AField) {
    auto* field = NodeCast<TPoleFormularza>(AField);
    return field ? field->StoredValueText() : u"<none>";
}

// The saved XML of the whole set (every form and annex).
inline std::string SavedSet(const ComPtr<IDataTransferSet>& ASet) {
    return SaveBranchToXmlText(*Forms(ASet), true);
}

// The texts of every form field of a branch in tree order, annexes not entered.
inline void CollectTexts(TFormNode* ANode, std::vector<std::u16string>& AOut) {
    if (auto* field = NodeCast<TPoleFormularza>(ANode))
        AOut.push_back(field->StoredValueText());
    for (int32_t i = 0; i < ANode->ChildCount(); ++i)
        if (!ANode->GetChilds(i)->IsFormularz())
            CollectTexts(ANode->GetChilds(i), AOut);
}
inline std::vector<std::u16string> FieldTexts(TFormNode* ARoot) {
    std::vector<std::u16string> out;
    if (ARoot)
        CollectTexts(ARoot, out);
    return out;
}

// The first amount field of a branch the user may type (not a result field).
inline TPFKwotowe* FirstTypedAmount(TFormNode* ARoot) {
    if (auto* a = NodeCast<TPFKwotowe>(ARoot); a && !a->IsResultField() && a->Enabled())
        return a;
    for (int32_t i = 0; i < ARoot->ChildCount(); ++i)
        if (!ARoot->GetChilds(i)->IsFormularz())
            if (TPFKwotowe* f = FirstTypedAmount(ARoot->GetChilds(i)))
                return f;
    return nullptr;
}

inline std::u16string Check(const ComPtr<IDataTransferSet>& ASet,
                            TDataTransfer_RodzajRozliczenia AKind, bool AAbsolute = true) {
    TKonwerterZestawu converter(Impl(ASet));
    return converter.CheckConversionTo(AKind, AAbsolute);
}

inline ComPtr<IDataTransferSet> Convert(const ComPtr<IDataTransferSet>& ASet,
                                        TDataTransfer_RodzajRozliczenia AKind) {
    return ComPtr<IDataTransferSet>::attach(TransformZestaw(ASet.get(), AKind));
}

} // namespace vimo::settlement::test

namespace vimo::settlement::test {

inline void SetUnits(TFormNode* AField, int64_t AUnits) {
    auto* amount = NodeCast<TPFKwotowe>(AField);
    ASSERT_NE(amount, nullptr);
    amount->SetValue(Amount::fromUnits(AUnits));
}

// An amount as the user types it: a value the calculation would give is locked against it.
inline void TypeUnits(TFormNode* AField, int64_t AUnits) {
    SetUnits(AField, AUnits);
    if (auto* field = NodeCast<TPoleFormularza>(AField); field && field->IsResultField())
        field->SetCalcLockByUser(true);
}

inline std::optional<int64_t> Units(TFormNode* AField) {
    auto* amount = NodeCast<TPFKwotowe>(AField);
    if (!amount || amount->Empty())
        return std::nullopt;
    return amount->Value().raw / 10000;
}

} // namespace vimo::settlement::test
