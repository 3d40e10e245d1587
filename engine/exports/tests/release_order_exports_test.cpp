#include "EngineSetLib.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class ReleaseOrder : public EngineSetTest {};

struct Pit11Typed {
    std::u16string_view przychod, koszty, zaliczka;
};
constexpr std::array<Pit11Typed, 3> kPit11 = {{{u"42000,00", u"1335,00", u"3800,00"},
                                               {u"18500,00", u"1335,00", u"1200,00"},
                                               {u"7300,50", u"0,00", u"310,00"}}};

// A taxpayer's set as a host holds it: a PIT-37, its PIT/O claiming the child relief, and a
// PIT-11 for each payer asked for, typed by field number and calculated.
struct HostSet {
    ComPtr<IDataTransferSet> set;
    ComPtr<IDataTransferPITSkala> pit37;
    ComPtr<IDataTransferPITO> pito;
    std::vector<ComPtr<IDataTransferPIT11>> pit11;

    HostSet(const EngineSetLib& AEngine, bool AWithPITO, const std::vector<size_t>& APayers) {
        set = AEngine.newSet(rrPodatnika);
        pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        if (AWithPITO) {
            pito = own(pit37->GetDataTransferPITO(0, 1));
            type(pito.get(), 151, u"12222212343");
            auto child = own(pito->FindItem(Arg(u"155_1")));
            EXPECT_TRUE(child);
            if (child)
                child->SetAsBool(1);
        }
        for (size_t i = 0; i < APayers.size(); ++i) {
            auto f = own(set->GetPIT11(kogo_podatnika, static_cast<int32_t>(i), 1));
            const Pit11Typed& t = kPit11[APayers[i]];
            type(f.get(), 29, t.przychod);
            type(f.get(), 1030, t.koszty);
            type(f.get(), 33, t.zaliczka);
            pit11.push_back(f);
        }
        set->Calculate();
    }
};

// Every item of the form as "symbol=text", in the form's order.
std::vector<std::u16string> textsOf(IDataTransferForm* AForm) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < AForm->ItemCount(); ++i) {
        auto item = own(AForm->GetItem(i));
        out.push_back(str(item->GetSymbol()) + u"=" + str(item->GetAsText()));
    }
    return out;
}

void expectSameTexts(IDataTransferForm* AGot, IDataTransferForm* AWant) {
    const auto got = textsOf(AGot), want = textsOf(AWant);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << i;
}

