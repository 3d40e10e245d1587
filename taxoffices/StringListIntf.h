#pragma once

// The string-list interface the tax-office directory hands out. The program declares the same
// interface from this header and only holds and releases the lists it receives: every list
// is freed by the module that made it, when its last reference goes.

#include "platform/Bstr.h"
#include "platform/Interface.h"

#include <cstdint>

namespace vimo::taxoffices {

inline constexpr TGUID IID_IStringList = {
    0x10D53F5C, 0x85A6, 0x4467, {0xBC, 0x40, 0x9C, 0x35, 0x83, 0x81, 0x28, 0x70}};

// A change event: the code is called with the data pointer and the list that changed.
struct TStringListEvent {
    void (*Code)(void* data, struct IStringList* sender) = nullptr;
    void* Data = nullptr;
};

// Text arguments are BSTRs owned by the caller (null = empty); a text result is a new BSTR
// the caller frees. Booleans are 0/1 bytes, duplicates 0 ignore, 1 accept, 2 error.
struct IStringList : IInterface {
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual int32_t Add(const char16_t* s) = 0;
    virtual int32_t AddObject(const char16_t* s, void* object) = 0;
    virtual void AddStrings(IStringList* strings) = 0;
    virtual void Clear() = 0;
    virtual int32_t Count() = 0;
    virtual void Delete(int32_t index) = 0;
    virtual void Exchange(int32_t index1, int32_t index2) = 0;
    virtual uint8_t Find(const char16_t* s, int32_t* index) = 0;
    virtual uint8_t GetCaseSensitive() = 0;
    virtual BSTR GetCommaText() = 0;
    virtual BSTR GetDelimitedText() = 0;
    virtual char16_t GetDelimiter() = 0;
    virtual uint8_t GetDuplicates() = 0;
    virtual BSTR GetName(int32_t index) = 0;
    virtual char16_t GetNameValueSeparator() = 0;
    virtual void* GetObjects(int32_t index) = 0;
    virtual char16_t GetQuoteChar() = 0;
    virtual uint8_t GetSorted() = 0;
    virtual BSTR GetStrings(int32_t index) = 0;
    virtual BSTR GetText() = 0;
    virtual BSTR GetValue(const char16_t* name) = 0;
    virtual BSTR GetValueFromIndex(int32_t index) = 0;
    virtual int32_t IndexOf(const char16_t* s) = 0;
    virtual int32_t IndexOfName(const char16_t* name) = 0;
    virtual int32_t IndexOfObject(void* object) = 0;
    virtual void Insert(int32_t index, const char16_t* s) = 0;
    virtual void InsertObject(int32_t index, const char16_t* s, void* object) = 0;
    virtual void LoadFromFile(const char16_t* fileName) = 0;
    virtual void Move(int32_t curIndex, int32_t newIndex) = 0;
    virtual int32_t RemoveObject(void* object) = 0;
    virtual void SaveToFile(const char16_t* fileName) = 0;
    virtual void SetCaseSensitive(uint8_t value) = 0;
    virtual void SetCommaText(const char16_t* value) = 0;
    virtual void SetDelimitedText(const char16_t* value) = 0;
    virtual void SetDelimiter(char16_t value) = 0;
    virtual void SetDuplicates(uint8_t value) = 0;
    virtual void SetNameValueSeparator(char16_t value) = 0;
    virtual void SetObjects(int32_t index, void* object) = 0;
    virtual void SetQuoteChar(char16_t value) = 0;
    virtual void SetSorted(uint8_t value) = 0;
    virtual void SetStrings(int32_t index, const char16_t* s) = 0;
    virtual void SetText(const char16_t* value) = 0;
    virtual void SetValue(const char16_t* name, const char16_t* value) = 0;
    virtual void SetValueFromIndex(int32_t index, const char16_t* value) = 0;
    virtual void Sort() = 0;
    virtual uint8_t GetStrictDelimiter() = 0;
    virtual void SetStrictDelimiter(uint8_t value) = 0;
    virtual TStringListEvent GetOnChange() = 0;
    virtual TStringListEvent GetOnChanging() = 0;
    virtual uint8_t GetOwnsObjects() = 0;
    virtual void SetOnChange(TStringListEvent value) = 0;
    virtual void SetOnChanging(TStringListEvent value) = 0;
    virtual void SetOwnsObjects(uint8_t value) = 0;
    // The lines (objects) as a malloc'ed array the caller frees with free(), each line with
    // SysFreeString; the result is the count, and *items is null for an empty list.
    virtual int32_t ToStringArray(BSTR** items) = 0;
    virtual int32_t ToObjectArray(void*** items) = 0;

protected:
    ~IStringList() = default;
};

} // namespace vimo::taxoffices
