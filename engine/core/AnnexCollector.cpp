/*
 * Finds the annexes saved in a form's XML and rebuilds them in two stages: the elements are
 * gathered into a flat list, then each is passed to a factory and loaded. The list holds pugixml
 * handles, not copies, so the document must stay alive until loading ends.
 */
#include "engine/core/AnnexCollector.h"

#include "engine/core/FormNode.h"

#include <pugixml.hpp>

#include <array>

namespace vimo {

namespace {

// An annex class absent from this table is not gathered; the search goes down into its element
// instead.
constexpr std::array<std::string_view, 19> kZalacznikClassNames = {
    "TPIT28A", "TPIT28B", "TPIT2K", "TPITB",  "TPITD",  "TPITM", "TPITO",
    "TPITZ",   "TPITZG",  "TSPRMT", "TORDZU", "TUSP1",  "TUSP2", "TUSP4",
    "TSSER",   "TSSEA",   "TSSERA", "TPITDS", "TPITBR",
};

} // namespace

bool IsZalacznikElementName(std::string_view name) {
    for (std::string_view candidate : kZalacznikClassNames)
        if (candidate == name)
            return true;
    return false;
}

void CollectZalacznikNodes(const pugi::xml_node& node, std::vector<pugi::xml_node>& list) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // A match ends the descent: a TPITZ inside a TPITO is not listed.
        if (IsZalacznikElementName(child.name()))
            list.push_back(child);
        else
            CollectZalacznikNodes(child, list);
    }
}

std::vector<pugi::xml_node> SavedZalacznikNodes(const pugi::xml_node& formNode) {
    std::vector<pugi::xml_node> saved;
    if (formNode)
        CollectZalacznikNodes(formNode, saved);
    return saved;
}

void LoadSavedAnnexes(const std::vector<pugi::xml_node>& saved,
                      const std::function<TFormNode*(const pugi::xml_node&)>& make) {
    for (const pugi::xml_node& el : saved)
        if (TFormNode* annex = make(el))
            annex->LoadFromNode(el, 0);
}

} // namespace vimo
