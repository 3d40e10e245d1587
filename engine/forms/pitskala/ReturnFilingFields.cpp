/*
 * Chooses on each calculation between two ways of keeping the return's tax office: the general
 * synchronisation, or a tie to the office of one marked person. Each case without a marked office
 * turns the synchronisation on and stops; only a joint settlement with a mark reaches the copy
 * below.
 */
#include "engine/forms/pitskala/ReturnFilingFields.h"

#include "engine/core/Persons.h"
#include "engine/core/ZestawFormularzy.h"

namespace vimo {

void TPITSkalaUrzadSkarbowy::DoCalculate() {
    TPFTekst240::DoCalculate();
    auto* set = FindParent<TZestawFormularzy>();
    TPodatnicy* persons = set ? set->Podatnicy : nullptr;
    if (!persons || set->_RodzajRozliczenia() != rroMalzonkowRazem) {
        SetSynchronization(true);
        return;
    }
    TPodatnik* pod = persons->GetPodatnik(kdPod);
    TPodatnik* mal = persons->GetPodatnik(kdMal);
    if (!pod->UrzadSkarbowy || !mal->UrzadSkarbowy) { // persons without their own tax office
        SetSynchronization(true);
        return;
    }
    // The spouse's mark is tested first, so the spouse's office is used when both are marked.
    const bool spouseChosen = mal->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->Value();
    if (!spouseChosen && !pod->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->Value()) {
        SetSynchronization(true);
        return;
    }
    SetSynchronization(false);
    TUrzadSkarbowyPodatnika* source = (spouseChosen ? mal : pod)->UrzadSkarbowy;
    // An empty text travels as empty, not as a typed blank.
    if (ShortLock()) {
        // Under the short lock this field overwrites the person's office; otherwise that office
        // overwrites this field.
        if (Empty())
            source->SetEmpty(true);
        else
            source->SetValue(Value());
        source->SetIsResultField(false);
    } else if (source->Empty()) {
        SetEmpty(true);
    } else {
        SetValue(source->Value());
    }
    SetIsResultField(false);
}

} // namespace vimo
