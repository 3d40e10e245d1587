// The modules of the remaining returns and annexes on small layouts of their project symbols
// with the real engine: their field rules, links, lists, navigation keys and the receipts.

#include "desktop/calc/engine/CountryChoice.h"
#include "desktop/calc/modules/ModuleClasses.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "desktop/calc/modules/tests/ModuleFixture.h"
#include "platform/Bstr.h"

namespace vimo::calc::test {
namespace {

using namespace vimo::dti;

std::u16string dec(int n) {
    return utf8ToUtf16(std::to_string(n));
}

class ReturnsAndAnnexes : public ModulesTest {
protected:
    // A format pass, of the whole document or started by a change of the field.
    void FormatPass(TPITFormulCalc* c, TFormulField* sender = nullptr) {
        manager->BeginCalc();
        c->CalcAll(sender, false, false, false, true);
        manager->EndCalc();
    }
    static std::u16string Shown(TPITFormulCalc* c, int nr) { return c->VisibleText(dec(nr), u""); }
    static void Type(TPITFormulCalc* c, int nr, std::u16string_view text) {
        c->GetDajPole(nr)->SetValueText(text);
    }
    static std::vector<std::u16string> Keys(TPITFormulCalc* c) {
        std::vector<std::u16string> keys;
        if (auto* order = dynamic_cast<modules::IFieldsOrder*>(c))
            order->DoFieldsOrder(keys);
        return keys;
    }
    static TInfoAnswer Ask(std::u16string_view module, uint8_t code, TPITFormulCalc* c,
                           uint16_t nr) {
        return PITUnitManager()->GetRPIT(module)->Ask(code, c, nr);
    }
    void* Window(std::u16string_view module, int32_t id, TPITFormulCalc* c, int nr) {
        formdoc::TInfoProc proc = windowProcs.GetProc(module);
        TFormulField* f = c->GetDajPole(nr);
        return proc && f ? proc(id, nullptr, c, nullptr, f) : nullptr;
    }
    // Sets a Boolean of the return's engine form by its analytic path.
    static void SetBool(TPITFormulCalc* c, std::u16string_view path, bool value) {
        IDataTransferForm* form = dynamic_cast<TPolaFormulVimoCalc*>(c)->MainForm();
        ASSERT_NE(form, nullptr);
        BstrHolder p(path);
        auto item = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(p.get()));
        ASSERT_TRUE(item) << utf16ToUtf8(path);
        item->SetAsBool(value ? 1 : 0);
    }
};

// PIT-16A and PIT-19A: the identifier always loses its separators, one field always shows
// empty, the free text gets its break once; the links follow the own alias.
TEST_F(ReturnsAndAnnexes, TheHealthContributionDeclarationsFormatTheirFields) {
    const struct {
        std::u16string_view symbol, spouseAlias;
        int emptyField;
    } cases[] = {{u"PIT16A_9", u"PIT16A_9_M", 35}, {u"PIT19A_8", u"PIT19A_8_M", 31}};
    for (const auto& k : cases) {
        SCOPED_TRACE(utf16ToUtf8(k.symbol));
        auto* c = OpenSmall(k.symbol, k.symbol, {1, 4, 5, 7, 8, 9, k.emptyField, 600});
        ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(c), nullptr);
        Type(c, 1, u"850101-12345"); // a PESEL, and still without its dash
        Type(c, k.emptyField, u"123");
        Type(c, 600, u"0123456789ABCDEFreszta");
        FormatPass(c);
        FormatPass(c);
        EXPECT_EQ(Shown(c, 1), u"85010112345");
        EXPECT_EQ(Shown(c, k.emptyField), u"");
        EXPECT_EQ(Shown(c, 600), u"0123456789ABCDEF\nreszta");

        auto* spouse = OpenSmall(k.symbol, k.spouseAlias, {1, 5, 7, 600});
        spouse->ClearLinks();
        spouse->CreateLinks();
        EXPECT_EQ(LinkOf(spouse, u"1"), u"2@NIP_PESEL");
        EXPECT_EQ(LinkOf(spouse, u"7"), u"2@L7");
        EXPECT_TRUE(spouse->GetDajPole(600)->NoUpperCase);
        // Without the directory no offices are offered for field 5.
        EXPECT_TRUE(Ask(k.symbol, info::SelectList, c, 5).IsNil());
    }
}

