/*
 * Checks how the organisation number and name of a PIT37 return are filled, named and taken back
 * as the tax due and the user's edits change. The plain tests call the deciding and drawing
 * functions directly; the fixture runs the rules through a calculator and reads the results back
 * from the engine's items. The register and the designation are global, so the tests that use them
 * set them up and clear them again.
 */
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/engine/tests/EngineFixture.h"

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

constexpr std::u16string_view kDefaultKRS = u"0000012345";
constexpr std::u16string_view kDefaultName = u"Fundacja Przykładowa";

// A register of two organisations; draws hand out the numbers in turn.
class FixtureRegister : public IOPPRegister {
public:
    std::u16string GetOPPNameByKRS(std::u16string_view krs) override {
        if (krs == kDefaultKRS)
            return std::u16string(kDefaultName);
        if (krs == u"0000099999")
            return u"Stowarzyszenie Drugie";
        return {};
    }
    std::u16string DrawRandomOPPKRS() override {
        // The first draw gives the other organisation and later ones the default, so a second draw
        // would show in the number kept.
        return draws++ == 0 ? u"0000099999" : std::u16string(kDefaultKRS);
    }
    int draws = 0;
};

class OPPDesignationTest : public EngineCalcTest {
protected:
    void SetUp() override {
        EngineCalcTest::SetUp();
        // The register is a member of the fixture and is passed by address, so TearDown has to
        // take it out again.
        SetOPPRegister(&reg);
        ClearOPPDesignation();
        // Clearing empties the default number as well, so it is set afterwards.
        OPPDesignation().DefaultKRS = kDefaultKRS;
        zestaw->SetZestaw(rrPodatnika);
        calc = NewPit37();
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(calc->Init());
        doc = calc->FormulData();
        krs = calc->FindItemByAnalytic(u"OPP_KRS", false);
        name = calc->FindItemByAnalytic(u"OPP_Nazwa", false);
        ASSERT_NE(krs, nullptr);
        ASSERT_NE(name, nullptr);
        krsField = doc->GetField_(u"137", u"");
        ASSERT_NE(krsField, nullptr);
        // The first calculation fills the engine with the whole document.
        calc->SetOnlyTestErrors(false);
        calc->Obliczenia(0, 0);
    }
    void TearDown() override {
        SetOPPRegister(nullptr);
        ClearOPPDesignation();
        EngineCalcTest::TearDown();
    }

    // The user's edit of a field followed by the calculation the window runs.
    void edit(std::u16string_view symbol, std::u16string_view text) {
        TFormulField* f = doc->GetField_(symbol, u"");
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(f, nullptr) << utf16ToUtf8(symbol);
        f->SetValueText(text);
        calc->SenderField = f;
        calc->SetOnlyTestErrors(false);
        calc->Obliczenia(0, static_cast<uint16_t>(f->SymbolAsInteger()));
        // Without this a later calculation would still find this field named as the one being
        // edited.
        calc->SenderField = nullptr;
    }
    // The engine's tax due (kept against calculation), then a calculation after an edit of
    // another field of the return.
    void taxDue(int64_t amount) {
        auto due = calc->FindItemByAnalytic(u"PodatekNalezny", false);
        ASSERT_NE(due, nullptr);
        due->SetCalcLockByUser(1);
        // Amounts are in 1/10,000 zł: 5000 is 0.50 zł and 10000 is 1.00 zł.
        due->SetAsCurr(amount);
        TFormulField* other = doc->GetField_(u"139", u"");
        ASSERT_NE(other, nullptr);
        calc->SenderField = other;
        calc->SetOnlyTestErrors(false);
        calc->Obliczenia(0, 139);
        calc->SenderField = nullptr;
    }
    std::u16string krsText() { return BstrHolder(krs->GetAsString()).str(); }
    std::u16string nameText() { return BstrHolder(name->GetAsString()).str(); }

    FixtureRegister reg;
    TestPIT37* calc = nullptr;
    TFormulData* doc = nullptr;
    TFormulField* krsField = nullptr;
    ComPtr<IDataTransferItem> krs, name;
};

} // namespace

