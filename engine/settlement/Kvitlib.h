#pragma once

// The engine's receipt reading: the outside receipt library when it is present and recent
// enough, else the built-in reader; and the tax-office code lists both readers need.

#include "platform/DynamicLibrary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::efiling {

using TStringList = std::vector<std::u16string>;

// The binding to libKvitlib.so in one folder. The library is looked for once; it is used only
// when its SymbolUPOA is not below "UPOA_4" in plain code-unit order ("UPOA_10" is refused),
// and a refused library is never called again, not even by the request that asked.
class TKvitlib {
public:
    explicit TKvitlib(std::string pFolder);
    TKvitlib(const TKvitlib&) = delete;
    TKvitlib& operator=(const TKvitlib&) = delete;
    ~TKvitlib();

    // Binds one export of an accepted library into its cell; whether the cell holds one.
    bool BindKvitlibFunction(void*& Entry, const char* Name);

    // The receipt fields, one "number=value" line each, from the library (replacing List's
    // lines) or the built-in reader (appending). List may be null: the answer is then dropped.
    bool WypelnijUPO(TStringList* List, std::u16string_view XML, std::u16string_view UPO,
                     std::u16string_view KodyUS, std::u16string_view Extra, bool Flag);

    // The tax-office code lists of schema versions 3.0 and 4.0: the library's when it offers
    // them, else the engine's resources. Built once; the same list on every call.
    const TStringList& KodyUrzedowSkarbowychV3();
    const TStringList& KodyUrzedowSkarbowychV4();

    bool libraryAccepted() const noexcept { return FAsked && FAccepted; }

private:
    const TStringList& codes(int version);

    std::string FFolder;
    std::unique_ptr<DynamicLibrary> FLib;
    bool FLoadTried = false;
    bool FAsked = false;
    bool FAccepted = false;
    void* FWypelnijUPO_p1 = nullptr;
    void* FDajKody[2] = {nullptr, nullptr};
    std::optional<TStringList> FLibraryCodes[2];
    std::optional<TStringList> FResourceCodes[2];
};

// The engine's binding, looking in the engine library's own folder; made on first use and
// gone with the engine.
TKvitlib& EngineKvitlib();

// The engine's tax-office code schema resource ("KodyUrzedowSkarbowych_v4_0E_xsd", any case):
// its bytes, or nothing.
std::optional<std::string_view> FindOfficeCodeSchema(std::u16string_view pName);

// What the receipt wrapper shows for a form's stored receipt status: the receipt of its last
// accepted state read into "number=value" lines (no lines when there is none).
TStringList ReceiptFieldsOf(std::u16string_view pStatus);

} // namespace vimo::efiling
