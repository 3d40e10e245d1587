#pragma once

// Finds the node of a calc form that a field map's path names. A path is a run of segments
// separated by dots; each segment names the next node down by its class name (without the
// leading "T"; a leading form symbol and "_" on either side do not count; letter case is
// ignored), searched level by level below the current node. Besides:
//   "Podatnik" / "Malzonek"  choose the column: where a name matches more than one node at the
//                           nearest level, the first is the taxpayer's and the second the
//                           spouse's;
//   "Name[k]"               the k-th (from 1) of the nodes matching Name at the nearest level;
//   "#k"                    the k-th item of the choice field reached so far;
//   a number m              the m-th boolean node below the node reached so far.
// The form's own prefix and a trailing value-kind word are dropped first.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vimo {
class TFormNode;
class TPoleFormularza;
} // namespace vimo

namespace vimo::transfer::maps {

class NodePathResolver {
public:
    NodePathResolver(TFormNode& root, std::u16string_view formPrefix);

    TFormNode* node(std::u16string_view path) const;
    // The node as a form field; null when the path names none or no field.
    TPoleFormularza* field(std::u16string_view path) const;

private:
    struct Placed {
        TFormNode* node;
        int depth;
    };
    // The nodes matching name below from at the nearest level, in tree order.
    std::vector<TFormNode*> nearest(TFormNode* from, std::u16string_view segment) const;

    TFormNode& root_;
    std::vector<std::u16string> prefix_;
    // Every node of the form by normalised class name, level by level (built once per map).
    std::unordered_map<std::u16string, std::vector<Placed>> byName_;
};

// The name a class or a path segment is compared under.
std::u16string NormalisedName(std::u16string_view name, bool isClassName);

} // namespace vimo::transfer::maps
