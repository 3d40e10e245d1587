// The program's calculation as a person gets it: each set of the table is made with the
// new-set command and typed field by field through the document window (clicks, keys, ticks),
// and every amount the window shows must equal what the engine gives through its exports for
// the same inputs typed into a set of its own.

#include "base/formats/tests/TempFolder.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/ReturnSetBuilding.h"
#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

using namespace vimo;
using namespace vimo::app;

namespace program_calculation {

// One typed value: the document, the symbol the window is clicked at (a box of a group has a
// sub-symbol), the engine item that receives the same value, and the text. A value typed into
// a sub-field panel names the panel's box ("S_" and the sub-field's number) in `panelBox`.
struct TTyped {
    std::u16string alias;
    std::u16string symbol;
    std::u16string box;
    uint16_t engineNr;
    std::u16string text;
    QString panelBox = {};
};

struct TCalcSet {
    std::string name;
    std::vector<app::test::TSetDocument> documents;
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
        {u"P36L_12",
         [](dti::IDataTransferSet* s) { return heldForm(s->GetPIT36L(dti::kogo_podatnika, 1)); }},
    };
    return forms;
}

std::u16string amountText(int zloty) {
    return formdoc::IntToText(zloty);
}

// The table: every kind of set with several sets of figures.
std::vector<TCalcSet> calcSets() {
    std::vector<TCalcSet> sets;
    const app::test::TSetDocument pit37{u"PIT37_23", u"PIT37_23"};
    const app::test::TSetDocument pit36{u"PIT36_23", u"PIT36_23"};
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
    // PIT-28: lump sum on recorded revenue, typed where a click on 21 puts it: 21a of its panel.
    for (int revenue : {30000, 100000, 250000}) {
        sets.push_back({"PIT-28 " + std::to_string(revenue),
                        {{u"P28_19A", u"P28_19A"}},
                        {.Podatnika = true},
                        {{u"P28_19A", u"21", u"", 1021, amountText(revenue)}}});
    }
    return sets;
}

// A value typed into the box of a position's sub-field panel.
TTyped inPanel(std::u16string alias, std::u16string position, uint16_t subfield, int zloty) {
    return {
        std::move(alias), std::move(position), u"",
        subfield,         amountText(zloty),   QStringLiteral("S_") + QString::number(subfield)};
}