TEST(OPPAutoFill, ByTaxDueAndWhatTheFieldsHold) {
    const std::u16string name(kDefaultName);
    // The name with a trailing space is what a default typed by hand leaves behind; it differs
    // from the automatic name, and so it is not cleared.
    const std::u16string nameAndSpace = name + u" ";
    struct Case {
        // At 10000 an empty or blank number is filled, but another organisation's number is left
        // alone; at 0 only the exact default pair is cleared; 5000 lies between and changes
        // nothing, with the fields empty or holding the default.
        int64_t due;
        std::u16string_view krs, name;
        TOPPAutoFill action;
    } cases[] = {
        {5000, u"", u"", TOPPAutoFill::None},
        {5000, kDefaultKRS, name, TOPPAutoFill::None},
        {10000, u"", u"", TOPPAutoFill::Fill},
        {10000, u"   ", u"", TOPPAutoFill::Fill},
        {10000, u"0000099999", u"", TOPPAutoFill::None},
        {0, kDefaultKRS, name, TOPPAutoFill::Clear},
        {0, kDefaultKRS, nameAndSpace, TOPPAutoFill::None},
        {0, u"0000099999", u"Stowarzyszenie Drugie", TOPPAutoFill::None},
        {0, u"", u"", TOPPAutoFill::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OPPAutoFillAction(c.due, c.krs, c.name, kDefaultKRS, name), c.action)
            << c.due << " " << utf16ToUtf8(c.krs) << "|" << utf16ToUtf8(c.name);
}

TEST_F(OPPDesignationTest, TheEngineRoundsHalfAZlotyOfTaxDueUp) {
    // The tax due is whole złoty in the engine: 0.50 is 1.00 there, and fills the default.
    taxDue(5000);
    EXPECT_EQ(krsText(), kDefaultKRS);
}

TEST_F(OPPDesignationTest, AZlotyOfTaxDueFillsTheDefaultOrganisation) {
    taxDue(10000);
    EXPECT_EQ(krsText(), kDefaultKRS);
    EXPECT_EQ(nameText(), kDefaultName);
    EXPECT_EQ(krsField->ValueText(), kDefaultKRS);
    // With no tax due the automatic designation is taken back.
    taxDue(0);
    EXPECT_TRUE(krsText().empty());
    EXPECT_TRUE(nameText().empty());
}

TEST_F(OPPDesignationTest, ADefaultTypedByHandIsKeptWhenTheTaxDropsToZero) {
    edit(u"137", kDefaultKRS);
    EXPECT_EQ(krsText(), kDefaultKRS);
    EXPECT_EQ(nameText(), std::u16string(kDefaultName) + u" ");
    taxDue(0);
    EXPECT_EQ(krsText(), kDefaultKRS);
    EXPECT_EQ(nameText(), std::u16string(kDefaultName) + u" ");
}

TEST_F(OPPDesignationTest, AnotherOrganisationTypedByHandGetsItsName) {
    // The fixture's register compares numbers exactly, so finding the name shows that it was asked
    // without the surrounding blanks.
    edit(u"137", u" 0000099999 ");
    EXPECT_EQ(nameText(), u"Stowarzyszenie Drugie");
    edit(u"137", u"");
    EXPECT_TRUE(nameText().empty());
}

TEST(OPPDraw, TheFirstDrawnNumberStays) {
    FixtureRegister reg;
    SetOPPRegister(&reg);
    ClearOPPDesignation();
    DrawDefaultOPPKRS();
    DrawDefaultOPPKRS();
    EXPECT_EQ(OPPDesignation().DefaultKRS, u"0000099999");
    // One draw for two calls: a default already present stops the second from asking the register.
    EXPECT_EQ(reg.draws, 1);
    ClearOPPDesignation();
    // The flag alone stops the next draw, since the number was just emptied.
    OPPDesignation().NoRandomDraw = true;
    DrawDefaultOPPKRS();
    EXPECT_TRUE(OPPDesignation().DefaultKRS.empty());
    SetOPPRegister(nullptr);
    ClearOPPDesignation();
}
