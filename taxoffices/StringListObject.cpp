/*
 * Puts FStringList behind the reference-counted IStringList interface, so that a list can be used
 * across a module boundary. Text comes in as views of the caller's BSTRs and goes out as newly
 * allocated ones. Edits to the lines run through change(), which raises the two change events and
 * turns an exception into a fallback value. BeginUpdate and EndUpdate count in updateCount_ and
 * hold those events back for a batch. When ownsObjects_ is set, Clear, Delete and the destructor
 * release the attached objects.
 */
#include "taxoffices/StringListObject.h"

#include "platform/AppLogFile.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vimo::taxoffices {

namespace {

// The view does not own the text, so it is valid only while the caller's BSTR lives; what must
// last has to be copied.
std::u16string_view arg(const char16_t* s) noexcept {
    return bstrView(s);
}

// An exception during allocation becomes a null result, because it must not reach a caller in
// another module.
BSTR result(std::u16string_view s) noexcept {
    try {
        return allocBstr(s);
    } catch (...) {
        return nullptr;
    }
}

std::string fileNameOf(const char16_t* name) {
    return utf16ToUtf8(arg(name));
}

// A file's lines: UTF-8 or UTF-16 when it starts with a byte-order mark, Windows-1250
// otherwise (the directory's own code page).
std::u16string decodeFile(const std::string& bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return utf8ToUtf16(std::string_view(bytes).substr(3));
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string out;
        // Pairs are read low byte first: 0x41 0x01 becomes 0x0141, the letter "Ł". The casts to
        // unsigned char keep bytes from 0x80 up from turning negative and spoiling the other half,
        // and an odd last byte is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return out;
    }
    return cp1250ToUtf16(bytes);
}

} // namespace

// Releases owned objects directly and not through change(), so no event handler is called with a
// list that is being destroyed.
TStringList_::~TStringList_() {
    if (ownsObjects_)
        for (int32_t i = 0; i < FStringList.Count(); ++i)
            freeObject(FStringList.Objects(i));
}

// Owned objects are interfaces of the caller's making: the list gives up its reference.
void TStringList_::freeObject(void* object) noexcept {
    if (object)
        static_cast<IInterface*>(object)->_Release();
}

// Order is OnChanging, the edit, then OnChange, with both events silent while updateCount_ is
// above zero. If OnChanging throws, the edit does not run; if the edit throws, OnChange is not
// called. Either way the caller gets the fallback.
template <typename R, typename F> R TStringList_::change(R fallback, F&& body) noexcept {
    try {
        if (updateCount_ == 0 && onChanging_.Code)
            onChanging_.Code(onChanging_.Data, this);
        R r = body();
        if (updateCount_ == 0 && onChange_.Code)
            onChange_.Code(onChange_.Data, this);
        return r;
    } catch (...) {
        return fallback;
    }
}

// Gives edits without a result a dummy 0, so that they share the event and exception handling
// above.
template <typename F> void TStringList_::change(F&& body) noexcept {
    change(0, [&] {
        body();
        return 0;
    });
}

HRESULT TStringList_::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    // Both ids are answered with the same pointer, and the reference added here belongs to the
    // caller, who must release it.
    if (iid == IID_IInterface || iid == IID_IStringList) {
        *obj = static_cast<IStringList*>(this);
        _AddRef();
        return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
}

int32_t TStringList_::_AddRef() {
    return ++refCount_;
}

int32_t TStringList_::_Release() {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const int32_t left = --refCount_;
    if (left == 0)
        delete this;
    return left;
}

// Calls may nest, and only the outermost pair raises events: two BeginUpdate, three Add and two
// EndUpdate give one OnChanging and one OnChange.
void TStringList_::BeginUpdate() {
    if (updateCount_++ == 0 && onChanging_.Code)
        onChanging_.Code(onChanging_.Data, this);
}

void TStringList_::EndUpdate() {
    // The test for a positive count makes a surplus EndUpdate harmless; a negative count would
    // upset the pairing of later batches.
    if (updateCount_ > 0 && --updateCount_ == 0 && onChange_.Code)
        onChange_.Code(onChange_.Data, this);
}

