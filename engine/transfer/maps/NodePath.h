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

#include <cstdint>
#include <string>
#include <string_view>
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
    // The node as a form field; null when the path names none or no field. A map asks the
    // path of a row twice in a row (whether the form holds it, then to register it): the
    // last answer is kept with a copy of its path.
    TPoleFormularza* field(std::u16string_view path) const;
    // The child indexes from the root down to node (a node of the tree the resolver was made
    // on); false when it is not one.
    bool indexesOf(const TFormNode* node, std::vector<uint16_t>& out) const;

private:
    // Every node below the root, level by level in tree order; the nodes of one normalised
    // class name are chained in that order from one slot of an open-addressing table.
    struct Entry {
        TFormNode* node;
        std::u16string_view name; // the class name, normalised (a view of the node's own)
        size_t hash;
        uint32_t parent;     // the parent's entry; the root is entry 0
        uint32_t next;       // the next entry of the same name, or kNone
        uint16_t childIndex; // the node's place among its parent's children
        uint16_t depth;
    };
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Slot {
        uint32_t head = kNone;
        uint32_t tail = kNone;
    };
    void chain(uint32_t entry);
    static size_t addressHash(const TFormNode* node);
    // The first entry of the name, or kNone.
    uint32_t firstOf(std::u16string_view name, size_t hash) const;
    // The nodes matching name below from at the nearest level, in tree order (into found_).
    void nearest(TFormNode* from, std::u16string_view segment) const;
    // One segment of a path's walk: the node reached and the column chosen so far.
    void step(TFormNode*& at, int& column, std::u16string_view segment, bool lastSegment) const;

    TFormNode& root_;
    std::vector<std::u16string> prefix_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_; // a power of two, at most half full
    // The entry of each node, by the node's address (same size as slots_).
    std::vector<uint32_t> byNode_;
    // The matches of one segment (scratch of nearest()).
    mutable std::vector<TFormNode*> found_;
    // The path node() was last asked (a copy), its segments (views of the copy), where it
    // starts and ends, and the node and column reached after each segment: the rows of a map
    // run in tree order, so a path mostly begins with the segments of the one before, and the
    // walk resumes after the last segment the two share.
    struct Step {
        TFormNode* at;
        int column;
    };
    struct Span {
        size_t offset;
        size_t size;
    };
    mutable std::u16string walkedPath_;
    mutable std::vector<Span> walkedSegs_;
    mutable std::vector<std::u16string_view> segs_;
    mutable std::vector<Step> steps_;
    mutable size_t walkedFirst_ = 0;
    mutable size_t walkedLast_ = 0;
    // The last path field() was asked and its answer.
    mutable std::u16string lastPath_;
    mutable TPoleFormularza* lastField_ = nullptr;
    mutable bool hasLast_ = false;
};

// The name a class or a path segment is compared under.
std::u16string NormalisedName(std::u16string_view name, bool isClassName);

} // namespace vimo::transfer::maps
