// The other returns and annexes on small layouts of their project symbols with the real
// engine: numbered business parts, field rules, the PIT/D carry-over and the mended cases.

#include "desktop/calc/modules/ModuleClasses.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "desktop/calc/modules/tests/ModuleFixture.h"
#include "platform/Bstr.h"

namespace vimo::calc::test {
namespace {

using namespace vimo::dti;

// These tests open returns and annexes with the project's own calculators, most of them on small
// layouts that hold only the listed positions, and compare what the calculators make of them. A
// test on links clears and creates them again, then reads each as a part symbol, an @ and a
// target; linkPrefix keeps the part before the @, so 2_DG03@L7 gives 2_DG03, and an empty link
// gives an empty prefix. A test on shown text sets a field, runs a format pass and reads the
// visible text. The PIT/D tests go to the engine form instead and read its items by analytic path.
std::u16string linkPrefix(const std::u16string& key) {
    return key.substr(0, key.find(u'@'));
}

class Annexes : public ModulesTest {
protected:
    // A whole-document format pass; the shown texts change, the values stay.
    void FormatPass(TPITFormulCalc* c) {
        // The pass runs between BeginCalc and EndCalc, as do the other CalcAll calls here.
        manager->BeginCalc();
        // Of the four flags only the last is set, which makes this a format pass. The checking
        // pass for the grosze warning sets the first two as well, and the calculation in the
        // carry-over test leaves all four off.
        c->CalcAll(nullptr, false, false, false, true);
        manager->EndCalc();
    }
    // Reads the text as displayed, not the value, so a pass must have run since the field was set:
    // a field given 1234,00 may show 1234.
    std::u16string Shown(TPITFormulCalc* c, std::u16string_view nr) {
        return c->VisibleText(nr, u"");
    }
};

// The number in the alias picks the business part. The second PIT/28A holds one business and so
// links to part 02, while a PIT/28B holds two, so the first one links to parts 01 and 02.
TEST_F(Annexes, PIT28AnnexesAddressNumberedBusinessParts) {
    auto* pit28 = OpenSmall(u"P28_19A", u"P28_19A", Range(1, 20));
    auto* a2 = OpenSmall(u"P28A_16A", u"PIT28A_Z2", Range(1, 8), pit28);
    ASSERT_NE(dynamic_cast<modules::TPolaformulP28A_16A*>(a2), nullptr);
    dynamic_cast<TPolaFormulVimoCalc*>(a2)->MainForm();
    // Links are dropped and made again once MainForm has been called, so the symbols checked below
    // come from this CreateLinks.
    a2->ClearLinks();
    a2->CreateLinks();
    EXPECT_EQ(LinkOf(a2, u"6"), u"1_DG2802@L6");
    EXPECT_EQ(LinkOf(a2, u"7"), u"1_DG2802@L7");
    // Positions of the person carry the bare person number, with no business part after it.
    EXPECT_EQ(LinkOf(a2, u"2"), u"1@L2");
    EXPECT_EQ(LinkOf(a2, u"1"), u"1@NIP_PESEL");

    // The _M in the alias makes this the spouse's annex: its links begin with 2, although it hangs
    // on the same return as the annex above.
    auto* b1 = OpenSmall(u"P28B_14", u"PIT28B_M_Z1", Range(1, 40), pit28);
    ASSERT_NE(dynamic_cast<modules::TPolaformulP28B_14*>(b1), nullptr);
    dynamic_cast<TPolaFormulVimoCalc*>(b1)->MainForm();
    b1->ClearLinks();
    b1->CreateLinks();
    EXPECT_EQ(LinkOf(b1, u"7"), u"2_SPDG2801@L7");
    EXPECT_EQ(LinkOf(b1, u"8"), u"2_SPDG2801@L8");
    EXPECT_EQ(LinkOf(b1, u"36"), u"2_SPDG2802@L36");
    EXPECT_EQ(LinkOf(b1, u"37"), u"2_SPDG2802@L37");
}

TEST_F(Annexes, PIT36LAdvancesAreWholeZloty) {
    auto* c = OpenSmall(u"P36L_12", u"P36L_12", Range(1, 30));
    ASSERT_NE(dynamic_cast<modules::TPolaFormulPIT36L_12*>(c), nullptr);
    c->GetDajPole(17)->SetValueText(u"1234,00");
    c->GetDajPole(22)->SetValueText(u"1234,56");
    c->GetDajPole(25)->SetValueText(u"5,6");
    FormatPass(c);
    // Only field 17 loses its decimals, and it was entered with zero grosze. Fields 22 and 25 show
    // what was typed: 1234,56 is not rounded and 5,6 is not padded to 5,60.
    EXPECT_EQ(Shown(c, u"17"), u"1234");
    EXPECT_EQ(Shown(c, u"22"), u"1234,56");
    EXPECT_EQ(Shown(c, u"25"), u"5,6");
    // Field 51 keeps no function.
    EXPECT_TRUE(PITUnitManager()->GetRPIT(u"P36L_12")->Ask(info::FieldFunction, c, 51).IsNil());
}

TEST_F(Annexes, PIT36LWarnsOfGroszeInAnAdvance) {
    auto* c = OpenSmall(u"P36L_12", u"P36L_12", Range(1, 30));
    ASSERT_NE(c, nullptr);
    c->GetDajPole(22)->SetValueText(u"1234,56");
    // A checking format pass records the message on the field.
    manager->BeginCalc();
    // The first two flags add the checks to the format pass. FormatPass leaves them off, so it
    // can't stand in for this call.
    c->CalcAll(nullptr, true, true, false, true);
    manager->EndCalc();
    bool warned = false;
    const formdoc::TFormulField* f = c->GetDajPole(22);
    // Every recorded error is looked at, because the warning need not be the first one. Only the
    // beginning of its text is compared, so what follows the quoted sentence may vary.
    for (int32_t i = 0; i < f->ExtErrors.Count(); ++i)
        warned |= f->ExtErrors.Error(i).errTx.starts_with(
            u"Uwaga! Zgodnie z ustawą kwoty zaliczek należy wpisywać zaokrąglone do pełnych "
            u"złotych.");
    EXPECT_TRUE(warned);
}

TEST_F(Annexes, TwoDecimalsOnPITCFCAndPITDS) {
    auto* cfc = OpenSmall(u"PCFC_2", u"PCFC_2_Z1", Range(1, 50));
    ASSERT_NE(dynamic_cast<modules::TPolaFormulPITCFC_2*>(cfc), nullptr);
    cfc->GetDajPole(30)->SetValueText(u"12,5");
    cfc->GetDajPole(31)->SetValueText(u"12");
    FormatPass(cfc);
    // Here the text is padded to two decimals, even for a whole amount: 12,5 becomes 12,50 and 12
    // becomes 12,00.
    EXPECT_EQ(Shown(cfc, u"30"), u"12,50");
    EXPECT_EQ(Shown(cfc, u"31"), u"12,00");

    zestaw->SetZestaw(rrMalzonkowRazem);
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* ds = OpenSmall(u"PITDS_1", u"PITDS_Z1", Range(1, 50), pit36);
    ASSERT_NE(dynamic_cast<modules::TPolaFormulPITDS_1*>(ds), nullptr);
    ds->GetDajPole(48)->SetValueText(u"3");
    FormatPass(ds);
    EXPECT_EQ(Shown(ds, u"48"), u"3,00");
    // The answer to the query is only the number 1. The rows offered for field 9 are read from the
    // document afterwards, so the query has to come before the check of the table's size.
    EXPECT_EQ(PITUnitManager()->GetRPIT(u"PITDS_1")->Ask(info::SelectList, ds, 9).AsNumber(), 1);
    EXPECT_EQ(ds->LastPickTable().size(), 46u);
}

TEST_F(Annexes, PITDLinksByItsAlias) {
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* spouse = OpenSmall(u"PITD_26", u"PITD_M", Range(1, 9), pit37);
    ASSERT_NE(dynamic_cast<modules::TPolaFormulPITD_26*>(spouse), nullptr);
    // With the alias PITD_M the annex belongs to the spouse alone: the positions that the PITD_Z1
    // below ties to person 1 go to person 2 here, and positions 2 and 7 get no link at all.
    spouse->ClearLinks();
    spouse->CreateLinks();
    for (const char16_t* nr : {u"1", u"4", u"5", u"6"})
        EXPECT_EQ(linkPrefix(LinkOf(spouse, nr)), u"2");
    EXPECT_EQ(LinkOf(spouse, u"2"), u"");
    EXPECT_EQ(LinkOf(spouse, u"7"), u"");

    // PITD_Z1 on the same return serves both persons: position 4 goes to person 1, positions 2 and
    // 8 to person 2.
    auto* both = OpenSmall(u"PITD_26", u"PITD_Z1", Range(1, 9), pit37);
    both->ClearLinks();
    both->CreateLinks();
    EXPECT_EQ(LinkOf(both, u"4"), u"1@L4");
    EXPECT_EQ(LinkOf(both, u"2"), u"2@NIP_PESEL");
    EXPECT_EQ(LinkOf(both, u"8"), u"2@L8");
}

// The engine item of a PIT/D position, by its analytic path.
ComPtr<IDataTransferItem> pitdItem(IDataTransferForm* form, std::u16string_view path) {
    // The holder keeps the BSTR alive for the length of the call, and attach takes over the
    // reference that the call returns. Callers use the result without a null check, so the path
    // must name an existing item.
    BstrHolder p(path);
    return ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(p.get()));
}

// A set holds its PIT/D on one return only: the PIT-37's PIT/D takes the place of the PIT-28's
// and, through the module, what was entered there.
TEST_F(Annexes, APIT37sFirstPITDTakesWhatThePIT28sFirstPITDHolds) {
    constexpr std::u16string_view earlierYears =
        u"PITD.PITD_KwotaOdliczBezPokryciaWLatachUbieglych.Kwota"; // field 28
    constexpr std::u16string_view year = u"PITD.Rok.Rok";          // field 3
    constexpr std::u16string_view savingsBank =
        u"PITD.PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa.Kwota"; // field 27
    auto* pit28 = OpenSmall(u"P28_19A", u"P28_19A", Range(1, 20));
    // The PIT/D is opened on its full layout; the return above it needs only a small one.
    auto* d28 = dynamic_cast<TPolaFormulVimoCalc*>(Open("PITD_26", u"PITD_Z1", pit28));
    ASSERT_NE(d28, nullptr);
    IDataTransferForm* form28 = d28->MainForm();
    ASSERT_NE(form28, nullptr);
    // Engine amounts are in ten-thousandths of a złoty, so 1500 zł is 15000000.
    pitdItem(form28, earlierYears)->SetAsCurr(1500 * 10000);
    // Emptied on purpose, so that the test can tell a skipped item from a carried one.
    pitdItem(form28, year)->SetIsEmpty(1);
    // An amount typed and then cleared: the item is empty, though it still holds the number.
    pitdItem(form28, savingsBank)->SetAsCurr(700 * 10000);
    pitdItem(form28, savingsBank)->SetIsEmpty(1);
    ASSERT_TRUE(pitdItem(form28, savingsBank)->GetIsEmpty());

    // The PIT-37 and its PIT/D are opened only after the items above are filled in, because the
    // carry-over takes what the earlier PIT/D holds by then.
    auto* pit37 = dynamic_cast<TPolaFormulVimoCalc*>(Open("PIT37_23", u"PIT37_23"));
    ASSERT_NE(pit37, nullptr);
    auto* d37 = dynamic_cast<TPolaFormulVimoCalc*>(Open("PITD_26", u"PITD", pit37));
    ASSERT_NE(d37, nullptr);
    IDataTransferForm* form37 = d37->MainForm();
    ASSERT_NE(form37, nullptr);
    EXPECT_EQ(pitdItem(form37, earlierYears)->GetAsCurr(), 1500 * 10000);
    // What is empty on the PIT-28's PIT/D leaves the PIT-37's own value.
    EXPECT_FALSE(pitdItem(form37, year)->GetIsEmpty());
    EXPECT_EQ(pitdItem(form37, year)->GetAsInt(), 2016);
    // If the carry-over went by the number and not by the empty mark, the cleared 700 zł would
    // turn up here.
    EXPECT_TRUE(pitdItem(form37, savingsBank)->GetIsEmpty());
    // The PIT-28 no longer holds a PIT/D.
    auto p28 = ComPtr<IDataTransferPIT28>::attach(zestaw->zestaw->GetPIT28(kogo_podatnika, 0));
    ASSERT_TRUE(p28);
    EXPECT_EQ(p28->PITDCount(), 0);

    // The document shows the carried amount after a calculation.
    manager->BeginCalc();
    d37->CalcAll(nullptr, false, false, false, false);
    manager->EndCalc();
    EXPECT_EQ(d37->GetDajPole(28)->AsCurrency(), 1500 * 10000);
}

// Without a PIT-28 in the set nothing is carried and the PIT/D starts empty.
TEST_F(Annexes, APITDWithoutAPIT28StartsFromItsOwnValues) {
    auto* pit37 = dynamic_cast<TPolaFormulVimoCalc*>(Open("PIT37_23", u"PIT37_23"));
    auto* d37 = dynamic_cast<TPolaFormulVimoCalc*>(Open("PITD_26", u"PITD", pit37));
    ASSERT_NE(d37, nullptr);
    IDataTransferForm* form37 = d37->MainForm();
    ASSERT_NE(form37, nullptr);
    // This is the item that receives 1500 zł in the test above. Finding it empty here shows that
    // the amount there came from the PIT-28's annex.
    EXPECT_TRUE(
        pitdItem(form37, u"PITD.PITD_KwotaOdliczBezPokryciaWLatachUbieglych.Kwota")->GetIsEmpty());
}

TEST_F(Annexes, APITDUnderAPIT38HasNoEngineForm) {
    auto* pit38 = OpenSmall(u"PIT38_11A", u"PIT38_11A", Range(1, 20));
    ASSERT_NE(dynamic_cast<TPolaFormulPIT38*>(pit38), nullptr);
    auto* d =
        dynamic_cast<TPolaFormulVimoCalc*>(OpenSmall(u"PITD_26", u"PITD", Range(1, 9), pit38));
    ASSERT_NE(d, nullptr);
    // The document and its calculator exist all the same, so code that asks for the engine form
    // must be ready for null.
    EXPECT_EQ(d->MainForm(), nullptr);
}

TEST_F(Annexes, APITMUnderAnotherReturnHasNoEngineFormAndRaisesNothing) {
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* m =
        dynamic_cast<TPolaFormulVimoCalc*>(OpenSmall(u"PITM_7A", u"PITM_Z1", Range(1, 9), pit37));
    ASSERT_NE(dynamic_cast<modules::TPolaFormulPITM_7A*>(m), nullptr);
    // The comparison sits inside the no-throw check, so an exception is reported as a failure of
    // this line and a returned form fails as well.
    EXPECT_NO_THROW(EXPECT_EQ(m->MainForm(), nullptr));
}

TEST_F(Annexes, ZAP3LinksTheSpouseAndCleansItsCode) {
    auto* z = OpenSmall(u"ZAP3_3", u"ZAP3_MAL", Range(1, 120));
    ASSERT_NE(dynamic_cast<modules::TPolaFormulZap3_3*>(z), nullptr);
    z->ClearLinks();
    z->CreateLinks();
    for (int n = 4; n <= 21; ++n)
        EXPECT_EQ(linkPrefix(LinkOf(z, utf8ToUtf16(std::to_string(n)))), u"2") << n;
    // Under the same alias these positions take the prefix 4 and not the spouse's 2.
    for (int n : {32, 35, 99, 101, 41, 111})
        EXPECT_EQ(linkPrefix(LinkOf(z, utf8ToUtf16(std::to_string(n)))), u"4") << n;
    EXPECT_TRUE(z->GetDajPole(19)->NoUpperCase);

    // The hyphen and the space are dropped and the letters raised: ab-12 3 is shown as AB123.
    z->GetDajPole(35)->SetValueText(u"ab-12 3");
    FormatPass(z);
    EXPECT_EQ(Shown(z, u"35"), u"AB123");
}

// A directory like the public office list: names, codes and heads, but no accounts.
class DirectoryWithoutAccounts final : public modules::ITaxOfficeDirectory {
public:
    // Both account lookups answer with an empty text, so an office name can reach its head only
    // through the code: name to 0202, then 0202 to head.
    std::u16string TaxOfficeAccountByName(std::u16string_view) override { return {}; }
    std::u16string TaxOfficeHeadByAccount(std::u16string_view) override { return {}; }
    std::u16string TaxOfficeHeadByCode(std::u16string_view code) override {
        return code == u"0202" ? head : std::u16string();
    }
    std::u16string TaxOfficeCodeByHeadName(std::u16string_view name) override {
        return name == head ? u"0202" : std::u16string();
    }
    std::u16string TaxOfficeCodeByName(std::u16string_view name) override {
        return name == office ? u"0202" : std::u16string();
    }
    const TTabWyboruDyn& TaxOfficeNameTable() override { return table; }