// Installs a directory for one test and removes it whatever the test's end.
class DirectoryInstalled {
public:
    explicit DirectoryInstalled(modules::ITaxOfficeDirectory* d) {
        modules::SetTaxOfficeDirectory(d);
    }
    ~DirectoryInstalled() { modules::SetTaxOfficeDirectory(nullptr); }
    DirectoryInstalled(const DirectoryInstalled&) = delete;
    DirectoryInstalled& operator=(const DirectoryInstalled&) = delete;
};

class OneOffice : public modules::ITaxOfficeDirectory {
public:
    std::u16string TaxOfficeAccountByName(std::u16string_view) override { return {}; }
    std::u16string TaxOfficeHeadByAccount(std::u16string_view) override { return {}; }
    std::u16string TaxOfficeHeadByCode(std::u16string_view) override { return {}; }
    std::u16string TaxOfficeCodeByHeadName(std::u16string_view) override { return {}; }
    const TTabWyboruDyn& TaxOfficeNameTable() override { return table; }
    TTabWyboruDyn table{{u"", u"Urzędy skarbowe", 2},
                        {u"Urząd Skarbowy w Płocku", u"Urząd Skarbowy w Płocku", 0}};
};

// PIT-38 and PIT-39: the identifier loses its dashes only as a NIP, one field shows a blank, the
// 1 % fields get their chooser and question, and the offices come from the directory.
TEST_F(ReturnsAndAnnexes, TheCapitalGainsReturnsKeepAPeselAndOfferTheOPPChooser) {
    const struct {
        std::u16string_view symbol;
        int blank, krs, name;
    } cases[] = {{u"PIT38_11A", 63, 57, 1057}, {u"PIT39_7A", 57, 51, 1051}};
    OneOffice offices;
    DirectoryInstalled installed(&offices);
    for (const auto& k : cases) {
        SCOPED_TRACE(utf16ToUtf8(k.symbol));
        std::vector<int> fields = Range(1, 70);
        fields.push_back(k.name);
        auto* c = OpenSmall(k.symbol, k.symbol, fields);
        ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(c), nullptr);
        Type(c, 1, u"850101-12345");
        Type(c, k.blank, u"x");
        FormatPass(c);
        EXPECT_EQ(Shown(c, 1), u"850101-12345");
        EXPECT_EQ(Shown(c, k.blank), u" ");
        Type(c, 1, u"123-456-32-18");
        FormatPass(c);
        EXPECT_EQ(Shown(c, 1), u"1234563218");

        c->ClearLinks();
        c->CreateLinks();
        EXPECT_EQ(LinkOf(c, u"1"), u"1@NIP_PESEL");
        for (int n : {4, 5, 7, 13, 19})
            EXPECT_EQ(LinkOf(c, dec(n)), u"1@L" + dec(n));

        EXPECT_EQ(Ask(k.symbol, info::FieldFunction, c, uint16_t(k.krs)).AsText(), u"PytanieOPP");
        EXPECT_TRUE(Ask(k.symbol, info::FieldFunction, c, 2).IsNil());
        EXPECT_NE(Window(k.symbol, 22, c, k.krs), nullptr);
        EXPECT_NE(Window(k.symbol, 22, c, k.name), nullptr);
        EXPECT_EQ(Window(k.symbol, 22, c, 2), nullptr);
        // Without a chooser nothing is chosen, but the module handled the request.
        EXPECT_NE(Window(k.symbol, 122, c, k.krs), nullptr);

        EXPECT_EQ(Ask(k.symbol, info::SelectList, c, 5).AsNumber(), 1);
        EXPECT_EQ(c->LastPickTable().size(), 2u);
        EXPECT_TRUE(Ask(k.symbol, info::SelectList, c, 6).IsNil());
        NewSet();
    }
}

