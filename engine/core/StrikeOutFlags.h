#pragma once

// The two strike-out boxes of the identifier heading ("NIP" / "numer PESEL") and the field
// naming the head of the tax office a filing is addressed to.

#include "engine/core/FormFieldsBasic.h"

namespace vimo {

class TSkreslenie : public TPFLogiczne {
    VIMO_CLASS_NAME(TSkreslenie)
    using TPFLogiczne::TPFLogiczne;

    void DoCalculate() override;
    std::u16string GetContextData() override;
};

// True: "NIP" is struck out (the identifier is a PESEL).
class TSkreslenieNIP : public TSkreslenie {
    VIMO_CLASS_NAME(TSkreslenieNIP)
    using TSkreslenie::TSkreslenie;
    std::u16string SynchroTypes() override;
};

// True: "numer PESEL" is struck out (the identifier is a NIP).
class TSkresleniePESEL : public TSkreslenie {
    VIMO_CLASS_NAME(TSkresleniePESEL)
    using TSkreslenie::TSkreslenie;
    std::u16string SynchroTypes() override;
};

class TNaczelnikAdresowaniaZgloszenia : public TPFTekst3500 {
    VIMO_CLASS_NAME(TNaczelnikAdresowaniaZgloszenia)
    using TPFTekst3500::TPFTekst3500;
    void CheckErrors() override;
};

} // namespace vimo
