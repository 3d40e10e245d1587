/*
 * Checks when transfer objects die and who frees them: counted references, the auto-free switch,
 * the notice sent to an events sink, and what is left of items and annexes once their form or set
 * goes. It also covers object numbers and the lookup of interfaces by identifier text. Probe
 * records its destructor and its release while going in one counter, so a total of 101 proves both
 * at once. The later tests build sets and forms over a fake tree and hold them through ComPtr,
 * whose release often sets off the destruction being checked.
 */
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

namespace {

// An object that counts its destructions and, while going, releases a reference to itself the
// way an object's own parts do.
class Probe final : public TDataTransfer, public DataTransferFace<IDataTransferForm, Probe> {
public:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    // Going through IDataTransfer names one definite path to IInterface, so each query gives the
    // same address, which is how COM tells whether two pointers mean one object.
    void* findInterface(const TGUID& iid) noexcept override {
        if (iid == IID_IInterface)
            return static_cast<IInterface*>(static_cast<IDataTransfer*>(this));
        return TDataTransfer::findInterface(iid);
    }
    int32_t releaseDuringDestruction = -1;

    // IDataTransferForm's own slots are of no interest here.
    uint8_t Modified() override { return 0; }
    void ClearModified() override {}
    uint8_t GetToInitValues() override { return 0; }
    void SetToInitValues(uint8_t) override {}
    IDataTransferItem* GetItem(int32_t) override { return nullptr; }
    int32_t ItemCount() override { return 0; }
    IDataTransferItem* FindItem(uint16_t) override { return nullptr; }
    IDataTransferItem* FindItem(const char16_t*) override { return nullptr; }
    IDataTransferItem* FindItemByAnalytic(const char16_t*) override { return nullptr; }
    uint8_t GetCalcEnabled() override { return 0; }
    void SetCalcEnabled(uint8_t) override {}
    TWordDynArray GetCalcNrPolList() override { return {}; }
    void SetAlias(const char16_t*) override {}
    BSTR GetAlias() override { return nullptr; }
    TKogoDane_transfer KogoForm() override { return kdtUndef; }
    void SetUserCaption(const char16_t*) override {}
    BSTR GetUserCaption() override { return nullptr; }
    BSTR GetShortCaption() override { return nullptr; }
    BSTR GetFormSymbol() override { return nullptr; }
    void SetFormSymbol(const char16_t*) override {}
    int32_t ChildFormCount() override { return 0; }
    IDataTransferForm* GetChildFormIntf(int32_t) override { return nullptr; }
    int32_t GetFormIndex() override { return 0; }
    BSTR GetUPOData() override { return nullptr; }
    void SetUPOData(const char16_t*) override {}
    uint8_t IsKorekta() override { return 0; }

protected:
    // Adds 100 times the release's answer plus one: an answer of 0 adds 100, an answer of 1 would
    // add 200. With the destructor's 1 the expected total is 101, and a second round of
    // destruction started by this release would push it higher.
    void beforeDestruction() noexcept override {
        TDataTransfer::beforeDestruction();
        releaseDuringDestruction = release();
        *destroyed_ += 100 * (releaseDuringDestruction + 1);
    }
    // Being protected, the destructor can't be reached by a plain delete from a test; a probe goes
    // through its last release or through destroy().
    ~Probe() override { ++*destroyed_; }

private:
    // Points at a counter owned by the test, which must outlive the probe because it is written
    // during destruction.
    int* destroyed_;
};

// Lives on the test's stack, so _Release only counts and never deletes. With refs starting at 0, a
// final 0 means that each reference taken was given back.
class Sink final : public IKuvoLibInterfaceEvents {
public:
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override { return --refs; }
    void OnDestroy(IKuvoLibInterface* sender) override {
        ++notified;
        lastSender = sender;
    }
    int32_t refs = 0;
    int notified = 0;
    IKuvoLibInterface* lastSender = nullptr;
};

} // namespace

