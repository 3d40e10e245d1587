#pragma once

// TStringList_: the reference-counted string list the directory hands out. It starts with no
// references and frees itself when the last one is released.

#include "taxoffices/StringListIntf.h"
#include "taxoffices/Strings.h"

#include <string>

namespace vimo::taxoffices {

class TStringList_ final : public IStringList {
public:
    TStringList_() = default;
    TStringList_(const TStringList_&) = delete;
    TStringList_& operator=(const TStringList_&) = delete;

    // The lines themselves, for the library's own use.
    TStrings& Lines() noexcept { return FStringList; }
    const TStrings& Lines() const noexcept { return FStringList; }
    void AddStrings(const TStringList_& other);
    void AddStrings(const TStrings& other);
    // Writes the lines (Windows-1250, CR LF) in place of the file at once: the file keeps what
    // it held when the write fails, and false comes back with the file and the reason.
    bool SaveLines(const std::string& path, std::string* error = nullptr) const noexcept;

    HRESULT QueryInterface(const TGUID& iid, void** obj) override;
    int32_t _AddRef() override;
    int32_t _Release() override;

    void BeginUpdate() override;
    void EndUpdate() override;
    int32_t Add(const char16_t* s) override;
    int32_t AddObject(const char16_t* s, void* object) override;
    void AddStrings(IStringList* strings) override;
    void Clear() override;
    int32_t Count() override;
    void Delete(int32_t index) override;
    void Exchange(int32_t index1, int32_t index2) override;
    uint8_t Find(const char16_t* s, int32_t* index) override;
    uint8_t GetCaseSensitive() override;
    BSTR GetCommaText() override;
    BSTR GetDelimitedText() override;
    char16_t GetDelimiter() override;
    uint8_t GetDuplicates() override;
    BSTR GetName(int32_t index) override;
    char16_t GetNameValueSeparator() override;
    void* GetObjects(int32_t index) override;
    char16_t GetQuoteChar() override;
    uint8_t GetSorted() override;
    BSTR GetStrings(int32_t index) override;
    BSTR GetText() override;
    BSTR GetValue(const char16_t* name) override;
    BSTR GetValueFromIndex(int32_t index) override;
    int32_t IndexOf(const char16_t* s) override;
    int32_t IndexOfName(const char16_t* name) override;
    int32_t IndexOfObject(void* object) override;
    void Insert(int32_t index, const char16_t* s) override;
    void InsertObject(int32_t index, const char16_t* s, void* object) override;
    void LoadFromFile(const char16_t* fileName) override;
    void Move(int32_t curIndex, int32_t newIndex) override;
    int32_t RemoveObject(void* object) override;
    void SaveToFile(const char16_t* fileName) override;
    void SetCaseSensitive(uint8_t value) override;
    void SetCommaText(const char16_t* value) override;
    void SetDelimitedText(const char16_t* value) override;
    void SetDelimiter(char16_t value) override;
    void SetDuplicates(uint8_t value) override;
    void SetNameValueSeparator(char16_t value) override;
    void SetObjects(int32_t index, void* object) override;
    void SetQuoteChar(char16_t value) override;
    void SetSorted(uint8_t value) override;
    void SetStrings(int32_t index, const char16_t* s) override;
    void SetText(const char16_t* value) override;
    void SetValue(const char16_t* name, const char16_t* value) override;
    void SetValueFromIndex(int32_t index, const char16_t* value) override;
    void Sort() override;
    uint8_t GetStrictDelimiter() override;
    void SetStrictDelimiter(uint8_t value) override;
    TStringListEvent GetOnChange() override;
    TStringListEvent GetOnChanging() override;
    uint8_t GetOwnsObjects() override;
    void SetOnChange(TStringListEvent value) override;
    void SetOnChanging(TStringListEvent value) override;
    void SetOwnsObjects(uint8_t value) override;
    int32_t ToStringArray(BSTR** items) override;
    int32_t ToObjectArray(void*** items) override;

private:
    ~TStringList_();
    // Runs a change of the lines between the changing and changed events; any failure
    // leaves the list as the change left it and answers the fallback.
    template <typename R, typename F> R change(R fallback, F&& body) noexcept;
    template <typename F> void change(F&& body) noexcept;
    void freeObject(void* object) noexcept;

    TStrings FStringList;
    int32_t refCount_ = 0;
    int32_t updateCount_ = 0;
    char16_t delimiter_ = u',';
    char16_t quoteChar_ = u'"';
    bool ownsObjects_ = false;
    TStringListEvent onChange_;
    TStringListEvent onChanging_;
};

} // namespace vimo::taxoffices
