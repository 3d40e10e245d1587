/*
 * Keeps the text that names the sources of past-year losses, one per person, and builds the
 * return's single text from them. Each person's text checks itself against that person's loss
 * amount in the income deductions. The joined text is rebuilt at each calculation from the trimmed
 * person texts, and only on a PIT-36.
 */
#include "engine/forms/pitskala/LossesDescription.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PastYearLosses.h"

namespace vimo {

using namespace pitskala_nodes;

namespace pitskala_nodes {

TPIT36_StratyZLatUbieglychOpis* OpisStrat(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    return form ? dynamic_cast<TPIT36_StratyZLatUbieglychOpis*>(
                      form->CzytajStratyZLatUbieglychOpis())
                : nullptr;
}

} // namespace pitskala_nodes

void TPIT36_ppStratyZLatUbieglychOpis::CheckErrors() {
    TPFTekst::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form)
        return;
    // A column that may not be filled gets only the spouse message; the test for missing sources
    // below is then skipped.
    if (!ColumnAllowed(this)) {
        form->AddSpouseDataMessage(this);
        return;
    }
    if (!CheckAllErrors() || !form->JestemPIT36() || !Empty())
        return;
    TOdliczeniaOdDochoduStratOsoby* straty = StratyOsoby(this, Person(this));
    // The warning needs a filled loss amount beside an empty text; a text without an amount passes
    // here.
    if (straty && !straty->PIT36_StratyZLatUbieglych->Empty())
        AddErr(errLow, Msg(komunikat::BrakWymienionychZrodelStrat), {PersonWord(this)});
}

void TPIT36_StratyZLatUbieglychOpisOsoby::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    const std::u16string w = PodatnikOnForm() ? u"podatnika" : u"małżonka";
    PIT36_ppStratyZLatUbieglychOpis = CreateChild<TPIT36_ppStratyZLatUbieglychOpis>(
        true, u"Straty z lat ubiegłych " + w + u" (wymienić źródła):");
}

void TPIT36_StratyZLatUbieglychOpis::InitializeChilds() {
    TPFTekst::InitializeChilds();
    PIT36_StratyZLatUbieglychOpisMalzonkow = CreateChild<TPIT36_StratyZLatUbieglychOpisMalzonkow>();
}

void TPIT36_StratyZLatUbieglychOpis::DoCalculate() {
    TPFTekst::DoCalculate();
    if (!Pit36(this))
        return;
    auto text = [this](TKogoDane AKolumna) {
        std::u16string t = PIT36_StratyZLatUbieglychOpisMalzonkow->GetStratyOpis(AKolumna)
                               ->PIT36_ppStratyZLatUbieglychOpis->Value();
        // Trimmed before the tests below, so a text of spaces alone counts as empty and leaves no
        // stray comma: "najem" and " " give "najem".
        TrimSpaces(t);
        return t;
    };
    const std::u16string first = text(kdPod);
    const std::u16string second = text(kdMal);
    if (first.empty() && second.empty()) {
        SetEmpty(true);
        return;
    }
    if (first.empty() || second.empty()) {
        SetValue(first.empty() ? second : first);
        return;
    }
    SetValue(first + u", " + second);
}

} // namespace vimo
