/*
 * Fills the receipt's print fields and gives the two form symbols, each time trying the outside
 * library first and falling back to the built-in reader or a fixed symbol. The free functions pass
 * to one program-wide TKvitlibBinding, whose answers go through BindKvitlib before the library is
 * called. That method keeps its verdict on the library, so the first call decides for the rest of
 * the binding's life.
 */
#include "desktop/imports/receipt/ReceiptFields.h"

#include "engine/settlement/UPOReader.h"
#include "engine/settlement/include/KvitlibIntf.h"
#include "engine/transfer/CommaText.h"
#include "platform/Bstr.h"

#include <filesystem>
#include <vector>

namespace vimo::imports {
namespace {

constexpr const char* kKvitlibFile = "libKvitlib.so";
constexpr std::u16string_view kOldestAccepted = u"UPOA_4";

extern "C" {
// The print fields as comma text, in the order the library declares its arguments (the line
// separator before the flag, the flag as a 32-bit value).
using WypelnijUPO_p2Fn = void (*)(BSTR* Fields, const char16_t* XML, const char16_t* UPO,
                                  const char16_t* KodyUS, const char16_t* Separator,
                                  int32_t NameAsUtf8);
}

// Any address inside the program's library, to find its folder.
void ProgramAnchor() {}

} // namespace

TKvitlibBinding::TKvitlibBinding(std::string pFolder) : FFolder(std::move(pFolder)) {}

TKvitlibBinding::~TKvitlibBinding() = default;

// Three flags carry the state between calls: FLoadTried stops a second load, FTested a second
// test, and FAccepted holds the verdict. The caller's Slot caches the function, so later calls
// return early.
bool TKvitlibBinding::BindKvitlib(void*& Slot, const char* Name) {
    if (FTested && !FAccepted)
        return false;
    if (Slot)
        return true;
    if (!FLoadTried) {
        FLoadTried = true;
        std::error_code ec;
        const std::string path = FFolder + "/" + kKvitlibFile;
        // A relative folder would depend on the current directory, so it is passed over. The
        // error_code form keeps a failing file check from throwing.
        if (!FFolder.empty() && FFolder.front() == '/' &&
            std::filesystem::is_regular_file(path, ec)) {
            auto lib = std::make_unique<DynamicLibrary>();
            if (lib->tryLoad(path))
                FLib = std::move(lib);
        }
    }
    if (!FTested) {
        if (FLib)
            if (auto test = FLib->find<SymbolUPOAFn>("SymbolUPOA")) {
                BstrHolder answer;
                test(answer.put());
                // An empty answer sorts below UPOA_4 and is refused, while UPOA_5 passes. A
                // library without the SymbolUPOA export leaves FAccepted false too.
                FAccepted = answer.view() >= kOldestAccepted;
            }
        // A missing library counts as tested too: it is not sought again.
        FTested = true;
    }
    // FAccepted becomes true only through a loaded FLib, so the pointer is not null here. If the
    // export is missing, Slot stays null and just that function falls back.
    if (FAccepted)
        Slot = FLib->findSymbol(Name);
    return Slot != nullptr;
}

std::u16string TKvitlibBinding::FillUPOPrintFields(std::u16string_view declarationXml,
                                                   std::u16string_view receiptText,
                                                   std::u16string_view officeCodesSchema,
                                                   bool nameAsUtf8,
                                                   std::u16string_view lineSeparator) {
    if (BindKvitlib(FWypelnijUPO_p2, "WypelnijUPO_p2")) {
        // The views need not end in a zero while the library gets bare pointers, so the holders
        // provide the texts and stay alive until the call has returned.
        const BstrHolder xml(declarationXml), upo(receiptText), codes(officeCodesSchema),
            separator(lineSeparator);
        BstrHolder fields;
        reinterpret_cast<WypelnijUPO_p2Fn>(FWypelnijUPO_p2)(
            fields.put(), xml.get(), upo.get(), codes.get(), separator.get(), nameAsUtf8 ? 1 : 0);
        return fields.str();
    }
    std::vector<std::u16string> lines;
    if (!efiling::ReadUPOFields(lines, declarationXml, receiptText, officeCodesSchema,
                                lineSeparator, nameAsUtf8))
        return {};
    return transfer::toCommaText(lines);
}

// The function found is called with the signature of SymbolUPOA, so Name must be an export of that
// shape, and each name needs a Slot of its own.
std::u16string TKvitlibBinding::symbol(void*& Slot, const char* Name, std::u16string_view Default) {
    if (!BindKvitlib(Slot, Name))
        return std::u16string(Default);
    BstrHolder answer;
    reinterpret_cast<SymbolUPOAFn>(Slot)(answer.put());
    return answer.str();
}

std::u16string TKvitlibBinding::GetUPOASymbol() {
    return symbol(FSymbolUPOA, "SymbolUPOA", u"UPOA_4");
}

std::u16string TKvitlibBinding::GetUPOBSymbol() {
    return symbol(FSymbolUPOB, "SymbolUPOB", u"UPOB_4");
}

TKvitlibBinding& ProgramKvitlib() {
    static TKvitlibBinding binding(moduleFolderOf(reinterpret_cast<const void*>(&ProgramAnchor)));
    return binding;
}

std::u16string FillUPOPrintFields(std::u16string_view declarationXml,
                                  std::u16string_view receiptText,
                                  std::u16string_view officeCodesSchema, bool nameAsUtf8,
                                  std::u16string_view lineSeparator) {
    return ProgramKvitlib().FillUPOPrintFields(declarationXml, receiptText, officeCodesSchema,
                                               nameAsUtf8, lineSeparator);
}

std::u16string GetUPOASymbol() {
    return ProgramKvitlib().GetUPOASymbol();
}

std::u16string GetUPOBSymbol() {
    return ProgramKvitlib().GetUPOBSymbol();
}

} // namespace vimo::imports
