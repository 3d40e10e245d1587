#include "engine/transfer/maps/NodePath.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/NodeCast.h"
#include "engine/transfer/CaseFoldKey.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vimo::transfer::maps {
namespace {

constexpr std::array<std::u16string_view, 8> kValueKinds = {
    u"kwota", u"tekst", u"logiczny", u"data", u"liczba", u"rok", u"wyliczeniowy", u"procent"};

// Form symbols that the names of a form's classes and paths may begin with.
constexpr std::array<std::u16string_view, 9> kFormSymbols = {
    u"pit36pit37_", u"pitskala_", u"pit40a11a_", u"pit36_", u"pit37_",
    u"pit11_",      u"pit8c_",    u"pitr_",      u"pito_"};

// Only the ASCII capitals: class names and path words are ASCII, and the C library's tolower
// is a call per character that follows the process's locale.
char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

std::u16string lowered(std::u16string_view s) {
    std::u16string r(s);
    for (auto& c : r)
        c = lower(c);
    return r;
}

void split(std::u16string_view path, std::vector<std::u16string_view>& out) {
    out.clear();
    const char16_t* const p = path.data();
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (p[i] != u'.')
            continue;
        if (i > start)
            out.emplace_back(p + start, i - start);
        start = i + 1;
    }
    if (path.size() > start)
        out.emplace_back(p + start, path.size() - start);
}

// The same characters (letter case counts).
bool sameChars(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

// Equal letter case aside (ASCII, as lowered).
bool sameNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    // Mostly the same letters in the same case: a character is lowered only where they differ.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool startsNoCase(std::u16string_view s, std::u16string_view prefix) {
    return s.size() >= prefix.size() && sameNoCase(s.substr(0, prefix.size()), prefix);
}

// The name as NormalisedName gives it, as a view of the name itself (letter case kept: compare
// it with sameNoCase).
std::u16string_view normalisedView(std::u16string_view s, bool isClassName) {
    if (isClassName && !s.empty() && lower(s[0]) == u't')
        s.remove_prefix(1);
    // Every form symbol begins with "pit"; their fourth letters tell most apart.
    if (s.size() < 4 || lower(s[0]) != u'p' || lower(s[1]) != u'i' || lower(s[2]) != u't')
        return s;
    const char16_t fourth = lower(s[3]);
    for (std::u16string_view sym : kFormSymbols) {
        if (s.size() > sym.size() && sym[3] == fourth && startsNoCase(s.substr(4), sym.substr(4))) {
            s.remove_prefix(sym.size());
            break;
        }
    }
    return s;
}

// The case-blind hash of the layer: names equal letter case aside hash alike.
size_t hashNoCase(std::u16string_view s) {
    return CaseFoldHash{}(s);
}

bool isNumber(std::u16string_view s) {
    if (s.empty())
        return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int toInt(std::u16string_view s) {
    int n = 0;
    for (char16_t c : s)
        n = n * 10 + (c - u'0');
    return n;
}

// Path elements that name a node by another word than its class: a child section's person
// column and its node of months.
std::u16string_view KlasaElementu(std::u16string_view segment) {
    if (segment == u"PITO_OdliczeniePITOsobaFizyczna")
        return u"PITO_OdliczeniePITOsoby";
    if (segment == u"PITO_OdliczenieMiesiac")
        return u"PITO_OdliczenieMiesiacami";
    return segment;
}

// The boolean node left counts down to among the nodes below n, depth first (the items of a
// choice not counted).
TFormNode* nthBooleanBelow(TFormNode* n, int& left) {
    for (int32_t i = 0; i < n->ChildCount(); ++i) {
        TFormNode* c = n->GetChilds(i);
        if (NodeCast<TPFLogiczne>(c) && !NodeCast<TEnumItem>(c) && --left == 0)
            return c;
        if (TFormNode* hit = nthBooleanBelow(c, left))
            return hit;
    }
    return nullptr;
}

// The m-th boolean node below n, depth first.
TFormNode* nthBoolean(TFormNode* n, int m) {
    return m >= 1 ? nthBooleanBelow(n, m) : nullptr;
}

} // namespace

std::u16string NormalisedName(std::u16string_view name, bool isClassName) {
    std::u16string s = lowered(name);
    if (isClassName && !s.empty() && s[0] == u't')
        s.erase(0, 1);
    for (std::u16string_view sym : kFormSymbols) {
        if (s.size() > sym.size() && s.starts_with(sym)) {
            s.erase(0, sym.size());
            break;
        }
    }
    return s;
}

