/*
 * Supplies the office code list for a receipt and prints the receipt's fields through the print
 * module. The schemas go into an in-memory archive once, and the list is read back from that
 * archive, so an archive stored earlier under the same name takes effect instead. The list, the
 * sent XML and the receipt become one comma text, which PrintUPO spreads over two forms of a
 * single set before it opens the window.
 */
#include "desktop/app/efiling/ReceiptPrint.h"

#include "base/containers/MemFileBuffer.h"
#include "base/containers/SortedList.h"
#include "base/resources/HTAFile.h"
#include "desktop/imports/receipt/ReceiptFields.h"
#include "engine/settlement/Kvitlib.h"
#include "platform/TextCodec.h"

namespace vimo::app {
namespace {

using formzoq::IField_ver1_0;
using formzoq::IForm_ver1_0;
using formzoq::IPrintWindow_ver1_0;
using formzoq::ISetForms_ver1_0;
using formzoq::TOleText;

// Hands a raw pointer received from the module to a ComPtr by attaching it, so that the early
// returns below need no release of their own.
template <class T> ComPtr<T> adopt(T* p) {
    return ComPtr<T>::attach(p);
}

// The schema text: UTF-8 as shipped; an entry with a byte-order mark comes out of the archive
// in Windows-1250.
std::u16string SchemaText(const std::string& bytes) {
    const std::u16string utf8 = utf8ToUtf16(bytes);
    // Bytes that are not valid UTF-8 do not survive the way to UTF-16 and back, which gives the
    // Windows-1250 text away: its "ą" is the lone byte 0xB9. Plain ASCII passes here and reads the
    // same either way.
    if (utf16ToUtf8(utf8) == bytes)
        return utf8;
    return cp1250ToUtf16(bytes);
}

// Pairs whose field the form lacks are skipped, so the same text can serve both layouts.
void FillForm(IForm_ver1_0& form, std::u16string_view title, std::u16string_view fields) {
    form.Set_TitleShort(TOleText(title).get());
    for (const std::u16string& pair : SplitCommaText(fields)) {
        // Cut at the first "=", so a value may hold more of them: "12=a=b" puts "a=b" into field
        // 12.
        const size_t eq = pair.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        ComPtr<IField_ver1_0> field;
        IField_ver1_0* raw = nullptr;
        if (form.Get_Field(TOleText(std::u16string_view(pair).substr(0, eq)).get(), &raw) != S_OK ||
            !raw)
            continue;
        field = adopt(raw);
        field->Set_VisibleText(TOleText(std::u16string_view(pair).substr(eq + 1)).get());
    }
}

} // namespace

void RegisterXsdFilesArchive() {
    if (GetMemFile(kXsdFilesArchive))
        return;
    std::vector<std::pair<std::u16string, std::string>> documents;
    const struct {
        const char16_t* resource;
        const char16_t* name;
    } schemas[] = {
        {u"KodyUrzedowSkarbowych_v3_0E_xsd", u"KodyUrzedowSkarbowych_v3-0E.xsd"},
        {u"KodyUrzedowSkarbowych_v4_0E_xsd", u"KodyUrzedowSkarbowych_v4-0E.xsd"},
    };
    // A schema that is not found is left out, so the archive may hold fewer entries or none.
    for (const auto& schema : schemas)
        if (auto bytes = efiling::FindOfficeCodeSchema(schema.resource))
            documents.emplace_back(schema.name, std::string(*bytes));
    const std::string archive = makeHtaArchive(documents);
    TMemFileStream stream;
    stream.Data.assign(archive.begin(), archive.end());
    AddMemFile(kXsdFilesArchive, &stream);
}

std::u16string OfficeCodeListOfArchive() {
    RegisterXsdFilesArchive();
    TMemFileStream* stream = GetMemFile(kXsdFilesArchive);
    if (!stream)
        return {};
    tHTAFile archive;
    try {
        const std::string bytes(stream->Data.begin(), stream->Data.end());
        archive.LoadFromStream(&bytes);
        std::u16string last;
        for (const std::u16string& line : archive.index()) {
            // Index lines start with the entry's name; a line without "=" is taken whole, because
            // find then returns npos.
            const std::u16string name = line.substr(0, line.find(u'='));
            if (name.find(u"KodyUrzedowSkarbowych") != std::u16string::npos)
                last = name;
        }
        if (last.empty())
            return {};
        std::string text;
        archive.CopyToStream(&text, last);
        return SchemaText(text);
    } catch (const std::exception&) {
        // An unreadable archive gives the same empty text as a missing one.
        return {};
    }
}

std::u16string BuildUPOFields(std::u16string_view xml, std::u16string_view upo,
                              std::u16string_view officeCodes) {
    return imports::FillUPOPrintFields(xml, upo, officeCodes, false, u"");
}

void PrintUPO(formzoq::IMain_ver1_0* module, std::u16string_view fields,
              std::u16string_view symbolA, std::u16string_view symbolB, uint64_t parentWindow) {
    if (fields.empty() || !module)
        return;
    auto set = adopt(module->NewSetForms());
    if (!set)
        return;
    // A layout the module does not make is passed over; the window is opened all the same.
    if (auto first = adopt(set->NewForm(TOleText(symbolA).get())))
        FillForm(*first, u"UPO wersja 1", fields);
    if (auto second = adopt(set->NewForm(TOleText(symbolB).get())))
        FillForm(*second, u"UPO wersja 2", fields);
    auto window = adopt(set->NewPrintWindow());
    if (!window)
        return;
    (void)parentWindow; // the module's window is owned by the tax-return window
    // Title and default action must be set before Show, which displays the window.
    window->Set_PrintTitle(TOleText(kReceiptPrintTitle).get());
    window->Set_DefaultAction(0);
    window->Show(formzoq::VARIANT_TRUE);
}

} // namespace vimo::app
