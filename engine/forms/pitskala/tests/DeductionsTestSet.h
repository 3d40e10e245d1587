/*
 * Builds a set with one return in it and gives tests short routes to the sections of that return,
 * mostly by person. A test creates the object, types amounts through the accessors, runs
 * calculate() and then reads computed fields or the messages of a single node. The accessors hand
 * out plain pointers into the tree held by the set, so the object must outlive whatever a test
 * takes from it.
 */
#pragma once

// A return in a set with the sections of the deductions at hand, for the tests of the
// deductions, losses, part G and the tax base.

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/BaseIncreases.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PastYearLosses.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

namespace vimo::pitskala_test {

struct Deductions {
    // Declared before form because members are initialised in this order and form comes from
    // set.AddPITSkala().
    TestSet set;
    TPITSkala* form;

    // With APit37 false no kind of return is chosen and the form stays as it was created.
    explicit Deductions(bool APit37, Rodzaj ARodzaj = Rodzaj::Podatnika)
        : set(NewSet(ARodzaj)), form(set.AddPITSkala(kdPod)) {
        if (APit37)
            SetPIT37(form);
        // Switched on here so that the first calculate() of a test already runs with it.
        set->SetCheckAllErrors(true);
    }

    TOdliczeniaOdDochoduStratOsoby* straty(TKogoDane AKogo = kdPod) const {
        return pitskala_nodes::StratyOsoby(form, AKogo);
    }
    TOdliczeniaOdDochoduOsoby* odliczenia(TKogoDane AKogo = kdPod) const {
        return pitskala_nodes::OdliczeniaOsoby(form, AKogo);
    }
    TOdliczeniaOdDochodu* zwrot() const { return pitskala_nodes::OdliczeniaZwrotu(form); }
    TObliczeniePodatku* podatek() const {
        return pitskala_nodes::FormPart<TObliczeniePodatku>(form);
    }
    TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* czescG(TKogoDane AKogo = kdPod) const {
        return pitskala_nodes::FormPart<TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow>(form)
            ->DochodyOsoby(AKogo);
    }
    TPIT36_StratyZLatUbieglych* losses(TKogoDane AKogo = kdPod) const {
        return straty(AKogo)->PIT36_StratyZLatUbieglych;
    }
    TPIT36PIT37_RazemDochod* razemDochod(TKogoDane AKogo = kdPod) const {
        return form->RazemDochodyMalzonkow->DochodyOsoby(AKogo)->PIT36PIT37_RazemDochod;
    }
    // Income of other sources: revenue without costs.
    void inneZrodla(int64_t AZloty, int64_t AGrosze = 0, TKogoDane AKogo = kdPod) const {
        Type(form->DochodyInneZrodla->DochodyOsoby(AKogo)
                 ->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla,
             AZloty, AGrosze);
    }
    // Each call goes through AddPITM() instead of looking for an annex made earlier, so a test
    // wanting one annex per person calls this once.
    void dochodMaloletnich(int64_t AZloty, TKogoDane AKogo = kdPod) const {
        TPITM* annex = form->VimoM->VimoMOsoby(AKogo)->AddPITM();
        // Other sources without costs: the parent's income is the revenue.
        Type(annex->Wiersze[3].przych, AZloty);
        Type(annex->Wiersze[3].koszty, 0);
    }
    // Type() only stores a value; run this after the last change and before reading anything
    // computed.
    void calculate() const { Calculate(set.get()); }
};

// Reads the node alone, unlike Messages(), which also walks its children, so a count taken here
// leaves out messages of nested fields.
inline std::vector<Message> MessagesOn(TFormNode* ANode) {
    std::vector<Message> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        out.push_back({ANode, e->Weight(), e->Text()});
    }
    return out;
}

} // namespace vimo::pitskala_test
