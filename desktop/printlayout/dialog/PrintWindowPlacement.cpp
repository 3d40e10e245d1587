/*
 * Writes the print window's placement as hex text and reads it back, and makes the proposed name
 * of a PDF file. The functions keep no state; storing the record is left to the caller.
 */
#include "desktop/printlayout/dialog/PrintWindowPlacement.h"

#include "base/containers/SortedList.h"
#include "base/text/HexText.h"
#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"

#include <cstdio>

namespace vimo::zerf2 {

std::string WritePrintWindowRecord(const TPrintFormPlacement& placement) {
    // Joined without quoting, as names and whole numbers hold no comma or blank.
    const std::u16string text = u"left=" + Int32Text(placement.Left) + u",top=" +
                                Int32Text(placement.Top) + u",width=" + Int32Text(placement.Width) +
                                u",height=" + Int32Text(placement.Height) + u",state=" +
                                Int32Text(placement.State);
    return StrToUTF8Hex(text);
}

void ReadPrintWindowRecord(std::string_view hex, TPrintFormPlacement& placement) {
    // A key that is missing or has an unreadable number counts as 0.
    int32_t values[5] = {0, 0, 0, 0, 0}; // left, top, width, height, state
    static constexpr std::u16string_view names[5] = {u"left", u"top", u"width", u"height",
                                                     u"state"};
    for (const std::u16string& item : SplitCommaText(UTF8HexToStr(hex))) {
        const size_t eq = item.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        const std::u16string_view name(item.data(), eq);
        for (int i = 0; i < 5; ++i) {
            // Read into v first, so a refused number cannot leave part of itself in values.
            int32_t v = 0;
            if (name == names[i] && ReadInt32(std::u16string_view(item).substr(eq + 1), v))
                values[i] = v;
        }
    }
    placement.State = values[4];
    // With a state other than 0 the caller's position and size stay untouched; just State is taken
    // over.
    if (placement.State != 0)
        return;
    placement.Left = values[0];
    placement.Top = values[1];
    placement.Width = values[2];
    placement.Height = values[3];
}

std::u16string ProposedPDFFileName(std::u16string_view folder, int32_t year, int32_t month,
                                   int32_t day, int32_t hour, int32_t minute) {
    char buffer[40];
    // Day 5, month 3, 2024 at 14:07 gives PDF_05-03-2024g14m07, without a file extension.
    std::snprintf(buffer, sizeof buffer, "PDF_%02d-%02d-%04dg%02dm%02d", day, month, year, hour,
                  minute);
    std::u16string name(folder);
    // Both "/a" and "/a/" lead to "/a/PDF_..."; an empty folder gives the bare name.
    if (!name.empty() && name.back() != u'/')
        name += u'/';
    for (const char* p = buffer; *p; ++p)
        name += static_cast<char16_t>(*p);
    return name;
}

} // namespace vimo::zerf2
