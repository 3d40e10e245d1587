#pragma once

// The yearly limits of the PIT/O deductions, read from the set's limits table for the year.

#include "engine/core/FormNode.h"

#include <optional>

namespace vimo::pito {

// The limit of a kind for the engine's year; nothing when the table has no limit for it.
std::optional<Amount> LimitKwotowy(const TFormNode& ANode, int32_t ARodzaj);
// The limit as users read it ("760,00 zł").
std::u16string LimitJakoTekst(const TFormNode& ANode, int32_t ARodzaj);

} // namespace vimo::pito
