// The program's calculation as a person gets it: each set of the table is made with the
// new-set command and typed field by field through the document window (clicks, keys, ticks),
// and every amount the window shows must equal what the engine gives through its exports for
// the same inputs typed into a set of its own.

#include "desktop/app/BatchWindow.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"

#include <functional>
#include <map>

using namespace vimo;
using namespace vimo::app;

namespace program_calculation {

// One typed value: the document, the symbol the window is clicked at (a box of a group has a
// sub-symbol), the engine item that receives the same value, and the text.
struct TTyped {
    std::u16string alias;
    std::u16string symbol;
    std::u16string box;
    uint16_t engineNr;
    std::u16string text;
};

struct TCalcSet {
    std::string name;
    std::vector<test::TSetDocument> documents;
    TSettlementFlags flags;
    std::vector<TTyped> typed;
};

using TFormOfSet = std::function<ComPtr<dti::IDataTransferForm>(dti::IDataTransferSet*)>;

template <class I> ComPtr<dti::IDataTransferForm> heldForm(I* form) {
    return ComPtr<dti::IDataTransferForm>::attach(form);
}

// The engine's form each document of the window stands for.
const std::map<std::u16string, TFormOfSet>& engineForms() {
    static const std::map<std::u16string, TFormOfSet> forms = {
        {u"PIT37_23",
         [](dti::IDataTransferSet* s) {
             return heldForm(s->GetPITSkala(dti::kogo_podatnika, 1, dti::rp_PIT37));
         }},
        {u"PIT36_23",
         [](dti::IDataTransferSet* s) {
             return heldForm(s->GetPITSkala(dti::kogo_podatnika, 1, dti::rp_PIT36));
         }},
        {u"PITO_Z1",
         [](dti::IDataTransferSet* s) {
             auto skala = ComPtr<dti::IDataTransferPITSkala>::attach(
                 s->GetPITSkala(dti::kogo_podatnika, 1, dti::rp_Default));
             return skala ? heldForm(skala->GetDataTransferPITO(0, 1))
                          : ComPtr<dti::IDataTransferForm>();
         }},
        {u"PITB_Z1",
         [](dti::IDataTransferSet* s) {
             auto skala = ComPtr<dti::IDataTransferPITSkala>::attach(
                 s->GetPITSkala(dti::kogo_podatnika, 1, dti::rp_Default));
             return skala ? heldForm(skala->GetDataTransferPITB(dti::kogo_podatnika, 0, 1))
                          : ComPtr<dti::IDataTransferForm>();
         }},
        {u"PIT38_11A",
         [](dti::IDataTransferSet* s) { return heldForm(s->GetPIT38(dti::kogo_podatnika, 1)); }},
        {u"P28_19A",
         [](dti::IDataTransferSet* s) { return heldForm(s->GetPIT28(dti::kogo_podatnika, 1)); }},
    };
    return forms;
}

std::u16string amountText(int zloty) {
    return formdoc::IntToText(zloty);
}

// The table: every kind of set with several sets of figures.
std::vector<TCalcSet> calcSets() {
    std::vector<TCalcSet> sets;
    const test::TSetDocument pit37{u"PIT37_23", u"PIT37_23"};
    const test::TSetDocument pit36{u"PIT36_23", u"PIT36_23"};
    // PIT-37 alone: revenue, costs and advances of the taxpayer.
    for (int revenue : {12000, 30000, 45000, 85528, 90000, 150000, 400000}) {
        sets.push_back({"PIT-37 " + std::to_string(revenue),
                        {pit37},
                        {.Podatnika = true},
                        {{u"PIT37_23", u"37", u"", 37, amountText(revenue)},
                         {u"PIT37_23", u"40", u"", 40, amountText(revenue / 10)}}});
    }
    // PIT-37 with a PIT/O: a child for the whole year, or a donation.
    for (int revenue : {20000, 60000, 120000, 300000}) {
        TCalcSet s{"PIT-37 with a child " + std::to_string(revenue),
                   {pit37, {u"PITO_Z1", u"PITO_22", 0}},
                   {.Podatnika = true},
                   {{u"PIT37_23", u"37", u"", 37, amountText(revenue)},
                    {u"PIT37_23", u"40", u"", 40, amountText(revenue / 8)},
                    {u"PITO_Z1", u"151", u"", 151, u"10231501232"},
                    {u"PITO_Z1", u"152", u"", 152, u"Anna"},
                    {u"PITO_Z1", u"153", u"", 153, u"Kowalska"}}};
        for (int month = 1; month <= 12; ++month)
            s.typed.push_back({u"PITO_Z1", u"157", formdoc::IntToText(month), 0, u""});
        sets.push_back(std::move(s));
    }
    for (int gift : {500, 3000}) {
        sets.push_back({"PIT-37 with IKZE payments " + std::to_string(gift),
                        {pit37, {u"PITO_Z1", u"PITO_22", 0}},
                        {.Podatnika = true},
                        {{u"PIT37_23", u"37", u"", 37, u"70000"},
                         {u"PITO_Z1", u"29", u"", 1029, amountText(gift)}}});
    }
    // Spouses together.
    for (auto [own, spouse] : {std::pair{40000, 0}, std::pair{100000, 20000},
                               std::pair{200000, 150000}, std::pair{30000, 90000}}) {
        sets.push_back({"PIT-37 joint " + std::to_string(own) + "/" + std::to_string(spouse),
                        {pit37},
                        {.Wspolne = true},
                        {{u"PIT37_23", u"37", u"", 37, amountText(own)},
                         {u"PIT37_23", u"68", u"", 68, amountText(spouse)}}});
    }
    // A single parent.
    for (int revenue : {25000, 80000, 180000}) {
        sets.push_back({"PIT-37 single parent " + std::to_string(revenue),
                        {pit37},
                        {.Samotne = true},
                        {{u"PIT37_23", u"37", u"", 37, amountText(revenue)},
                         {u"PIT37_23", u"40", u"", 40, amountText(revenue / 9)}}});
    }
    // PIT-36 with a PIT/B: revenue and costs of a partnership.
    for (auto [revenue, costs] : {std::pair{200000, 120000}, std::pair{50000, 60000},
                                  std::pair{90000, 10000}, std::pair{400000, 100000}}) {
        sets.push_back({"PIT-36 with PIT/B " + std::to_string(revenue),
                        {pit36, {u"PITB_Z1", u"PITB_14A", 0}},
                        {.Podatnika = true},
                        {{u"PITB_Z1", u"10", u"", 1010, amountText(revenue)},
                         {u"PITB_Z1", u"11", u"", 1011, amountText(costs)}}});
    }
    // PIT-38: capital gains.
    for (auto [revenue, costs] :
         {std::pair{10000, 4000}, std::pair{5000, 9000}, std::pair{250000, 1000}}) {
        sets.push_back({"PIT-38 " + std::to_string(revenue),
                        {{u"PIT38_11A", u"PIT38_11A"}},
                        {.Podatnika = true},
                        {{u"PIT38_11A", u"20", u"", 20, amountText(revenue)},
                         {u"PIT38_11A", u"21", u"", 21, amountText(costs)}}});
    }
    // PIT-28: lump sum on recorded revenue.
    for (int revenue : {30000, 100000, 250000}) {
        sets.push_back({"PIT-28 " + std::to_string(revenue),
                        {{u"P28_19A", u"P28_19A"}},
                        {.Podatnika = true},
                        {{u"P28_19A", u"21", u"", 5021, amountText(revenue)}}});
    }
    return sets;
}

class ProgramCalculation : public vimo::app::test::EngineWindowTest {
protected:
    // The same inputs typed into a set of the engine's own through its exports.
    std::map<std::u16string, ComPtr<dti::IDataTransferForm>> engineSet(const TCalcSet& c) {
        FEngineSet =
            calc::EngineCreateDataTransferSet(EngineKindOfWay(SettlementWayOfFlags(c.flags)));
        std::map<std::u16string, ComPtr<dti::IDataTransferForm>> forms;
        if (!FEngineSet)
            return forms;
        for (const test::TSetDocument& d : c.documents)
            forms[d.alias] = engineForms().at(d.alias)(FEngineSet.get());
        for (const TTyped& t : c.typed) {
            auto& form = forms[t.alias];
            if (!form)
                continue;
            if (!t.box.empty()) {
                // A ticked box: the bit of its group.
                auto group = ComPtr<dti::IDataTransferItem>::attach(
                    form->FindItem(static_cast<uint16_t>(std::stoi(utf16ToUtf8(t.symbol)))));
                if (!group)
                    continue;
                dti::TSetOfByte bits = group->GetAsBits();
                bits.include(std::stoi(utf16ToUtf8(t.box)) - 1);
                group->SetAsBits(bits);
                continue;
            }
            auto item = ComPtr<dti::IDataTransferItem>::attach(form->FindItem(t.engineNr));
            if (item && item->DataType() == dti::dtt_Currency) {
                item->SetAsCurr(int64_t(std::stoll(utf16ToUtf8(t.text))) * 10000);
            } else if (item) {
                BstrHolder text(t.text);
                item->SetAsString(text.get());
            }
        }
        FEngineSet->Calculate();
        return forms;
    }
    ComPtr<dti::IDataTransferSet> FEngineSet;
};

} // namespace program_calculation