TEST(ObjectLifetime, LastReleaseFreesAnAutoFreeObjectOnce) {
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    // A new object starts with no references, so nothing frees it until a first reference has been
    // taken and dropped.
    EXPECT_EQ(probe->_RefCount(), 0);
    EXPECT_TRUE(probe->AutoFree());
    IDataTransferForm* intf = probe;
    EXPECT_EQ(intf->_AddRef(), 1);
    EXPECT_EQ(intf->_AddRef(), 2);
    EXPECT_EQ(intf->_Release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(intf->_Release(), 0);
    // Destructor once (1), and its own release during destruction answered 0 (+100).
    EXPECT_EQ(destroyed, 101);
}

TEST(ObjectLifetime, WithoutAutoFreeTheOwnerFreesIt) {
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    probe->SetAutoFree(false);
    { ComPtr<IDataTransferForm> ref(static_cast<IDataTransferForm*>(probe)); }
    // The ComPtr took the count from 0 to 1 and back to 0, which would have freed an auto-free
    // object; here the probe stays until destroy() is called.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->_RefCount(), 0);
    probe->destroy();
    EXPECT_EQ(destroyed, 101);
}

TEST(ObjectLifetime, EventsSinkHearsOfTheDestructionAndIsReleased) {
    int destroyed = 0;
    Sink sink;
    auto* probe = new Probe(&destroyed);
    ComPtr<IDataTransferForm> ref(static_cast<IDataTransferForm*>(probe));
    ComPtr<IKuvoLibInterface> kuvo = ref.query<IKuvoLibInterface>(IID_IKuvoLibInterface);
    ASSERT_TRUE(kuvo);
    kuvo->SetEvents(&sink);
    EXPECT_EQ(sink.refs, 1);
    {
        // GetEvents hands over a reference of its own, so attach takes it without adding another.
        // The sink's count could not end at 0 if this were wrapped in an adding ComPtr.
        auto events = ComPtr<IKuvoLibInterfaceEvents>::attach(kuvo->GetEvents());
        EXPECT_EQ(events.get(), &sink);
    }
    kuvo.reset();
    // This drops the last reference and so runs the destruction; kuvo refers to the same object
    // and had to go first or the probe would still be alive.
    ref.reset();
    EXPECT_EQ(sink.notified, 1);
    // The sender is only compared with null, since the object it pointed to is gone by now.
    EXPECT_NE(sink.lastSender, nullptr);
    EXPECT_EQ(sink.refs, 0);
    EXPECT_EQ(destroyed, 101);
}

TEST(ObjectLifetime, QueryInterfaceStrAnswersByTheIdentifierText) {
    fake::Tree tree;
    auto* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef(set);
    auto* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);
    ComPtr<IDataTransferItem> item = holdItem(
        form->add(1, fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)), u"A"));

    const Arg itemIid(u"{A869DFA3-EAB2-4122-9DEB-A2D590565E96}");
    // Starts as a non-null dummy, so that the checks below show the call really wrote to it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(item->QueryInterfaceStr(itemIid, &obj), S_OK);
    EXPECT_EQ(obj, item.get());
    // A successful query adds a reference, which has to be given back here or the item would never
    // be freed.
    static_cast<IInterface*>(obj)->_Release();
    EXPECT_EQ(item->QueryInterfaceStr(Arg(u"{9f0a3e83-3186-4dc7-a950-60cab8d10532}"), &obj), S_OK)
        << "the typed interface of an amount item, in small letters";
    static_cast<IInterface*>(obj)->_Release();

    // A well-formed identifier the object doesn't support gives E_NOINTERFACE and a null pointer,
    // unlike malformed text, which gives CO_E_IIDSTRING.
    EXPECT_EQ(formRef->QueryInterfaceStr(itemIid, &obj), E_NOINTERFACE);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(item->QueryInterfaceStr(Arg(u"{6F204C56-A67C-42C6-9558-D763977C4A45}"), &obj),
              E_NOINTERFACE);
    EXPECT_EQ(formRef->QueryInterfaceStr(Arg(u"{6F204C56-A67C-42C6-9558-D763977C4A45}"), &obj),
              S_OK);
    static_cast<IInterface*>(obj)->_Release();

    // The last two differ from a valid identifier in one respect each: the braces are missing, or
    // the final digit is a non-ASCII letter while the length is right.
    for (const char16_t* bad : {u"{bad}", u"", u"A869DFA3-EAB2-4122-9DEB-A2D590565E96",
                                u"{A869DFA3-EAB2-4122-9DEB-A2D590565E9Ż}"}) {
        SCOPED_TRACE(utf16ToUtf8(bad));
        obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(item->QueryInterfaceStr(Arg(bad), &obj), CO_E_IIDSTRING);
        EXPECT_EQ(obj, nullptr);
    }
    EXPECT_EQ(item->QueryInterfaceStr(nullptr, &obj), CO_E_IIDSTRING);
}

