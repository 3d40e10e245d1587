#pragma once

// The input amount of part B of the PIT/O annex: typed by the user, never computed. Its check
// asks the annex gate for its messages and takes the note of the deduction it feeds.

#include "engine/core/FormFieldsNumeric.h"

namespace vimo::pito {

class TPITO_OdliczenieOdDochodu;

class TPITO_KwotaWejsciowa : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_KwotaWejsciowa)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
    // The deduction whose note this position carries (nullptr: none).
    virtual TPITO_OdliczenieOdDochodu* OdliczenieZNota() const { return nullptr; }
};

} // namespace vimo::pito
