/*
 * Converts between a text of integers and ranges and a list of 32-bit values. Reading first
 * normalises the text, dropping spaces and turning ".." into "x", so that one scan with
 * single-character separators can collect numbers and expand ranges. Writing makes one pass that
 * tracks the current run of neighbours and emits it when it breaks. Both directions count in 64
 * bits, so steps next to the int32_t limits do not overflow.
 */
#include "base/containers/IntRanges.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <charconv>

namespace vimo {
namespace {

int32_t strictInt(const std::u16string& text) {
    std::string ascii(text.begin(), text.end());
    const char* b = ascii.data();
    const char* e = b + ascii.size();
    // from_chars accepts a leading minus but no plus, so the plus is skipped here. A lone "+" then
    // leaves b == e and is refused below, as is a value outside int32_t.
    if (b != e && *b == '+')
        ++b;
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(b, e, v);
    if (b == e || ec != std::errc() || ptr != e)
        throw PolishError(u"\"" + text + u"\" nie jest poprawną liczbą całkowitą.");
    return v;
}

std::u16string decimal(int32_t v) {
    return utf8ToUtf16(std::to_string(v));
}

} // namespace

std::vector<int32_t> TextToIntRanges(std::u16string_view text) {
    std::u16string s;
    for (char16_t c : text)
        if (c != u' ')
            s += c;
    for (size_t p = s.find(u".."); p != std::u16string::npos; p = s.find(u"..", p))
        s.replace(p, 2, u"x");

    std::vector<int32_t> out;
    std::u16string number;
    bool open = false;
    char16_t lastSeparator = 0;
    // Finishes the number being collected. lastSeparator is still the one before that number, so
    // the caller must change it only after this call.
    auto close = [&] {
        if (!open)
            return;
        const int32_t q = strictInt(number);
        number.clear();
        open = false;
        if (lastSeparator != u'x') {
            out.push_back(q);
            return;
        }
        // The start of a range is already in the list, so the loops begin one past it: "3..3" adds
        // nothing more. With an empty list the start counts as -1, so "..2" gives 0, 1, 2.
        const int32_t p = out.empty() ? -1 : out.back();
        if (p < q)
            for (int64_t v = int64_t{p} + 1; v <= q; ++v)
                out.push_back(static_cast<int32_t>(v));
        else
            for (int64_t v = int64_t{p} - 1; v >= q; --v)
                out.push_back(static_cast<int32_t>(v));
    };
    for (char16_t c : s) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!open && (digit || c == u'+' || c == u'-')) {
            open = true;
            number = c;
        } else if (open && digit) {
            number += c;
        } else if (c == u',' || c == u'x') {
            close();
            lastSeparator = c;
        }
    }
    close();
    return out;
}

std::u16string IntRangesToText(const std::vector<int32_t>& values) {
    if (values.empty())
        return {};
    std::u16string out = decimal(values[0]);
    int64_t prev = values[0];
    int64_t step = 0;
    size_t runLength = 1;
    // Writes what is left of the run, whose first value is already in the text: a run of two
    // becomes "1,2", a longer one "1..3".
    auto closeRun = [&] {
        if (runLength >= 3)
            out += u".." + decimal(static_cast<int32_t>(prev));
        else if (runLength == 2)
            out += u"," + decimal(static_cast<int32_t>(prev));
    };
    for (size_t i = 1; i < values.size(); ++i) {
        const int64_t v = values[i];
        // The second value fixes the direction of the run. For 1, 2, 1 the step is 1, so the last
        // value breaks the run and the text is "1,2,1".
        if (runLength == 1 && (v == prev + 1 || v == prev - 1)) {
            step = v - prev;
            runLength = 2;
            prev = v;
            continue;
        }
        if (runLength > 1 && v == prev + step) {
            ++runLength;
            prev = v;
            continue;
        }
        closeRun();
        out += u"," + decimal(values[i]);
        prev = v;
        runLength = 1;
    }
    closeRun();
    return out;
}

} // namespace vimo
