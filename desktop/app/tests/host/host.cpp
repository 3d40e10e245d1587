// A host program that embeds the program library the way an outside program does: it knows
// only the library file, the export GetVimoNgIntf and the interfaces as published (declared
// here on their own), loads a set through DataAsString and reads it back both ways.
//
//   vimo-embed-host LIBRARY OUTPUT_FOLDER
//
// Writes OUTPUT_FOLDER/data.txt (the data text, UTF-16LE) and OUTPUT_FOLDER/base64.txt (the
// DataAsBase64 text) and exits 0 when every step answered as published; otherwise it names the
// failed step on stderr and exits 1.

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The fields take 4 + 2 + 2 + 8 bytes, 16 with no padding, the layout both sides of QueryInterface
// must share since it is passed by reference.
struct Guid {
    uint32_t d1;
    uint16_t d2, d3;
    uint8_t d4[8];
};
constexpr Guid kIVimoNG = {
    0x6A970856, 0x9820, 0x4200, {0x86, 0x10, 0x7F, 0xA4, 0x46, 0x50, 0x8D, 0xD9}};
constexpr Guid kIUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

using Bstr = char16_t*;

// Builds one block: a 4-byte length in bytes, the text, a 2-byte zero. The pointer returned is
// past the length, so only freeBstr can release it. "LIS" takes 4 + 4 * 2 = 12 bytes: the length
// holds 6 and the zero lies at offset 10.
Bstr newBstr(const std::u16string& text) {
    auto* block = static_cast<char*>(std::malloc(4 + (text.size() + 1) * 2));
    const uint32_t bytes = static_cast<uint32_t>(text.size() * 2);
    std::memcpy(block, &bytes, 4);
    std::memcpy(block + 4, text.data(), bytes);
    std::memset(block + 4 + bytes, 0, 2);
    return reinterpret_cast<Bstr>(block + 4);
}

void freeBstr(Bstr b) {
    if (b)
        std::free(reinterpret_cast<char*>(b) - 4);
}

// Takes over a string the library returned: copies it, then frees it. The size comes from the
// length before the text, not from the closing zero, so a zero inside the text would not cut it
// short. Null gives an empty text.
std::u16string take(Bstr b) {
    if (!b)
        return {};
    uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<char*>(b) - 4, 4);
    std::u16string text(b, bytes / 2);
    freeBstr(b);
    return text;
}

} // namespace

// The interfaces as published, under the names the program gives them.
namespace vimo {
// Calls cross the library boundary by position in the virtual table, so the order of these methods
// is the contract. A method moved or inserted, or a virtual destructor added, would send calls to
// the wrong function.
struct IInterface {
    virtual int32_t QueryInterface(const Guid& iid, void** obj) = 0;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
};
namespace app {

struct Rect {
    int32_t left, top, right, bottom;
};
struct Msg {
    uintptr_t hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t time;
    int32_t x, y;
};

struct IVimoNGEventsIntf : IInterface {
    virtual void AfterCalc(void* zestaw) = 0;
    virtual void ShowChanged(int32_t visible) = 0;
    virtual bool BeforeSaveData(int32_t saveAs) = 0;
    virtual void GetDaneStale(void* zestaw) = 0;
};

struct IVimoNG : IInterface {
    virtual int32_t VersionIntf() = 0;
    virtual void Run() = 0;
    virtual void Init(uintptr_t appHandle, IVimoNGEventsIntf* events) = 0;
    virtual uintptr_t Show(uintptr_t appHandle, uintptr_t parent, int32_t openNew, int32_t asChild,
                           const Rect* r, IVimoNGEventsIntf* events) = 0;
    virtual uintptr_t CreateWindow(uintptr_t appHandle, uintptr_t parent, const Rect* r,
                                   IVimoNGEventsIntf* events) = 0;
    virtual void ShowModal(int32_t openNew) = 0;
    virtual void Hide() = 0;
    virtual void* GetZestaw() = 0;
    virtual bool SetMsg(Msg msg) = 0;
    virtual void SetDataAsString(Bstr value) = 0;
    virtual Bstr GetDataAsString() = 0;
    virtual Bstr GetDataAsBase64() = 0;
    virtual void SetDataAsBase64(Bstr value) = 0;
    virtual void Calc() = 0;
};

} // namespace app
} // namespace vimo