TEST(ObjectLifetime, ObjectNumbersAreTakenOnceEach) {
    int destroyed = 0;
    auto* a = new Probe(&destroyed);
    auto* b = new Probe(&destroyed);
    ComPtr<IDataTransferForm> ra(static_cast<IDataTransferForm*>(a)),
        rb(static_cast<IDataTransferForm*>(b));
    // Only positive, stable and distinct values are required; no particular number is expected.
    const int32_t first = a->IDObj();
    EXPECT_GT(first, 0);
    EXPECT_EQ(a->IDObj(), first);
    EXPECT_NE(b->IDObj(), first);
}

TEST(ObjectLifetime, ItemsHeldByTheHostOutliveTheirFormAndSet) {
    fake::Tree tree;
    ComPtr<IDataTransferItem> kept;
    int removedCalcForms = 0;
    {
        auto* set = new TestSet(&tree);
        ComPtr<ICustomDataTransferSet> setRef(set);
        auto calc = std::make_unique<fake::Form>();
        // Only the main form's calc form gets this counter, so the 1 expected below doesn't
        // include the annex's.
        calc->removed = &removedCalcForms;
        auto* form = new TestForm(set, std::move(calc));
        ComPtr<IDataTransferForm> formRef = holdForm(form);
        auto* annex = new TestForm(form, std::make_unique<fake::Form>());
        ComPtr<IDataTransferForm> annexRef = holdForm(annex);
        EXPECT_EQ(setRef->FormCount(), 2) << "an annex of a top-level form stands in the set";
        TDataTransferItem* item =
            form->add(1, fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)), u"A");
        item->addSubfield(u"1a", fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)),
                          u"Aa");
        kept = holdItem(item);
        // One of the two references belongs to kept, and that one is enough to carry the item past
        // the end of the block. There the local pointers go in reverse order: the annex, the form,
        // then the set.
        EXPECT_EQ(item->_RefCount(), 2);
    }
    EXPECT_EQ(removedCalcForms, 1) << "the form took its calc form out of the set";
    EXPECT_EQ(kept->GetMainForm(), nullptr) << "the form is gone and the item no longer names it";
    EXPECT_EQ(kept->SubfieldCount(), 0) << "its subfield went with the form";
}

TEST(ObjectLifetime, SetClearFreesUnheldFormsAndKeepsHeldOnesDetached) {
    fake::Tree tree;
    auto* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef(set);
    auto* held = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> heldRef = holdForm(held);
    new TestForm(set, std::make_unique<fake::Form>()); // nobody holds it
    // Annexes belong to their wrapper, which frees them; here the test holds it.
    auto* annex = new TestForm(held, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> annexRef = holdForm(annex);
    // The three are the held form, the unheld one and the annex, which counts because its parent
    // is a top-level form.
    EXPECT_EQ(setRef->FormCount(), 3);
    setRef->Clear();
    EXPECT_EQ(setRef->FormCount(), 0);
    EXPECT_EQ(heldRef->ChildFormCount(), 0);
    // The form is still alive through heldRef, so it can be asked; its links to the set and to its
    // annex have been cut, and the annex's link to it as well.
    EXPECT_EQ(held->ParentSet(), nullptr);
    EXPECT_EQ(annex->ParentForm(), nullptr);
}

TEST(ObjectLifetime, AnnexArrayRemovalFreesOnlyUnheldForms) {
    fake::Tree tree;
    auto* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef(set);
    auto* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);
    // A wrapper keeps its annexes in an array of its own, without references.
    std::vector<TDataTransferForm*> annexes = {new TestForm(form, std::make_unique<fake::Form>()),
                                               new TestForm(form, std::make_unique<fake::Form>())};
    ComPtr<IDataTransferForm> held = holdForm(annexes[1]);
    EXPECT_EQ(setRef->FormCount(), 3);
    // The held annex at index 1 goes first, which leaves the other at index 0. In the opposite
    // order the held one would move down to index 0 and index 1 would no longer exist.
    form->RemoveFormFromArray(annexes, 1);
    // Nobody holds this annex, so its removal frees it and no pointer to it may be used
    // afterwards.
    form->RemoveFormFromArray(annexes, 0);
    EXPECT_TRUE(annexes.empty());
    EXPECT_EQ(formRef->ChildFormCount(), 0);
    // Removal took both annexes out of the set as well, from three forms down to the parent alone.
    EXPECT_EQ(setRef->FormCount(), 1);
    EXPECT_EQ(held->ChildFormCount(), 0) << "the held annex lives on, detached";
    form->RemoveFormFromArray(annexes, 0); // nothing left: no effect
}

} // namespace vimo::transfer
