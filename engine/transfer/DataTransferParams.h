#pragma once

#include "engine/transfer/MainInterfacedObject.h"

#include <map>
#include <string>
#include <variant>

namespace vimo::transfer {

// The engine parameters handed to the host, by symbol and year.
class TCustomDataTransferParams final
    : public TMainInterfacedObject,
      public InterfaceFace<IDataTransferParams, TCustomDataTransferParams> {
public:
    // A key (symbol and year) that is already present raises the list's duplicate error.
    void Add(long double value, std::u16string_view symbol, uint16_t rok);
    void Add(std::u16string_view value, std::u16string_view symbol, uint16_t rok);

    long double getDouble(std::u16string_view symbol, uint16_t rok) const;
    std::u16string getString(std::u16string_view symbol, uint16_t rok) const;

    double GetDouble(const char16_t* symbol, uint16_t rok) override;
    BSTR GetString(const char16_t* symbol, uint16_t rok) override;

    void* findInterface(const TGUID& iid) noexcept override;

private:
    using Value = std::variant<long double, std::u16string>;
    void store(std::u16string_view symbol, uint16_t rok, Value value);
    const Value* find(std::u16string_view symbol, uint16_t rok) const;

    std::map<std::u16string, Value> FList;
};

} // namespace vimo::transfer
