#pragma once

// Sets of forms for the tests of the set-level generators: the returns they link, helpers that
// type identification data and read the messages of a node.

#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo::generator_test {

using namespace pitskala_test;

inline constexpr char16_t kPesel[] = u"44051401359";

inline TPIT28* AddPIT28(TestSet& ASet, TKogoDane AKogo) {
    return ASet->AddForm<TPIT28>(AKogo);
}

inline void Osoba(TCustomDaneIdentyfikacyjneOsobyFizycznej* ADane, std::u16string_view ANazwisko,
                  std::u16string_view AImie, std::u16string_view AId) {
    ADane->Nazwisko->SetValue(std::u16string(ANazwisko));
    ADane->PierwszeImie->SetValue(std::u16string(AImie));
    ADane->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetValue(std::u16string(AId));
}

// Messages of the node itself (not of its children).
inline std::vector<Message> Own(TFormNode* ANode) {
    std::vector<Message> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        out.push_back({ANode, e->Weight(), e->Text()});
    }
    return out;
}

inline std::u16string Text(TPFTekst* AField) {
    return AField->Empty() ? std::u16string() : AField->Value();
}

} // namespace vimo::generator_test
