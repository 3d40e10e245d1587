#include "EngineSetLib.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class SetLoading : public EngineSetTest {};

std::vector<uint16_t> calcNumbers(IDataTransferForm* form) {
    return takeWordArray(form->GetCalcNrPolList());
}

// The numbers of a list that occur more than once.
std::vector<uint16_t> repeated(std::vector<uint16_t> list) {
    std::sort(list.begin(), list.end());
    std::vector<uint16_t> r;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i] == list[i - 1] && (r.empty() || r.back() != list[i]))
            r.push_back(list[i]);
    return r;
}

bool holds(const std::vector<uint16_t>& list, uint16_t number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

TEST_F(SetLoading, LoadedValuesAreCalculatedAndEachWrapperListsWhatChangedOnce) {
    auto set = engine().newSet(rrMalzonkowRazem);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pito = own(pit37->GetDataTransferPITO(0, 1));
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    ASSERT_TRUE(pit37 && pito && pit38);
    // The employment of the return's own person on the PIT-37 map: revenue 37, costs 38 and
    // the income 39, which the return computes.
    auto revenue = own(pit37->FindItem(uint16_t{37}));
    auto costs = own(pit37->FindItem(uint16_t{38}));
    auto income = own(pit37->FindItem(uint16_t{39}));
    ASSERT_TRUE(revenue && costs && income);

    set->SetLoadingData(1);
    EXPECT_EQ(set->GetLoadingData(), 1);
    revenue->SetAsText(Arg(u"5000,00"));
    set->SetLoadingData(0);
    EXPECT_EQ(set->GetLoadingData(), 0);
    set->Calculate();

    EXPECT_EQ(revenue->GetAsCurr(), 50000000);
    EXPECT_EQ(income->GetAsCurr(), revenue->GetAsCurr() - costs->GetAsCurr());
    EXPECT_EQ(income->IsResultField(), 1);
    const struct {
        const char* name;
        IDataTransferForm* form;
    } cases[] = {{"PIT-37", pit37.get()}, {"PIT/O", pito.get()}, {"PIT-38", pit38.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(repeated(calcNumbers(c.form)), std::vector<uint16_t>{});
        EXPECT_EQ(calcNumbers(c.form), std::vector<uint16_t>{});
    }

    // A later edit outside the bracket: the changed income is listed again, once.
    revenue->SetAsText(Arg(u"6000"));
    set->Calculate();
    const std::vector<uint16_t> changed = calcNumbers(pit37.get());
    EXPECT_TRUE(holds(changed, 39));
    EXPECT_EQ(repeated(changed), std::vector<uint16_t>{});
    EXPECT_EQ(income->GetAsCurr(), revenue->GetAsCurr() - costs->GetAsCurr());
    set->Calculate();
    EXPECT_EQ(calcNumbers(pit37.get()), std::vector<uint16_t>{});
}

TEST_F(SetLoading, NewKindOfSettlementEmptiesTheSetAndRebindsThePersonViews) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pitItem = itemWith(pit37.get(), u"ppPrzychSPKraj");
    ASSERT_TRUE(pitItem);
    const int32_t itemCount = pit37->ItemCount();
    auto person = own(set->GetPodatnik(kogo_podatnika));
    auto oldName = own(person->GetNazwisko());
    oldName->SetAsText(Arg(u"Nowak"));
    EXPECT_EQ(str(oldName->GetAsText()), u"Nowak");

    set->SetRodzajRozliczenia(rrPodatnika); // same kind: nothing happens
    EXPECT_EQ(set->FormCount(), 1);
    EXPECT_EQ(own(set->GetPITSkala(kogo_podatnika, 0, rp_Default)).get(), pit37.get());

    set->SetRodzajRozliczenia(rrMalzonkowOsobno);
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowOsobno);
    EXPECT_EQ(set->FormCount(), 0);
    EXPECT_FALSE(own(set->GetPITSkala(kogo_podatnika, 0, rp_Default)));

    // Objects the host kept from the old form set answer, but reach nothing any more.
    pitItem->SetAsText(Arg(u"7"));
    EXPECT_EQ(str(pitItem->GetAsText()), u"");
    oldName->SetAsText(Arg(u"Stary"));
    EXPECT_EQ(str(oldName->GetAsText()), u"");
    EXPECT_EQ(pit37->ItemCount(), itemCount);

    // The view itself is bound to the new persons.
    auto samePerson = own(set->GetPodatnik(kogo_podatnika));
    EXPECT_EQ(samePerson.get(), person.get());
    auto name = own(samePerson->GetNazwisko());
    EXPECT_EQ(str(name->GetAsText()), u"");
    name->SetAsText(Arg(u"Kowalski"));
    EXPECT_EQ(str(own(person->GetNazwisko())->GetAsText()), u"Kowalski");
    auto spouse = own(set->GetPodatnik(kogo_malzonka));
    EXPECT_EQ(str(own(spouse->GetNazwisko())->GetAsText()), u"");
    auto office = own(samePerson->GetUrzadSkarbowy());
    office->SetAsText(Arg(u"Urząd Skarbowy Kraków-Krowodrza"));
    EXPECT_EQ(str(office->GetAsText()), u"Urząd Skarbowy Kraków-Krowodrza");

    // And new returns can be made in the new form set.
    EXPECT_TRUE(own(set->GetPITSkala(kogo_malzonka, 1, rp_PIT36)));
}

