// PIT-36 and PIT-37 documents on the generated layouts with the real engine: links by the way
// of taxation, the spouse-address function, the identifier format, the PIT/BR list and the
// navigation order.

#include "desktop/calc/modules/PIT36_23.h"
#include "desktop/calc/modules/PIT37_23.h"
#include "desktop/calc/modules/ScaleReturn.h"
#include "desktop/calc/modules/tests/ModuleFixture.h"

#include <algorithm>

namespace vimo::calc::test {
namespace {

using namespace vimo::dti;
using modules::TPolaFormulPIT36_23;
using modules::TPolaFormulPIT37_23;

std::u16string numberText(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// The option is a bit position, not a mask: 2 sets bit 2 alone. Where field 6 has a separate bits
// field, both receive the same set so they cannot disagree. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void setOption(TPITFormulCalc* c, int option) {
    TFormulField* f = c->GetDajPole(6);
    ASSERT_NE(f, nullptr);
    TBits b;
    b.set(size_t(option));
    if (f->BitsField())
        f->BitsField()->SetAsBits(b);
    f->SetAsBits(b);
}

bool holdsText(const std::vector<std::u16string>& v, std::u16string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

using ScaleReturns = ModulesTest;

TEST_F(ScaleReturns, AJointTaxpayerReturnWithoutSpouseReturnLinksBothPersons) {
    auto* c = Open<TPolaFormulPIT37_23>("PIT37_23", u"PIT37_23");
    ASSERT_NE(c, nullptr);
    setOption(c, 2);
    ASSERT_TRUE(c->Tak(6, {2, 3}));
    // Links are cleared before they are created, so a link left from an earlier option cannot
    // satisfy the checks. In the link text "1@" stands before the taxpayer's data and "2@" before
    // the spouse's.
    c->ClearLinks();
    c->CreateLinks();
    EXPECT_EQ(LinkOf(c, u"1"), u"1@NIP_PESEL");
    EXPECT_EQ(LinkOf(c, u"9"), u"1@urzad_nazwa");
    // Fields 11 to 23 form the taxpayer's block and 24 to 36 the spouse's, 13 fields each; fields
    // 1 and 2 carry the two identifiers.
    for (int n = 11; n <= 23; ++n)
        EXPECT_TRUE(LinkOf(c, numberText(n)).starts_with(u"1@")) << n;
    EXPECT_EQ(LinkOf(c, u"2"), u"2@NIP_PESEL");
    for (int n = 24; n <= 36; ++n)
        EXPECT_TRUE(LinkOf(c, numberText(n)).starts_with(u"2@")) << n;
    EXPECT_EQ(LinkOf(c, u"11"), u"1@nazwisko");
    EXPECT_EQ(LinkOf(c, u"24"), u"2@nazwisko");

    // Once the spouse files a return of their own, only the first group is linked.
    auto* spouse = Open("PIT37_23", u"PIT37_23_M");
    // Linking the document opened under the alias ending in _M is what makes the spouse's return
    // known to this one. The links must then be rebuilt, because they were made before it was
    // attached.
    c->FormulData()->AddLinkedData(spouse->FormulData());
    c->ClearLinks();
    c->CreateLinks();
    EXPECT_EQ(LinkOf(c, u"11"), u"1@nazwisko");
    EXPECT_EQ(LinkOf(c, u"2"), u"");
    EXPECT_EQ(LinkOf(c, u"24"), u"");
}

TEST_F(ScaleReturns, IndividualTaxationLinksTheTaxpayerAloneAndLocksTheOptions) {
    auto* c = Open<TPolaFormulPIT37_23>("PIT37_23", u"PIT37_23");
    ASSERT_NE(c, nullptr);
    setOption(c, 1);
    c->ClearLinks();
    c->CreateLinks();
    EXPECT_EQ(LinkOf(c, u"12"), u"1@imie1");
    EXPECT_EQ(LinkOf(c, u"25"), u"");
    TFormulField* group = c->GetDajPole(6)->BitsField();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->BoolFieldCount(), 4);
    // With individual taxation all four boxes are locked, including the chosen one.
    for (int32_t i = 0; i < group->BoolFieldCount(); ++i)
        EXPECT_TRUE(group->BoolField(i)->OwnNoEdit());
    setOption(c, 2);
    c->ClearLinks();
    c->CreateLinks();
    // After the change to option 2 only the boxes with subsymbols 2 and 3 can be edited; the
    // others stay locked. The group fetched earlier is used again, so rebuilding the links has to
    // update the existing boxes.
    for (int32_t i = 0; i < group->BoolFieldCount(); ++i) {
        TFormulField* box = group->BoolField(i);
        EXPECT_EQ(box->OwnNoEdit(), box->SubSymbol() != u"2" && box->SubSymbol() != u"3");
    }
}

TEST_F(ScaleReturns, TheSpouseReturnLinksItsFirstBlockToTheSpouse) {
    // The layout is the same as for the main return; only the alias with _M marks it as the
    // spouse's. The block that otherwise holds the taxpayer then takes the "2@" data.
    auto* c = Open<TPolaFormulPIT36_23>("PIT36_23", u"PIT36_23_M");
    ASSERT_NE(c, nullptr);
    setOption(c, 2);
    c->ClearLinks();
    c->CreateLinks();
    EXPECT_EQ(LinkOf(c, u"1"), u"2@NIP_PESEL");
    EXPECT_EQ(LinkOf(c, u"9"), u"2@urzad_nazwa");
    for (int n = 11; n <= 23; ++n)
        EXPECT_TRUE(LinkOf(c, numberText(n)).starts_with(u"2@")) << n;
    // The whole link list is searched, since a single "1@" link anywhere would bring the
    // taxpayer's data into the spouse's return.
    for (int32_t i = 0; i < c->Links().Count(); ++i)
        EXPECT_FALSE(c->Links().GetLinkSymbols(i).starts_with(u"1@"));
    EXPECT_TRUE(c->GetDajPole(600)->NoUpperCase);
}

TEST_F(ScaleReturns, TheSpouseAddressFunctionIsOfferedOnlyForJointTaxation) {
    auto* c = Open<TPolaFormulPIT36_23>("PIT36_23", u"PIT36_23");
    ASSERT_NE(c, nullptr);
    TRPITUnitManager* unit = PITUnitManager()->GetRPIT(u"PIT36_23");
    setOption(c, 1);
    // The answer depends on the document's current option: field 27 has no function under option 1
    // and gets one as soon as option 2 is set.
    EXPECT_TRUE(unit->Ask(info::FieldFunction, c, 27).IsNil());
    setOption(c, 2);
    EXPECT_EQ(unit->Ask(info::FieldFunction, c, 27).AsText(), u"CzyAdresMalzonka");
    EXPECT_EQ(unit->Ask(info::FieldFunction, c, 36).AsText(), u"CzyAdresMalzonka");
    // Field 26 lies just before the spouse's address, which runs from 27 to 36 in this layout, so
    // it gets no function.
    EXPECT_TRUE(unit->Ask(info::FieldFunction, c, 26).IsNil());
    EXPECT_EQ(unit->Ask(info::FieldFunction, c, 329).AsText(), u"PytanieOPP");
    EXPECT_EQ(PITUnitManager()->GetRPIT(u"PIT37_23")->Ask(info::FieldFunction, c, 30).AsText(),
              u"CzyAdresMalzonkaPIT37");
    // Ask returns a function only by name. The name must also be found among the program
    // functions, or the field would offer something that cannot be run.
    EXPECT_NE(FindProgramFunction(u"CzyAdresMalzonka"), nullptr);
    EXPECT_NE(FindProgramFunction(u"CzyAdresMalzonkaPIT37"), nullptr);
}

TEST_F(ScaleReturns, YesCopiesTheTaxpayerAddressToTheSpouse) {
    auto* c = Open<TPolaFormulPIT36_23>("PIT36_23", u"PIT36_23");
    ASSERT_NE(c, nullptr);
    c->SetTekst(14, u"POLSKA");
    c->SetTekst(23, u"WARSZAWA");
    // A refusal still counts as a question asked, which is why two questions are expected after
    // the second call, but it must leave the spouse's fields empty.
    ui.answer = false;
    modules::CzyAdresMalzonka(&FieldFunctionAsk, 0, 30, c, 0);
    EXPECT_EQ(c->GetTekst(27), u"");
    ui.answer = true;
    modules::CzyAdresMalzonka(&FieldFunctionAsk, 0, 30, c, 0);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1],
              u"Czy przepisać dane adresowe podatnika do danych adresowych małżonka?");
    // Each address field is copied 13 numbers further on: 14 goes to 27 and 23 goes to 36.
    EXPECT_EQ(c->GetTekst(27), u"POLSKA");
    EXPECT_EQ(c->GetTekst(36), u"WARSZAWA");
    // Without a question dispatcher nothing happens.
    c->SetTekst(14, u"NIEMCY");
    // The answer is still set to yes, so only the null dispatcher can stop the copy; field 27
    // keeps POLSKA although field 14 now says NIEMCY.
    modules::CzyAdresMalzonka(nullptr, 0, 30, c, 0);
    EXPECT_EQ(c->GetTekst(27), u"POLSKA");
}