int32_t TStringList_::Add(const char16_t* s) {
    return AddObject(s, nullptr);
}

// Returns -1 when adding fails with an exception. The object pointer is stored as given, without
// _AddRef, so on a list that owns its objects the caller hands over a reference.
int32_t TStringList_::AddObject(const char16_t* s, void* object) {
    return change(-1, [&] { return FStringList.Add(arg(s), object); });
}

// Reads the other list through the interface alone, as it may come from another implementation.
// The holder takes over each BSTR that GetStrings returns, and the surrounding update turns the
// whole copy into one pair of events.
void TStringList_::AddStrings(IStringList* strings) {
    if (!strings)
        return;
    BeginUpdate();
    // The count is taken once, before adding, so a list passed to itself does not chase its own
    // growing end.
    const int32_t n = strings->Count();
    for (int32_t i = 0; i < n; ++i) {
        BstrHolder line(strings->GetStrings(i));
        AddObject(line.get(), strings->GetObjects(i));
    }
    EndUpdate();
}

void TStringList_::AddStrings(const TStringList_& other) {
    AddStrings(other.FStringList);
}

// Copies inside a single change(), so the events come once for the whole batch and not once per
// line.
void TStringList_::AddStrings(const TStrings& other) {
    change([&] {
        for (int32_t i = 0; i < other.Count(); ++i)
            FStringList.Add(other.Strings(i), other.Objects(i));
    });
}

void TStringList_::Clear() {
    change([&] {
        // Owned objects have to be released before the lines go, since the list holds the only
        // pointers this code can reach them by.
        if (ownsObjects_)
            for (int32_t i = 0; i < FStringList.Count(); ++i)
                freeObject(FStringList.Objects(i));
        FStringList.Clear();
    });
}

int32_t TStringList_::Count() {
    return FStringList.Count();
}

void TStringList_::Delete(int32_t index) {
    change([&] {
        // The pointer is fetched before the entry disappears and released after it, so code run by
        // the final _Release no longer finds the object in this list.
        void* object = FStringList.Objects(index);
        FStringList.Delete(index);
        if (ownsObjects_)
            freeObject(object);
    });
}

void TStringList_::Exchange(int32_t index1, int32_t index2) {
    change([&] { FStringList.Exchange(index1, index2); });
}

uint8_t TStringList_::Find(const char16_t* s, int32_t* index) {
    int32_t at = 0;
    const bool found = FStringList.Find(arg(s), at);
    // The caller may pass null when the position is of no interest. On a miss the index is written
    // as well, with whatever the search left in it, starting from 0.
    if (index)
        *index = at;
    return found ? 1 : 0;
}

uint8_t TStringList_::GetCaseSensitive() {
    return FStringList.CaseSensitive() ? 1 : 0;
}

BSTR TStringList_::GetCommaText() {
    // The try is needed although result() catches its own failures: the joined text is built
    // before result() is entered. The same holds for the other text getters.
    try {
        // Comma and double quote are fixed here; delimiter_ and quoteChar_ affect GetDelimitedText
        // and SetDelimitedText instead.
        return result(FStringList.DelimitedText(u',', u'"'));
    } catch (...) {
        return nullptr;
    }
}

BSTR TStringList_::GetDelimitedText() {
    try {
        return result(FStringList.DelimitedText(delimiter_, quoteChar_));
    } catch (...) {
        return nullptr;
    }
}

char16_t TStringList_::GetDelimiter() {
    return delimiter_;
}

uint8_t TStringList_::GetDuplicates() {
    return static_cast<uint8_t>(FStringList.Duplicates());
}

BSTR TStringList_::GetName(int32_t index) {
    try {
        return result(FStringList.Name(index));
    } catch (...) {
        return nullptr;
    }
}

char16_t TStringList_::GetNameValueSeparator() {
    return FStringList.NameValueSeparator();
}

