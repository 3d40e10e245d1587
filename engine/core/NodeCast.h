#pragma once

#include <atomic>
#include <cstdint>
#include <cxxabi.h>
#include <type_traits>
#include <typeinfo>

namespace vimo {
namespace node_cast_detail {

// Whether a node of one most-derived class is a T, and where its T part lies, never changes, so
// it is worked out by one dynamic_cast per class and kept: the rules ask "is this node (or the
// one above it) a T" on every read and write, and a failed dynamic_cast in a deep hierarchy
// compares class names level by level. Each slot packs the class's type_info address (48 bits),
// the offset of the T part and a found bit into one word, so that readers on other threads see
// a whole entry or none.
// The offset is that of the T part from the N part it is asked of, so a table belongs to the
// pair (a cross cast from an interface's part lands elsewhere than one from the node's).
// A form holds hundreds of classes of node; a slot is a word, so a table is 8 KiB.
inline constexpr unsigned kSlots = 1024;
inline constexpr int64_t kMaxOffset = (int64_t{1} << 14) - 1;

template <class T, class N> inline std::atomic<uint64_t> gSlots[kSlots];

// A class whose nodes tell by themselves whether they are one (a kind tag set by its constructor,
// a virtual answer of the field kinds) specialises this in its own header, right after the class:
//   using Root = <the node base>;
//   static int answer(const Root* node) noexcept; // 1: a T, 0: not a T, -1: ask the cast
// The answer must be what dynamic_cast would say, while the node is built and torn down too.
template <class T> struct KindAnswer { static constexpr bool kKnown = false; };

inline unsigned slotOf(uint64_t key) noexcept {
    return static_cast<unsigned>(((key >> 3) * 0x9E3779B97F4A7C15ull) >> 54);
}

// dynamic_cast<T*>(node) told from the class records alone where every class from the node's
// own down to T (or to a class without bases) has a single base: such a base begins where the
// class does, so a T found on the way begins where the whole node does, and T is no base of the
// node when the way ends without it. The records are compared as dynamic_cast compares them.
// -1 when a class of several or virtual bases is met first: the cast is asked then. Most casts
// a form's first rules ask fail, and the library's cast walks a deep class chain more slowly.
template <class T, class N> int castAlongSingleBases(N* node, T*& out) noexcept {
    const std::type_info& target = typeid(T);
    const std::type_info& single = typeid(__cxxabiv1::__si_class_type_info);
    const std::type_info& root = typeid(__cxxabiv1::__class_type_info);
    const std::type_info* at = &typeid(*node);
    for (;;) {
        if (*at == target) {
            out = static_cast<T*>(const_cast<void*>(dynamic_cast<const volatile void*>(node)));
            return 1;
        }
        const std::type_info& kind = typeid(*at);
        if (kind == single)
            at = static_cast<const __cxxabiv1::__si_class_type_info*>(at)->__base_type;
        else if (kind == root)
            return 0;
        else
            return -1;
    }
}

// The cast of a node whose class the table does not hold yet, kept in one of its two slots.
// Apart from the look-up so that the look-up stays small enough to be inlined at every ask in an
// -O2 build as well (the casts are among the most frequent calls of a calculation).
template <class T, class N>
[[gnu::noinline]] T* castAndKeep(N* node, uint64_t key, unsigned first) noexcept {
    std::atomic<uint64_t>* table = gSlots<T, std::remove_cv_t<N>>;
    T* result = nullptr;
    if (castAlongSingleBases(node, result) < 0)
        result = dynamic_cast<T*>(node);
    if ((key >> 48) == 0) {
        const int64_t offset =
            result ? reinterpret_cast<const char*>(result) - reinterpret_cast<const char*>(node)
                   : 0;
        if (offset >= -kMaxOffset && offset <= kMaxOffset) {
            const unsigned at = table[first].load(std::memory_order_relaxed) != 0 &&
                                        table[first ^ 1u].load(std::memory_order_relaxed) == 0
                                    ? first ^ 1u
                                    : first;
            table[at].store((key << 16) | ((static_cast<uint64_t>(offset) << 1) & 0xFFFE) |
                                (result ? 1u : 0u),
                            std::memory_order_relaxed);
        }
    }
    return result;
}

// The node as a T by a slot's entry that holds its class.
template <class T, class N> inline T* castByEntry(N* node, uint64_t entry) noexcept {
    if (!(entry & 1))
        return nullptr;
    const int64_t offset = static_cast<int64_t>(static_cast<int16_t>(entry & 0xFFFE)) >> 1;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const volatile char*>(node)) +
                                offset);
}

// Two slots side by side take a class: a form's fields of many classes are asked the same
// question in turn, and one slot per class would have them evict each other. An entry holds
// the class's key above its low 16 bits, so a slot of another class or an empty one never
// matches (a key is a non-null address).
template <class T, class N> inline T* cast(N* node) noexcept {
    if (!node)
        return nullptr;
    using Plain = std::remove_cv_t<T>;
    using From = std::remove_cv_t<N>;
    if constexpr (KindAnswer<Plain>::kKnown) {
        if constexpr (std::is_base_of_v<typename KindAnswer<Plain>::Root, From> &&
                      std::is_base_of_v<From, Plain> && !std::is_same_v<From, Plain>) {
            const int answer = KindAnswer<Plain>::answer(node);
            if (answer >= 0)
                return answer ? static_cast<T*>(node) : nullptr;
        }
    }
    const auto key = reinterpret_cast<uint64_t>(&typeid(*node));
    std::atomic<uint64_t>* table = gSlots<T, std::remove_cv_t<N>>;
    const unsigned first = slotOf(key);
    if (const uint64_t entry = table[first].load(std::memory_order_relaxed); (entry >> 16) == key)
        return castByEntry<T>(node, entry);
    if (const uint64_t entry = table[first ^ 1u].load(std::memory_order_relaxed);
        (entry >> 16) == key)
        return castByEntry<T>(node, entry);
    return castAndKeep<T>(node, key, first);
}

} // namespace node_cast_detail

// dynamic_cast<T*>(node) for the nodes of the form trees, answered from a table per class after
// the first time; T may be const.
template <class T, class N> inline T* NodeCast(N* node) noexcept {
    return node_cast_detail::cast<T>(node);
}

// node->FindParent<T>() with the casts answered as by NodeCast: the nearest T above the node.
template <class T, class N> T* NodeParent(const N* node) noexcept {
    for (auto* p = node ? node->Parent() : nullptr; p; p = p->Parent())
        if (auto* t = NodeCast<T>(p))
            return t;
    return nullptr;
}

// NodeParent for a class of form or of set of forms: only forms and sets collect the changes of
// their nodes, and each node keeps the nearest of them above it (CollectorAbove), so only they
// are visited and cast; the sections and fields in between are never touched.
template <class T, class N> T* FormParent(const N* node) noexcept {
    for (auto* p = node ? node->CollectorAbove() : nullptr; p; p = p->CollectorAbove())
        if (auto* t = NodeCast<T>(p))
            return t;
    return nullptr;
}

} // namespace vimo
