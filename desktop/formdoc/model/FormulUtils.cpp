/*
 * Gives the form document code its small helpers for words, files, texts, number lists and packed
 * dates, and holds the program-wide values in one object made at first use. That object is handed
 * out by reference, so a change made through it is seen by every later caller. The notification
 * relay at the end calls its handler once more while it is being destroyed.
 */
#include "desktop/formdoc/model/FormulUtils.h"

#include "base/settings/Folders.h"
#include "platform/TextCodec.h"

#include <filesystem>
#include <system_error>

namespace vimo::formdoc {

uint16_t LoWordOf(uint32_t v) {
    return static_cast<uint16_t>(v & 0xFFFFu);
}
uint16_t HiWordOf(uint32_t v) {
    return static_cast<uint16_t>(v >> 16);
}

std::u16string FirstExistingFile(const TStrings& files) {
    for (const auto& f : files) {
        std::error_code ec;
        // With the error code, a path that cannot be examined counts as no file and the search
        // goes on instead of throwing.
        if (!f.empty() && std::filesystem::is_regular_file(utf16ToUtf8(f), ec))
            return f;
    }
    return {};
}

// Zeros go before the whole text, a sign included: "-5" at length 4 becomes "00-5". Longer texts
// are not cut.
std::u16string PadLeftWithZeros(std::u16string_view text, int32_t len) {
    std::u16string out(text);
    if (static_cast<int32_t>(out.size()) < len)
        out.insert(0, static_cast<size_t>(len) - out.size(), u'0');
    return out;
}

std::u16string ReplaceAllText(std::u16string_view text, std::u16string_view oldText,
                              std::u16string_view newText) {
    // An empty oldText would be found at every position without moving on, and the loop would not
    // end.
    if (oldText.empty())
        return std::u16string(text);
    std::u16string out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(oldText, from);
        if (at == std::u16string_view::npos)
            break;
        out.append(text.substr(from, at - from));
        out.append(newText);
        from = at + oldText.size();
    }
    out.append(text.substr(from));
    return out;
}

// Appends to list without clearing it. In "3..5" the dots store 3 as the start and the end of the
// text closes the range, adding 3, 4, 5. A range without an end, as "3..", adds nothing, while
// "..3" adds 1, 2, 3.
void ParseNumberList(std::u16string_view text, TStrings& list) {
    uint32_t number = 0;
    int digits = 0;
    bool rangePending = false;
    uint16_t rangeStart = 0;
    // The extra pass past the end acts as a separator, so the last number is closed too.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u'\0';
        // Spaces are dropped even between digits: "1 2" reads as 12.
        if (c == u' ')
            continue;
        if (i < text.size() && c >= u'0' && c <= u'9') {
            if (digits < 5) {
                number = number * 10 + static_cast<uint32_t>(c - u'0');
                ++digits;
            }
            continue;
        }
        const auto n = static_cast<uint16_t>(number);
        const bool dots = c == u'.' && i + 1 < text.size() && text[i + 1] == u'.';
        if (rangePending) {
            if (n != 0) {
                const int step = n >= rangeStart ? 1 : -1;
                // The counter is an int, so counting to 65535 or down past small numbers cannot
                // wrap.
                for (int v = rangeStart;; v += step) {
                    if (v != 0)
                        list.push_back(IntToText(v));
                    if (v == n)
                        break;
                }
            }
            rangePending = false;
        } else if (n != 0 && !dots) {
            list.push_back(IntToText(n));
        }
        if (dots) {
            rangePending = true;
            rangeStart = n;
            ++i;
        }
        number = 0;
        digits = 0;
    }
}

std::u16string LastDocScaleKey(std::u16string_view projectSymbol) {
    return u"LDS_" + std::u16string(projectSymbol);
}

void BeforeDocumentSave() {}

// The year takes the high word, the month and day one byte each below it, so later dates give
// larger numbers. 15 March 2016 has the low word 3 * 256 + 15 = 783; HiWordOf gives back 2016.
int32_t PackDate(int32_t year, int32_t month, int32_t day) {
    const auto low = static_cast<uint16_t>(month * 256 + day);
    return static_cast<int32_t>((static_cast<uint32_t>(year) << 16) | low);
}

void TSelectList::Clear() {
    FCaption.clear();
    FDefaultIndex = 0;
    FList.clear();
}

// Copies the items. Null empties them but keeps the caption and the default index, unlike Clear.
void TSelectList::SetList(const TStrings* list) {
    if (!list) {
        FList.clear();
        return;
    }
    FList = *list;
}

TFormulUtilsValues& FormulUtilsValues() {
    static TFormulUtilsValues values = [] {
        TFormulUtilsValues v;
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // When the link cannot be read, both names stay empty.
        if (!ec)
            v.ProgramName = utf8ToUtf16(exe.stem().string());
        v.ProductName = v.ProgramName;
        return v;
    }();
    return values;
}

} // namespace vimo::formdoc

namespace vimo::formdoc {

TNotificationMan::~TNotificationMan() {
    // The handler is still whole here, as members are destroyed after this body. It must not
    // throw, since an exception leaving a destructor ends the program.
    Notification(this, opRemove);
}

void TNotificationMan::Notification(const void* component, TOperation operation) {
    if (OnNotification)
        OnNotification(component, operation);
}

} // namespace vimo::formdoc
