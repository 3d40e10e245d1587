#pragma once

#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace vimo {

// True when a saved element's name is the class name of an annex (exact case).
bool IsZalacznikElementName(std::string_view name);

// Appends, in document order, every element below `node` that stands for an annex. An annex
// element is taken whole: annexes inside it stay with it and are not gathered separately.
void CollectZalacznikNodes(const pugi::xml_node& node, std::vector<pugi::xml_node>& list);

} // namespace vimo
