#pragma once

// Part E of the PIT/O annex: the child sections E.1 to E.6.
//
// STAND-IN: only the child's identification (PESEL, first name, surname, date of birth) with
// the duplicate check across the annexes of one person is here; the relief part of each
// person, the months and the amounts of the child relief are not built yet.

#include "engine/core/FormFieldsBasic.h"

namespace vimo::pito {

class TPITO_DaneIdentyfikacyjneDziecka;

// A child's identification field; reports a duplicate child on itself.
template <class Base> class TPITO_PoleDziecka : public Base {
public:
    using Base::Base;
    void CheckErrors() override;
    TPITO_DaneIdentyfikacyjneDziecka* Sekcja() const noexcept;
};

class TPITO_PESELDziecka : public TPITO_PoleDziecka<TPFTekst240> {
    VIMO_CLASS_NAME(TPITO_PESELDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
};
class TPITO_ImieDziecka : public TPITO_PoleDziecka<TPFTekst240> {
    VIMO_CLASS_NAME(TPITO_ImieDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
};
class TPITO_NazwiskoDziecka : public TPITO_PoleDziecka<TPFTekst240> {
    VIMO_CLASS_NAME(TPITO_NazwiskoDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
};
class TPITO_DataUrDziecka : public TPITO_PoleDziecka<TPFData> {
    VIMO_CLASS_NAME(TPITO_DataUrDziecka)
    using TPITO_PoleDziecka::TPITO_PoleDziecka;
};

class TPITO_DaneIdentyfikacyjneDziecka : public TFormNode {
    VIMO_CLASS_NAME(TPITO_DaneIdentyfikacyjneDziecka)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPITO_PESELDziecka* PESEL = nullptr;
    TPITO_ImieDziecka* Imie = nullptr;
    TPITO_NazwiskoDziecka* Nazwisko = nullptr;
    TPITO_DataUrDziecka* DataUr = nullptr;
};

// Internal switch of the child relief computed by the program.
class TPITO_UlgaNaDzieciObliczanaAutomatycznie : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITO_UlgaNaDzieciObliczanaAutomatycznie)
    using TPFLogiczne::TPFLogiczne;
};

} // namespace vimo::pito
