/*
 * Builds a set with one individually taxed return and its annex, already calculated once when the
 * constructor ends. A test then types amounts, calls Run() and reads values or messages; without
 * Run() it would see the state before typing. The message helpers copy the texts out of the node
 * and compare weight and wording together.
 */
#pragma once

// A PIT-37 with its PIT/D, and helpers that type into the annex and read its messages.

#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo::pitd_test {

using namespace pitskala_test;

// set must stay declared before form, because members are initialised in declaration order and
// form is created from set.
struct ZPITD {
    TestSet set;
    TPITSkala* form;
    TPITD* pitd;
    explicit ZPITD(Rodzaj ARodzaj = Rodzaj::Podatnika, bool ACheckAll = true)
        : set(NewSet(ARodzaj)), form(set.AddPITSkala(kdPod)) {
        SetPIT37(form);
        SetIndywidualnie(form);
        set->SetCheckAllErrors(ACheckAll);
        pitd = form->VimoD->AddPITD();
        Calculate(set.get());
    }
    void Run() const { Calculate(set.get()); }
    TPITD_DaneOsobyFizycznej* Kolumna(TKogoDane AKolumna) const {
        return pitd->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(AKolumna);
    }
    void DaneMalzonka() const {
        pitd->PITD_DaneIdentyfikacyjne->Malzonek->Nazwisko->SetValue(u"Nowak");
    }
};

inline void Clear(TPFKwotowe* AField) {
    AField->SetEmpty(true);
}

// The texts of the messages of one node (not of its children).
inline std::vector<std::pair<TErrorWeight, std::u16string>> Own(TFormNode* ANode) {
    std::vector<std::pair<TErrorWeight, std::u16string>> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.emplace_back(ANode->Errors().GetError(i)->Weight(),
                         ANode->Errors().GetError(i)->Text());
    return out;
}

// Needs the whole text to match, so wording, year and position numbers are all checked.
inline bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (const auto& [w, t] : Own(ANode))
        if (w == AWeight && t == AText)
            return true;
    return false;
}

// Suits messages whose ending varies, and checks that no message of a kind is present.
inline bool HasStarting(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view APrefix) {
    for (const auto& [w, t] : Own(ANode))
        if (w == AWeight && std::u16string_view(t).starts_with(APrefix))
            return true;
    return false;
}

} // namespace vimo::pitd_test