namespace {

using vimo::app::IVimoNG;
using vimo::app::IVimoNGEventsIntf;
using IUnknownLike = vimo::IInterface;

// Lives on the stack of run(), so Release only counts and must not delete. The count starts at 1
// for run() itself.
class Events final : public IVimoNGEventsIntf {
public:
    int32_t QueryInterface(const Guid&, void** obj) override {
        *obj = nullptr;
        // The standard COM answer "no such interface"; the value is above the int32_t range, hence
        // the cast, and reads as negative.
        return static_cast<int32_t>(0x80004002u);
    }
    int32_t AddRef() override { return ++refs; }
    int32_t Release() override { return --refs; }
    void AfterCalc(void*) override {}
    void ShowChanged(int32_t visible) override {
        lastShown = visible;
        ++shownCalls;
    }
    bool BeforeSaveData(int32_t) override { return true; }
    void GetDaneStale(void*) override {}
    std::atomic<int32_t> refs{1};
    // Neither 0 nor 1, so a ShowChanged that never came fails the check too.
    int32_t lastShown = -1;
    int shownCalls = 0;
};

const char16_t kSet[] = u"[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_23\r\n"
                        u"ProjectFileName=PIT37_23.ZrDEF\r\n[PARAM]\r\nID=HOST-PIT37\r\n"
                        u"ALIAS=PIT37_23\r\nSysValues=1\r\n[FormulData]\r\n65535=1\r\n"
                        u"11=\"NOWAK\"\r\n12=\"ANNA\"\r\n37=52000.00\r\n[ENDDATA]\r\n";

int fail(const char* step) {
    std::fprintf(stderr, "krok nieudany: %s\n", step);
    return 1;
}

// The caller keeps ownership of a string passed in and frees it once the call returns; strings
// coming out go through take().
bool setString(IVimoNG* v, const std::u16string& text) {
    const Bstr b = newBstr(text);
    v->SetDataAsString(b);
    freeBstr(b);
    return true;
}

int run(void* library, const std::string& out) {
    using GetIntf = void (*)(IVimoNG**);
    auto get = reinterpret_cast<GetIntf>(dlsym(library, "GetVimoNgIntf"));
    if (!get)
        return fail("dlsym GetVimoNgIntf");
    IVimoNG* a = nullptr;
    IVimoNG* b = nullptr;
    get(&a);
    get(&b);
    // Both pointers start null, so an export that wrote nothing is caught here as well.
    if (!a || !b || a == b)
        return fail("two objects");
    void* asked = nullptr;
    if (a->QueryInterface(kIVimoNG, &asked) != 0 || asked != a)
        return fail("QueryInterface IVimoNG");
    // Gives back the reference QueryInterface added. The cast from void* relies on the base
    // interface lying at the object's own address.
    static_cast<IUnknownLike*>(asked)->Release();
    if (a->QueryInterface(kIUnknown, &asked) != 0)
        return fail("QueryInterface IUnknown");
    static_cast<IUnknownLike*>(asked)->Release();
    if (a->VersionIntf() != 1)
        return fail("VersionIntf");

    Events events;
    const uintptr_t wa = a->CreateWindow(0, 0, nullptr, &events);
    const uintptr_t wb = b->CreateWindow(0, 0, nullptr, nullptr);
    if (!wa || !wb || wa == wb)
        return fail("CreateWindow");

    setString(a, kSet);
    const std::u16string text = take(a->GetDataAsString());
    if (text.rfind(u"[BEGINDATA]", 0) != 0 || text.find(u"NOWAK") == std::u16string::npos)
        return fail("DataAsString read");
    if (take(b->GetDataAsString()).find(u"NOWAK") != std::u16string::npos)
        return fail("second object independent");
    // Feeds back the library's own text rather than kSet, so the comparison can be exact.
    setString(a, text);
    if (take(a->GetDataAsString()) != text)
        return fail("DataAsString round trip");

    const std::u16string zipped = take(a->GetDataAsBase64());
    if (zipped.rfind(u"ZIP_", 0) != 0)
        return fail("DataAsBase64 prefix");
    std::u16string other(kSet);
    // Puts a different set in the object first; otherwise the Base64 load below would pass even if
    // it did nothing.
    other.replace(other.find(u"NOWAK"), 5, u"LIS");
    setString(a, other);
    if (take(a->GetDataAsString()).find(u"LIS") == std::u16string::npos)
        return fail("second set loaded");
    const Bstr z = newBstr(zipped);
    a->SetDataAsBase64(z);
    freeBstr(z);
    if (take(a->GetDataAsString()) != text)
        return fail("DataAsBase64 round trip");

    setString(a, u"PIT37 bez naglowka");
    // Only the four characters "ZIP_" change and the payload stays good, so it is the prefix alone
    // that must get the value ignored.
    const Bstr bad = newBstr(u"AAAA" + zipped.substr(4));
    a->SetDataAsBase64(bad);
    freeBstr(bad);
    if (take(a->GetDataAsString()) != text)
        return fail("other values ignored");

    // Show gets no events here, so the notice must reach the ones given to CreateWindow.
    a->Show(0, 0, 0, 0, nullptr, nullptr);
    if (events.lastShown != 1)
        return fail("ShowChanged(True)");
    a->Hide();
    if (events.lastShown != 0)
        return fail("ShowChanged(False)");

    std::ofstream(out + "/data.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()),
               static_cast<std::streamsize>(text.size() * 2));
    // One char per UTF-16 unit, which loses nothing as Base64 and its prefix are ASCII.
    std::string ascii(zipped.begin(), zipped.end());
    std::ofstream(out + "/base64.txt", std::ios::binary) << ascii;

    a->Release();
    b->Release();
    // Back at 1 means the library returned every reference it took.
    if (events.refs != 1)
        return fail("events released");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "użycie: vimo-embed-host BIBLIOTEKA FOLDER\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    const int result = run(library, argv[2]);
    // Only after run() has returned, because the objects' code lies in the library.
    dlclose(library);
    return result;
}