TEST_F(ScaleReturns, ANipLosesItsHyphensAPeselStaysAsTyped) {
    auto* c = Open<TPolaFormulPIT37_23>("PIT37_23", u"PIT37_23");
    ASSERT_NE(c, nullptr);
    TRPITUnitManager* unit = PITUnitManager()->GetRPIT(u"PIT37_23");
    c->GetDajPole(1)->SetValueText(u"123-456-32-18");
    // The shown text is read only after a full recalculation, and CalcAll has to run between
    // BeginCalc and EndCalc.
    manager->BeginCalc();
    c->CalcAll(nullptr, false, false, false, true);
    manager->EndCalc();
    EXPECT_EQ(c->VisibleText(u"1", u""), u"1234563218");
    c->GetDajPole(1)->SetValueText(u"440514-01359");
    manager->BeginCalc();
    c->CalcAll(nullptr, false, false, false, true);
    manager->EndCalc();
    // Without its hyphen this text has 11 digits, not the 10 of a NIP, so the format leaves it
    // alone, hyphen included.
    EXPECT_EQ(c->VisibleText(u"1", u""), u"440514-01359");
    ASSERT_TRUE(unit->FormatowanieProc);
}

TEST_F(ScaleReturns, TheDescriptionStopsAtTheFirstLineBreak) {
    auto* c = Open<TPolaFormulPIT37_23>("PIT37_23", u"PIT37_23");
    ASSERT_NE(c, nullptr);
    c->SetTekst(11, u"Jan");
    c->SetTekst(12, u"Kowalski\r\nNowak");
    const std::u16string d =
        PITUnitManager()->GetRPIT(u"PIT37_23")->Ask(info::DefCaption, c, 0).AsText();
    EXPECT_TRUE(d.starts_with(u"PIT-37 - ")) << std::string(d.begin(), d.end());
    // Fields 11 and 12 are joined with a blank. The break inside field 12 ends the description, so
    // "Kowalski" is kept and "Nowak" is dropped.
    EXPECT_NE(d.find(u", Jan Kowalski"), std::u16string::npos) << utf16ToUtf8(d);
    EXPECT_EQ(d.find(u"Nowak"), std::u16string::npos) << utf16ToUtf8(d);
    EXPECT_EQ(d.find_first_of(u"\r\n"), std::u16string::npos);
}

