// The module's objects from inside: what a set takes from its main object when it is made, and
// which callback each entry keeps.
#include "desktop/printlayout/module/FormZOQMainInterface.h"
#include "desktop/printlayout/module/FormZOQModule.h"

#include <gtest/gtest.h>

namespace vimo::formzoq {
namespace {

// A callback that does nothing and counts its references.
class NoFeedBack final : public IMainEvents_v1_1 {
public:
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        // The out pointer is cleared before the refusal, so a caller that skips the result finds
        // null there.
        return E_NOINTERFACE;
    }
    // Counting is all these two do: the object lives on the test's stack and is not deleted at
    // zero. A count of 0 means every reference taken was given back.
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override { return --refs; }
    int16_t LoadData(const TOleVariant*, int32_t, TOleVariant*) override { return 0; }
    int16_t SaveData(const TOleVariant*, int32_t, const TOleVariant*) override { return 0; }
    HRESULT DeleteData(const TOleVariant*, int32_t) override { return S_OK; }
    HRESULT RegisterFormDefinition(IMain_ver1_1*, const TOleVariant*) override { return S_OK; }
    HRESULT OnPrintWindowCloseQuery(IPrintWindow_ver1_0*, int16_t*) override { return S_OK; }
    HRESULT OnPrintWindowDestroy(IPrintWindow_ver1_0*) override { return S_OK; }
    int32_t refs = 0;
};

TEST(ModuleObjects, ASetKeepsTheFooterItTookAndTheNextTakesTheNewText) {
    ComPtr<TMain> main(TKuvoLibInterfacedObject::New<TMain>(0));
    auto first = ComPtr<ISetForms_ver1_0>::attach(main->NewSetForms());
    // This set was made before Get_FormsFooter was called, so it had no footer to take.
    EXPECT_FALSE(static_cast<TSetForms*>(first.get())->HasFooter()) << "no footer object yet";
    ComPtr<IFormsFooter> footer;
    ASSERT_EQ(main->Get_FormsFooter(footer.put()), S_OK);
    footer->Set_Text(TOleText(u"Wydrukowano programem").get());
    auto second = ComPtr<ISetForms_ver1_0>::attach(main->NewSetForms());
    // The text changes after the second set exists. That set must still answer with the old text,
    // which shows that the text is taken when a set is made and not read through the footer later.
    footer->Set_Text(TOleText(u"inna stopka").get());
    auto third = ComPtr<ISetForms_ver1_0>::attach(main->NewSetForms());
    EXPECT_EQ(static_cast<TSetForms*>(second.get())->FooterText(), u"Wydrukowano programem");
    EXPECT_EQ(static_cast<TSetForms*>(third.get())->FooterText(), u"inna stopka");
    EXPECT_TRUE(static_cast<TSetForms*>(third.get())->HasFooter());
}

TEST(ModuleObjects, TheFirstEntryTakesEveryCallbackTheNewerOnlyTheFirst) {
    NoFeedBack a, b;
    {
        ComPtr<IMain_ver1_0> m;
        ASSERT_EQ(MainInterface_ver1_0(&a, m.put()), S_OK);
        ComPtr<IMain_ver1_0> again;
        ASSERT_EQ(MainInterface_ver1_0(&b, again.put()), S_OK);
        // Both calls hand out the same main object, so the pointer from the first call now reports
        // b. The count of a is back at 0: the replaced callback was released, not just forgotten.
        EXPECT_EQ(static_cast<TMain*>(m.get())->FeedBackIntf(), &b);
        EXPECT_EQ(a.refs, 0);

        ComPtr<IMain_ver1_1> m11, again11;
        ASSERT_EQ(MainInterface_ver1_1(&a, m11.put()), S_OK);
        ASSERT_EQ(MainInterface_ver1_1(&b, again11.put()), S_OK);
        // The second 1.1 call gives the same object as the first, but here b is passed over and a
        // stays as the callback.
        EXPECT_EQ(m11, again11);
        ComPtr<IMainEvents_v1_1> events;
        ASSERT_EQ(m11->Get_Events(events.put()), S_OK);
        EXPECT_EQ(events.get(), &a);
        // The 1.1 object is a 1.0 object too; 1.0 and 1.1 objects are apart.
        EXPECT_TRUE(m11.query<IMain_ver1_0>(IID_IMain_ver1_0));
        EXPECT_NE(m11.query<IMain_ver1_0>(IID_IMain_ver1_0), m);
        EXPECT_FALSE(m.query<IMain_ver1_1>(IID_IMain_ver1_1));
    }
    // Both callbacks are stack objects, so a reference still held after the pointers have gone
    // would point at a dead object.
    EXPECT_EQ(a.refs, 0);
    EXPECT_EQ(b.refs, 0);
}

TEST(ModuleObjects, TheSameApplicationWindowRecordsNothing) {
    ComPtr<TMain> main(TKuvoLibInterfacedObject::New<TMain>(0));
    uint64_t handle = 9;
    EXPECT_EQ(main->Get_ApplicationHandle(&handle), S_OK);
    // Writing back the handle just read counts as no change, and the real change to 0x1234 after
    // it is taken without an error line too.
    EXPECT_EQ(main->Set_ApplicationHandle(handle), S_OK);
    EXPECT_EQ(main->Set_ApplicationHandle(0x1234), S_OK);
    uint64_t adopted = 0;
    main->Get_ApplicationHandle(&adopted);
    EXPECT_EQ(adopted, 0x1234u);
    EXPECT_TRUE(main->ErrorLines().empty());
}

TEST(ModuleObjects, AWindowTakenFromTheHostIsGivenBackWhenTheMainObjectEnds) {
    {
        ComPtr<TMain> main(TKuvoLibInterfacedObject::New<TMain>(0));
        ASSERT_EQ(main->Set_ApplicationHandle(0x1234), S_OK);
        // The handle was set through the first object and is read through another one, so it
        // belongs to the process and not to one main object.
        ComPtr<TMain> other(TKuvoLibInterfacedObject::New<TMain>(1));
        uint64_t seen = 0;
        other->Get_ApplicationHandle(&seen);
        EXPECT_EQ(seen, 0x1234u) << "the process has one application window";
    }
    ComPtr<TMain> next(TKuvoLibInterfacedObject::New<TMain>(0));
    // Starts at 9 so that the expected 0 must have been written by the getter.
    uint64_t handle = 9;
    ASSERT_EQ(next->Get_ApplicationHandle(&handle), S_OK);
    EXPECT_EQ(handle, 0u);
}

// This test belongs after the two above: the handle it makes stays in the process, and they need
// one where an outside handle can still be set.
TEST(ModuleObjects, TheWindowTheModuleMadeStaysAndCannotBeReplaced) {
    uint64_t made = 0;
    {
        ComPtr<TMain> main(TKuvoLibInterfacedObject::New<TMain>(0));
        main->EnsureApplicationHandle();
        ASSERT_TRUE(main->AppHandleCreated());
        ASSERT_EQ(main->Get_ApplicationHandle(&made), S_OK);
        ASSERT_NE(made, 0u);
        main->EnsureApplicationHandle();
        uint64_t again = 0;
        main->Get_ApplicationHandle(&again);
        EXPECT_EQ(again, made) << "made once";
        // The call answers S_OK even though the handle is not taken. The refusal shows in the
        // unchanged handle and in a single error line starting with "4=".
        EXPECT_EQ(main->Set_ApplicationHandle(0x99), S_OK);
        uint64_t kept = 0;
        main->Get_ApplicationHandle(&kept);
        EXPECT_EQ(kept, made);
        ASSERT_EQ(main->ErrorLines().size(), 1u);
        EXPECT_EQ(main->ErrorLines()[0].substr(0, 2), u"4=");
    }
    ComPtr<TMain> next(TKuvoLibInterfacedObject::New<TMain>(0));
    uint64_t handle = 0;
    next->Get_ApplicationHandle(&handle);
    EXPECT_EQ(handle, made) << "kept after its maker ended";
    next->EnsureApplicationHandle();
    // The flag tells whether this very object made the window, so it stays false for one that
    // found a window in place.
    EXPECT_FALSE(next->AppHandleCreated()) << "there is one already";
}

TEST(ModuleObjects, DatesReadOnlyAsDayMonthYear) {
    double d = 0;
    EXPECT_TRUE(ModuleTextToDateTime(u"31-12-2016", d));
    EXPECT_EQ(ModuleDateText(d), u"31-12-2016");
    // One-digit days and months and a time of day are read as well; the text made from the value
    // pads them, so 7-3 comes back as 07-03.
    EXPECT_TRUE(ModuleTextToDateTime(u"7-3-2016 10:20:30", d));
    EXPECT_EQ(ModuleDateText(d), u"07-03-2016");
    // In turn: year first, month 13, a day February lacks, hour 25, dots for dashes, and no text.
    for (const char16_t* bad :
         {u"2016-12-31", u"31-13-2016", u"30-02-2016", u"31-12-2016 25:00", u"31.12.2016", u""})
        EXPECT_FALSE(ModuleTextToDateTime(bad, d)) << std::string(bad, bad + 4);
}

} // namespace
} // namespace vimo::formzoq
