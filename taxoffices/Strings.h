#pragma once

// The ordered list of text lines behind the directory's string lists: optional sorting,
// duplicate handling, name=value lines and the comma- and delimiter-separated forms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::taxoffices {

enum class TDuplicates : uint8_t { Ignore = 0, Accept = 1, Error = 2 };

class TStrings {
public:
    struct Line {
        std::u16string text;
        void* object = nullptr;
    };

    // Throws std::out_of_range for a bad index; a sorted list refuses Insert and SetStrings
    // at a place (std::logic_error), as does a duplicate under TDuplicates::Error.
    int32_t Add(std::u16string_view s, void* object = nullptr);
    void Insert(int32_t index, std::u16string_view s, void* object = nullptr);
    void Delete(int32_t index);
    void Clear();
    void Exchange(int32_t a, int32_t b);
    void Move(int32_t from, int32_t to);
    int32_t Count() const noexcept { return static_cast<int32_t>(lines_.size()); }
    const std::u16string& Strings(int32_t index) const;
    void SetStrings(int32_t index, std::u16string_view s);
    void* Objects(int32_t index) const;
    void SetObjects(int32_t index, void* object);

    // Binary search of a sorted list: the index of the line, or where it would go.
    bool Find(std::u16string_view s, int32_t& index) const;
    int32_t IndexOf(std::u16string_view s) const;
    int32_t IndexOfName(std::u16string_view name) const;
    int32_t IndexOfObject(const void* object) const;

    std::u16string Name(int32_t index) const;
    std::u16string ValueFromIndex(int32_t index) const;
    std::u16string Value(std::u16string_view name) const;
    // An empty value removes the named line; a missing line is added.
    void SetValue(std::u16string_view name, std::u16string_view value);
    void SetValueFromIndex(int32_t index, std::u16string_view value);

    // Every line followed by CR LF; setting splits at CR LF, CR or LF.
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    std::u16string DelimitedText(char16_t delimiter, char16_t quote) const;
    void SetDelimitedText(std::u16string_view text, char16_t delimiter, char16_t quote);

    void Sort();
    bool Sorted() const noexcept { return sorted_; }
    void SetSorted(bool value);
    bool CaseSensitive() const noexcept { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    TDuplicates Duplicates() const noexcept { return duplicates_; }
    void SetDuplicates(TDuplicates value) noexcept { duplicates_ = value; }
    char16_t NameValueSeparator() const noexcept { return separator_; }
    void SetNameValueSeparator(char16_t value) noexcept { separator_ = value; }
    bool StrictDelimiter() const noexcept { return strict_; }
    void SetStrictDelimiter(bool value) noexcept { strict_ = value; }

    int Compare(std::u16string_view a, std::u16string_view b) const;

private:
    void checkIndex(int32_t index, int32_t limit) const;

    std::vector<Line> lines_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = TDuplicates::Ignore;
    char16_t separator_ = u'=';
    bool strict_ = false;
};

} // namespace vimo::taxoffices
