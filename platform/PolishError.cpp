/*
 * Each constructor keeps the given text and converts it once into the other encoding, so both
 * forms are ready when the error is caught.
 */
#include "platform/PolishError.h"

#include "platform/TextCodec.h"

namespace vimo {

PolishError::PolishError(const std::u16string& text)
    : std::runtime_error(utf16ToUtf8(text)), text_(text) {}

PolishError::PolishError(const char* utf8Text)
    : std::runtime_error(utf8Text), text_(utf8ToUtf16(utf8Text)) {}

PolishError::PolishError(const std::string& utf8Text)
    : std::runtime_error(utf8Text), text_(utf8ToUtf16(utf8Text)) {}

} // namespace vimo
