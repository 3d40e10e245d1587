#pragma once

// A set of forms holding one PIT-39 of the taxpayer, with helpers that type amounts and run the
// passes.

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit39/PIT39.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::pit39_test {

using vimo::test::HasMessage;

inline Amount Gr(int64_t AGrosze) {
    return Amount::fromRaw(AGrosze * (Amount::kScale / 100));
}
inline Amount Zl(int64_t AZlote) {
    return Amount::fromUnits(AZlote);
}
inline std::optional<Amount> V(TPFKwotowe* AField) {
    if (AField->Empty())
        return std::nullopt;
    return AField->Value();
}
// Whether the node holds a message of the weight whose text starts with APrefix.
inline bool MaKomunikat(TFormNode* ANode, std::u16string_view APrefix, TErrorWeight AWeight) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && std::u16string_view(e->Text()).starts_with(APrefix))
            return true;
    }
    return false;
}

struct Zestaw39 {
    Zestaw39() : set(NewRoot<TZestawFormularzy>(TEnumRodzajRozliczenia::rroPodatnika)) {
        pit = set->AddForm<TPIT39>(kdPod);
    }
    void Run() { set->GlobalSettings()->PerformCalculations(); }
    void All(bool AOn = true) { set->SetCheckAllErrors(AOn); }

    NodePtr<TZestawFormularzy> set;
    TPIT39* pit = nullptr;
};

} // namespace vimo::pit39_test