NodePathResolver::NodePathResolver(TFormNode& root, std::u16string_view formPrefix) : root_(root) {
    std::vector<std::u16string_view> segs;
    split(formPrefix, segs);
    for (auto seg : segs)
        prefix_.emplace_back(seg);
    entries_.reserve(1024);
    entries_.push_back({&root, {}, 0, kNone, kNone, 0, 0});
    // The normalised name and hash of the classes met, by the address of the class name: the
    // nodes of one class share it, and most nodes of a form are of a few classes.
    struct Known {
        const char16_t* className = nullptr;
        size_t size = 0;
        std::u16string_view name;
        size_t hash = 0;
    };
    std::array<Known, 256> known{};
    // Level by level: the children of the entries of one level make the next.
    for (size_t levelBegin = 0, levelEnd = 1; levelBegin < levelEnd;) {
        for (size_t e = levelBegin; e < levelEnd; ++e) {
            TFormNode* n = entries_[e].node;
            const auto depth = static_cast<uint16_t>(entries_[e].depth + 1);
            for (int32_t i = 0; i < n->ChildCount(); ++i) {
                TFormNode* c = n->GetChilds(i);
                const std::u16string_view cls = c->ClassName();
                Known& k = known[(reinterpret_cast<uintptr_t>(cls.data()) >> 3) & 255];
                if (k.className != cls.data() || k.size != cls.size()) {
                    k.className = cls.data();
                    k.size = cls.size();
                    k.name = normalisedView(cls, true);
                    k.hash = hashNoCase(k.name);
                }
                entries_.push_back({c, k.name, k.hash, static_cast<uint32_t>(e), kNone,
                                    static_cast<uint16_t>(i), depth});
            }
        }
        levelBegin = levelEnd;
        levelEnd = entries_.size();
    }
    size_t size = 16;
    while (size < entries_.size() * 2)
        size *= 2;
    slots_.assign(size, Slot{});
    byNode_.assign(size, kNone);
    const size_t mask = size - 1;
    for (uint32_t e = 1; e < entries_.size(); ++e) {
        chain(e);
        size_t i = addressHash(entries_[e].node) & mask;
        while (byNode_[i] != kNone)
            i = (i + 1) & mask;
        byNode_[i] = e;
    }
}

size_t NodePathResolver::addressHash(const TFormNode* node) {
    auto a = reinterpret_cast<uintptr_t>(node);
    a ^= a >> 17;
    a *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(a ^ (a >> 29));
}

void NodePathResolver::chain(uint32_t entry) {
    Entry& en = entries_[entry];
    const size_t mask = slots_.size() - 1;
    for (size_t i = en.hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.head == kNone) {
            slot.head = slot.tail = entry;
            return;
        }
        const Entry& head = entries_[slot.head];
        // Nodes of one class view the same name: the letters are compared only for others.
        if (head.hash == en.hash &&
            ((head.name.data() == en.name.data() && head.name.size() == en.name.size()) ||
             sameNoCase(head.name, en.name))) {
            entries_[slot.tail].next = entry;
            slot.tail = entry;
            return;
        }
    }
}

uint32_t NodePathResolver::firstOf(std::u16string_view name, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.head == kNone)
            return kNone;
        const Entry& head = entries_[slot.head];
        if (head.hash == hash && sameNoCase(head.name, name))
            return slot.head;
    }
}

void NodePathResolver::nearest(TFormNode* from, std::u16string_view segment) const {
    found_.clear();
    const std::u16string_view name = normalisedView(KlasaElementu(segment), false);
    int depth = 0;
    for (uint32_t e = firstOf(name, hashNoCase(name)); e != kNone; e = entries_[e].next) {
        const Entry& p = entries_[e];
        if (depth != 0 && p.depth > depth)
            break;
        if (p.node != from && from->ZawieraObiekt(p.node)) {
            depth = p.depth;
            found_.push_back(p.node);
        }
    }
}