    const std::u16string office = u"URZĄD SKARBOWY W BOLESŁAWCU";
    const std::u16string head = u"NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU";
    // Must stay below office: members are initialized in the order of declaration, and the second
    // row copies that string.
    TTabWyboruDyn table = {{u"", u"Urzędy skarbowe", 2}, {office, office, 0}};
};

TEST_F(Annexes, ZAP3TurnsAnOfficeChosenFromTheListIntoItsHead) {
    DirectoryWithoutAccounts directory;
    modules::SetTaxOfficeDirectory(&directory);
    auto* z = OpenSmall(u"ZAP3_3", u"ZAP3", Range(1, 120));
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(z);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->MainForm(), nullptr);
    z->GetDajPole(4)->SetValueText(directory.office);
    FormatPass(z);
    EXPECT_EQ(Shown(z, u"4"), directory.head);
    auto item = ComPtr<IDataTransferItem>::attach(v->MainForm()->FindItem(4));
    ASSERT_TRUE(item);
    EXPECT_EQ(BstrHolder(item->GetAsText()).str(), u"0202 - " + directory.head)
        << "the engine keeps the code with the head";
    // Typed again as the stored "code - head" text, it shows the head and stays.
    z->GetDajPole(4)->SetValueText(u"0202 - " + directory.head);
    FormatPass(z);
    EXPECT_EQ(Shown(z, u"4"), directory.head);
    modules::SetTaxOfficeDirectory(nullptr);
}