// PIT-2K: the signatures always show a blank, and a joint return with a deceased spouse leaves
// out the middle section of the navigation order.
TEST_F(ReturnsAndAnnexes, APIT2KOfAWidowsJointReturnNavigatesTwoSections) {
    zestaw->SetZestaw(rrMalzonkowRazem);
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* k = OpenSmall(u"PIT2K_8B", u"PIT2K_Z1", Range(1, 20), pit37);
    ASSERT_NE(dynamic_cast<modules::TPolaformulPIT2K_8B*>(k), nullptr);
    ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(k)->MainForm(), nullptr);
    Type(k, 16, u"Jan");
    Type(k, 1, u"850101-12345");
    FormatPass(k);
    EXPECT_EQ(Shown(k, 16), u" ");
    EXPECT_EQ(Shown(k, 17), u" ");
    EXPECT_EQ(Shown(k, 1), u"850101-12345");
    EXPECT_EQ(Keys(k).size(), 3u);
    SetBool(pit37,
            u"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym."
            u"Logiczny",
            true);
    EXPECT_EQ(Keys(k), (std::vector<std::u16string>{u"614C00D2-ACA1-41b9-BA7E-A8329539D671",
                                                    u"A620ABBD-8D46-44f7-BE32-ED936830BAAB"}));
    // The deceased spouse's signature is not walked.
    auto* bound = dynamic_cast<TPolaFormulVimoCalc*>(k);
    ui.messages.clear();
    bound->ZmianaKolPoruszania();
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::u16string>& order = bound->LastKolPor();
    EXPECT_NE(std::find(order.begin(), order.end(), u"16"), order.end());
    EXPECT_EQ(std::find(order.begin(), order.end(), u"17"), order.end());
}

// PIT/ZG: the second navigation key names the kind of the return; the country list leaves out
// Poland.
TEST_F(ReturnsAndAnnexes, APITZGNavigatesByItsReturnAndOffersNoPoland) {
    const struct {
        std::u16string_view symbol, alias, key;
    } returns[] = {
        {u"PIT38_11A", u"PITZG38_Z1", u"DB62BAE3-6349-4f20-B837-8DD94B83D47F"},
        {u"PIT39_7A", u"PITZG39_Z1", u"B81A7AFA-8A3E-4123-BE70-5AC09AAAE14C"},
        {u"P36L_12", u"PITZG36L_Z1", u"5F43AD2A-2233-42e2-9993-202045091186"},
    };
    for (const auto& r : returns) {
        SCOPED_TRACE(utf16ToUtf8(r.symbol));
        NewSet();
        auto* ret = OpenSmall(r.symbol, r.symbol, Range(1, 20));
        auto* zg = OpenSmall(u"PITZG_5B", r.alias, Range(1, 10), ret);
        ASSERT_NE(dynamic_cast<modules::TPolaFormulPITZG_5B*>(zg), nullptr);
        EXPECT_EQ(Keys(zg), (std::vector<std::u16string>{u"BAAC3EDE-E06D-4034-B0D5-92EE7F04CD52",
                                                         std::u16string(r.key)}));
    }
    NewSet();
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* zg = OpenSmall(u"PITZG_5B", u"PITZG_Z1", Range(1, 10), pit36);
    EXPECT_NE(dynamic_cast<TPolaFormulVimoCalc*>(zg)->MainForm(), nullptr);
    EXPECT_EQ(Keys(zg).back(), u"55176962-1761-48ca-8D40-049AA4233A0F");
    EXPECT_EQ(Ask(u"PITZG_5B", info::SelectList, zg, 6).AsNumber(), 1);
    const TTabWyboruDyn& countries = zg->LastPickTable();
    EXPECT_EQ(countries.size(), GetCountryChoiceTable(false).size() - 1);
    for (const TRTabWyboru& e : countries)
        EXPECT_NE(e.w, u"Polska");
    EXPECT_TRUE(Ask(u"PITZG_5B", info::SelectList, zg, 7).IsNil());
    // Without a return the order is its first section alone.
    auto* alone = OpenSmall(u"PITZG_5B", u"PITZG_Z1", Range(1, 10));
    EXPECT_EQ(Keys(alone).size(), 1u);
}

