/*
 * Reads the receipt kept in a form's status into lines of text and supplies the tax-office code
 * lists that reading needs. ReceiptFieldsOf takes the XML and UPO texts out of the status, joins
 * the code lists and passes all of it to WypelnijUPO on the engine's one shared binding. Receipt
 * reading and code lists both ask BindKvitlibFunction for an outside export first, and each falls
 * back to the built-in way by itself when its own export is not bound. The verdict on the library
 * and the lists, once made, stay in the binding for later calls.
 */
#include "engine/settlement/Kvitlib.h"

#include "engine/settlement/CurrentReceipt.h"
#include "engine/settlement/HandOverText.h"
#include "engine/settlement/UPOReader.h"
#include "engine/settlement/include/KvitlibIntf.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <filesystem>

namespace vimo::efiling {
namespace {

constexpr const char* kKvitlibFile = "libKvitlib.so";
constexpr std::u16string_view kOldestAccepted = u"UPOA_4";
// The version number 0 or 1 (schema 3.0 or 4.0) indexes both tables here as well as FDajKody and
// the two list caches, so a further version has to extend all of them in the same order.
constexpr const char* kCodeExports[2] = {"DajKodyUrzedowSkarbowych_v3_0",
                                         "DajKodyUrzedowSkarbowych_v4_0"};
constexpr const char16_t* kCodeResources[2] = {u"KodyUrzedowSkarbowych_v3_0E_xsd",
                                               u"KodyUrzedowSkarbowych_v4_0E_xsd"};

// Any address inside the engine, to find the engine's own module.
void EngineAnchor() {}

// A resource's text: a byte-order mark decides; without one the bytes are UTF-8, the code
// page of the processes the engine runs in.
std::u16string ResourceText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return utf8ToUtf16(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) {
        std::u16string text;
        // Low byte first: the bytes 05 01 give 0x0105, the letter ą. A single byte left over at
        // the end is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += char16_t(static_cast<unsigned char>(bytes[i]) |
                             static_cast<unsigned char>(bytes[i + 1]) << 8);
        return text;
    }
    return utf8ToUtf16(bytes);
}

} // namespace

TKvitlib::TKvitlib(std::string pFolder) : FFolder(std::move(pFolder)) {}

TKvitlib::~TKvitlib() = default;

bool TKvitlib::BindKvitlibFunction(void*& Entry, const char* Name) {
    if (FAsked && !FAccepted)
        return false;
    if (Entry)
        return true;
    if (!FLoadTried) {
        FLoadTried = true;
        std::error_code ec;
        const std::string path = FFolder + "/" + kKvitlibFile;
        // With the error_code a path that cannot be examined does not throw but counts as no
        // library. FLib is set only after a successful load, so a non-null FLib can be asked for
        // symbols.
        if (std::filesystem::is_regular_file(path, ec)) {
            auto lib = std::make_unique<DynamicLibrary>();
            if (lib->tryLoad(path))
                FLib = std::move(lib);
        }
    }
    if (FLib && !FAsked) {
        // A library without this export leaves FAccepted false and is refused for good, just like
        // one that is too old.
        if (auto symbol = FLib->find<SymbolUPOAFn>("SymbolUPOA")) {
            BstrHolder answer;
            symbol(answer.put());
            // Plain code-unit order, as the library's makers number their layouts.
            FAccepted = answer.view() >= kOldestAccepted;
        }
    }
    // Without a library the question counts as asked too: nothing is tried again.
    FAsked = true;
    // The call that accepts the library goes on to fetch its own export. If the cell stays null
    // the caller falls back, and only this lookup is repeated at its next request.
    if (FAccepted)
        Entry = FLib->findSymbol(Name);
    return Entry != nullptr;
}

bool TKvitlib::WypelnijUPO(TStringList* List, std::u16string_view XML, std::u16string_view UPO,
                           std::u16string_view KodyUS, std::u16string_view Extra, bool Flag) {
    if (BindKvitlibFunction(FWypelnijUPO_p1, "WypelnijUPO_p1")) {
        const BstrHolder xml(XML), upo(UPO), codes(KodyUS), extra(Extra);
        BstrHolder fields;
        const bool result =
            reinterpret_cast<WypelnijUPO_p1Fn>(FWypelnijUPO_p1)(
                fields.put(), xml.get(), upo.get(), codes.get(), extra.get(), Flag ? 1 : 0) != 0;
        // The lines are handed over whatever the library answered, so a false result can still
        // come with a changed List.
        if (List)
            *List = splitLines(fields.view());
        return result;
    }
    TStringList dropped;
    return ReadUPOFields(List ? *List : dropped, XML, UPO, KodyUS, Extra, Flag);
}

const TStringList& TKvitlib::codes(int version) {
    if (BindKvitlibFunction(FDajKody[version], kCodeExports[version])) {
        // Library lists and resource lists have separate cells that are filled once and never
        // reset, so a returned reference stays good as long as the binding exists.
        if (!FLibraryCodes[version]) {
            BstrHolder text;
            reinterpret_cast<DajKodyUrzedowSkarbowychFn>(FDajKody[version])(text.put());
            FLibraryCodes[version] = splitLines(text.view());
        }
        return *FLibraryCodes[version];
    }
    if (!FResourceCodes[version]) {
        const auto bytes = FindOfficeCodeSchema(kCodeResources[version]);
        // A resource that is not found is stored as an empty list, which keeps it from being
        // searched for again.
        FResourceCodes[version] = bytes ? splitLines(ResourceText(*bytes)) : TStringList();
    }
    return *FResourceCodes[version];
}

const TStringList& TKvitlib::KodyUrzedowSkarbowychV3() {
    return codes(0);
}

const TStringList& TKvitlib::KodyUrzedowSkarbowychV4() {
    return codes(1);
}

TKvitlib& EngineKvitlib() {
    static TKvitlib binding(moduleFolderOf(reinterpret_cast<const void*>(&EngineAnchor)));
    return binding;
}

TStringList ReceiptFieldsOf(std::u16string_view pStatus) {
    TStringList fields;
    const std::u16string receipt = ExtractCurrentUPO(pStatus);
    if (receipt.empty())
        return fields;
    std::u16string xml, upo;
    for (const std::u16string& pair : SplitCommaList(receipt)) {
        const size_t eq = pair.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        // Names match in any letter case, the first non-empty value of a name wins, and the value
        // is all that follows the first equals sign: "Upo=a=b" gives "a=b".
        const std::u16string name = toUpperPl(std::u16string_view(pair).substr(0, eq));
        if (name == u"XML" && xml.empty())
            xml = pair.substr(eq + 1);
        else if (name == u"UPO" && upo.empty())
            upo = pair.substr(eq + 1);
    }
    TKvitlib& kvitlib = EngineKvitlib();
    const std::u16string codes = joinLinesCrLf(kvitlib.KodyUrzedowSkarbowychV4()) +
                                 joinLinesCrLf(kvitlib.KodyUrzedowSkarbowychV3());
    kvitlib.WypelnijUPO(&fields, xml, upo, codes, u"", false);
    return fields;
}

} // namespace vimo::efiling
