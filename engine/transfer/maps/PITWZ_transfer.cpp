#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// PITWZ carries one text for the host; no calculation stands behind it.
constexpr TextMapEntry kPitwzEntries[] = {
    TX(1234, u"PITWZ.Data"),
};

} // namespace

std::span<const TextMapEntry> PITWZTextMap() {
    return kPitwzEntries;
}

} // namespace vimo::transfer::maps