// The sets a person types as the forms make him: costs, contributions, business revenue and
// costs and lump-sum revenue into the boxes of the sub-field panels.
std::vector<TCalcSet> panelSets() {
    std::vector<TCalcSet> sets;
    const app::test::TSetDocument pit37{u"PIT37_23", u"PIT37_23"};
    const app::test::TSetDocument pit36{u"PIT36_23", u"PIT36_23"};
    // PIT-37: revenue and advance typed, costs and both contributions in their panels.
    for (int revenue : {18000, 36000, 60000, 85528, 120000, 250000}) {
        sets.push_back({"PIT-37 panels " + std::to_string(revenue),
                        {pit37},
                        {.Podatnika = true},
                        {{u"PIT37_23", u"37", u"", 37, amountText(revenue)},
                         {u"PIT37_23", u"41", u"", 41, amountText(revenue / 10)},
                         inPanel(u"PIT37_23", u"38", 1038, revenue > 100000 ? 3000 : 1335),
                         inPanel(u"PIT37_23", u"99", 1099, revenue * 1371 / 10000),
                         inPanel(u"PIT37_23", u"116", 1116, revenue * 775 / 10000)}});
    }
    // Costs alone, above and below the revenue.
    for (auto [revenue, costs] :
         {std::pair{40000, 2000}, std::pair{5000, 9000}, std::pair{90000, 1335},
          std::pair{150000, 40000}, std::pair{12000, 1335}}) {
        sets.push_back(
            {"PIT-37 costs panel " + std::to_string(revenue) + "/" + std::to_string(costs),
             {pit37},
             {.Podatnika = true},
             {{u"PIT37_23", u"37", u"", 37, amountText(revenue)},
              inPanel(u"PIT37_23", u"38", 1038, costs)}});
    }
    // Spouses together, each with costs and contributions in the panels.
    for (auto [own, spouse] : {std::pair{50000, 30000}, std::pair{140000, 0}}) {
        sets.push_back({"PIT-37 joint panels " + std::to_string(own) + "/" + std::to_string(spouse),
                        {pit37},
                        {.Wspolne = true},
                        {{u"PIT37_23", u"37", u"", 37, amountText(own)},
                         {u"PIT37_23", u"68", u"", 68, amountText(spouse)},
                         inPanel(u"PIT37_23", u"38", 1038, 1335),
                         inPanel(u"PIT37_23", u"99", 1099, own * 1371 / 10000),
                         inPanel(u"PIT37_23", u"116", 1116, own * 775 / 10000)}});
    }
    // PIT-37 with a child in PIT/O and costs and contributions in the panels.
    for (int revenue : {30000, 70000, 140000, 400000}) {
        TCalcSet s{"PIT-37 panels with a child " + std::to_string(revenue),
                   {pit37, {u"PITO_Z1", u"PITO_22", 0}},
                   {.Podatnika = true},
                   {{u"PIT37_23", u"37", u"", 37, amountText(revenue)},
                    {u"PIT37_23", u"41", u"", 41, amountText(revenue / 8)},
                    inPanel(u"PIT37_23", u"38", 1038, 1335),
                    inPanel(u"PIT37_23", u"99", 1099, revenue * 1371 / 10000),
                    inPanel(u"PIT37_23", u"116", 1116, revenue * 775 / 10000),
                    {u"PITO_Z1", u"151", u"", 151, u"Kowalska"},
                    {u"PITO_Z1", u"152", u"", 152, u"Anna"},
                    {u"PITO_Z1", u"153", u"", 153, u"10271512345"}}};
        for (int month = 1; month <= 12; ++month)
            s.typed.push_back({u"PITO_Z1", u"157", formdoc::IntToText(month), 0, u""});
        sets.push_back(std::move(s));
    }
    // PIT-36 with a PIT/B: the partnership's revenue and costs in their panels.
    for (auto [revenue, costs] :
         {std::pair{200000, 120000}, std::pair{50000, 60000}, std::pair{90000, 10000},
          std::pair{400000, 100000}, std::pair{30000, 0}, std::pair{1000000, 650000}}) {
        sets.push_back(
            {"PIT-36 with PIT/B panels " + std::to_string(revenue),
             {pit36, {u"PITB_Z1", u"PITB_14A", 0}},
             {.Podatnika = true},
             {inPanel(u"PITB_Z1", u"10", 1010, revenue), inPanel(u"PITB_Z1", u"11", 1011, costs)}});
    }
    // PIT-28: revenue at each rate of the taxpayer, two amounts each.
    const uint16_t rates[] = {20, 21, 22, 23, 24, 25};
    for (uint16_t rate : rates)
        for (int revenue : {40000, 100000}) {
            const std::u16string position = formdoc::IntToText(rate);
            sets.push_back(
                {"PIT-28 panel " + std::to_string(rate) + " " + std::to_string(revenue),
                 {{u"P28_19A", u"P28_19A"}},
                 {.Podatnika = true},
                 {inPanel(u"P28_19A", position, static_cast<uint16_t>(1000 + rate), revenue)}});
        }
    // PIT-28: revenue at two rates together.
    sets.push_back(
        {"PIT-28 panels 3 % and 8,5 %",
         {{u"P28_19A", u"P28_19A"}},
         {.Podatnika = true},
         {inPanel(u"P28_19A", u"20", 1020, 60000), inPanel(u"P28_19A", u"22", 1022, 50000)}});
    // PIT-38: gains typed, the lump-sum tax not collected by the payer in 36's panel.
    for (auto [revenue, costs] : {std::pair{10000, 4000}, std::pair{80000, 95000}}) {
        sets.push_back({"PIT-38 panel " + std::to_string(revenue),
                        {{u"PIT38_11A", u"PIT38_11A"}},
                        {.Podatnika = true},
                        {{u"PIT38_11A", u"20", u"", 20, amountText(revenue)},
                         {u"PIT38_11A", u"21", u"", 21, amountText(costs)},
                         inPanel(u"PIT38_11A", u"36", 1036, 120)}});
    }
    // PIT-36L: the revenue increase in 13's panel and the lump-sum tax not collected in 52's.
    for (auto [revenue, costs] : {std::pair{300000, 100000}, std::pair{80000, 20000}}) {
        sets.push_back({"PIT-36L panels " + std::to_string(revenue),
                        {{u"P36L_12", u"P36L_12"}},
                        {.Podatnika = true},
                        {inPanel(u"P36L_12", u"13", 3013, revenue / 10),
                         inPanel(u"P36L_12", u"52", 1052, costs / 100)}});
    }
    return sets;
}

