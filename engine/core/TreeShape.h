#pragma once

// A serial number of the shape of every node tree of the process: it changes whenever a node
// joins a parent or a node is destroyed. A rule that walks a part of a tree on every run may
// keep what it found together with the serial it was found under, and walk again only once the
// serial has moved on (a new node at the address of a destroyed one moves it too).

#include <cstdint>

namespace vimo {

uint64_t TreeShapeSerial() noexcept;
void TreeShapeChanged() noexcept;

} // namespace vimo
