/*
 * Builds the directory text by asking the source for numbered chunks until one is absent.
 */
#include "taxoffices/DirectoryText.h"

namespace vimo::taxoffices {

std::string ReadDirectoryText(const TChunkSource& source) {
    std::string text;
    for (int i = 1;; ++i) {
        const std::optional<std::string_view> chunk = source("URVAD_" + std::to_string(i));
        if (!chunk)
            break;
        // Without a zero byte find() gives npos, and substr then keeps the whole chunk.
        text.append(chunk->substr(0, chunk->find('\0')));
    }
    return text;
}

} // namespace vimo::taxoffices
