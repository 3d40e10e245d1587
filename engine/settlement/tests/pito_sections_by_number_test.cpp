#include "engine/settlement/tests/SettlementFixture.h"

#include "platform/Bstr.h"

#include <functional>
#include <string>
#include <vector>

// A host's PIT/O (asked for through the return's exports) makes its child sections past the
// first when the host first reaches one of their fields by number. Typed by number, calculated,
// read back and saved, it is the same as an annex made whole through the wrapper list.

namespace vimo::settlement::test {
namespace {

// A taxpayer's PIT-37 with one PIT/O: asked for as a host asks, or made whole.
struct HostSet {
    explicit HostSet(bool AWhole) {
        set->SetinitializingValues(1);
        pit37 =
            ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        if (AWhole)
            pito = ComPtr<IDataTransferForm>(
                ScaleWrapper(set, 0, false)->annex(FormKind::PITO, -1, 0, true)->intf());
        else
            pito = ComPtr<IDataTransferForm>::attach(pit37->GetDataTransferPITO(0, 1));
        set->SetinitializingValues(0);
    }
    void type(uint16_t ANr, std::u16string_view AText) const {
        auto item = ComPtr<IDataTransferItem>::attach(pito->FindItem(ANr));
        ASSERT_TRUE(item) << ANr;
        BstrHolder value(AText);
        item->SetAsText(value.get());
    }
    void tick(std::u16string_view ASymbol) const {
        BstrHolder symbol(ASymbol);
        auto item = ComPtr<IDataTransferItem>::attach(pito->FindItem(symbol.get()));
        ASSERT_TRUE(item);
        item->SetAsBool(1);
    }
    std::u16string text(uint16_t ANr) const {
        auto item = ComPtr<IDataTransferItem>::attach(pito->FindItem(ANr));
        return item ? BstrHolder(item->GetAsText()).str() : u"(none)";
    }
    void calculate() const { set->Calculate(); }

    ComPtr<IDataTransferSet> set = NewSet(rrPodatnika);
    ComPtr<IDataTransferPITSkala> pit37;
    ComPtr<IDataTransferForm> pito;
};

// Every message of the set's forms, with the number of the node it stands on.
std::vector<std::string> MessagesOf(const ComPtr<IDataTransferSet>& ASet) {
    std::vector<std::string> out;
    Forms(ASet)->ForEachInBranch([&](TFormNode* n) {
        if (n->ErrorCount() > 0)
            out.push_back(std::to_string(n->ID()) + ": " + std::to_string(n->ErrorCount()));
    });
    return out;
}

// The texts the host reads of part E's identification and the annex's totals.
std::vector<std::u16string> Read(const HostSet& AHost) {
    std::vector<std::u16string> out;
    for (uint16_t nr : {151, 152, 153, 154, 161, 171, 172, 181, 191, 201})
        out.push_back(AHost.text(nr));
    return out;
}

struct Case {
    const char* name;
    std::function<void(const HostSet&)> steps;
};

TEST(PitoSectionsByNumber, TypedReadAndSavedAsTheWholeAnnex) {
    const Case cases[] = {
        {"the first child all year",
         [](const HostSet& h) {
             h.type(151, u"12222212343");
             h.tick(u"155_1");
             h.calculate();
         }},
        {"the third child typed after a calculation",
         [](const HostSet& h) {
             h.type(151, u"12222212343");
             h.tick(u"155_1");
             h.calculate();
             h.type(171, u"12271402999");
             h.tick(u"177_2");
             h.tick(u"177_3");
         }},
        {"the third child typed after a calculation, calculated",
         [](const HostSet& h) {
             h.type(151, u"12222212343");
             h.tick(u"155_1");
             h.calculate();
             h.type(171, u"12271402999");
             h.tick(u"177_2");
             h.calculate();
         }},
        {"a later child read before anything is typed",
         [](const HostSet& h) {
             h.calculate();
             EXPECT_EQ(h.text(191), u"");
             h.calculate();
         }},
    };
    // The first two annexes of a shape learn the map's places and keys; the later ones make
    // their items, and so their later sections' group nodes, when first asked.
    for (int i = 0; i < 2; ++i)
        HostSet learn(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostSet later(false);
        HostSet whole(true);
        c.steps(later);
        c.steps(whole);
        EXPECT_EQ(Read(later), Read(whole));
        EXPECT_EQ(MessagesOf(later.set), MessagesOf(whole.set));
        EXPECT_EQ(SaveBranchToXmlTextConvert(*Forms(later.set)),
                  SaveBranchToXmlTextConvert(*Forms(whole.set)));
        EXPECT_EQ(SavedSet(later.set), SavedSet(whole.set));
        later.calculate();
        whole.calculate();
        EXPECT_EQ(MessagesOf(later.set), MessagesOf(whole.set));
        EXPECT_EQ(SavedSet(later.set), SavedSet(whole.set));
    }
}

} // namespace
} // namespace vimo::settlement::test
