#pragma once

// A variant copied while memory runs out must not be left half made.
//
// libstdc++ takes a variant whose alternatives are all of kinds it deems never to lose their
// value (scalars, small trivially copyable types, and std::basic_string among them) for one that
// is never valueless, and then skips the check of its index when it destroys one. A copy of
// such a variant whose text cannot be allocated throws from the copy constructor with the index
// still "none", and the unwinding destroys an alternative that was never made (undefined
// behaviour: a crash, or a text freed that was never allocated). Naming one alternative of our
// own as one that may be valueless keeps the check, so such a copy throws std::bad_alloc and
// leaves nothing behind. Use it right after the type's definition, at global scope, so that
// every variant holding the type sees it.
#include <type_traits>
#include <variant>

#if defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 9
#define VIMO_VARIANT_ALTERNATIVE_MAY_BE_VALUELESS(T)                                               \
    template <> struct std::__detail::__variant::_Never_valueless_alt<T> : std::false_type {}
#else
#define VIMO_VARIANT_ALTERNATIVE_MAY_BE_VALUELESS(T)
#endif
