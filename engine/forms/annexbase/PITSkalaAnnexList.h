#pragma once

// The person-bound list every annex list of a return is built on: the person comes from the
// list's owner, and a refusal to add or remove an annex is reported through LastError.

#include "engine/core/YearBases.h"

namespace vimo {

// A person-bound list of annexes of the return; refusals of its rules are reported through
// LastError/LastErrorMessage.
class TPITSkalaAnnexList : public TFormulDataListKogoData {
public:
    using TFormulDataList::AddItem;
    using TFormulDataListKogoData::TFormulDataListKogoData;
    void ReportRefusal(int32_t ACode, std::u16string AMessage) {
        SetLastError(ACode, std::move(AMessage));
    }
    void ResetLastError() { SetLastError(0, {}); }
};

} // namespace vimo