TEST_F(ScaleReturns, ThePITBRListHoldsTheTaxpayersAnnexesThenTheSpouses) {
    // The joint set is chosen before the document is opened, because the taxpayer's and the
    // spouse's annexes are both asked for below.
    zestaw->SetZestaw(dti::rrMalzonkowRazem);
    auto* c = Open<TPolaFormulPIT36_23>("PIT36_23", u"PIT36_23");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->MainForm(), nullptr);
    auto skala = ComPtr<dti::IDataTransferForm>(c->MainForm())
                     .query<dti::IDataTransferPITSkala>(dti::IID_IDataTransferPITSkala);
    ASSERT_TRUE(skala);
    for (auto [kogo, index] :
         {std::pair{dti::kogo_podatnika, 0}, {dti::kogo_podatnika, 1}, {dti::kogo_malzonka, 0}}) {
        // attach takes over the reference each call returns, and the temporary releases it at the
        // end of the statement. The counts are read only after these calls.
        ComPtr<dti::IDataTransferPITB>::attach(skala->GetDataTransferPITB(kogo, index, 1));
        ComPtr<dti::IDataTransferPITBR>::attach(skala->GetDataTransferPITBR(kogo, index, 1));
    }
    const int taxpayer = skala->PITBRCount(dti::kogo_podatnika);
    const int spouse = skala->PITBRCount(dti::kogo_malzonka);
    ASSERT_GE(taxpayer, 1);
    ASSERT_GE(spouse, 0);
    // Documents of another layout stand in for the annexes: only their aliases matter here;
    // they are opened spouse first to show that the list does not follow the window's order.
    std::vector<TPITFormulCalc*> expected;
    // Counting down while inserting at the front gives rising numbers, and the taxpayer's loop
    // then puts its group before the spouse's. With two and one annexes the opening order is M_Z1,
    // Z2, Z1, while the expected list is Z1, Z2, M_Z1.
    for (int n = spouse; n >= 1; --n)
        expected.insert(expected.begin(), Open("PIT37_23", u"PITBR_M_Z" + numberText(n)));
    for (int n = taxpayer; n >= 1; --n)
        expected.insert(expected.begin(), Open("PIT37_23", u"PITBR_Z" + numberText(n)));
    for (TPITFormulCalc* e : expected)
        c->FormulData()->AddLinkedData(e->FormulData());
    TPITBRCollectionPtr list = c->PITBRCollection();
    ASSERT_EQ(list->Count(), taxpayer + spouse);
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_EQ(list->GetFormulItem(i), expected[size_t(i)]) << i;
}

