#pragma once

#include <string>
#include <string_view>

namespace vimo {

// UTF-8 <-> UTF-16. Invalid input sequences become U+FFFD, overlong forms too (a NUL or "["
// written in more bytes than one is no NUL or "[").
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Whether bytes are well-formed UTF-8, taken piece by piece (a file read in chunks): every
// sequence complete, no overlong form, no surrogate, nothing past U+10FFFF.
class Utf8Check {
public:
    void Add(std::string_view bytes) noexcept;
    // After the last piece: all bytes so far were well-formed UTF-8.
    bool WellFormed() const noexcept { return !FBroken && FPending == 0; }
    // A byte so far was no UTF-8: no later piece makes the bytes well-formed.
    bool Failed() const noexcept { return FBroken; }
    // Some character took more than one byte (a text of ASCII alone is UTF-8 and Windows-1250
    // alike).
    bool MultiByte() const noexcept { return FMultiByte; }
    // Some character of the UTF-8 reading has no Windows-1250 byte.
    bool OutsideCp1250() const noexcept { return FOutsideCp1250; }
    // After the last piece: a text without a byte-order mark is UTF-8. Its bytes are well-formed
    // UTF-8 and some character takes more than one byte; a character of that reading that
    // Windows-1250 has not counts only beside one of more bytes that it has. A Windows-1250
    // text whose Polish letters happen to form UTF-8 ("GÓŁKA": Ó Ł make U+04E3) reads as
    // letters no data text of the program holds and none that it does: it is Windows-1250, so
    // the guess never turns a right Windows-1250 text into other letters. A UTF-8 text of Polish
    // letters and one the output cannot hold stays UTF-8, so that the letter written is the
    // one refused, not read as other letters (no right Windows-1250 text holds the pairs, such
    // as "Ĺ‚", that its Polish letters would be).
    bool TakenAsUtf8() const noexcept {
        return WellFormed() && FMultiByte && (!FOutsideCp1250 || FInsideCp1250);
    }

private:
    char32_t FCode = 0;
    char32_t FLeast = 0; // the least code the sequence may give, below it the form is overlong
    int FPending = 0;    // continuation bytes still due
    bool FBroken = false;
    bool FMultiByte = false;
    bool FOutsideCp1250 = false;
    bool FInsideCp1250 = false; // some character of more than one byte has a Windows-1250 byte
};

// The text of bytes that may begin with a byte-order mark: UTF-16 (either order) or UTF-8 after
// theirs; without one UTF-8 where Utf8Check takes the bytes so, else Windows-1250. Every
// reading of a text that guesses its encoding takes this rule.
std::u16string textOfBytes(std::string_view bytes);

// Windows-1250 (Central European) <-> UTF-16, from our own table. Characters with no
// Windows-1250 byte become '?'.
std::u16string cp1250ToUtf16(std::string_view bytes);
// The same into out, whose room is used again (for texts converted piece by piece).
void cp1250ToUtf16(std::string_view bytes, std::u16string& out);
std::string utf16ToCp1250(std::u16string_view text);
// True when every character of the text has a Windows-1250 byte.
bool isCp1250Representable(std::u16string_view text) noexcept;
// The bytes 0x81, 0x83, 0x88, 0x90 and 0x98, to which Windows-1250 gives no character
// (cp1250ToUtf16 reads them as the C1 controls of the same number, so that they round-trip).
bool isCp1250UndefinedByte(unsigned char byte) noexcept;

// Lower/upper case of ASCII letters and of the letters of code page 1250.
char16_t toLowerPl(char16_t c) noexcept;
char16_t toUpperPl(char16_t c) noexcept;
std::u16string toLowerPl(std::u16string_view text);
std::u16string toUpperPl(std::u16string_view text);
// Equal texts, letter case aside: the letters above (toUpperPl and toLowerPl fold alike).
bool sameTextPl(std::u16string_view a, std::u16string_view b) noexcept;
// Equal texts, the case of ASCII letters aside; every other character compares as it is.
bool sameTextAscii(std::u16string_view a, std::u16string_view b) noexcept;

// Shorthand for building UTF-16 texts from UTF-8 literals.
inline std::u16string u16(std::string_view utf8) {
    return utf8ToUtf16(utf8);
}

} // namespace vimo
