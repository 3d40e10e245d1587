/*
 * Decides what a clipboard text is and turns it into lines the document window can load. Both
 * readers split the text and look at its first lines, then return either the lines or a message
 * for the person. MapValuesToFields afterwards serves values that came without symbols.
 */
#include "desktop/docwindow/export/ClipboardText.h"

#include "base/setdocs/DataTextReader.h"
#include "base/text/StringRoutines.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

namespace vimo::docwindow {

TSetClipboardRead ReadSetClipboardText(std::u16string_view text) {
    TSetClipboardRead r;
    formdoc::TStrings lines = splitLines(text);
    // Must come first, as front() needs at least one line.
    if (lines.empty()) {
        r.Message = u"Nie ma danych w schowku!";
        return r;
    }
    if (lines.front() != kClipboardDedication) {
        r.Message = u"Dane w schowku nie są przeznaczone dla tego programu!";
        return r;
    }
    lines.erase(lines.begin());
    r.Ok = true;
    r.Lines = std::move(lines);
    return r;
}

TPasteCheck CheckPasteText(std::u16string_view text) {
    TPasteCheck r;
    formdoc::TStrings lines = splitLines(text);
    if (!lines.empty() && app::DataTextSectionOf(lines.front()) == u"[FORMULDATA]") {
        r.Ok = true;
        r.Lines = std::move(lines);
        return r;
    }
    // The size is tested before lines[1] is read. The result only selects the message; the text is
    // refused either way.
    const bool setText =
        lines.size() >= 2 && lines[0] == kClipboardDedication && app::IsDataTextBegin(lines[1]);
    r.Message = setText ? u"Dane w schowku mają format do importu formularzy. \nJeśli chcesz "
                          u"importować formularze wybierz \"Pliki / Importuj\"."
                        : u"Dane w schowku nie mają formatu danych dla formularzy";
    return r;
}

formdoc::TStrings MapValuesToFields(const formdoc::TStrings& lines,
                                    const formdoc::TStrings& fieldList, int32_t first) {
    formdoc::TStrings out;
    out.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Added in 64 bits, so a large first cannot overflow.
        const int64_t at = int64_t(first) + int64_t(i);
        if (first < 0 || at >= int64_t(fieldList.size())) {
            out.emplace_back();
            continue;
        }
        out.push_back(fieldList[size_t(at)] + u"=" + GetValuePart(lines[i]));
    }
    return out;
}

} // namespace vimo::docwindow