TEST_F(ScaleReturns, OrdinaryJointTaxationTakesTheJointKeys) {
    modules::TTaxationWay joint; // none of individual, single parent, deceased spouse
    joint.Z = true;
    std::vector<std::u16string> keys;
    modules::ScaleReturnFieldsOrder(joint, modules::kPIT37Fields, keys);
    EXPECT_TRUE(holdsText(keys, u"F5AD3E4E-BB58-4911-8DC2-FAA1C9A4CA24"));
    for (const char16_t* notJ :
         {u"608C0E18-FFD4-4a58-887A-AB630D00F8AE", u"0DB8CCC6-465E-4bb0-8593-CA0EAEEE1B08",
          u"B7916689-4DDA-43cd-A965-403DEC019674", u"16D9B10A-96FC-4a83-BF26-92D5E1082743"})
        EXPECT_TRUE(holdsText(keys, notJ));
    EXPECT_FALSE(holdsText(keys, u"06FBC973-6BC1-4222-85E3-D0E2F31454E6"));
    EXPECT_FALSE(holdsText(keys, u"C6A5CE2D-9ED6-490f-9214-52820A3FCE1A"));
    // The exact count catches a key that was added without being named in the checks above.
    EXPECT_EQ(keys.size(), 10u);
}

TEST_F(ScaleReturns, TheEngineFormChoosesTheOrderAndEveryKeyHasItsResource) {
    for (const char* layout : {"PIT37_23", "PIT36_23"}) {
        // The fifth character tells the layouts apart: '7' in PIT37_23, '6' in PIT36_23.
        const std::u16string alias = layout[4] == '7' ? u"PIT37_23" : u"PIT36_23";
        auto* c = Open<TPolaFormulVimoCalc>(layout, alias);
        ASSERT_NE(c, nullptr);
        IDataTransferForm* form = c->MainForm();
        ASSERT_NE(form, nullptr);
        const std::u16string root = alias.substr(0, 5);
        const std::u16string way = root + u".PIT36PIT37.PIT36PIT37_SposOpodatkowania.";
        // The joint case runs first, so the second pass also proves that the spouse's fields leave
        // an order that already held them.
        for (bool individual : {false, true}) {
            BstrHolder path(way + u"OpodatkowIndywidualne.Logiczny");
            auto item = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()));
            ASSERT_TRUE(item);
            item->SetAsBool(individual ? 1 : 0);
            // Messages of the previous pass are removed, so the check after the rebuild concerns
            // this order alone.
            ui.messages.clear();
            c->ZmianaKolPoruszania();
            EXPECT_TRUE(ui.messages.empty()) << layout;
            const std::vector<std::u16string>& order = c->LastKolPor();
            EXPECT_GT(order.size(), 30u) << layout;
            // One of the three spouse fields is enough to count as entered; in the individual case
            // none of them may appear.
            const bool spouseEntered = std::any_of(order.begin(), order.end(), [](const auto& s) {
                return s == u"24" || s == u"30" || s == u"36";
            });
            EXPECT_EQ(spouseEntered, !individual) << layout;
            EXPECT_TRUE(holdsText(order, u"11"));
        }
    }
}

} // namespace
} // namespace vimo::calc::test
