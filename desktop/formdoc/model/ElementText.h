#pragma once

// The texts a layout element holds, shared between the documents' copies of one reading.

#include <cstddef>
#include <string>
#include <string_view>

namespace vimo::formdoc {

// A text of a layout element. An element is copied for every document of its form (its own
// fields, check boxes and sheet) from the kept reading of its layout, and most of its thirty-odd
// texts are empty, the rest (symbols, captions, date formats) the same in every copy. So a copy
// shares the text it copies, counting its holders, and a write gives the element a text of its
// own: the shared text itself is never changed. Every write is an assignment; reading is through
// a const std::u16string& or a view. Elements are made and copied on one thread only, so the count
// is a plain one.
class TElementText {
public:
    TElementText() noexcept = default;
    TElementText(std::u16string&& text) { Take(std::move(text)); }
    TElementText(const std::u16string& text) { Take(std::u16string(text)); }
    TElementText(std::u16string_view text) { Take(std::u16string(text)); }
    TElementText(const char16_t* text) { Take(std::u16string(text)); }
    TElementText(const TElementText& other) noexcept : FShared(other.FShared) {
        if (FShared)
            ++FShared->Holders;
    }
    TElementText(TElementText&& other) noexcept : FShared(other.FShared) {
        other.FShared = nullptr;
    }
    ~TElementText() { Release(); }
    TElementText& operator=(const TElementText& other) noexcept {
        TShared* shared = other.FShared; // other may be this text itself
        if (shared)
            ++shared->Holders;
        Release();
        FShared = shared;
        return *this;
    }
    TElementText& operator=(TElementText&& other) noexcept {
        if (this != &other) {
            Release();
            FShared = other.FShared;
            other.FShared = nullptr;
        }
        return *this;
    }
    TElementText& operator=(std::u16string&& text) {
        Release();
        Take(std::move(text));
        return *this;
    }
    TElementText& operator=(const std::u16string& text) { return *this = std::u16string(text); }
    TElementText& operator=(std::u16string_view text) { return *this = std::u16string(text); }
    TElementText& operator=(const char16_t* text) { return *this = std::u16string(text); }

    const std::u16string& str() const noexcept { return FShared ? FShared->Text : kEmptyText; }
    operator const std::u16string&() const noexcept { return str(); }
    operator std::u16string_view() const noexcept { return str(); }
    std::u16string_view view() const noexcept { return str(); }
    bool empty() const noexcept { return FShared == nullptr; }
    size_t size() const noexcept { return str().size(); }
    size_t length() const noexcept { return str().size(); }
    const char16_t* data() const noexcept { return str().data(); }
    const char16_t* c_str() const noexcept { return str().c_str(); }
    char16_t operator[](size_t i) const noexcept { return str()[i]; }
    std::u16string::const_iterator begin() const noexcept { return str().begin(); }
    std::u16string::const_iterator end() const noexcept { return str().end(); }
    char16_t front() const noexcept { return str().front(); }
    char16_t back() const noexcept { return str().back(); }
    size_t find(std::u16string_view s, size_t pos = 0) const noexcept {
        return view().find(s, pos);
    }
    size_t find(char16_t c, size_t pos = 0) const noexcept { return view().find(c, pos); }
    std::u16string substr(size_t pos, size_t n = std::u16string::npos) const {
        return str().substr(pos, n);
    }
    // Whether the two hold the one shared text (not merely equal ones).
    bool SharesWith(const TElementText& other) const noexcept {
        return FShared != nullptr && FShared == other.FShared;
    }

    friend bool operator==(const TElementText& a, const TElementText& b) noexcept {
        return a.FShared == b.FShared || a.view() == b.view();
    }
    friend bool operator==(const TElementText& a, std::u16string_view b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const TElementText& a, const std::u16string& b) noexcept {
        return a.view() == std::u16string_view(b);
    }
    friend bool operator==(const TElementText& a, const char16_t* b) noexcept {
        return a.view() == std::u16string_view(b);
    }
    friend std::u16string operator+(const TElementText& a, std::u16string_view b) {
        std::u16string out(a.str());
        out += b;
        return out;
    }
    friend std::u16string operator+(std::u16string_view a, const TElementText& b) {
        std::u16string out(a);
        out += b.view();
        return out;
    }

private:
    struct TShared {
        std::u16string Text;
        size_t Holders = 1;
    };
    static const std::u16string kEmptyText;
    void Take(std::u16string&& text) {
        FShared = text.empty() ? nullptr : new TShared{std::move(text)};
    }
    void Release() noexcept {
        if (FShared && --FShared->Holders == 0)
            delete FShared;
        FShared = nullptr;
    }

    TShared* FShared = nullptr;
};

} // namespace vimo::formdoc
