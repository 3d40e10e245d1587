#include "desktop/printlayout/dialog/PrintWindowPlacement.h"

#include "desktop/lib/HexText.h"
#include "desktop/lib/SortedList.h"

#include <charconv>
#include <cstdio>

namespace vimo::zerf2 {

namespace {

bool readInt(std::u16string_view text, int32_t& value) {
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        narrow += static_cast<char>(c);
    }
    const char* end = narrow.data() + narrow.size();
    auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
    return ec == std::errc() && ptr == end && !narrow.empty();
}

std::u16string numberText(int32_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

} // namespace

std::string WritePrintWindowRecord(const TPrintFormPlacement& placement) {
    const std::u16string text =
        u"left=" + numberText(placement.Left) + u",top=" + numberText(placement.Top) + u",width=" +
        numberText(placement.Width) + u",height=" + numberText(placement.Height) + u",state=" +
        numberText(placement.State);
    return StrToUTF8Hex(text);
}

void ReadPrintWindowRecord(std::string_view hex, TPrintFormPlacement& placement) {
    int32_t values[5] = {0, 0, 0, 0, 0}; // left, top, width, height, state
    static constexpr std::u16string_view names[5] = {u"left", u"top", u"width", u"height",
                                                     u"state"};
    for (const std::u16string& item : SplitCommaText(UTF8HexToStr(hex))) {
        const size_t eq = item.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        const std::u16string_view name(item.data(), eq);
        for (int i = 0; i < 5; ++i) {
            int32_t v = 0;
            if (name == names[i] && readInt(std::u16string_view(item).substr(eq + 1), v))
                values[i] = v;
        }
    }
    placement.State = values[4];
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
    std::snprintf(buffer, sizeof buffer, "PDF_%02d-%02d-%04dg%02dm%02d", day, month, year, hour,
                  minute);
    std::u16string name(folder);
    if (!name.empty() && name.back() != u'/')
        name += u'/';
    for (const char* p = buffer; *p; ++p)
        name += static_cast<char16_t>(*p);
    return name;
}

} // namespace vimo::zerf2