bool NodePathResolver::indexesOf(const TFormNode* node, std::vector<uint16_t>& out) const {
    out.clear();
    if (!node || node == &root_)
        return node != nullptr;
    const size_t mask = byNode_.size() - 1;
    uint32_t e = kNone;
    for (size_t i = addressHash(node) & mask; byNode_[i] != kNone; i = (i + 1) & mask)
        if (entries_[byNode_[i]].node == node) {
            e = byNode_[i];
            break;
        }
    if (e == kNone)
        return false;
    // One index per level below the root, written from the node up.
    out.resize(entries_[e].depth);
    for (size_t i = out.size(); e != 0; e = entries_[e].parent)
        out[--i] = entries_[e].childIndex;
    return true;
}

TFormNode* NodePathResolver::node(std::u16string_view path) const {
    std::vector<std::u16string_view>& segs = segs_;
    split(path, segs);
    size_t first = 0;
    while (first < prefix_.size() && first < segs.size() && sameNoCase(segs[first], prefix_[first]))
        ++first;
    if (first != 0 && first != prefix_.size())
        first = 0;
    size_t last = segs.size();
    if (last > first + 1) {
        for (auto kind : kValueKinds)
            if (sameNoCase(segs[last - 1], kind)) {
                --last;
                break;
            }
    }

    // The walk after a segment depends on the segments up to it and on whether it is the last:
    // the steps of the path before that are not its last and equal this path's are taken over.
    size_t resume = first;
    if (first == walkedFirst_) {
        const size_t most = std::min(last, walkedLast_);
        while (resume + 1 < most && sameChars(segs[resume], std::u16string_view(walkedPath_)
                                                                .substr(walkedSegs_[resume].offset,
                                                                        walkedSegs_[resume].size)))
            ++resume;
    }
    TFormNode* at = resume > first ? steps_[resume - 1].at : &root_;
    int column = resume > first ? steps_[resume - 1].column : 0;
    steps_.resize(last);
    for (size_t i = resume; i < last; ++i) {
        if (at)
            step(at, column, segs[i], i + 1 == last);
        steps_[i] = {at, column};
    }

    walkedPath_.assign(path);
    walkedSegs_.clear();
    for (std::u16string_view seg : segs)
        walkedSegs_.push_back({static_cast<size_t>(seg.data() - path.data()), seg.size()});
    walkedFirst_ = first;
    walkedLast_ = last;
    return at;
}

void NodePathResolver::step(TFormNode*& at, int& column, std::u16string_view seg,
                            bool lastSegment) const {
    if ((seg == u"Podatnik" || seg == u"Malzonek") && !lastSegment) {
        column = seg == u"Podatnik" ? 1 : 2;
        return;
    }
    if (seg.starts_with(u'#') && isNumber(seg.substr(1))) {
        auto* choice = NodeCast<TPFEnum>(at);
        const int k = toInt(seg.substr(1));
        at = choice && k >= 1 && k <= choice->EnumCount() ? choice->GetItems(k - 1) : nullptr;
        return;
    }
    if (seg.starts_with(u'*') && isNumber(seg.substr(1))) {
        const int k = toInt(seg.substr(1));
        at = k >= 1 && k <= at->ChildCount() ? at->GetChilds(k - 1) : nullptr;
        return;
    }
    if (isNumber(seg)) {
        at = nthBoolean(at, toInt(seg));
        return;
    }
    int index = 0;
    if (const size_t br = seg.find(u'['); br != std::u16string_view::npos && seg.ends_with(u']')) {
        index = toInt(seg.substr(br + 1, seg.size() - br - 2));
        seg = seg.substr(0, br);
    }
    nearest(at, seg);
    const std::vector<TFormNode*>& found = found_;
    // A grouping that the tree does not hold as a node of its own is passed over; the last
    // segment must name a node.
    if (found.empty() && !lastSegment && index == 0)
        return;
    if (index > 0)
        at = index <= static_cast<int>(found.size()) ? found[index - 1] : nullptr;
    else if (found.size() == 1)
        at = found[0];
    else if (column > 0 && static_cast<int>(found.size()) >= column)
        at = found[column - 1];
    else
        at = nullptr;
}

TPoleFormularza* NodePathResolver::field(std::u16string_view path) const {
    if (hasLast_ && sameChars(path, lastPath_))
        return lastField_;
    TPoleFormularza* found = NodeCast<TPoleFormularza>(node(path));
    lastPath_.assign(path);
    lastField_ = found;
    hasLast_ = true;
    return found;
}

} // namespace vimo::transfer::maps
