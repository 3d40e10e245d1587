#pragma once

// Error entries of a field or a document; senders are compared without regard to case.

#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::formdoc {

struct TErrorRec {
    std::u16string errTx;
    TFormulError err = fe_none;
    std::u16string SenderID;
};

TErrorMsgType ErrorWeight(TFormulError err);

class TErrorList {
public:
    // The index of an entry with the same text and kind, else of a new entry.
    int32_t Add(std::u16string_view errTx, TFormulError err, std::u16string_view senderID);
    void Clear(std::u16string_view senderID);
    void DeleteLastErr();
    int32_t Count() const noexcept { return static_cast<int32_t>(List.size()); }
    const TErrorRec& Error(int32_t index) const { return List.at(static_cast<size_t>(index)); }
    TErrorRec& Error(int32_t index) { return List.at(static_cast<size_t>(index)); }
    const std::u16string& ErrorText(int32_t index) const { return Error(index).errTx; }
    bool IsErr(TFormulError err) const;
    bool GetMaxErrorWeight(TErrorMsgType& weight) const;

    std::vector<TErrorRec> List;
    int32_t LastErrIndex = 0; // 1-based; 0 = none
};

} // namespace vimo::formdoc