TEST_F(Annexes, TheSecondPITBOfTheSpouseAddressesItsNumberedParts) {
    zestaw->SetZestaw(rrMalzonkowRazem);
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* b = OpenSmall(u"PITB_14A", u"PITB_M_Z2", Range(1, 50), pit36);
    auto* pitb = dynamic_cast<modules::TPolaFormulPITB_14A*>(b);
    ASSERT_NE(pitb, nullptr);
    pitb->MainForm();
    // The second annex continues the numbering of the first. With two _DG parts to an annex it
    // starts at 2 + 1 = 03 and goes on to 04; with three _SPDG parts it starts at 3 + 1 = 04 and
    // runs to 06.
    EXPECT_EQ(pitb->nrPITB(), 2);
    EXPECT_FALSE(pitb->FToJestPITB);
    b->ClearLinks();
    b->CreateLinks();
    for (const char16_t* nr : {u"7", u"8", u"9"})
        EXPECT_EQ(linkPrefix(LinkOf(b, nr)), u"2_DG03");
    EXPECT_EQ(linkPrefix(LinkOf(b, u"13")), u"2_DG04");
    EXPECT_EQ(linkPrefix(LinkOf(b, u"19")), u"2_SPDG04");
    EXPECT_EQ(linkPrefix(LinkOf(b, u"30")), u"2_SPDG05");
    EXPECT_EQ(linkPrefix(LinkOf(b, u"45")), u"2_SPDG06");
}

TEST_F(Annexes, PITDAmountsAreRoundedToWholeZloty) {
    const formdoc::TParamsFields* params = formdoc::DefFields().GetParams(u"PITD_26");
    ASSERT_NE(params, nullptr);
    const formdoc::TParamsRec* p810 = params->GetParamsBySymbol(u"810", u"");
    ASSERT_NE(p810, nullptr);
    // The parameters come from the PIT/D, but the field stands on a tiny document of its own,
    // which keeps the PIT/D's other rules out of the result.
    auto* c = OpenSmall(u"TAMOUNT_1", u"TAMOUNT_1", {810}, nullptr, {810});
    ASSERT_NE(c, nullptr);
    TFormulField* f = c->GetDajPole(810);
    // The parameters go on before the amount is set, since the rounding shows in the value read
    // straight after setting it.
    formdoc::ApplyFieldParams(f, p810);
    f->SetAsCurrency(12345600); // 1234,56 zł
    // Rounded to the nearest złoty, not cut off: 1234,56 gives 1235.
    EXPECT_EQ(f->AsCurrency(), 1235 * 10000);
}

} // namespace
} // namespace vimo::calc::test