TEST_F(SetLoading, PersonViewHasItsTwentyNineTypedItems) {
    auto set = engine().newSet(rrPodatnika);
    // A spouse view exists in every set.
    for (TKogoDanePIT who : {kogo_podatnika, kogo_malzonka}) {
        SCOPED_TRACE(int(who));
        auto p = own(set->GetPodatnik(who));
        ASSERT_TRUE(p);
        EXPECT_TRUE(answers(p.get(), IID_IPodatnik));
        auto first = own(p->GetNrIdent());
        auto second = own(p->GetNrIdent());
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(own(p->GetDataUrodzenia())->DataType(), dtt_DateTime);
        EXPECT_EQ(own(p->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków())->DataType(),
                  dtt_Bool);
        auto zus = own(p->GetRazemKwSkladekZUSPITWejsc());
        EXPECT_EQ(zus->DataType(), dtt_Currency);
        zus->SetAsCurr(1234500);
        EXPECT_EQ(zus->GetAsCurr(), 1234500);
        EXPECT_EQ(own(p->GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto())->DataType(), dtt_Bool);
        EXPECT_EQ(own(p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L())->DataType(),
                  dtt_Currency);
    }
    auto pod = own(set->GetPodatnik(kogo_podatnika));
    auto mal = own(set->GetPodatnik(kogo_malzonka));
    own(pod->GetImie())->SetAsText(Arg(u"Jan"));
    EXPECT_EQ(str(own(mal->GetImie())->GetAsText()), u"");
}

TEST_F(SetLoading, CalculateWithoutReturnsAndDeepEmpty) {
    auto set = engine().newSet(rrPodatnika);
    set->Calculate();
    EXPECT_EQ(set->ErrorCount(), 0);
    EXPECT_FALSE(own(set->GetError(0)));
    EXPECT_FALSE(own(set->GetError(-1)));
    auto pit38 = own(set->GetPIT38(kogo_podatnika, 1));
    auto amount = itemWith(pit38.get(), u".Kwota");
    ASSERT_TRUE(amount);
    amount->SetAsText(Arg(u"10"));
    EXPECT_EQ(str(amount->GetAsText()), u"10");
    set->DeepEmpty();
    EXPECT_EQ(str(amount->GetAsText()), u"");
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
}

// The texts of an item's messages, one a line.
std::u16string messagesOf(IDataTransferItem* item) {
    std::u16string out;
    for (int32_t e = 0; e < item->ErrorCount(); ++e)
        if (auto error = own(item->GetError(e)))
            out += str(error->GetText()) + u"\n";
    return out;
}

