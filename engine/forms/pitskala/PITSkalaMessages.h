#pragma once

// Building messages of the scale-return rules from catalogue texts.

#include "engine/core/NodeMessages.h"

#include <memory>
#include <string_view>

namespace vimo::pitskala_nodes {

inline TUserMsg Msg(std::u16string_view ADef) {
    return TUserMsg{std::u16string(ADef), {}};
}

inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, std::u16string_view ADef,
                                         const TFormatArgs& AArgs = {}) {
    if (AArgs.empty())
        return std::make_unique<TError>(AWeight, Msg(ADef));
    return std::make_unique<TError>(AWeight, std::span<const TFormatArg>(AArgs), Msg(ADef));
}

} // namespace vimo::pitskala_nodes
