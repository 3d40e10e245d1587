/*
 * Holds parameters, each a number or a text, in one map keyed by symbol and year. Add() fills it
 * through store(), and the host-facing getters read it through find(); both build the key with
 * paramKey(), so the spelling rules match. A repeated key throws, while a missing entry or one of
 * the other type reads as 0 or empty text.
 */
#include "engine/transfer/DataTransferParams.h"

#include "platform/Export.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

namespace vimo::transfer {
namespace {
// "abc" with 2020 gives "ABC_2020", and so does "Abc": symbols differing just in letter case share
// one entry.
std::u16string paramKey(std::u16string_view symbol, uint16_t rok) {
    return toUpperPl(symbol) + u"_" + utf8ToUtf16(std::to_string(rok));
}
} // namespace

void TCustomDataTransferParams::store(std::u16string_view symbol, uint16_t rok, Value value) {
    // emplace() does not overwrite, so after the throw the value stored first still stands.
    if (!FList.emplace(paramKey(symbol, rok), std::move(value)).second)
        throw PolishError(u16("Lista nie dopuszcza duplikatów: ") + std::u16string(symbol) + u"_" +
                          utf8ToUtf16(std::to_string(rok)));
}

void TCustomDataTransferParams::Add(long double value, std::u16string_view symbol, uint16_t rok) {
    store(symbol, rok, value);
}

void TCustomDataTransferParams::Add(std::u16string_view value, std::u16string_view symbol,
                                    uint16_t rok) {
    store(symbol, rok, std::u16string(value));
}

const TCustomDataTransferParams::Value* TCustomDataTransferParams::find(std::u16string_view symbol,
                                                                        uint16_t rok) const {
    auto it = FList.find(paramKey(symbol, rok));
    return it == FList.end() ? nullptr : &it->second;
}

long double TCustomDataTransferParams::getDouble(std::u16string_view symbol, uint16_t rok) const {
    const Value* v = find(symbol, rok);
    // get_if() gives null for a text entry, so the caller receives 0 instead of a
    // std::bad_variant_access.
    const long double* d = v ? std::get_if<long double>(v) : nullptr;
    return d ? *d : 0;
}

std::u16string TCustomDataTransferParams::getString(std::u16string_view symbol,
                                                    uint16_t rok) const {
    const Value* v = find(symbol, rok);
    const std::u16string* s = v ? std::get_if<std::u16string>(v) : nullptr;
    return s ? *s : std::u16string();
}

double TCustomDataTransferParams::GetDouble(const char16_t* symbol, uint16_t rok) {
    return guardExport(0.0, [&] { return static_cast<double>(getDouble(bstrView(symbol), rok)); });
}

BSTR TCustomDataTransferParams::GetString(const char16_t* symbol, uint16_t rok) {
    return guardExport(BSTR(nullptr), [&] { return allocBstr(getString(bstrView(symbol), rok)); });
}

void* TCustomDataTransferParams::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface)
        return static_cast<IDataTransferParams*>(this);
    return nullptr;
}

} // namespace vimo::transfer