// A saved PIT-37 with its PIT/O read back inside the loading bracket, as a host opens a set:
// the deductions of position 120, which the return carries from the PIT/O (two children all
// year), loaded with the return's other figures. Loaded equal to what the calculation gives,
// the figure is the calculation's again and no check of a typed figure speaks of it; loaded
// unlike it, it stays as typed, and both the carried-amount message and the mismatch are told.
TEST_F(SetLoading, ALoadedFigureTheCalculationGivesAgainIsNoLongerTyped) {
    const struct {
        const char* name;
        std::u16string deductions;
        int64_t amount;
        bool agrees;
    } cases[] = {{"as calculated", u"2224,08", zl(2224, 8), true},
                 {"unlike the calculation", u"500,00", zl(500), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = engine().newSet(rrPodatnika);
        auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        ASSERT_TRUE(pit37);
        auto pito = own(pit37->GetDataTransferPITO(0, 1));
        ASSERT_TRUE(pito);
        set->SetLoadingData(1);
        type(pit37.get(), 37, u"60000,00");
        type(pit37.get(), 41, u"6000,00");
        // Children 1 and 2 of part E by their PESEL, each with the whole-year box.
        type(pito.get(), 151, u"12222212343");
        own(pito->FindItem(Arg(u"155_1")))->SetAsBool(1);
        type(pito.get(), 161, u"14311512341");
        own(pito->FindItem(Arg(u"165_1")))->SetAsBool(1);
        type(pit37.get(), 120, c.deductions);
        set->SetLoadingData(0);
        set->Calculate();

        auto deductions = own(pit37->FindItem(uint16_t{120}));
        ASSERT_TRUE(deductions);
        EXPECT_EQ(deductions->GetAsCurr(), c.amount);
        EXPECT_EQ(deductions->GetValueState(), c.agrees ? vs_default : vs_user);
        if (c.agrees) {
            EXPECT_EQ(deductions->IsResultField(), 1);
        }
        const std::u16string said = messagesOf(deductions.get());
        EXPECT_EQ(said.find(u"Do poz. ") != std::u16string::npos, !c.agrees) << utf16ToUtf8(said);
        EXPECT_EQ(said.find(u"niezgodna z obliczoną") != std::u16string::npos, !c.agrees);
        // What was typed stays typed.
        EXPECT_EQ(own(pit37->FindItem(uint16_t{37}))->GetValueState(), vs_user);
    }
}

// Every item and sub-field of a form, in the form's order, each sub-field before its item.
std::vector<ComPtr<IDataTransferItem>> itemsOf(IDataTransferForm* form) {
    std::vector<ComPtr<IDataTransferItem>> items;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (!item)
            continue;
        for (int32_t j = 0; j < item->SubfieldCount(); ++j)
            if (auto sub = own(item->GetSubField(j)); sub && sub.get() != item.get())
                items.push_back(std::move(sub));
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<uint16_t> sortedOnce(std::vector<uint16_t> list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// The loading bracket keeps who last wrote each value as it was before the bracket: the
// calculation that closes it marks nothing as its own. So what a set's calculation while still
// empty wrote, and the loading left, stays the calculation's (vs_default, and in a joint
// return two PIT/O items stay results); a set opened without that first calculation leaves
// them undecided (vs_undefined) and not results. A host opening a set therefore calculates it
// while empty first. The changed numbers it is told then are no reason for it: the one
// calculation after the loading lists every number the two calculations list together, and
// the values are the same either way.
TEST_F(SetLoading, WhatTheEmptySetsCalculationWroteStaysItsOwnThroughTheLoading) {
    struct Value {
        bool annex;
        uint16_t nr;
        const char16_t* text;
    };
    const std::vector<Value> sample = {
        {false, 1, u"70020112359"}, {false, 11, u"KOWALSKI"},  {false, 12, u"JAN"},
        {false, 13, u"25600"},      {false, 37, u"60000,00"},  {false, 1038, u"1335,00"},
        {false, 41, u"6000,00"},    {false, 1099, u"8226,00"}, {false, 1116, u"4000,00"},
        {true, 1, u"70020112359"},  {true, 5, u"KOWALSKI"},    {true, 6, u"JAN"},
        {true, 151, u"12222212343"}};
    struct Mark {
        bool annex;
        uint16_t nr;
        TDataTransferValueState state[2]; // opened without, with the empty set's calculation
        uint8_t result[2];
    };
    const struct {
        const char* name;
        TDataTransfer_RodzajRozliczenia kind;
        std::vector<Value> values;
        std::vector<Mark> marks;
    } cases[] = {
        {"the sample",
         rrPodatnika,
         sample,
         {{false, 107, {vs_undefined, vs_default}, {0, 0}},
          {false, 130, {vs_undefined, vs_default}, {1, 1}},
          {true, 1210, {vs_undefined, vs_default}, {0, 0}},
          {true, 4041, {vs_undefined, vs_default}, {1, 1}}}},
        {"a joint return",
         rrMalzonkowRazem,
         sample,
         {{false, 107, {vs_undefined, vs_default}, {0, 0}},
          {true, 4041, {vs_undefined, vs_default}, {0, 1}},
          {true, 4042, {vs_undefined, vs_default}, {0, 1}}}},
        {"an empty set", rrPodatnika, {}, {{false, 107, {vs_undefined, vs_default}, {0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> values[2];
        std::vector<uint16_t> listed[2];
        for (const bool emptyFirst : {false, true}) {
            SCOPED_TRACE(emptyFirst ? "calculated empty first" : "not calculated empty first");
            auto set = engine().newSet(c.kind);
            auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
            ASSERT_TRUE(pit37);
            auto pito = own(pit37->GetDataTransferPITO(0, 1));
            ASSERT_TRUE(pito);
            IDataTransferForm* forms[] = {pit37.get(), pito.get()};
            std::vector<uint16_t>& list = listed[emptyFirst];
            auto take = [&list](IDataTransferForm* f) {
                const std::vector<uint16_t> numbers = calcNumbers(f);
                list.insert(list.end(), numbers.begin(), numbers.end());
            };
            if (emptyFirst)
                for (IDataTransferForm* f : forms)
                    take(f);
            set->SetLoadingData(1);
            for (const Value& v : c.values)
                type(forms[v.annex], v.nr, v.text);
            set->SetCheckAllErrors(0);
            set->SetCheckAllErrors(1);
            set->SetLoadingData(0);
            for (IDataTransferForm* f : forms) {
                take(f);
                for (const auto& item : itemsOf(f))
                    values[emptyFirst].push_back(str(item->GetSymbol()) + u"=" +
                                                 str(item->GetFormattedValue()));
            }
            for (const Mark& m : c.marks) {
                SCOPED_TRACE(std::string(m.annex ? "PIT/O " : "PIT-37 ") + std::to_string(m.nr));
                auto item = own(forms[m.annex]->FindItem(m.nr));
                ASSERT_TRUE(item);
                EXPECT_EQ(item->GetValueState(), m.state[emptyFirst]);
                EXPECT_EQ(item->IsResultField(), m.result[emptyFirst]);
            }
        }
        EXPECT_EQ(values[false], values[true]);
        EXPECT_FALSE(listed[true].empty());
        EXPECT_EQ(sortedOnce(listed[false]), sortedOnce(listed[true]));
    }
}

} // namespace
