#pragma once

// The numbered print fields of the official receipt (UPO) and the symbols of its two print
// forms: from the outside receipt library "libKvitlib.so" beside the program when it is recent
// enough, else from the built-in reader.

#include "platform/DynamicLibrary.h"

#include <memory>
#include <string>
#include <string_view>

namespace vimo::imports {

// The binding to the receipt library of one folder. The library is loaded and tested once:
// it is accepted when its "SymbolUPOA" is not below "UPOA_4" in plain code-unit order (so
// "UPOA_10" is refused). A missing or refused library is never called again, and every entry
// point then answers as the built-in reader does.
class TKvitlibBinding {
public:
    explicit TKvitlibBinding(std::string pFolder);
    TKvitlibBinding(const TKvitlibBinding&) = delete;
    TKvitlibBinding& operator=(const TKvitlibBinding&) = delete;
    ~TKvitlibBinding();

    // Stores the named export of an accepted library in Slot; whether Slot holds a function.
    bool BindKvitlib(void*& Slot, const char* Name);

    // The receipt's print fields as comma text ("number=value" items), empty when none.
    std::u16string FillUPOPrintFields(std::u16string_view declarationXml,
                                      std::u16string_view receiptText,
                                      std::u16string_view officeCodesSchema, bool nameAsUtf8,
                                      std::u16string_view lineSeparator);
    // The symbols of the first and the second receipt print form.
    std::u16string GetUPOASymbol();
    std::u16string GetUPOBSymbol();

private:
    std::u16string symbol(void*& Slot, const char* Name, std::u16string_view Default);

    std::string FFolder;
    std::unique_ptr<DynamicLibrary> FLib;
    bool FLoadTried = false;
    bool FTested = false;
    bool FAccepted = false;
    void* FWypelnijUPO_p2 = nullptr;
    void* FSymbolUPOA = nullptr;
    void* FSymbolUPOB = nullptr;
};

// The program's binding: the library is sought only in the folder of the program's own
// module. Made on first use, kept until the program ends.
TKvitlibBinding& ProgramKvitlib();

std::u16string FillUPOPrintFields(std::u16string_view declarationXml,
                                  std::u16string_view receiptText,
                                  std::u16string_view officeCodesSchema, bool nameAsUtf8,
                                  std::u16string_view lineSeparator);
std::u16string GetUPOASymbol();
std::u16string GetUPOBSymbol();

} // namespace vimo::imports
