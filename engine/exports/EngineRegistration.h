#pragma once

namespace vimo {

// Registers, once per process, what the form families add to every set of the engine: the
// information-return classes, the carrying of input forms into the returns and the set-wide
// PIT/O totals and the set-level generator. The library's entry points call it before they
// make a set.
void RejestrujRozszerzeniaSilnika();

} // namespace vimo