class ProgramCalculation : public vimo::app::test::PanelWindowTest {
protected:
    // The same inputs typed into a set of the engine's own through its exports.

    std::map<std::u16string, ComPtr<dti::IDataTransferForm>> engineSet(const TCalcSet& c) {
        return engineSet(c, c.typed.size());
    }
    // The inputs typed so far, the first `count` of the set's list.
    std::map<std::u16string, ComPtr<dti::IDataTransferForm>> engineSet(const TCalcSet& c,
                                                                       size_t count) {
        FEngineSet =
            calc::EngineCreateDataTransferSet(EngineKindOfWay(SettlementWayOfFlags(c.flags)));
        std::map<std::u16string, ComPtr<dti::IDataTransferForm>> forms;
        if (!FEngineSet)
            return forms;
        for (const app::test::TSetDocument& d : c.documents)
            forms[d.alias] = engineForms().at(d.alias)(FEngineSet.get());
        // A new PIT-38 of the window starts with the year's rate in 30.
        if (auto at = forms.find(u"PIT38_11A"); at != forms.end() && at->second)
            if (auto rate = ComPtr<dti::IDataTransferItem>::attach(at->second->FindItem(30))) {
                BstrHolder text(std::u16string(u"19"));
                rate->SetAsString(text.get());
            }
        for (size_t k = 0; k < count && k < c.typed.size(); ++k) {
            const TTyped& t = c.typed[k];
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
    // Every amount position of the window's documents against the engine's item of the same
    // number, for the first `count` inputs; the number of positions compared.
    int compareWithEngine(app::test::TWindowDriver& driver, const TCalcSet& c, size_t count) {
        auto forms = engineSet(c, count);
        int compared = 0;
        for (auto& [alias, form] : forms) {
            EXPECT_TRUE(form) << utf16ToUtf8(alias);
            formdoc::TFormulData* doc = driver.document(alias);
            EXPECT_NE(doc, nullptr) << utf16ToUtf8(alias);
            if (!form || !doc)
                continue;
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
        return compared;
    }

    // Clicks the position, puts the mouse into the panel's box, types the amount over what it
    // shows and confirms the panel with "Dalej >"; false when there is no such box.
    bool typeIntoPanel(app::test::TWindowDriver& driver, const TTyped& t) {
        if (!driver.click(t.alias, t.symbol))
            return false;
        docwindow::TFormulEditManager* m = driver.frame().FormulEditManager();
        QWidget* panel = m && m->Editor() ? m->Editor()->Control() : nullptr;
        auto* box = panel ? panel->findChild<QLineEdit*>(t.panelBox) : nullptr;
        if (!box || !box->isEnabled())
            return false;
        const QPoint at = box->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
        // A box outside the panel's Tab run takes no focus from the mouse.
        if (QApplication::focusWidget() != box)
            box->setFocus(Qt::MouseFocusReason);
        app::test::TWindowDriver::key(Qt::Key_A, {}, Qt::ControlModifier);
        app::test::TWindowDriver::type(QString::fromStdU16String(t.text));
        auto* next = panel->findChild<QToolButton*>(QStringLiteral("b_Next"));
        if (!next)
            return false;
        next->click();
        QApplication::processEvents();
        return true;
    }
    // One input as a person makes it: a panel's box, a ticked square or a typed position.
    bool typeInput(app::test::TWindowDriver& driver, const TTyped& t) {
        if (!t.panelBox.isEmpty())
            return typeIntoPanel(driver, t);
        if (!t.box.empty())
            return driver.click(t.alias, t.symbol, t.box);
        return driver.enter(t.alias, t.symbol, QString::fromStdU16String(t.text));
    }

    ComPtr<dti::IDataTransferSet> FEngineSet;
};

} // namespace program_calculation

using program_calculation::ProgramCalculation;

TEST_F(ProgramCalculation, EverySetTypedThroughTheWindowShowsTheEnginesAmounts) {
    app::test::TWindowDriver driver(*window, ticks);
    const auto sets = program_calculation::calcSets();
    ASSERT_GE(sets.size(), 30u);
    for (const program_calculation::TCalcSet& c : sets) {
        SCOPED_TRACE(c.name);
        driver.frame().SetNoSave(true);
        ASSERT_TRUE(driver.newSet(c.documents, c.flags));
        for (const program_calculation::TTyped& t : c.typed)
            EXPECT_TRUE(typeInput(driver, t))
                << utf16ToUtf8(t.alias) << " " << utf16ToUtf8(t.symbol);
        driver.frame().StopEdit();
        QApplication::processEvents();
        EXPECT_GT(compareWithEngine(driver, c, c.typed.size()), 0);
    }
}

// Amounts typed into the sub-field panels' boxes, with no recalculation command: after each
// confirmed panel or position the window shows what the engine gives for the inputs typed so
// far; saved and opened again, the set shows the same figures, no message of a value unlike
// the computed one and no red message it did not show before.
TEST_F(ProgramCalculation, EverySetTypedIntoThePanelsShowsTheEnginesAmountsAfterEachInput) {
    app::test::TWindowDriver driver(*window, ticks);
    const auto sets = program_calculation::panelSets();
    ASSERT_GE(sets.size(), 40u);
    for (const program_calculation::TCalcSet& c : sets) {
        SCOPED_TRACE(c.name);
        driver.frame().SetNoSave(true);
        ASSERT_TRUE(driver.newSet(c.documents, c.flags));
        for (size_t k = 0; k < c.typed.size(); ++k) {
            const program_calculation::TTyped& t = c.typed[k];
            SCOPED_TRACE(utf16ToUtf8(t.alias) + " " + utf16ToUtf8(t.symbol) + " " +
                         t.panelBox.toStdString());
            ASSERT_TRUE(typeInput(driver, t));
            // The square groups of a child's months are compared once the year is ticked.
            if (t.box.empty() || k + 1 == c.typed.size())
                compareWithEngine(driver, c, k + 1);
        }
        driver.frame().StopEdit();
        QApplication::processEvents();
        const std::vector<std::u16string> redBefore = app::test::RedMessagesOf(driver.frame());

        ASSERT_TRUE(saveAndOpenAgain());
        SCOPED_TRACE("opened again");
        EXPECT_GT(compareWithEngine(driver, c, c.typed.size()), 0);
        for (const app::test::TSetDocument& d : c.documents) {
            formdoc::TFormulData* doc = driver.document(d.alias);
            ASSERT_NE(doc, nullptr);
            const std::u16string said = app::test::AllMessagesOf(*doc);
            EXPECT_EQ(said.find(u16("niezgodna z obliczoną")), std::u16string::npos)
                << utf16ToUtf8(said);
        }
        // Nor any red message the set did not show before it was saved.
        std::vector<std::u16string> newRed;
        std::ranges::set_difference(app::test::RedMessagesOf(driver.frame()), redBefore,
                                    std::back_inserter(newRed));
        for (const std::u16string& text : newRed)
            ADD_FAILURE() << "new after opening: " << utf16ToUtf8(text);
    }
}
