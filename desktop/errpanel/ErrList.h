#pragma once

// The messages of the error-list panel: one record per message, the list of them, the IDs the
// user has hidden and the registry of the procedures that take the user to a message's place.

#include "base/containers/VariantList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::widgets {

enum TErrorMsgType : uint8_t { emt_Info, emt_Low, emt_Mid, emt_High };
using TErrorMsgTypes = uint8_t; // bit n = TErrorMsgType n
constexpr TErrorMsgTypes ErrTypes(std::initializer_list<TErrorMsgType> types) {
    TErrorMsgTypes s = 0;
    for (TErrorMsgType t : types)
        s = static_cast<TErrorMsgTypes>(s | (1u << t));
    return s;
}
inline constexpr TErrorMsgTypes kAllErrTypes = 0x0F;

enum TErrorProcAction : uint8_t { epa_UserClick, epa_Verification };
using TArrayParams = std::vector<zoq::TVariant>;
using TErrorProc = void (*)(void* Sender, const std::u16string& ID, TErrorProcAction Action,
                            const TArrayParams& params);

// Names of the error procedures; registering a name again adds a second entry, lookups find
// the first.
void RegisterErrorProc(TErrorProc proc, std::u16string_view name);
TErrorProc GetErrorProc(std::u16string_view errorProcId);
std::u16string GetErrorProcId(TErrorProc proc);
// How many entries the registry holds under a name.
int32_t ErrorProcCount(std::u16string_view name);

std::u16string ErrorMsgTypeName(TErrorMsgType t);
// The variant type code of a parameter (empty 0, null 1, float 5, Boolean 11, integer 20,
// text 258) and its value as text.
int32_t ParamTypeCode(const zoq::TVariant& v);
std::u16string ParamText(const zoq::TVariant& v);
bool ParamsEqual(const TArrayParams& a, const TArrayParams& b);

class TErrRec {
public:
    // Throws PolishError when a procedure is given that is not registered.
    TErrRec(std::u16string_view AID, std::u16string_view AText, TErrorMsgType AErrMsgType,
            TErrorProc AErrorProc, const TArrayParams& AParams);
    TErrRec(std::u16string_view AID, std::u16string_view AText, TErrorMsgType AErrMsgType,
            std::u16string_view AErrorProcID, const TArrayParams& AParams);
    explicit TErrRec(std::u16string_view ACommaText);

    TErrorProc ErrorProc() const { return GetErrorProc(ErrorProcId); }
    void SetErrorProc(TErrorProc proc) { ErrorProcId = proc ? GetErrorProcId(proc) : u""; }
    int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
    zoq::TVariant GetParam(int32_t index) const { return Params.at(static_cast<size_t>(index)); }
    std::u16string CommaText() const;

    std::u16string Text;
    TErrorMsgType ErrMsgType = emt_Info;
    TArrayParams Params;
    std::u16string ErrorProcId;
    bool Visible = true;
    std::u16string ID;
    uint32_t VerifyTime = 0;
    uint32_t VerifyCount = 0;
};

// The messages in insertion order; owns its records.
class TErrList {
public:
    // Adds or updates by ID: the index of a new record, -1 when nothing was added.
    int32_t Add(std::u16string_view ID, std::u16string_view Text, TErrorMsgType ErrMsgType,
                TErrorProc ErrorProc, const TArrayParams& Params);
    // Refused (-1) when the ID is listed, or the same text, parameters and severity are.
    int32_t Add(std::u16string_view ID, std::u16string_view Text, TErrorMsgType ErrMsgType,
                std::u16string_view ErrorProcID, const TArrayParams& params);
    // Refused (-1, the record freed) for a listed ID or the same text and severity.
    int32_t Add(std::unique_ptr<TErrRec> AErrRec);
    void Assign(const TErrList& Source);
    void RemoveErr(std::u16string_view ID);
    void SetVisible(std::u16string_view ID, bool AVisible);
    int32_t IndexOfID(std::u16string_view ID) const;
    void Clear() { FItems.clear(); }
    int32_t ErrorCount(TErrorMsgTypes ErrTypes, bool onlyVisible) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TErrRec* GetErrRec(int32_t index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    const std::u16string& Strings(int32_t index) const { return GetErrRec(index)->Text; }
    std::u16string CommaText() const;
    void SetCommaText(std::u16string_view text);

private:
    std::vector<std::unique_ptr<TErrRec>> FItems;
};

// The IDs the user has hidden: sorted, each once, without regard to case.
class TErrorIdList {
public:
    void Add(std::u16string_view AId);
    void Remove(std::u16string_view AId);
    bool IsId(std::u16string_view AId) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }

private:
    std::vector<std::u16string> FItems; // upper-cased, sorted
};

std::u16string UpperID(std::u16string_view id);

} // namespace vimo::widgets