void* TStringList_::GetObjects(int32_t index) {
    try {
        // Null can mean either an entry without an object or a failed call.
        return FStringList.Objects(index);
    } catch (...) {
        return nullptr;
    }
}

char16_t TStringList_::GetQuoteChar() {
    return quoteChar_;
}

uint8_t TStringList_::GetSorted() {
    return FStringList.Sorted() ? 1 : 0;
}

BSTR TStringList_::GetStrings(int32_t index) {
    try {
        return result(FStringList.Strings(index));
    } catch (...) {
        return nullptr;
    }
}

BSTR TStringList_::GetText() {
    try {
        return result(FStringList.Text());
    } catch (...) {
        return nullptr;
    }
}

BSTR TStringList_::GetValue(const char16_t* name) {
    try {
        return result(FStringList.Value(arg(name)));
    } catch (...) {
        return nullptr;
    }
}

BSTR TStringList_::GetValueFromIndex(int32_t index) {
    try {
        return result(FStringList.ValueFromIndex(index));
    } catch (...) {
        return nullptr;
    }
}

int32_t TStringList_::IndexOf(const char16_t* s) {
    try {
        return FStringList.IndexOf(arg(s));
    } catch (...) {
        return -1;
    }
}

int32_t TStringList_::IndexOfName(const char16_t* name) {
    try {
        return FStringList.IndexOfName(arg(name));
    } catch (...) {
        return -1;
    }
}

int32_t TStringList_::IndexOfObject(void* object) {
    return FStringList.IndexOfObject(object);
}

void TStringList_::Insert(int32_t index, const char16_t* s) {
    InsertObject(index, s, nullptr);
}

void TStringList_::InsertObject(int32_t index, const char16_t* s, void* object) {
    change([&] { FStringList.Insert(index, arg(s), object); });
}

void TStringList_::LoadFromFile(const char16_t* fileName) {
    try {
        // The file is read and decoded before change() starts, so a file that cannot be opened
        // leaves the lines untouched and raises no events.
        std::ifstream in(fileNameOf(fileName), std::ios::binary);
        if (!in)
            return;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::u16string text = decodeFile(bytes);
        change([&] { FStringList.SetText(text); });
    } catch (...) {
    }
}

void TStringList_::Move(int32_t curIndex, int32_t newIndex) {
    change([&] { FStringList.Move(curIndex, newIndex); });
}

// Removes one entry per call and returns the index it had, or -1 when the object is not in the
// list. Going through Delete means the events are raised and an owned object is released.
int32_t TStringList_::RemoveObject(void* object) {
    const int32_t i = FStringList.IndexOfObject(object);
    if (i >= 0)
        Delete(i);
    return i;
}

bool TStringList_::SaveLines(const std::string& path, std::string* error) const noexcept {
    try {
        // The bytes are Windows-1250 with no byte-order mark, which is the form decodeFile assumes
        // when it finds no mark.
        return writeFileAtomically(path, utf16ToCp1250(FStringList.Text()), error);
    } catch (const std::exception& e) {
        if (error)
            *error = path + ": " + e.what();
        return false;
    }
}

// The interface has no result and nothing may be thrown across it: a failed save goes to the
// diagnostic log, with the file and the reason, and the file keeps what it held.
void TStringList_::SaveToFile(const char16_t* fileName) {
    std::string error;
    // The outer try also covers converting the file name and composing the log line, both of which
    // allocate and may throw.
    try {
        if (SaveLines(fileNameOf(fileName), &error))
            return;
        AppendAppLogLine(u"Nie udało się zapisać listy do pliku: " + utf8ToUtf16(error));
    } catch (...) {
    }
}

void TStringList_::SetCaseSensitive(uint8_t value) {
    change([&] { FStringList.SetCaseSensitive(value != 0); });
}

void TStringList_::SetCommaText(const char16_t* value) {
    change([&] { FStringList.SetDelimitedText(arg(value), u',', u'"'); });
}

void TStringList_::SetDelimitedText(const char16_t* value) {
    change([&] { FStringList.SetDelimitedText(arg(value), delimiter_, quoteChar_); });
}

