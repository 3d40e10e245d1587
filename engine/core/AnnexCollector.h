#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace vimo {

class TFormNode;

// True when a saved element's name is the class name of an annex (exact case).
bool IsZalacznikElementName(std::string_view name);

// Appends, in document order, every element below `node` that stands for an annex. An annex
// element is taken whole: annexes inside it stay with it and are not gathered separately.
void CollectZalacznikNodes(const pugi::xml_node& node, std::vector<pugi::xml_node>& list);

// The annex elements saved below a form's element, in document order; none for a form that was
// not loaded from a file.
std::vector<pugi::xml_node> SavedZalacznikNodes(const pugi::xml_node& formNode);

// Rebuilds saved annexes (gathered by CollectZalacznikNodes), in their order: `make` creates on
// its list the annex of a saved element and the saved values are loaded into it. `make` answers
// nil for an element it does not take now, or when its list refuses the annex; that annex is
// then left out rather than loaded into nothing.
void LoadSavedAnnexes(const std::vector<pugi::xml_node>& saved,
                      const std::function<TFormNode*(const pugi::xml_node&)>& make);

} // namespace vimo
