#pragma once

// Form layouts read once per process. Every document of a form version carries the same
// layout block; reading it (its bytes to elements) costs far more than taking the elements of
// a reading kept from before, so a set of several documents of one form, a set opened again or
// a second window read each layout once. A later document shares the kept reading's drawing
// elements and gets copies of those it changes (TSourceElementList::AddSharedOf). The readings
// are kept by their bytes, the most recently used first, at most kKeptLayouts of them.

#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/formdoc/model/SourceElement.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::docwindow {

inline constexpr size_t kKeptLayouts = 12;

// Adds to into the elements of the layout block whose bytes are given: the kept reading's
// (shared, see above) when these bytes were read before, else the reading of the bytes (page 1 as
// the default page), which is then kept. What the reader throws goes on, nothing kept. A reading
// for the fields only (a document never drawn) is kept apart from a whole one, and only from
// the second reading of its bytes on: a batch of one set reads each layout once.
void ReadLayoutElements(std::string_view bytes, formdoc::TSourceElementList& into,
                        formdoc::TDigReadScope scope = formdoc::TDigReadScope::Whole);

// Whether a whole reading of these bytes is kept (ReadLayoutElements would take it, not read).
bool WholeLayoutKept(std::string_view bytes);

// The unpacked blocks of a project container (the id and the bytes of each, in order).
struct TProjectBlock {
    std::u16string Id;
    std::string Bytes;
};
using TProjectBlocks = std::vector<TProjectBlock>;

// A project of the program's resources is unpacked once: every block of its container, when
// all of them read without fault, is kept by the container's bytes (the most recently used
// first, at most kKeptLayouts containers). Null when these bytes were not kept.
std::shared_ptr<const TProjectBlocks> KeptProjectBlocks(std::string_view container);
void KeepProjectBlocks(std::string_view container, TProjectBlocks blocks);

// The layouts kept now (a fields-only one seen once among them), and the readings of bytes made
// since the program started (for tests).
size_t KeptLayoutCount();
size_t LayoutReadingCount();
// Every kept reading let go, as at the program's start (for tests).
void ForgetKeptLayouts();

} // namespace vimo::docwindow
