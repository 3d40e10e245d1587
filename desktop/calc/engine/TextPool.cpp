#include "desktop/calc/engine/TextPool.h"

#include "platform/ScopeGuard.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace vimo::calc {

namespace {

struct Pool {
    std::deque<std::u16string> texts; // a deque keeps the stored copies in place
    // Keys view the stored copies, so a text found is neither copied nor stored twice.
    std::unordered_map<std::u16string_view, const char16_t*> index;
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

} // namespace

const char16_t* PoolText(std::u16string_view text) {
    Pool& p = pool();
    // Most texts are one line already: looked up as they are.
    const bool multiLine =
        std::any_of(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; });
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
