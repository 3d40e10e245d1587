#pragma once

// Fields of the PIT-36/PIT-37 return with no rules beyond their kind and one small rule each:
// the tax year, the tax office (which follows the persons' offices), the purpose of filing, and
// plain positions whose values come from elsewhere (the annex counts the set's generator writes,
// the residence certificates, the income under art. 45 ust. 3c, the proxy's name).

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/Opp.h"
#include "engine/core/PersonNodes.h"
#include "engine/forms/pitskala/AnnexCounts.h"

namespace vimo {

// The tax year: proposes the year of the engine and reports another one.
class TPITSkala_Rok : public TRok {
    VIMO_CLASS_NAME(TPITSkala_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

// The tax office the return goes to, checked as every tax-office field. It follows the persons'
// offices through the synchronisation, except on a joint settlement where a person's office is
// chosen for the joint return: then it shows that office, and a text typed here goes back to it.
class TPITSkalaUrzadSkarbowy : public TUrzadSkarbowy {
    VIMO_CLASS_NAME(TPITSkalaUrzadSkarbowy)
    using TUrzadSkarbowy::TUrzadSkarbowy;
    void DoCalculate() override;
};

// Purpose of filing (position 10): a return or its correction, checked as every return's
// purpose is (not given, or an ORD-ZU attached to a first filing). The class keeps its own
// name, by which the settlement conversion finds it.
class TPITSkala_CelZlozenia : public TCelZlozeniaFormularza {
    VIMO_CLASS_NAME(TPITSkala_CelZlozenia)
    using TCelZlozeniaFormularza::TCelZlozeniaFormularza;
};

// A section of the return kept as a plain node.
#define VIMO_PITSKALA_SECTION(Name, Base)                                                          \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
VIMO_PITSKALA_SECTION(TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c, TKwota2)
VIMO_PITSKALA_SECTION(TPITSkala_ImieINazwiskoPelnomocnika, TPFTekst)
#undef VIMO_PITSKALA_SECTION

} // namespace vimo
