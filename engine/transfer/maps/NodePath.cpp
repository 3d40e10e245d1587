#include "engine/transfer/maps/NodePath.h"

#include "engine/core/FormFieldsBasic.h"

#include <array>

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

std::vector<std::u16string> split(std::u16string_view path) {
    std::vector<std::u16string> out;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find(u'.', start);
        const size_t end = dot == std::u16string_view::npos ? path.size() : dot;
        if (end > start)
            out.emplace_back(path.substr(start, end - start));
        if (dot == std::u16string_view::npos)
            break;
        start = dot + 1;
    }
    return out;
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

// The m-th boolean node below n, depth first.
TFormNode* nthBoolean(TFormNode* n, int m) {
    TFormNode* hit = nullptr;
    int seen = 0;
    n->ForEachInBranch([&](TFormNode* x) {
        if (hit || x == n || !dynamic_cast<TPFLogiczne*>(x) || dynamic_cast<TEnumItem*>(x))
            return;
        if (++seen == m)
            hit = x;
    });
    return hit;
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
    for (auto& seg : split(formPrefix))
        prefix_.push_back(lowered(seg));
    std::vector<TFormNode*> level{&root};
    for (int depth = 1; !level.empty(); ++depth) {
        std::vector<TFormNode*> next;
        for (TFormNode* n : level)
            for (int32_t i = 0; i < n->ChildCount(); ++i) {
                TFormNode* c = n->GetChilds(i);
                byName_[NormalisedName(c->ClassName(), true)].push_back({c, depth});
                next.push_back(c);
            }
        level = std::move(next);
    }
}

std::vector<TFormNode*> NodePathResolver::nearest(TFormNode* from,
                                                  std::u16string_view segment) const {
    std::vector<TFormNode*> found;
    const auto it = byName_.find(NormalisedName(KlasaElementu(segment), false));
    if (it == byName_.end())
        return found;
    int depth = 0;
    for (const Placed& p : it->second) {
        if (depth != 0 && p.depth > depth)
            break;
        if (p.node != from && from->ZawieraObiekt(p.node)) {
            depth = p.depth;
            found.push_back(p.node);
        }
    }
    return found;
}

TFormNode* NodePathResolver::node(std::u16string_view path) const {
    std::vector<std::u16string> segs = split(path);
    size_t first = 0;
    while (first < prefix_.size() && first < segs.size() && lowered(segs[first]) == prefix_[first])
        ++first;
    if (first != 0 && first != prefix_.size())
        first = 0;
    size_t last = segs.size();
    if (last > first + 1) {
        const std::u16string tail = lowered(segs[last - 1]);
        for (auto kind : kValueKinds)
            if (tail == kind) {
                --last;
                break;
            }
    }

    TFormNode* at = &root_;
    int column = 0;
    for (size_t i = first; i < last && at; ++i) {
        std::u16string_view seg = segs[i];
        const bool lastSegment = i + 1 == last;
        if ((seg == u"Podatnik" || seg == u"Malzonek") && !lastSegment) {
            column = seg == u"Podatnik" ? 1 : 2;
            continue;
        }
        if (seg.starts_with(u'#') && isNumber(seg.substr(1))) {
            auto* choice = dynamic_cast<TPFEnum*>(at);
            const int k = toInt(seg.substr(1));
            at = choice && k >= 1 && k <= choice->EnumCount() ? choice->GetItems(k - 1) : nullptr;
            continue;
        }
        if (seg.starts_with(u'*') && isNumber(seg.substr(1))) {
            const int k = toInt(seg.substr(1));
            at = k >= 1 && k <= at->ChildCount() ? at->GetChilds(k - 1) : nullptr;
            continue;
        }
        if (isNumber(seg)) {
            at = nthBoolean(at, toInt(seg));
            continue;
        }
        int index = 0;
        if (const size_t br = seg.find(u'[');
            br != std::u16string_view::npos && seg.ends_with(u']')) {
            index = toInt(seg.substr(br + 1, seg.size() - br - 2));
            seg = seg.substr(0, br);
        }
        const auto found = nearest(at, seg);
        // A grouping that the tree does not hold as a node of its own is passed over; the
        // last segment must name a node.
        if (found.empty() && !lastSegment && index == 0)
            continue;
        if (index > 0)
            at = index <= static_cast<int>(found.size()) ? found[index - 1] : nullptr;
        else if (found.size() == 1)
            at = found[0];
        else if (column > 0 && static_cast<int>(found.size()) >= column)
            at = found[column - 1];
        else
            at = nullptr;
    }
    return at;
}

TPoleFormularza* NodePathResolver::field(std::u16string_view path) const {
    return dynamic_cast<TPoleFormularza*>(node(path));
}

} // namespace vimo::transfer::maps
