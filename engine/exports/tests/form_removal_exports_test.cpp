#include "EngineSetLib.h"

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class FormRemoval : public EngineSetTest {};

TEST_F(FormRemoval, OnlyTransferKeepsTheCalculationReturn) {
    const struct {
        uint8_t onlyTransfer;
        bool mapped; // false: the form set refused a second PIT-38, the wrapper has no items
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.onlyTransfer));
        auto set = engine().newSet(rrPodatnika);
        auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
        set->RemoveForm(pit38.get(), c.onlyTransfer);
        EXPECT_EQ(set->FormCount(), 0);
        EXPECT_FALSE(own(set->GetPIT38(kogo_podatnika, 0)));
        auto again = own(set->GetPIT38(kogo_podatnika, 1));
        ASSERT_TRUE(again);
        EXPECT_NE(again.get(), pit38.get());
        EXPECT_EQ(again->ItemCount() > 0, c.mapped);
    }
}

TEST_F(FormRemoval, DroppedReturnTakesItsCalculationFormUnlessTheSetKeepsThem) {
    const struct {
        uint8_t noRemoveForms;
        bool mapped;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.noRemoveForms));
        auto set = engine().newSet(rrPodatnika);
        set->SetNoRemoveForms(c.noRemoveForms);
        own(set->GetPIT39(kogo_podatnika, 1)); // made and dropped at once
        EXPECT_EQ(set->FormCount(), 0);
        auto again = own(set->GetPIT39(kogo_podatnika, 1));
        EXPECT_EQ(again->ItemCount() > 0, c.mapped);
    }
}

TEST_F(FormRemoval, PITDLeavesWithThePIT2KThatNeedsIt) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pit2k = own(pit37->GetDataTransferPIT2K(0, 1));
    auto pitd = own(pit37->GetDataTransferPITD(0, 0));
    ASSERT_TRUE(pitd);
    set->RemoveForm(pitd.get(), 0);
    EXPECT_EQ(pit37->PITDCount(), 0);
    EXPECT_EQ(pit37->PIT2KCount(), 0);
    EXPECT_EQ(pit37->ChildFormCount(), 0);
    // Both went from the calculation return too: new ones are made afresh.
    auto again = own(pit37->GetDataTransferPIT2K(0, 1));
    EXPECT_TRUE(again);
    EXPECT_EQ(pit37->PITDCount(), 1);
    EXPECT_EQ(own(pit37->GetDataTransferPITD(0, 0))->ItemCount() > 0, true);
}

// With NoRemoveForms on, the PIT/D outlives the wrapper the host let go of: the return's count
// of wrappers drops, but the PIT/D and its data stay in the return, and a PIT-2K made later
// joins it instead of being refused for want of a second PIT/D.
TEST_F(FormRemoval, KeptPITDTakesALaterPIT2K) {
    auto set = engine().newSet(rrPodatnika);
    set->SetNoRemoveForms(1);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit37);
    {
        auto pitd = own(pit37->GetDataTransferPITD(0, 1));
        ASSERT_TRUE(pitd);
        type(pitd.get(), 1010, u"2010");
    }
    EXPECT_EQ(pit37->PITDCount(), 0);
    auto pit2k = own(pit37->GetDataTransferPIT2K(0, 1));
    ASSERT_TRUE(pit2k);
    EXPECT_GT(pit2k->ItemCount(), 0);
    EXPECT_EQ(pit37->PIT2KCount(), 1);
    set->Calculate();
    // The generator counts the annexes of the calculation return: the kept PIT/D is one.
    EXPECT_EQ(str(own(pit37->FindItem(uint16_t{143}))->GetAsText()), u"1");
    EXPECT_EQ(str(own(pit37->FindItem(uint16_t{144}))->GetAsText()), u"1");
}

