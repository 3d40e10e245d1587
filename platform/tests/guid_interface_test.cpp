/*
 * Checks GUID parsing and formatting, then the reference counting of ComPtr. A small counted
 * object reports its own destruction through an int owned by the test, so each test can tell when
 * the last reference went.
 */
#include "platform/Guid.h"
#include "platform/Interface.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(Guid, TextRoundTrips) {
    const char* text = "{A869DFA3-EAB2-4122-9DEB-A2D590565E96}";
    const TGUID g = parseGuid(text);
    EXPECT_EQ(g.D1, 0xA869DFA3u);
    EXPECT_EQ(g.D2, 0xEAB2);
    EXPECT_EQ(g.D3, 0x4122);
    EXPECT_EQ(g.D4[0], 0x9D);
    EXPECT_EQ(g.D4[7], 0x96);
    EXPECT_EQ(formatGuid(g), text);
    EXPECT_EQ(parseGuid("{a869dfa3-eab2-4122-9deb-a2d590565e96}"), g);
    EXPECT_EQ(parseGuid(std::u16string_view(u"{A869DFA3-EAB2-4122-9DEB-A2D590565E96}")), g);
}

TEST(Guid, MalformedTextIsAClearError) {
    // Each text breaks one rule: no GUID at all, empty, no braces, a G among the hex digits, a
    // plus where a hyphen belongs.
    for (const char* bad : {"{bad}", "", "A869DFA3-EAB2-4122-9DEB-A2D590565E96",
                            "{A869DFA3-EAB2-4122-9DEB-A2D590565E9G}",
                            "{A869DFA3+EAB2-4122-9DEB-A2D590565E96}"}) {
        SCOPED_TRACE(bad);
        TGUID g;
        EXPECT_FALSE(tryParseGuid(bad, g));
        EXPECT_THROW(parseGuid(bad), PolishError);
    }
}

namespace {

const TGUID IID_ICounter = parseGuid("{11111111-2222-3333-4444-555555555555}");

struct ICounter : IInterface {
    virtual int32_t Value() = 0;
};

// The count starts at 0, so a new object belongs to no one until the first _AddRef; the _Release
// that brings it back to 0 deletes it. The destroyed int must outlive the object.
class Counter final : public ICounter {
public:
    explicit Counter(int* destroyed) : destroyed_(destroyed) {}
    ~Counter() { ++*destroyed_; }
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        if (iid == IID_ICounter || iid == IID_IInterface) {
            *obj = static_cast<ICounter*>(this);
            // The caller receives a reference of its own and must release it.
            _AddRef();
            return S_OK;
        }
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs_; }
    int32_t _Release() override {
        const int32_t r = --refs_;
        if (r == 0)
            delete this;
        return r;
    }
    int32_t Value() override { return 7; }

private:
    int32_t refs_ = 0;
    int* destroyed_;
};

} // namespace

TEST(ComPtr, ReleasesOnceWhenLastReferenceGoes) {
    int destroyed = 0;
    {
        ComPtr<ICounter> a(new Counter(&destroyed));
        ComPtr<ICounter> b = a;
        // With a, b and base the count is 3. The refused query below adds nothing, a.reset()
        // leaves 2, and the end of the block releases those.
        ComPtr<IInterface> base = a.query<IInterface>(IID_IInterface);
        ASSERT_TRUE(base);
        EXPECT_EQ(a->Value(), 7);
        EXPECT_FALSE(a.query<ICounter>(parseGuid("{00000000-0000-0000-0000-000000000001}")));
        a.reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ComPtr, AttachAdoptsWithoutAddRef) {
    int destroyed = 0;
    auto* raw = new Counter(&destroyed);
    // Takes by hand the one reference that attach adopts. Had attach added another, the count
    // would end at 1 and the object would survive.
    raw->_AddRef();
    { auto p = ComPtr<ICounter>::attach(raw); }
    EXPECT_EQ(destroyed, 1);
}
