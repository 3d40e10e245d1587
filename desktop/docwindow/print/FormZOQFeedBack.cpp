/*
 * Serves the print module's calls back into the program: storing its data and finding print
 * definitions for a form symbol. Load, save and delete share the program's settings, keyed by a
 * section built from DataType and an entry name taken from DataID. A definition request goes
 * through RegisterFormDefinition, which screens the symbol, to RegisterDefinitions, which looks
 * for the text in files and then in resources, and on to RegisterDefinitionText, which tidies it
 * and hands it to the bound module. The calls that touch settings or definitions catch every
 * exception and turn it into a failure result, so none crosses the interface.
 */
#include "desktop/docwindow/print/FormZOQFeedBack.h"

#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"
#include "resources/compiled/FormResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vimo::docwindow {
namespace {

// A null variant reads as empty text, so callers can pass their arguments on without checking
// them.
std::u16string textOf(const TOleVariant* v) {
    return v ? std::u16string(OleVariantText(*v)) : std::u16string();
}

// Text of nothing but blanks gives an empty string. Otherwise both ends are cut: for " ab " the
// first kept index is 1 and the last 2, so 2 - 1 + 1 = 2 characters remain.
std::u16string trimmedWhitespace(const std::u16string& s) {
    const size_t b = s.find_first_not_of(u" \t\r\n");
    if (b == std::u16string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(u" \t\r\n") - b + 1);
}

// A definition file's text: UTF-8 (with or without a byte-order mark), else Windows-1250, as
// every text of the program is guessed.
std::u16string decodeDefinition(std::string bytes) {
    return textOfBytes(bytes);
}

bool readDefinitionFile(const std::string& file, std::vector<std::u16string>& lines) {
    std::error_code ec;
    // The error_code overload reports a missing or unreachable path as false instead of throwing,
    // so the search can go on to the next source.
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    lines = splitLines(decodeDefinition(ss.str()));
    return true;
}

bool readDefinitionResource(const std::u16string& name, std::vector<std::u16string>& lines) {
    if (!ResourceExists(name, &formResources()))
        return false;
    std::string bytes;
    if (!LoadResourceToStream(name, bytes, &formResources()))
        return false;
    lines = splitLines(decodeDefinition(std::move(bytes)));
    return true;
}

// A name from a form's registration used as a file name: no folder part, nothing that leaves
// the program's folder.
bool isPlainName(const std::u16string& name) {
    // Checked before a name is joined to ProgramFolder: "AB" passes, while "a/b", "..", and an
    // empty name do not.
    return !name.empty() && name.find_first_of(u"/\\") == std::u16string::npos && name != u"." &&
           name != u"..";
}

} // namespace

std::u16string PrinterParamsSection(int32_t DataType) {
    return u"PrinterParams_" + utf8ToUtf16(std::to_string(DataType));
}

TFormZOQFeedBack::TFormZOQFeedBack() : ProgramFolder(GetProgramDir()) {}

void* TFormZOQFeedBack::interfaceFor(const TGUID& iid) {
    return iid == IID_IFeedBack ? static_cast<IFeedBack*>(this) : nullptr;
}

int16_t TFormZOQFeedBack::LoadData(const TOleVariant* DataID, int32_t DataType, TOleVariant* Data) {
    try {
        if (!Data)
            return VARIANT_FALSE;
        // Cleared before the lookup, so the caller's old value is released and does not linger if
        // the lookup throws.
        OleVariantClear(*Data);
        const auto value =
            GetApliParams().GetValues(PrinterParamsSection(DataType), textOf(DataID));
        Data->vt = VT_BSTR;
        // A missing entry still yields a string variant, an empty one. Only the return value tells
        // it apart from an entry stored as empty text.
        Data->bstrVal = allocBstr(value.value_or(u""));
        return value ? VARIANT_TRUE : VARIANT_FALSE;
    } catch (...) {
        return VARIANT_FALSE;
    }
}

int16_t TFormZOQFeedBack::SaveData(const TOleVariant* DataID, int32_t DataType,
                                   const TOleVariant* Data) {
    try {
        GetApliParams().SetValues(PrinterParamsSection(DataType), textOf(DataID), textOf(Data));
        return VARIANT_TRUE;
    } catch (...) {
        return VARIANT_FALSE;
    }
}