TEST_F(FormRemoval, RemovingThePITBMovesItsPITZToTheNextPITB) {
    auto set = engine().newSet(rrPodatnika);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    auto first = own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1));
    auto second = own(pit36->GetDataTransferPITB(kogo_podatnika, 1, 1));
    auto pitz = own(pit36->GetDataTransferPITZ(kogo_podatnika, 0, 1));
    ASSERT_EQ(pit36->PITBCount(kogo_podatnika), 2);
    set->RemoveForm(first.get(), 0);
    EXPECT_EQ(pit36->PITBCount(kogo_podatnika), 1);
    EXPECT_EQ(own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 0)).get(), second.get());
    second.reset();
    // The PIT/Z now holds the remaining PIT/B.
    EXPECT_EQ(pit36->PITBCount(kogo_podatnika), 1);
}

TEST_F(FormRemoval, FirstPITBLetGoByTheHostGoesWhenAnotherPITBFollows) {
    const struct {
        const char* name;
        int32_t pitbs;
        int32_t left; // PIT/Bs of the person after the host let go of the first
    } cases[] = {{"one PIT/B: the PIT/Z keeps it", 1, 1},
                 {"two PIT/Bs: the next one takes over", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = engine().newSet(rrPodatnika);
        auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
        auto first = own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1));
        auto next = c.pitbs > 1 ? own(pit36->GetDataTransferPITB(kogo_podatnika, 1, 1))
                                : ComPtr<IDataTransferPITB>();
        auto pitz = own(pit36->GetDataTransferPITZ(kogo_podatnika, 0, 1));
        ASSERT_EQ(pit36->PITBCount(kogo_podatnika), c.pitbs);
        first.reset();
        EXPECT_EQ(pit36->PITBCount(kogo_podatnika), c.left);
        auto nowFirst = own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 0));
        ASSERT_TRUE(nowFirst);
        if (next) {
            EXPECT_EQ(nowFirst.get(), next.get());
            // The PIT/Z holds the new first PIT/B: it outlives the host's reference.
            next.reset();
            nowFirst.reset();
            EXPECT_EQ(pit36->PITBCount(kogo_podatnika), 1);
        }
    }
}

TEST_F(FormRemoval, WithoutDataTransferFreesOnlyWhatNobodyHolds) {
    auto set = engine().newSet(rrPodatnika);
    // Index 1 asked: index 0 is made too, held by nobody.
    auto second = own(set->GetPITCFC(kogo_podatnika, 1, 1));
    ASSERT_EQ(set->FormCount(), 2);
    set->RemoveFormWithoutDataTransfer();
    EXPECT_EQ(set->FormCount(), 1);
    EXPECT_EQ(own(set->GetPITCFC(kogo_podatnika, 0, 0)).get(), second.get());
    EXPECT_GT(second->ItemCount(), 0);
}

} // namespace

namespace {

// Every item of a form as a host lists it: symbol, number and path by place.
std::vector<std::u16string> listed(IDataTransferForm* form) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (!item) {
            out.push_back(u"(none)");
            continue;
        }
        std::u16string line = str(item->GetSymbol()) + u" ";
        for (char c : std::to_string(item->GetnrPola()))
            line += static_cast<char16_t>(c);
        out.push_back(line + u" " + str(item->GetAnalytic()));
    }
    return out;
}

} // namespace

// A host that keeps an annex after letting its return and its set go still lists every item
// of the annex, also when the annex's items were left to be made when first asked (from the
// third annex of its shape in a process on).
TEST_F(FormRemoval, AnAnnexKeptAfterItsReturnAndSetGoStillListsItsItems) {
    std::vector<std::u16string> first;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ComPtr<IDataTransferForm> kept;
        {
            auto set = engine().newSet(rrPodatnika);
            auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
            ASSERT_TRUE(pit37);
            kept = own(static_cast<IDataTransferForm*>(pit37->GetDataTransferPITO(0, 1)));
            ASSERT_TRUE(kept);
            if (round == 0)
                first = listed(kept.get());
        }
        EXPECT_EQ(listed(kept.get()), first);
    }
}
