/*
 * Keeps the error entries of a field or document in order of arrival and ranks them by weight. Add
 * and DeleteLastErr work together through LastErrIndex, which marks the entry last added or found
 * again.
 */
#include "desktop/formdoc/model/ErrorList.h"

#include <algorithm>

namespace vimo::formdoc {

TErrorMsgType ErrorWeight(TFormulError err) {
    switch (err) {
    case fe_TextNotValid:
    case fe_DateNotValid:
    case fe_FloatNotValid:
    case fe_CurrNotValid:
    case fe_UserTextError3:
        return emt_High;
    case fe_ValueNoComp:
    case fe_UserTextError2:
        return emt_Mid;
    case fe_UserTextError1:
    case fe_TextToLong:
        return emt_Low;
    default:
        return emt_Info;
    }
}

// The sender is not compared: an entry reported again by a second sender keeps the first one's ID.
int32_t TErrorList::Add(std::u16string_view errTx, TFormulError err, std::u16string_view senderID) {
    for (size_t i = 0; i < List.size(); ++i)
        if (List[i].errTx == errTx && List[i].err == err) {
            LastErrIndex = static_cast<int32_t>(i) + 1;
            return static_cast<int32_t>(i);
        }
    List.push_back({std::u16string(errTx), err, std::u16string(senderID)});
    LastErrIndex = static_cast<int32_t>(List.size());
    return LastErrIndex - 1;
}

void TErrorList::Clear(std::u16string_view senderID) {
    if (senderID.empty())
        List.clear();
    else
        std::erase_if(List, [&](const TErrorRec& r) { return SameText(r.SenderID, senderID); });
    // Erasing shifts the entries, so the old mark could point at a different one.
    LastErrIndex = 0;
}

void TErrorList::DeleteLastErr() {
    if (LastErrIndex < 1 || LastErrIndex > Count())
        return;
    List.erase(List.begin() + (LastErrIndex - 1));
}

bool TErrorList::IsErr(TFormulError err) const {
    return std::any_of(List.begin(), List.end(), [&](const TErrorRec& r) { return r.err == err; });
}

// The weight is emt_Info both for an empty list and for one with only light entries; the result
// tells the two apart. The order of the TErrorMsgType values decides which weight wins.
bool TErrorList::GetMaxErrorWeight(TErrorMsgType& weight) const {
    weight = emt_Info;
    for (const auto& r : List)
        weight = std::max(weight, ErrorWeight(r.err));
    return !List.empty();
}

} // namespace vimo::formdoc
