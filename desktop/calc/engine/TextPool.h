#pragma once

// The process-wide pool of unique texts that built subfield tables point into; line breaks
// are kept as "˙" so that a pooled text is one line.

#include <string>
#include <string_view>

namespace vimo::calc {

// The pooled copy of the text (CR LF and then LF turned into U+02D9); the same pointer for an
// equal text, valid until ClearTextPool.
const char16_t* PoolText(std::u16string_view text);
int32_t TextPoolCount();
void ClearTextPool();

// Appends the text as PoolText keeps it: CR LF and then LF turned into U+02D9.
void AppendOneLine(std::u16string& out, std::u16string_view text);

} // namespace vimo::calc
