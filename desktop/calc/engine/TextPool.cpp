#include "desktop/calc/engine/TextPool.h"

#include "platform/ScopeGuard.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

namespace vimo::calc {

namespace {

// Captions are texts of hundreds of characters: compared as bytes, not letter by letter.
struct SameText {
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
    }
};

struct Pool {
    std::deque<std::u16string> texts; // a deque keeps the stored copies in place
    // Keys view the stored copies, so a text found is neither copied nor stored twice.
    std::unordered_map<std::u16string_view, const char16_t*, std::hash<std::u16string_view>,
                       SameText>
        index;
};

Pool& pool() {
    static Pool p;
    return p;
}

std::u16string oneLine(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u'\u02D9';
            ++i;
        } else if (text[i] == u'\n') {
            out += u'\u02D9';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether the text holds the character: its bytes searched as bytes, each byte found that is
// one of the character's own checked as a whole character.
bool holds(std::u16string_view text, char16_t c) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size() * sizeof(char16_t);
    const auto low = static_cast<unsigned char>(c & 0xFF);
    for (size_t at = 0; at < size;) {
        const void* hit = std::memchr(bytes + at, low, size - at);
        if (!hit)
            return false;
        const auto offset = static_cast<size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (text[offset / sizeof(char16_t)] == c)
            return true;
        at = offset + 1;
    }
    return false;
}

// Where the character stands in the text from a place on, searched as holds searches.
size_t find(std::u16string_view text, char16_t c, size_t from) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size() * sizeof(char16_t);
    const auto low = static_cast<unsigned char>(c & 0xFF);
    for (size_t at = from * sizeof(char16_t); at < size;) {
        const void* hit = std::memchr(bytes + at, low, size - at);
        if (!hit)
            return std::u16string_view::npos;
        const auto offset = static_cast<size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (offset % sizeof(char16_t) == 0 && text[offset / sizeof(char16_t)] == c)
            return offset / sizeof(char16_t);
        at = offset + 1;
    }
    return std::u16string_view::npos;
}

} // namespace

void AppendOneLine(std::u16string& out, std::u16string_view text) {
    size_t from = 0;
    for (size_t lf = find(text, u'\n', 0); lf != std::u16string_view::npos;
         lf = find(text, u'\n', from)) {
        const size_t end = lf > from && text[lf - 1] == u'\r' ? lf - 1 : lf;
        out.append(text.substr(from, end - from));
        out += u'\u02D9';
        from = lf + 1;
    }
    out.append(text.substr(from));
}

const char16_t* PoolText(std::u16string_view text) {
    Pool& p = pool();
    // Most texts are one line already: looked up as they are.
    const bool multiLine = holds(text, u'\n') || holds(text, u'\r');
    std::u16string joined;
    if (multiLine) {
        joined = oneLine(text);
        text = joined;
    }
    if (auto at = p.index.find(text); at != p.index.end())
        return at->second;
    const std::u16string& stored =
        multiLine ? p.texts.emplace_back(std::move(joined)) : p.texts.emplace_back(text);
    auto drop = ScopeGuard([&p] { p.texts.pop_back(); });
    p.index.emplace(std::u16string_view(stored), stored.c_str());
    drop.Dismiss();
    return stored.c_str();
}

int32_t TextPoolCount() {
    return static_cast<int32_t>(pool().texts.size());
}

void ClearTextPool() {
    pool().index.clear();
    pool().texts.clear();
}

} // namespace vimo::calc