using program_calculation::ProgramCalculation;

TEST_F(ProgramCalculation, EverySetTypedThroughTheWindowShowsTheEnginesAmounts) {
    test::TWindowDriver driver(*window, ticks);
    const auto sets = program_calculation::calcSets();
    ASSERT_GE(sets.size(), 30u);
    for (const program_calculation::TCalcSet& c : sets) {
        SCOPED_TRACE(c.name);
        driver.frame().SetNoSave(true);
        ASSERT_TRUE(driver.newSet(c.documents, c.flags));
        for (const program_calculation::TTyped& t : c.typed) {
            if (t.box.empty())
                EXPECT_TRUE(driver.enter(t.alias, t.symbol, QString::fromStdU16String(t.text)))
                    << utf16ToUtf8(t.alias) << " " << utf16ToUtf8(t.symbol);
            else
                EXPECT_TRUE(driver.click(t.alias, t.symbol, t.box))
                    << utf16ToUtf8(t.alias) << " " << utf16ToUtf8(t.symbol);
        }
        driver.frame().StopEdit();
        QApplication::processEvents();

        auto forms = engineSet(c);
        for (const program_calculation::TTyped& t : c.typed)
            ASSERT_TRUE(forms[t.alias]) << utf16ToUtf8(t.alias);
        int compared = 0;
        for (auto& [alias, form] : forms) {
            formdoc::TFormulData* doc = driver.document(alias);
            ASSERT_NE(doc, nullptr) << utf16ToUtf8(alias);
            for (int32_t i = 0; i < doc->FieldList.Count(); ++i) {
                formdoc::TFormulField* f = doc->FieldList.FormulField(i);
                int32_t nr = 0;
                if (f->DataType != formdoc::dt_Currency || !f->SubSymbol().empty() ||
                    !formdoc::TryTextToInt(f->Symbol(), nr) || nr <= 0 || nr > 65535)
                    continue;
                auto item = ComPtr<dti::IDataTransferItem>::attach(
                    form->FindItem(static_cast<uint16_t>(nr)));
                if (!item || item->DataType() != dti::dtt_Currency)
                    continue;
                // The 1 % designation is the program's own choice of an organisation (the
                // settings may name one), not a figure typed by the table.
                if (BstrHolder(item->GetAnalytic()).str().find(u"OPP") != std::u16string::npos)
                    continue;
                const std::string screen =
                    f->ValueText().empty() ? "-" : std::to_string(f->AsCurrency());
                const std::string engine =
                    item->GetIsEmpty() ? "-" : std::to_string(item->GetAsCurr());
                EXPECT_EQ(screen, engine) << utf16ToUtf8(alias) << " position " << nr;
                ++compared;
            }
        }
        EXPECT_GT(compared, 0);
    }
}
