// PIT/O documents under the returns: links of the identification and child-relief blocks, the
// editors the window procedure offers in each way of settling and the suppressed identification
// of later annexes.

#include "desktop/calc/modules/pito_22.h"
#include "desktop/calc/modules/tests/ModuleFixture.h"

namespace vimo::calc::test {
namespace {

using modules::TPolaFormulpito_22;

class PITO : public ModulesTest {
protected:
    void* Window(int32_t id, TPITFormulCalc* c, int nr) {
        formdoc::TInfoProc proc = windowProcs.GetProc(u"PITO_22");
        TFormulField* f = c->GetDajPole(nr);
        return proc && f ? proc(id, nullptr, c, nullptr, f) : nullptr;
    }
};

void* const kNoEditor = reinterpret_cast<void*>(intptr_t(1));

TEST_F(PITO, TheFirstAnnexOfTheSpousesReturnLinksTheSpouseFirst) {
    zestaw->SetZestaw(dti::rrMalzonkowOsobno);
    auto* pit37 = Open("PIT37_23", u"PIT37_23_M");
    auto* o = Open<TPolaFormulpito_22>("PITO_22", u"PITO_M_Z1", pit37);
    ASSERT_NE(o, nullptr);
    o->MainForm();
    EXPECT_TRUE(o->FToJestPITO_2);
    EXPECT_EQ(o->nrPITO(), 1);
    o->ClearLinks();
    o->CreateLinks();
    EXPECT_EQ(LinkOf(o, u"1"), u"2@NIP_PESEL");
    EXPECT_EQ(LinkOf(o, u"5"), u"2@nazwisko");
    EXPECT_EQ(LinkOf(o, u"7"), u"2@data_ur");
    EXPECT_EQ(LinkOf(o, u"2"), u"1@NIP_PESEL");
    EXPECT_EQ(LinkOf(o, u"8"), u"1@nazwisko");
    // 151 holds the child's PESEL and 153 the surname (the engine's map of PIT/O).
    EXPECT_EQ(LinkOf(o, u"151"), u"2_UPR01@pesel");
    EXPECT_EQ(LinkOf(o, u"153"), u"2_UPR01@nazwisko");
    EXPECT_EQ(LinkOf(o, u"162"), u"2_UPR02@imie1");
    EXPECT_EQ(LinkOf(o, u"203"), u"2_UPR06@nazwisko");
}

TEST_F(PITO, TheThirdAnnexOfTheTaxpayersPIT36LinksPartsThirteenToEighteen) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* o = Open<TPolaFormulpito_22>("PITO_22", u"PITO_Z3", pit36);
    ASSERT_NE(o, nullptr);
    o->MainForm();
    EXPECT_TRUE(o->FToJestPITO);
    EXPECT_EQ(o->nrPITO(), 3);
    o->ClearLinks();
    o->CreateLinks();
    EXPECT_EQ(LinkOf(o, u"151"), u"1_UPR13@pesel");
    EXPECT_EQ(LinkOf(o, u"153"), u"1_UPR13@nazwisko");
    EXPECT_EQ(LinkOf(o, u"201"), u"1_UPR18@pesel");
    EXPECT_EQ(LinkOf(o, u"203"), u"1_UPR18@nazwisko");
    EXPECT_EQ(LinkOf(o, u"1"), u"1@NIP_PESEL");
    // A later annex offers no editors in its identification part.
    EXPECT_EQ(Window(222, o, 5), kNoEditor);
    EXPECT_EQ(Window(222, o, 52), nullptr);
}

TEST_F(PITO, UnderAPIT28TheChildReliefBelongsToNobody) {
    auto* pit28 = OpenSmall(u"P28_19A", u"P28_19A", Range(1, 20));
    ASSERT_NE(pit28, nullptr);
    auto* o = Open<TPolaFormulpito_22>("PITO_22", u"PITO_Z1", pit28);
    ASSERT_NE(o, nullptr);
    o->MainForm();
    EXPECT_TRUE(o->FToJestPITO28);
    EXPECT_TRUE(o->ParentIsPIT28());
    o->ClearLinks();
    o->CreateLinks();
    EXPECT_EQ(LinkOf(o, u"5"), u"1@nazwisko");
    for (int32_t i = 0; i < o->Links().Count(); ++i)
        EXPECT_EQ(o->Links().GetLinkSymbols(i).find(u"_UPR"), std::u16string::npos);

    int frames = 0;
    modules::SetChildReliefFrameFactory([&](void*, TPITFormulCalc*, TFormulField*, void*) {
        ++frames;
        return nullptr;
    });
    EXPECT_EQ(Window(1, o, 41), nullptr);
    EXPECT_EQ(frames, 0);
    // Under a PIT-37 field 41 gets the child-relief frame.
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* o37 = Open<TPolaFormulpito_22>("PITO_22", u"PITO_Z1", pit37);
    Window(1, o37, 41);
    EXPECT_EQ(frames, 1);
    modules::SetChildReliefFrameFactory(nullptr);
    // The first annex keeps its identification editable.
    EXPECT_EQ(Window(222, o37, 5), nullptr);
}

// Part E of a PIT/O under a PIT-37 is filled as on paper in every way of settling: no position
// of the six child rows is left without an editor, the amounts included. The layout's frame of
// an amount, with the other carer's part, is kept for the program's methods of one person's
// returns: spouses taxed jointly get the window's own editor there.
TEST_F(PITO, EveryWayOfSettlingOpensEveryPositionOfTheChildRows) {
    const struct {
        const char* way;
        dti::TDataTransfer_RodzajRozliczenia kind;
        std::u16string_view pit37, pito;
    } ways[] = {
        {"taxpayer alone", dti::rrPodatnika, u"PIT37_23", u"PITO_Z1"},
        {"single parent", dti::rrOsobySamotnieWychowujacejDziecko, u"PIT37_23", u"PITO_Z1"},
        {"spouses jointly", dti::rrMalzonkowRazem, u"PIT37_23", u"PITO_Z1"},
        {"spouse's own return", dti::rrMalzonkowOsobno, u"PIT37_23_M", u"PITO_M_Z1"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        NewSet();
        zestaw->SetZestaw(w.kind);
        auto* pit37 = Open("PIT37_23", w.pit37);
        auto* o = Open<TPolaFormulpito_22>("PITO_22", w.pito, pit37);
        ASSERT_NE(o, nullptr);
        int positions = 0;
        for (int nr = 151; nr <= 210; ++nr)
            if (o->GetDajPole(nr)) {
                ++positions;
                EXPECT_NE(Window(1, o, nr), kNoEditor) << nr;
            }
        EXPECT_EQ(positions, 60);
        if (w.kind == dti::rrMalzonkowRazem) {
            bool akolPor = true;
            EXPECT_FALSE(o->CzyWarunekPodpolKwotUlgi(akolPor));
            EXPECT_EQ(Window(1, o, 159), nullptr);
            EXPECT_EQ(Window(1, o, 160), nullptr);
        }
    }
}

TEST_F(PITO, TheFirstAnnexNavigatesThroughItsIdentificationAndEveryKeyHasItsResource) {
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* o = Open<TPolaFormulpito_22>("PITO_22", u"PITO_Z1", pit37);
    ASSERT_NE(o, nullptr);
    std::vector<std::u16string> keys;
    o->DoFieldsOrder(keys);
    EXPECT_EQ(keys.front(), u"69E001FB-EFD2-4660-9C04-BD94E169FE1C");
    // The taxpayer alone: five identification keys and one key for each of the 35 rows.
    EXPECT_EQ(keys.size(), 40u);
    ui.messages.clear();
    o->ZmianaKolPoruszania();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(o->LastKolPor().empty());
}

} // namespace
} // namespace vimo::calc::test