HRESULT TFormZOQFeedBack::DeleteData(const TOleVariant* DataID, int32_t DataType) {
    try {
        GetApliParams().DeleteKey(PrinterParamsSection(DataType), textOf(DataID));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// The module argument is left unnamed because definitions go to the module that Module() returns.
// S_OK is returned even when nothing was registered; the user learns of that from the message, and
// E_FAIL stands for an exception.
HRESULT TFormZOQFeedBack::RegisterFormDefinition(IMain_ver1_1*, const TOleVariant* FormSymbol) {
    try {
        const std::u16string symbol = textOf(FormSymbol);
        calc::TPITUnitManager* units = calc::PITUnitManager();
        // A symbol that is no form of this program is answered silently.
        if (!units || !units->GetRPIT(symbol))
            return S_OK;
        if (RegisterDefinitions(symbol) == 0)
            uiServices().message(
                GetApliParams().AppTitle,
                u"Definicja wydruku formularza o symbolu " + symbol +
                    u" w tej wersji programu jest niedostępna! Proszę o sprawdzenie czy jest "
                    u"nowsza wersja programu.");
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// Virtual, so a derived class can supply another module. A null result makes RegisterDefinitions
// stop with 0.
ComPtr<IMain_ver1_0> TFormZOQFeedBack::Module() {
    return BoundPrintModule();
}

// Tries the symbol's file, the unit name's file, the symbol's resource and the unit name's
// resource, in that order. A file beside the program therefore overrides the built-in definition.
// The first source that can be read decides: its count is returned as it is, and later ones are
// not tried.
int32_t TFormZOQFeedBack::RegisterDefinitions(const std::u16string& symbol) {
    ComPtr<IMain_ver1_0> main = Module();
    if (!main)
        return 0;
    // The manager is used without a null check here; RegisterFormDefinition has made that check
    // before calling.
    const calc::TRPITUnitManager* unit = calc::PITUnitManager()->GetRPIT(symbol);
    const std::u16string unitName = unit ? unit->FileName() : std::u16string();
    // The second name is tried only when it differs from the symbol, which avoids looking for the
    // same file twice.
    const bool otherUnitName = !unitName.empty() && unitName != symbol && isPlainName(unitName);
    std::vector<std::u16string> lines;
    if (isPlainName(symbol) &&
        readDefinitionFile(ProgramFolder + utf16ToUtf8(symbol) + ".ZERF2", lines))
        return RegisterDefinitionText(*main, std::move(lines));
    if (otherUnitName &&
        readDefinitionFile(ProgramFolder + utf16ToUtf8(unitName) + ".ZERF2", lines))
        return RegisterDefinitionText(*main, std::move(lines));
    if (readDefinitionResource(symbol + u".ZERF2", lines) ||
        (otherUnitName && readDefinitionResource(unitName + u".ZERF2", lines)))
        return RegisterDefinitionText(*main, std::move(lines));
    return 0;
}

int32_t RegisterDefinitionText(IMain_ver1_0& Main, std::vector<std::u16string> lines) {
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::u16string& l) {
        return !trimmedWhitespace(l).empty();
    });
    // When every line is blank, first equals end() and the erase empties the list, which the next
    // check turns into 0.
    lines.erase(lines.begin(), first);
    if (lines.empty())
        return 0;
    // The mark has to go before the "<ROOT>" search, since positions found there are used to cut
    // this same line.
    if (lines[0].starts_with(u"\uFEFF"))
        lines[0].erase(0, 1);
    // Upper-casing makes the search ignore case. The position found in the copy is applied to the
    // original line, so both must have the same length up to that point.
    const std::u16string upper = toUpperPl(lines[0]);
    if (upper.find(u"\"UTF-8\"") != std::u16string::npos) {
        const size_t root = upper.find(u"<ROOT>");
        // With <?xml version="1.0" encoding="UTF-8"?><root> the root is found at 38, so 38
        // characters go and the line starts at <root>. A root at 0 needs no cut.
        if (root != std::u16string::npos && root > 0)
            lines[0].erase(0, root);
        else if (root == std::u16string::npos)
            lines.erase(lines.begin());
    }
    std::u16string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The break goes between lines only, so "a" and "b" become "a\nb" with no break at the
        // end.
        if (i > 0)
            text += u'\n';
        text += lines[i];
    }
    return Main.RegisterFormsDefinitionsFromData(TOleText(text).get());
}

} // namespace vimo::docwindow