// A form the host lets go of while the rest of its set lives: the return and the forms left
// then calculate what a set that never had it calculates, before and after another amount is
// typed.
TEST_F(ReleaseOrder, ReleasedFormLeavesTheRestAsASetThatNeverHadIt) {
    const struct {
        const char* name;
        bool releasePITO;
        std::vector<size_t> releasedPayers; // indexes into the three PIT-11
    } cases[] = {
        {"the PIT/O", true, {}},
        {"the last PIT-11", false, {2}},
        {"the first PIT-11", false, {0}},
        {"two PIT-11 and the PIT/O", true, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostSet full(engine(), true, {0, 1, 2});
        std::vector<size_t> left;
        for (size_t i = 0; i < 3; ++i)
            if (std::find(c.releasedPayers.begin(), c.releasedPayers.end(), i) ==
                c.releasedPayers.end())
                left.push_back(i);
        for (size_t i : c.releasedPayers)
            full.pit11[i].reset();
        std::erase_if(full.pit11, [](const auto& f) { return !f; });
        if (c.releasePITO)
            full.pito.reset();
        ASSERT_EQ(full.set->FormCount(),
                  static_cast<int32_t>(1 + left.size()) + (c.releasePITO ? 0 : 1));
        full.set->Calculate();
        HostSet never(engine(), !c.releasePITO, left);
        expectSameTexts(full.pit37.get(), never.pit37.get());
        for (size_t i = 0; i < left.size(); ++i)
            expectSameTexts(full.pit11[i].get(), never.pit11[i].get());

        for (HostSet* s : {&full, &never}) {
            type(s->pit11.front().get(), 29, u"50000,00");
            s->set->Calculate();
        }
        expectSameTexts(full.pit37.get(), never.pit37.get());
        if (full.pito)
            expectSameTexts(full.pito.get(), never.pito.get());
    }
}

// What a host holds of a set and lets go of.
enum Held { Set, Pit37, Pito, Pit11a, Pit11b };

void LetGo(HostSet& s, Held AWhat) {
    switch (AWhat) {
    case Set:
        s.set.reset();
        break;
    case Pit37:
        s.pit37.reset();
        break;
    case Pito:
        s.pito.reset();
        break;
    case Pit11a:
        s.pit11[0].reset();
        break;
    case Pit11b:
        s.pit11[1].reset();
        break;
    }
}

// The set and its forms released in every order a host may, calculated or with a change
// still uncalculated, with an item of the return and of the PIT/O kept to the end (the
// sanitizer build reaches any object freed twice or read after it went).
TEST_F(ReleaseOrder, SetAndFormsGoInAnyOrder) {
    const std::vector<std::vector<Held>> orders = {
        {Pit11b, Pit11a, Pito, Pit37, Set}, {Set, Pit37, Pito, Pit11a, Pit11b},
        {Pit37, Set, Pit11a, Pito, Pit11b}, {Pito, Pit11a, Set, Pit11b, Pit37},
        {Pit37, Pito, Pit11b, Set, Pit11a}, {Set, Pito, Pit11b, Pit11a, Pit37},
    };
    for (const bool calculated : {true, false}) {
        for (const auto& order : orders) {
            SCOPED_TRACE(::testing::Message() << "calculated " << calculated << ", first "
                                              << order.front() << ", last " << order.back());
            HostSet s(engine(), true, {0, 1});
            if (!calculated)
                type(s.pit11[1].get(), 29, u"99000,00");
            auto returnItem = own(s.pit37->FindItem(uint16_t{129}));
            auto annexItem = own(s.pito->FindItem(uint16_t{151}));
            ASSERT_TRUE(returnItem && annexItem);
            for (Held w : order) {
                LetGo(s, w);
                // What the host still holds answers while the rest goes.
                (void)str(returnItem->GetAsText());
                (void)str(annexItem->GetAsText());
                for (auto* f : {static_cast<IDataTransferForm*>(s.pit37.get()),
                                static_cast<IDataTransferForm*>(s.pito.get()),
                                static_cast<IDataTransferForm*>(s.pit11[0].get()),
                                static_cast<IDataTransferForm*>(s.pit11[1].get())})
                    if (f)
                        (void)f->ItemCount();
            }
        }
    }
}

// Every order in which a host may let go of the set, the return, its PIT/O and a PIT-11, with
// an item of each held to the end and the set calculated after every release while the host
// still holds it: the forms left keep answering, and the sanitizer build reaches any object
// freed twice, read after it went or left behind.
TEST_F(ReleaseOrder, EveryOrderOfSetReturnAnnexAndPayerWithItemsHeld) {
    std::vector<Held> order = {Set, Pit37, Pito, Pit11a};
    do {
        SCOPED_TRACE(::testing::Message()
                     << "order " << order[0] << order[1] << order[2] << order[3]);
        HostSet s(engine(), true, {0, 1});
        auto returnItem = own(s.pit37->FindItem(uint16_t{129}));
        auto annexItem = own(s.pito->FindItem(uint16_t{151}));
        auto payerItem = own(s.pit11[0]->FindItem(uint16_t{29}));
        ASSERT_TRUE(returnItem && annexItem && payerItem);
        auto stayingItem = own(s.pit11[1]->FindItem(uint16_t{29}));
        const std::u16string staying = str(stayingItem->GetAsText());
        for (Held w : order) {
            LetGo(s, w);
            // While the set stays, its second PIT-11 keeps what was typed into it whatever went.
            if (s.set) {
                s.set->Calculate();
                EXPECT_EQ(str(stayingItem->GetAsText()), staying);
            }
            (void)str(returnItem->GetAsText());
            (void)str(annexItem->GetAsText());
            (void)str(payerItem->GetAsText());
            for (auto* f : {static_cast<IDataTransferForm*>(s.pit37.get()),
                            static_cast<IDataTransferForm*>(s.pito.get()),
                            static_cast<IDataTransferForm*>(s.pit11[0].get())})
                if (f)
                    (void)f->ItemCount();
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace
