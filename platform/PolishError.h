#pragma once

#include <stdexcept>
#include <string>

namespace vimo {

// An exception that carries a message for the user, in Polish. The text is kept both as
// UTF-16 (what the system shows) and as UTF-8 (what()).
class PolishError : public std::runtime_error {
public:
    explicit PolishError(const std::u16string& text);
    explicit PolishError(const char* utf8Text);
    explicit PolishError(const std::string& utf8Text);

    const std::u16string& text() const noexcept { return text_; }

private:
    std::u16string text_;
};

} // namespace vimo