// PIT/Z: the middle section is left out under a PIT-36L.
TEST_F(ReturnsAndAnnexes, APITZOfAPIT36LLeavesOutTheMiddleKey) {
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    auto* z36 = OpenSmall(u"PITZ_6A", u"PITZ", Range(1, 10), pit36);
    ASSERT_NE(dynamic_cast<modules::TPolaFormulPITZ_6A*>(z36), nullptr);
    EXPECT_NE(dynamic_cast<TPolaFormulVimoCalc*>(z36)->MainForm(), nullptr);
    EXPECT_EQ(Keys(z36).size(), 3u);
    Type(z36, 1, u"850101-12345");
    FormatPass(z36);
    EXPECT_EQ(Shown(z36, 1), u"85010112345");

    NewSet();
    auto* pit36l = OpenSmall(u"P36L_12", u"P36L_12", Range(1, 20));
    auto* z = OpenSmall(u"PITZ_6A", u"PITZ", Range(1, 10), pit36l);
    EXPECT_EQ(Keys(z), (std::vector<std::u16string>{u"2A072A36-3D83-416d-BD43-68E68BDBD86D",
                                                    u"E13F72A2-411F-4588-92A8-5057297EA0B8"}));
    // Nothing links a PIT/Z.
    z->ClearLinks();
    z->CreateLinks();
    EXPECT_EQ(z->Links().Count(), 0);
}

// SSE-R and its annexes: identifiers without separators, the fields that always show empty.
TEST_F(ReturnsAndAnnexes, TheSpecialZoneFormsCleanIdentifiersAndEmptyTheirLastFields) {
    const struct {
        std::u16string_view symbol, alias;
        std::vector<int> identifiers, empty;
    } forms[] = {
        {u"SSER_5", u"SSER", {1, 63, 68}, {106, 107, 108}},
        {u"SSEA_2", u"SSEA_Z1", {1, 6, 11, 16, 21, 26, 31, 36}, {105, 106, 107}},
        {u"SERA_3", u"SERA_Z1", {1}, {173, 174, 175}},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(utf16ToUtf8(f.symbol));
        std::vector<int> fields = f.identifiers;
        fields.insert(fields.end(), f.empty.begin(), f.empty.end());
        fields.push_back(2);
        auto* c = OpenSmall(f.symbol, f.alias, fields);
        ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(c), nullptr);
        for (int n : f.identifiers)
            Type(c, n, u"123-456-32-18");
        for (int n : f.empty)
            Type(c, n, u"7");
        Type(c, 2, u"12-34");
        FormatPass(c);
        for (int n : f.identifiers)
            EXPECT_EQ(Shown(c, n), u"1234563218") << n;
        for (int n : f.empty)
            EXPECT_EQ(Shown(c, n), u"") << n;
        EXPECT_EQ(Shown(c, 2), u"12-34");
        c->ClearLinks();
        c->CreateLinks();
        EXPECT_EQ(c->Links().Count(), 0);
    }
    // An empty identifier of SSE-R stays empty.
    auto* sser = OpenSmall(u"SSER_5", u"SSER", {1});
    FormatPass(sser);
    EXPECT_EQ(Shown(sser, 1), u"");
}

// PIT/BR: the first annex of each person navigates through three sections, a later one
// through two; the countries come from the dictionary without the Emirates.
TEST_F(ReturnsAndAnnexes, TheFirstPITBROfEachPersonNavigatesThroughThreeSections) {
    zestaw->SetZestaw(rrMalzonkowRazem);
    auto* pit36 = Open("PIT36_23", u"PIT36_23");
    ASSERT_NE(pit36, nullptr);
    // A PIT/BR stands beside a PIT/B of its person.
    for (const char16_t* alias : {u"PITB_Z1", u"PITB_Z2", u"PITB_M_Z1"})
        ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(OpenSmall(u"PITB_14A", alias, {1}, pit36))
                      ->MainForm(),
                  nullptr);
    std::vector<TPITFormulCalc*> annexes;
    for (const char16_t* alias : {u"PITBR_Z1", u"PITBR_Z2", u"PITBR_M_Z1"}) {
        annexes.push_back(OpenSmall(u"PITBR_1", alias, Range(1, 70), pit36));
        ASSERT_NE(dynamic_cast<modules::TPolaFormulPITBR_1*>(annexes.back()), nullptr);
        ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(annexes.back())->MainForm(), nullptr);
    }
    EXPECT_EQ(Keys(annexes[0]).size(), 3u);
    EXPECT_EQ(Keys(annexes[1]),
              (std::vector<std::u16string>{u"E888362C-DAB4-4c49-BF1B-A9935FD9CCA1",
                                           u"DF62EE6C-F8FB-48d4-98CB-CAD76A4EB842"}));
    EXPECT_EQ(Keys(annexes[2]).size(), 3u);

    annexes[2]->ClearLinks();
    annexes[2]->CreateLinks();
    EXPECT_EQ(LinkOf(annexes[2], u"1"), u"2@L1");
    EXPECT_EQ(LinkOf(annexes[2], u"6"), u"2@L6");
    annexes[1]->ClearLinks();
    annexes[1]->CreateLinks();
    EXPECT_EQ(LinkOf(annexes[1], u"4"), u"1@L4");

    EXPECT_EQ(Ask(u"PITBR_1", info::SelectList, annexes[0], 23).AsNumber(), 1);
    EXPECT_EQ(annexes[0]->LastPickTable().size(), 249u);
    EXPECT_EQ(annexes[0]->LastPickTable()[1].w, u"AFGANISTAN");
    EXPECT_TRUE(Ask(u"PITBR_1", info::SelectList, annexes[0], 24).IsNil());
}

