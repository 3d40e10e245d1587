// The modules of the remaining returns and annexes on small layouts of their project symbols
// with the real engine: their field rules, links, lists, navigation keys and the receipts.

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

class MoreModules : public ModulesTest {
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
TEST_F(MoreModules, TheHealthContributionDeclarationsFormatTheirFields) {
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
TEST_F(MoreModules, TheCapitalGainsReturnsKeepAPeselAndOfferTheOPPChooser) {
    const struct {
        std::u16string_view symbol;
        int blank, krs, name;
    } cases[] = {{u"PIT38_11A", 63, 57, 1057}, {u"PIT39_7A", 57, 51, 1051}};
    OneOffice offices;
    modules::SetTaxOfficeDirectory(&offices);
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
    modules::SetTaxOfficeDirectory(nullptr);
}

} // namespace
} // namespace vimo::calc::test
