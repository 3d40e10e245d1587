#pragma once

// Other information of the return: the user's own text, which the calculation completes on a
// PIT-36 with the standard sentence naming the flat-tax differences computed under footnote 8)
// of the form, and keeps free of older such sentences.

#include "engine/core/FormFieldsBasic.h"

#include <string>
#include <vector>

namespace vimo {

class TPITSkala_InneInformacje : public TPFTekst {
    VIMO_CLASS_NAME(TPITSkala_InneInformacje)
    using TPFTekst::TPFTekst;
    void DoCalculate() override;
};

} // namespace vimo

namespace pitskala {

// The text without any sentence the calculation wrote before: every stretch from "Kwotę w poz."
// (then from "Kwoty w poz.") to the next "obliczono z zastosowaniem przypisu 8)." inclusive. A
// start marker with no end marker after it stays.
std::u16string withoutFootnoteSentences(std::u16string AText);

// The new text for the printed numbers of the differences computed under the footnote, in the
// order of the form: one number gets the sentence on one position, two the sentence on both;
// none, or three or more, leave only the user's text.
std::u16string otherInformationText(const std::u16string& ACurrent,
                                    const std::vector<std::u16string>& ANumbers);

} // namespace pitskala