// ORD-ZU and SPR/MT OF: an identifier keeps its separators while another field's change runs
// the pass; its own change or a whole pass removes them.
TEST_F(ReturnsAndAnnexes, IdentifiersAreCleanedOnlyInAWholePassOrOnTheirOwnChange) {
    const struct {
        std::u16string_view symbol, alias;
        int first, second;
    } forms[] = {{u"ORZU_2B", u"ORDZU_Z1", 1, 2}, {u"SPROF_1", u"SPRMT_Z1", 1, 14}};
    for (const auto& f : forms) {
        SCOPED_TRACE(utf16ToUtf8(f.symbol));
        NewSet();
        auto* pit36 = Open("PIT36_23", u"PIT36_23");
        auto* c = OpenSmall(f.symbol, f.alias, Range(1, 20), pit36);
        ASSERT_NE(dynamic_cast<TPolaFormulVimoCalc*>(c), nullptr);
        Type(c, f.first, u"123-456-32-18");
        Type(c, f.second, u"850101-12345");
        FormatPass(c, c->GetDajPole(5));
        EXPECT_EQ(Shown(c, f.first), u"123-456-32-18");
        EXPECT_EQ(Shown(c, f.second), u"850101-12345");
        FormatPass(c, c->GetDajPole(f.second));
        EXPECT_EQ(Shown(c, f.first), u"123-456-32-18");
        EXPECT_EQ(Shown(c, f.second), u"85010112345");
        FormatPass(c);
        EXPECT_EQ(Shown(c, f.first), u"1234563218");
    }
    // SPR/MT OF offers the dictionary by code for field 16 and by name for field 17.
    auto* sprmt = OpenSmall(u"SPROF_1", u"SPRMT_Z1", Range(1, 20));
    EXPECT_EQ(Ask(u"SPROF_1", info::SelectList, sprmt, 16).AsNumber(), 1);
    EXPECT_EQ(sprmt->LastPickTable()[1].w, u"AF");
    EXPECT_EQ(Ask(u"SPROF_1", info::SelectList, sprmt, 17).AsNumber(), 1);
    EXPECT_EQ(sprmt->LastPickTable()[1].w, u"AFGANISTAN");
}

