#pragma once

// Small trees for the core's tests: a form with plain and computed fields, and the drain loop
// the data-transfer layer runs after every change.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/FormStructure.h"
#include "engine/core/SumList.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::test {

// Runs the passes and takes every changed node out, forms and annexes in turn.
inline std::vector<TFormNode*> Drain(TFormNode& ANode) {
    std::vector<TFormNode*> out;
    while (TFormNode* n = ANode.GetNextModifedObject()) {
        out.push_back(n);
        if (n != &ANode && n->HasRegisterChanges()) {
            auto inner = Drain(*n);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

inline std::vector<std::u16string> Texts(TFormNode& ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode.ErrorCount(); ++i)
        out.push_back(ANode.Errors().GetError(i)->Text());
    return out;
}

inline bool HasMessage(TFormNode& ANode, const std::u16string& AText, TErrorWeight AWeight) {
    for (int32_t i = 0; i < ANode.ErrorCount(); ++i) {
        TError* e = ANode.Errors().GetError(i);
        if (e->Text() == AText && e->Weight() == AWeight)
            return true;
    }
    return false;
}

// A field whose rule computes a constant.
template <class Base, int64_t Units> class TStala : public Base {
public:
    using Base::Base;
    std::u16string_view ClassName() const override { return u"TStala"; }
    void DoCalculate() override { this->SetValue(Amount::fromUnits(Units)); }
};

// Sum of two amounts into a third (a rule node that writes another field).
class TSumaRegula : public TFormNode {
    VIMO_CLASS_NAME(TSumaRegula)
    TSumaRegula(TFormNode* AParent, TPFKwotowe* A, TPFKwotowe* B, TPFKwotowe* Target)
        : TFormNode(AParent), FA(A), FB(B), FTarget(Target) {}
    void DoCalculate() override { FTarget->SetValue(FA->Value() + FB->Value()); }

private:
    TPFKwotowe* FA;
    TPFKwotowe* FB;
    TPFKwotowe* FTarget;
};

// Difference A - B written into a field (may be negative).
class TRoznicaRegula : public TFormNode {
    VIMO_CLASS_NAME(TRoznicaRegula)
    TRoznicaRegula(TFormNode* AParent, TPFKwotowe* A, TPFKwotowe* B, TPFKwotowe* Target)
        : TFormNode(AParent), FA(A), FB(B), FTarget(Target) {}
    void DoCalculate() override { FTarget->SetValue(FA->Value() - FB->Value()); }

private:
    TPFKwotowe* FA;
    TPFKwotowe* FB;
    TPFKwotowe* FTarget;
};

class TFormularzTestowy : public TFormularz {
    VIMO_CLASS_NAME(TFormularzTestowy)
    using TFormularz::TFormularz;

    TKwota2* A = nullptr;
    TKwota2* B = nullptr;
    TKwota2* Suma = nullptr;
    TKwota2Nieujemna* Roznica = nullptr;
    TStala<TKwota2, 200>* Stala = nullptr;

    void InitializeChilds() override {
        A = CreateChild<TKwota2>(true, u"A");
        B = CreateChild<TKwota2>(true, u"B");
        Suma = CreateChild<TKwota2>(true, u"Suma");
        Roznica = CreateChild<TKwota2Nieujemna>(true, u"Roznica");
        Stala = CreateChild<TStala<TKwota2, 200>>(true, u"Stala");
        CreateChild<TSumaRegula>(A, B, Suma);
        CreateChild<TRoznicaRegula>(A, B, Roznica);
    }
};

inline Amount zl(int64_t units) {
    return Amount::fromUnits(units);
}

inline Amount gr(int64_t grosze) {
    return Amount::fromRaw(grosze * 100);
}

inline Amount Gr(int64_t AGrosze) {
    return Amount::fromRaw(AGrosze * (Amount::kScale / 100));
}
inline Amount Zl(int64_t AZlote) {
    return Amount::fromUnits(AZlote);
}
// Whether the node holds a message of the weight whose text starts with the prefix.
inline bool MaKomunikat(TFormNode* ANode, std::u16string_view APrefix, TErrorWeight AWeight) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && std::u16string_view(e->Text()).starts_with(APrefix))
            return true;
    }
    return false;
}
// The field's amount, nothing when it is empty.
inline std::optional<Amount> V(TPFKwotowe* AField) {
    if (AField->Empty())
        return std::nullopt;
    return AField->Value();
}

} // namespace vimo::test