// Changes how later delimited text is written and read; the lines stay as they are, so no event is
// raised.
void TStringList_::SetDelimiter(char16_t value) {
    delimiter_ = value;
}

void TStringList_::SetDuplicates(uint8_t value) {
    // Values above 2 name no duplicate mode and are ignored, leaving the current mode in force.
    if (value <= 2)
        FStringList.SetDuplicates(static_cast<TDuplicates>(value));
}

void TStringList_::SetNameValueSeparator(char16_t value) {
    FStringList.SetNameValueSeparator(value);
}

void TStringList_::SetObjects(int32_t index, void* object) {
    change([&] { FStringList.SetObjects(index, object); });
}

void TStringList_::SetQuoteChar(char16_t value) {
    quoteChar_ = value;
}

void TStringList_::SetSorted(uint8_t value) {
    change([&] { FStringList.SetSorted(value != 0); });
}

void TStringList_::SetStrings(int32_t index, const char16_t* s) {
    change([&] { FStringList.SetStrings(index, arg(s)); });
}

void TStringList_::SetText(const char16_t* value) {
    change([&] { FStringList.SetText(arg(value)); });
}

void TStringList_::SetValue(const char16_t* name, const char16_t* value) {
    change([&] { FStringList.SetValue(arg(name), arg(value)); });
}

void TStringList_::SetValueFromIndex(int32_t index, const char16_t* value) {
    change([&] { FStringList.SetValueFromIndex(index, arg(value)); });
}

void TStringList_::Sort() {
    change([&] { FStringList.Sort(); });
}

uint8_t TStringList_::GetStrictDelimiter() {
    return FStringList.StrictDelimiter() ? 1 : 0;
}

void TStringList_::SetStrictDelimiter(uint8_t value) {
    FStringList.SetStrictDelimiter(value != 0);
}

TStringListEvent TStringList_::GetOnChange() {
    return onChange_;
}

TStringListEvent TStringList_::GetOnChanging() {
    return onChanging_;
}

uint8_t TStringList_::GetOwnsObjects() {
    return ownsObjects_ ? 1 : 0;
}

// Replaces the previous handler; an event whose Code is null switches the notification off.
void TStringList_::SetOnChange(TStringListEvent value) {
    onChange_ = value;
}

void TStringList_::SetOnChanging(TStringListEvent value) {
    onChanging_ = value;
}

// Only sets the flag: objects already attached are affected at the next Clear, Delete or
// destruction, whichever value is set by then.
void TStringList_::SetOwnsObjects(uint8_t value) {
    ownsObjects_ = value != 0;
}

int32_t TStringList_::ToStringArray(BSTR** items) {
    if (!items)
        return 0;
    *items = nullptr;
    // *items is already null by now, so the early returns below leave the caller a null array with
    // the count 0.
    const int32_t n = FStringList.Count();
    if (n == 0)
        return 0;
    // The array comes from the malloc family because the caller frees it with free(); new[] would
    // not match that.
    auto* out = static_cast<BSTR*>(std::calloc(static_cast<size_t>(n), sizeof(BSTR)));
    if (!out)
        return 0;
    // A line whose BSTR cannot be allocated stays in the array as null and still counts, so
    // positions match the list.
    for (int32_t i = 0; i < n; ++i)
        out[i] = result(FStringList.Strings(i));
    *items = out;
    return n;
}

// Hands out the stored pointers without _AddRef: the caller frees the array but gains no reference
// to the objects in it.
int32_t TStringList_::ToObjectArray(void*** items) {
    if (!items)
        return 0;
    *items = nullptr;
    const int32_t n = FStringList.Count();
    if (n == 0)
        return 0;
    auto* out = static_cast<void**>(std::calloc(static_cast<size_t>(n), sizeof(void*)));
    if (!out)
        return 0;
    for (int32_t i = 0; i < n; ++i)
        out[i] = FStringList.Objects(i);
    *items = out;
    return n;
}

} // namespace vimo::taxoffices