// ORD-ZU: five sections under a joint return, three under any other.
TEST_F(ReturnsAndAnnexes, AnORDZUOfAJointReturnNavigatesFiveSections) {
    zestaw->SetZestaw(rrMalzonkowRazem);
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* joint = OpenSmall(u"ORZU_2B", u"ORDZU_Z1", Range(1, 10), pit37);
    ASSERT_NE(dynamic_cast<modules::TPolaFormulORDZU_2B*>(joint), nullptr);
    SetBool(pit37,
            u"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym."
            u"Logiczny",
            true);
    EXPECT_EQ(Keys(joint).size(), 5u);
    // The spouse's identifier and data are walked after the filer's.
    auto* bound = dynamic_cast<TPolaFormulVimoCalc*>(joint);
    ASSERT_NE(bound->MainForm(), nullptr);
    ui.messages.clear();
    bound->ZmianaKolPoruszania();
    EXPECT_TRUE(ui.messages.empty());
    const std::vector<std::u16string>& order = bound->LastKolPor();
    const auto at = [&](std::u16string_view nr) {
        return std::find(order.begin(), order.end(), nr) - order.begin();
    };
    ASSERT_LT(size_t(at(u"9")), order.size());
    EXPECT_LT(at(u"1"), at(u"2"));
    EXPECT_LT(at(u"5"), at(u"9"));
    EXPECT_LT(at(u"9"), at(u"13"));

    NewSet();
    auto* pit38 = OpenSmall(u"PIT38_11A", u"PIT38_11A", Range(1, 20));
    auto* other = OpenSmall(u"ORZU_2B", u"ORDZU_Z1", Range(1, 10), pit38);
    EXPECT_NE(dynamic_cast<TPolaFormulVimoCalc*>(other)->MainForm(), nullptr);
    EXPECT_EQ(Keys(other), (std::vector<std::u16string>{u"B85C2460-6F31-4964-B5BB-9A8F82BF6724",
                                                        u"4797C817-A059-417c-B514-D3F0B1FEF422",
                                                        u"9640F5D8-8875-4a8d-B4AD-C38DB6AB16CE"}));
}

// The receipts: UPO-A keeps the letter case of field 23 and answers the window nothing; UPO-B
// gets the plain calculator, no order, no list and no field function.
TEST_F(ReturnsAndAnnexes, TheReceiptsAreOnlyDescribed) {
    auto* pit37 = Open("PIT37_23", u"PIT37_23");
    auto* upoa = OpenSmall(u"UPOA_4", u"UPOA_Z1", {1, 23}, pit37);
    ASSERT_NE(dynamic_cast<modules::TPolaFormulUPOA_4*>(upoa), nullptr);
    EXPECT_NE(dynamic_cast<TPolaFormulVimoCalc*>(upoa)->MainForm(), nullptr);
    upoa->CreateLinks();
    EXPECT_TRUE(upoa->GetDajPole(23)->NoUpperCase);
    for (int32_t id : {1, 22, 122, 222, 322})
        EXPECT_EQ(Window(u"UPOA_4", id, upoa, 23), nullptr) << id;
    Type(upoa, 23, u"Potwierdzenie odbioru");
    EXPECT_EQ(Ask(u"UPOA_4", info::DefCaption, upoa, 0).AsText(), u"UPO-A - Potwierdzenie odbioru");
    EXPECT_TRUE(Ask(u"UPOA_4", info::TabOrder, upoa, 0).IsNil());
    // A whole calculation runs with a return that keeps no e-filing status.
    manager->BeginCalc();
    EXPECT_NO_THROW(upoa->CalcAll(nullptr, false, false, false, false));
    manager->EndCalc();

    auto* upob = OpenSmall(u"UPOB_4", u"UPOB_Z1", {1, 23});
    ASSERT_NE(upob, nullptr);
    EXPECT_EQ(dynamic_cast<TPolaFormulVimoCalc*>(upob), nullptr);
    for (uint8_t code : {info::TabOrder, info::SelectList, info::FieldFunction, info::Subfields})
        EXPECT_TRUE(Ask(u"UPOB_4", code, upob, 23).IsNil()) << int(code);
    Type(upob, 23, u"Odbiór");
    EXPECT_EQ(Ask(u"UPOB_4", info::DefCaption, upob, 0).AsText(), u"UPO-B - Odbiór");
}

