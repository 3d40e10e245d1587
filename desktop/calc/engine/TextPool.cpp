#include "desktop/calc/engine/TextPool.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace vimo::calc {

namespace {

struct Pool {
    std::deque<std::u16string> texts; // a deque keeps the stored copies in place
    std::unordered_map<std::u16string, const char16_t*> index;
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
    std::u16string key = oneLine(text);
    if (auto at = p.index.find(key); at != p.index.end())
        return at->second;
    p.texts.push_back(key);
    const char16_t* stored = p.texts.back().c_str();
    p.index.emplace(std::move(key), stored);
    return stored;
}

int32_t TextPoolCount() {
    return static_cast<int32_t>(pool().texts.size());
}

void ClearTextPool() {
    pool().index.clear();
    pool().texts.clear();
}

} // namespace vimo::calc
