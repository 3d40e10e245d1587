#pragma once

// Captions that rules set on every calculation (the advance of an income row, the questions of
// the research relief and the like). The text a rule would write is nearly always the one the
// node holds already: it is compared piece by piece with the held caption and written only when
// it differs, so an unchanged caption makes no new text.

#include "engine/core/FormNode.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vimo::pitskala_nodes {

// The node holds the concatenation of the pieces as its caption.
inline bool OpisJest(const TFormNode& ANode, std::initializer_list<std::u16string_view> APieces) {
    std::u16string_view rest = ANode.HeldCaption();
    for (std::u16string_view piece : APieces) {
        // As bytes: the comparison of char16_t texts goes a character at a time.
        if (piece.empty())
            continue;
        if (piece.size() > rest.size() ||
            std::memcmp(rest.data(), piece.data(), piece.size() * sizeof(char16_t)) != 0)
            return false;
        rest.remove_prefix(piece.size());
    }
    return rest.empty();
}

// Sets the concatenation of the pieces as the node's caption unless it holds that text already.
inline void UstawOpis(TFormNode& ANode, std::initializer_list<std::u16string_view> APieces) {
    if (OpisJest(ANode, APieces))
        return;
    size_t size = 0;
    for (std::u16string_view piece : APieces)
        size += piece.size();
    std::u16string text;
    text.reserve(size);
    for (std::u16string_view piece : APieces)
        text += piece;
    ANode.SetCaption(std::move(text));
}

} // namespace vimo::pitskala_nodes