// A directory of one office: its name, account, head and code.
class PlockOffice : public modules::ITaxOfficeDirectory {
public:
    static constexpr std::u16string_view name = u"Urząd Skarbowy w Płocku";
    static constexpr std::u16string_view account = u"12101000000000000000000000";
    static constexpr std::u16string_view head = u"Naczelnik Urzędu Skarbowego w Płocku";
    static constexpr std::u16string_view code = u"1425";
    std::u16string TaxOfficeAccountByName(std::u16string_view n) override {
        return std::u16string(n == name ? account : u"");
    }
    std::u16string TaxOfficeHeadByAccount(std::u16string_view a) override {
        return std::u16string(a == account ? head : u"");
    }
    std::u16string TaxOfficeHeadByCode(std::u16string_view c) override {
        return std::u16string(c == code ? head : u"");
    }
    std::u16string TaxOfficeCodeByHeadName(std::u16string_view h) override {
        return std::u16string(h == head ? code : u"");
    }
    const TTabWyboruDyn& TaxOfficeNameTable() override { return table; }
    TTabWyboruDyn table{{u"", u"Urzędy skarbowe", 2},
                        {std::u16string(name), std::u16string(name), 0}};
};

// ZAP-3 field 4: an office chosen by name shows its head while the engine keeps code and head;
// a code with its head shows the head alone; without the directory the text stays as typed.
TEST_F(ReturnsAndAnnexes, ZAP3TurnsAChosenOfficeIntoItsHead) {
    PlockOffice plock;
    auto installed = std::make_unique<DirectoryInstalled>(&plock);
    auto* z = OpenSmall(u"ZAP3_3", u"ZAP3", Range(1, 40));
    auto* v = dynamic_cast<TPolaFormulVimoCalc*>(z);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->MainForm(), nullptr);
    auto engineText = [&] {
        auto item = ComPtr<IDataTransferItem>::attach(v->MainForm()->FindItem(4));
        return item ? BstrHolder(item->GetAsText()).str() : std::u16string(u"(brak)");
    };
    const std::u16string head(PlockOffice::head);
    const std::u16string withCode = std::u16string(PlockOffice::code) + u" - " + head;

    Type(z, 4, PlockOffice::name);
    FormatPass(z);
    EXPECT_EQ(Shown(z, 4), head);
    EXPECT_EQ(engineText(), withCode);

    Type(z, 4, withCode);
    FormatPass(z);
    EXPECT_EQ(Shown(z, 4), head);

    Type(z, 4, u"Urząd nieznany");
    FormatPass(z);
    EXPECT_EQ(Shown(z, 4), u"Urząd nieznany");

    EXPECT_EQ(Ask(u"ZAP3_3", info::SelectList, z, 4).AsNumber(), 1);
    EXPECT_EQ(z->LastPickTable().size(), 2u);
    installed.reset();

    Type(z, 4, PlockOffice::name);
    FormatPass(z);
    EXPECT_EQ(Shown(z, 4), PlockOffice::name);
    EXPECT_TRUE(Ask(u"ZAP3_3", info::SelectList, z, 4).IsNil());
}

// A UPO-A's whole calculation starts from the e-filing status its return keeps; the return's
// layout here is a small one with the status field.
TEST_F(ReturnsAndAnnexes, AReceiptStartsFromTheReturnsEFilingStatus) {
    auto* pit37 =
        OpenSmall(u"PIT37_23", u"PIT37_23", Range(1, 20), nullptr, {}, {u"eDeklaracje_Status"});
    ASSERT_NE(dynamic_cast<TPolaFormulPIT37*>(pit37), nullptr);
    const std::u16string status = u"Dokument przyjęty, kod 200";
    pit37->GetField(u"eDeklaracje_Status", u"")->SetValueText(status);
    ASSERT_EQ(pit37->Text(u"eDeklaracje_Status", u"", false), status);
    auto* upoa =
        dynamic_cast<TPolaFormulVimoCalc*>(OpenSmall(u"UPOA_4", u"UPOA_Z1", {1, 23}, pit37));
    ASSERT_NE(upoa, nullptr);
    ASSERT_NE(upoa->MainForm(), nullptr);
    manager->BeginCalc();
    EXPECT_NO_THROW(upoa->CalcAll(nullptr, false, false, false, false));
    manager->EndCalc();
    BstrHolder path(std::u16string_view(u"UPOA.UPOData"));
    auto item = ComPtr<IDataTransferItem>::attach(upoa->MainForm()->FindItemByAnalytic(path.get()));
    if (!item)
        GTEST_SKIP() << "the engine's receipt form has no item UPOA.UPOData yet";
    EXPECT_EQ(BstrHolder(item->GetAsText()).str(), status);
}

} // namespace
} // namespace vimo::calc::test
