#include "ScriptedModule.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

class CalcQueueTest : public CalcTest {};

std::vector<std::u16string> tabSymbols(const TPITFormulCalc& c) {
    std::vector<std::u16string> out;
    for (const auto& e : c.LastTabOrder())
        out.push_back(e.Symbol);
    return out;
}

} // namespace

TEST_F(CalcQueueTest, DefaultQueueVisitsFieldsInNumericOrder) {
    ScriptedModule m(u"TQUEUE_1");
    m.Register();
    auto doc = LoadLayout("queue.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    mgr.ReCalcAll();
    EXPECT_EQ(m.FieldsVisited(c), (std::vector<uint16_t>{5, 12, 105}));
    EXPECT_EQ(m.StepsOf(c), 1); // the whole-document step comes first, once
    EXPECT_EQ(m.steps.front().second, 0);
    ASSERT_EQ(c->Queue().Count(), 4);
    EXPECT_EQ(c->Queue().Key(0), u" ");
    EXPECT_EQ(c->Queue().GetField(0), nullptr);
    // The default tab order is built the same way.
    EXPECT_EQ(doc->TabsQueueCount(), 3);
    EXPECT_EQ(doc->FindIndexTabsQueue(u"5", u"", 0, 2), 0);
    EXPECT_EQ(doc->FindIndexTabsQueue(u"105", u"", 0, 2), 2);
    mgr.DocumentRemoved(doc.get());
}

TEST_F(CalcQueueTest, ModuleOrdersCountDownAndSubfieldsComeBeforeTheirMainField) {
    ScriptedModule m(u"TMOD_1");
    m.info[info::CalcQueue] = [](TPITFormulCalc* c, uint16_t) {
        return c->TworzTabKolejnosci({{10, 7}});
    };
    m.info[info::TabOrder] = [](TPITFormulCalc* c, uint16_t) {
        return c->TworzTabKolejnosci({{40, 40}, {3, 1}});
    };
    static const formdoc::TRTabPodpol subfields[] = {
        {40, 41, u"41", u"pierwsze", 0, formdoc::tp_kwota, 0, nullptr, 0, 0},
        {40, 42, u"42", u"drugie", 0, formdoc::tp_kwota, 0, nullptr, 0, 0}};
    m.info[info::Subfields] = [](TPITFormulCalc* c, uint16_t) {
        return c->TworzTabPodpol(subfields, 1);
    };
    RegAutoWchodzenieWPodpola = true;
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    // Binding asked the calculation order, then the navigation order.
    ASSERT_GE(m.asked.size(), 2u);
    EXPECT_EQ(c->Queue().Count(), 4);
    std::vector<std::u16string> keys;
    for (int32_t i = 0; i < c->Queue().Count(); ++i)
        keys.push_back(c->Queue().Key(i));
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"10", u"9", u"8", u"7"}));
    EXPECT_EQ(tabSymbols(*c), (std::vector<std::u16string>{u"40", u"3", u"2", u"1"}));

    c->CreateTabPodpol_wywolanie();
    ASSERT_NE(doc->GetField_(u"41", u""), nullptr);
    EXPECT_EQ(doc->GetField_(u"40", u"")->SubFieldCount(), 2);
    c->ZmianaKolPoruszania();
    EXPECT_EQ(tabSymbols(*c), (std::vector<std::u16string>{u"41", u"42", u"40", u"3", u"2", u"1"}));
    // Listed subfields are not added a second time.
    m.info[info::TabOrder] = [](TPITFormulCalc* c, uint16_t) {
        return c->TworzTabKolejnosci({{42, 42}, {40, 40}});
    };
    c->ZmianaKolPoruszania();
    EXPECT_EQ(tabSymbols(*c), (std::vector<std::u16string>{u"42", u"41", u"40"}));
    c->AutoWchodzenieWPodpola = false;
    c->ZmianaKolPoruszania();
    EXPECT_EQ(tabSymbols(*c), (std::vector<std::u16string>{u"42", u"40"}));
    mgr.DocumentRemoved(doc.get());
}

TEST_F(CalcQueueTest, KoniecStopsTheLoopAfterItsEntryAndChangeMarksAreCleared) {
    ScriptedModule m(u"TMOD_1");
    m.info[info::CalcQueue] = [](TPITFormulCalc* c, uint16_t) {
        return c->TworzTabKolejnosci({{1, 6}});
    };
    m.calc = [](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        if (nr == 0)
            return;
        c->SetWynikKwota(Zl(nr));
        if (nr == 3)
            c->Koniec();
    };
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    mgr.ReCalcAll();
    EXPECT_EQ(m.FieldsVisited(c), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(doc->GetField_(u"3", u"")->AsCurrency(), Zl(3));
    EXPECT_EQ(doc->GetField_(u"4", u"")->ValueText(), u"");
    for (int32_t i = 0; i < doc->FieldList.Count(); ++i) {
        EXPECT_FALSE(doc->FieldList.FormulField(i)->Changed);
        EXPECT_FALSE(doc->FieldList.FormulField(i)->IsValueChanged);
    }
    mgr.DocumentRemoved(doc.get());
}

TEST_F(CalcQueueTest, FieldUnderEditIsComparedNotOverwritten) {
    ScriptedModule m(u"TMOD_1");
    std::vector<uint16_t> changedSeen;
    m.calc = [&](uint16_t nr, uint16_t nrZm, TPITFormulCalc* c) {
        if (nr == 1) {
            changedSeen.push_back(nrZm);
            c->SetWynikKwota(Zl(100));
        }
        if (nr == 2)
            c->SetWynikKwota(c->GetKwota(1) * 2);
    };
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    TFormulField* edited = doc->GetField_(u"1", u"");
    edited->SetAsCurrency(Zl(7));
    mgr.BeginCalc();
    c->CalcAll(edited, false, true, true, false);
    mgr.EndCalc();
    EXPECT_EQ(edited->AsCurrency(), Zl(7));
    EXPECT_EQ(edited->Error(), formdoc::fe_ValueNoComp);
    EXPECT_EQ(edited->ErrorText(), u"Zawartość pola jest niezgodna z obliczoną kwotą!");
    EXPECT_FALSE(edited->OnlyTestErrors());
    EXPECT_EQ(doc->GetField_(u"2", u"")->AsCurrency(), Zl(14));
    ASSERT_FALSE(changedSeen.empty());
    EXPECT_EQ(changedSeen.front(), 1);
    mgr.DocumentRemoved(doc.get());
}

TEST_F(CalcQueueTest, QuestionsOfFieldFunctionsIgnoreCase) {
    ScriptedModule m(u"TMOD_1");
    static TInfoAnswer seenWindow, seenSelf;
    m.info[info::FieldFunction] = [](TPITFormulCalc*, uint16_t nr) {
        return nr == 5 ? TInfoAnswer::FromText(u"PytanieTestowe") : TInfoAnswer{};
    };
    m.Register();
    RegisterProgramFunction(u"PytanieTestowe", [](TFieldFunctionAsk ask, int32_t id, int32_t,
                                                  TPITFormulCalc* method, int32_t) {
        seenWindow = ask(id, u"wh", method);
        seenSelf = ask(id, u"Gpf", method);
    });
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    int window = 0;
    mgr.OnGetFormulWindow = [&](TCustomFormulCalc*) -> void* { return &window; };
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);

    TInfoAnswer upper, lower;
    c->ProcPytanieDoProg(0, u"WH", upper);
    c->ProcPytanieDoProg(0, u"wh", lower);
    EXPECT_EQ(upper.object, &window);
    EXPECT_EQ(lower.object, &window);
    TInfoAnswer other;
    c->ProcPytanieDoProg(0, u"xyz", other);
    EXPECT_EQ(other.kind, TInfoAnswer::Kind::Number);
    EXPECT_EQ(other.number, 0);

    EXPECT_TRUE(c->FieldFunctionExec(u"5", u""));
    EXPECT_EQ(seenWindow.object, &window);
    EXPECT_EQ(seenSelf.object, c);
    EXPECT_FALSE(c->FieldFunctionExec(u"6", u""));
    ClearProgramFunctions();
    EXPECT_FALSE(c->FieldFunctionExec(u"5", u""));
    mgr.DocumentRemoved(doc.get());
}

TEST_F(CalcQueueTest, PickListsCaptionsAndModuleVariables) {
    ScriptedModule m(u"TMOD_1");
    m.info[info::SelectList] = [](TPITFormulCalc* c, uint16_t nr) {
        if (nr != 20)
            return TInfoAnswer{};
        return c->TworzTabWyboru(
            {{u"", u"Wybierz", 2}, {u"1", u"tak", 0}, {u"", u"pominięte", 0}, {u"2", u"nie", 0}});
    };
    m.info[info::DefCaption] = [](TPITFormulCalc* c, uint16_t) {
        return TInfoAnswer::FromText(c->TworzOpis(u"PIT-37 Kowalski\r\nreszta"));
    };
    m.Register();
    auto doc = LoadLayout("module.dig");
    auto doc2 = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    TPITFormulCalc* c2 = mgr.CreateFormulCalc(doc2.get(), false);
    TSelectList list;
    EXPECT_TRUE(c->GetFieldSelectList(u"20", u"", &list));
    EXPECT_EQ(list.Caption, u"Wybierz");
    EXPECT_EQ(list.Lines, (TStrings{u"tak=1", u"nie=2"}));
    EXPECT_FALSE(c->GetFieldSelectList(u"21", u"", &list));
    EXPECT_EQ(c->GetDefCaption(), u"PIT-37 Kowalski");
    EXPECT_EQ(MakeDefaultCaption(*c), c->GetDefCaption());

    // Switching calculators between steps refreshes the second module's variables first.
    m.asked.clear();
    c->CalcField(doc->GetField_(u"1", u""), true);
    c2->CalcField(doc2->GetField_(u"1", u""), true);
    const auto refreshes = std::count(m.asked.begin(), m.asked.end(), int(info::RefreshVars));
    EXPECT_GE(refreshes, 2);
    mgr.DocumentRemoved(doc.get());
    mgr.DocumentRemoved(doc2.get());
}

// The queue's order is the keys' text order without regard to case (Polish letters too, and
// a key before the longer keys it begins), with keys equal but for case left in the order
// they were added.
TEST(CalcQueueOrder, KeysSortWithoutCaseAndEqualKeysKeepTheirOrder) {
    struct Case {
        std::u16string key;
        size_t rank; // its place after sorting
    };
    const Case cases[] = {
        {u" 12b", 3}, {u"ąb", 10}, {u" 12", 1}, {u" 12B", 4}, {u"Ąa", 9}, {u"  5", 0},
        {u" 12a", 2}, {u"z", 6},   {u"Z1", 7},  {u"ĄB", 11},  {u"a", 5},  {u"z1", 8},
    };
    std::vector<std::unique_ptr<TFormulField>> fields;
    TCalcQueue queue;
    for (const Case& c : cases) {
        fields.push_back(std::make_unique<TFormulField>());
        queue.Add(fields.back().get(), c.key);
    }
    queue.Add(nullptr, u"");
    queue.Sort();
    ASSERT_EQ(static_cast<size_t>(queue.Count()), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(queue.GetField(static_cast<int32_t>(cases[i].rank)), fields[i].get());
        EXPECT_EQ(queue.Key(static_cast<int32_t>(cases[i].rank)), cases[i].key);
    }
}

// A field's key in the default queue: its symbol padded on the left with blanks to the width,
// then its sub-symbol; a symbol as wide as the width or wider stays as it is.
TEST(CalcQueueOrder, AFieldsKeyIsItsSymbolPaddedToTheWidthThenItsSubSymbol) {
    struct Case {
        std::u16string symbol, subSymbol;
        size_t width;
        std::u16string key;
    };
    const Case cases[] = {
        {u"5", u"", 3, u"  5"},
        {u"12", u"b", 3, u" 12b"},
        {u"123", u"", 3, u"123"},
        {u"1234", u"x", 3, u"1234x"},
        {u"7", u"", 0, u"7"},
        {u"", u"", 2, u"  "},
        {u"", u"a", 0, u"a"},
        {u"402_1", u"Podpozycja-długa", 12, u"       402_1Podpozycja-długa"},
        {u"ŻÓŁW", u"ąę", 6, u"  ŻÓŁWąę"},
    };
    for (const Case& c : cases) {
        TFormulField f;
        f.SetSymbol(c.symbol);
        f.SetSubSymbol(c.subSymbol);
        EXPECT_EQ(QueueKey(f, c.width), c.key) << utf16ToUtf8(c.symbol) << " " << c.width;
    }
}

namespace {

// The default queue's order as it was made: every field keyed by its QueueKey for the width of
// the longest symbol, the keys upper-cased and sorted stably.
std::vector<const TFormulField*>
orderOfPaddedKeys(const std::vector<std::unique_ptr<TFormulField>>& fields) {
    size_t width = 0;
    for (const auto& f : fields)
        width = std::max(width, f->Symbol().size());
    std::vector<std::pair<std::u16string, const TFormulField*>> keyed;
    for (const auto& f : fields)
        if (std::u16string key = QueueKey(*f, width); !key.empty())
            keyed.emplace_back(formdoc::UpperText(key), f.get());
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const TFormulField*> order;
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

std::vector<const TFormulField*>
orderOfQueue(const std::vector<std::unique_ptr<TFormulField>>& fields) {
    size_t width = 0;
    for (const auto& f : fields)
        width = std::max(width, f->Symbol().size());
    TCalcQueue queue;
    for (const auto& f : fields)
        queue.AddField(f.get(), width);
    queue.Sort();
    std::vector<const TFormulField*> order;
    for (int32_t i = 0; i < queue.Count(); ++i)
        order.push_back(queue.GetField(i));
    return order;
}

} // namespace

// The default queue orders its fields as their keys padded with blanks to the longest symbol
// order, without making those keys: blanks inside and before symbols, letters in either case
// (Polish ones too), sub-symbols, equal keys, a field without any symbol, one longer than the
// rest.
TEST(CalcQueueOrder, FieldsComeInTheOrderOfTheirPaddedKeys) {
    using Fields = std::vector<std::pair<std::u16string, std::u16string>>;
    const Fields cases[] = {
        {{u"105", u""}, {u"5", u""}, {u"12", u""}, {u"12", u"b"}, {u"12", u"a"}, {u"12", u"B"}},
        {{u"a", u""}, {u"A", u""}, {u" b", u""}, {u"B", u""}, {u"", u""}, {u"", u"x"}},
        {{u"ŻÓŁW", u"ąę"}, {u"żółw", u""}, {u"Ą", u""}, {u"z", u"ź"}, {u"402_1", u"Pod"}},
        {{u"1 2", u""}, {u"12", u""}, {u" 12", u""}, {u"  ", u""}, {u"!", u""}, {u"1", u"!"}},
        {{u"7", u""}, {u"7", u""}, {u"7", u"a"}, {u"x", u"a"}, {u"X", u"A"}, {u"x", u""}},
        {{std::u16string(300, u'9'), u""},
         {u"9", u""},
         {std::u16string(299, u' ') + u"9", u""},
         {std::u16string(300, u' '), u""},
         {u"99", u"9"}},
        {{u"", u""}, {u"", u""}},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(c);
        std::vector<std::unique_ptr<TFormulField>> fields;
        for (const auto& [symbol, subSymbol] : cases[c]) {
            fields.push_back(std::make_unique<TFormulField>());
            fields.back()->SetSymbol(symbol);
            fields.back()->SetSubSymbol(subSymbol);
        }
        EXPECT_EQ(orderOfQueue(fields), orderOfPaddedKeys(fields));
    }
}

// A field name of megabytes (a line of data without "=") used to cost the queue the longest
// name for every field of the document: 1 MB of name asked for 462 MB. The queue keeps what the
// names themselves are.
TEST(CalcQueueOrder, TheQueueCostsWhatTheNamesCostNotTheLongestTimesTheirNumber) {
    std::vector<std::unique_ptr<TFormulField>> fields;
    size_t names = 0;
    for (int i = 0; i < 200; ++i) {
        fields.push_back(std::make_unique<TFormulField>());
        fields.back()->SetSymbol(formdoc::IntToText(i));
        names += fields.back()->Symbol().size();
    }
    fields.push_back(std::make_unique<TFormulField>());
    fields.back()->SetSymbol(std::u16string(10000, u'X'));
    names += 10000;
    TCalcQueue queue;
    for (const auto& f : fields)
        queue.AddField(f.get(), 10000);
    queue.Sort();
    size_t kept = 0;
    for (int32_t i = 0; i < queue.Count(); ++i)
        kept += queue.Key(i).size();
    EXPECT_EQ(kept, names);
    EXPECT_EQ(queue.GetField(0), fields[0].get());
    EXPECT_EQ(queue.GetField(queue.Count() - 1), fields.back().get());
}

// The navigation order a module gives, as the calculator and the document keep it: a group of
// boxes stands for its boxes, a symbol with an underscore is a field and its sub-symbol when no
// field has it whole, a symbol no field has stays as given, and with sub-fields entered each
// field's sub-fields not listed themselves (letters in any case) go just before it.
TEST_F(CalcQueueTest, NavigationOrderPutsBoxesSubFieldsAndUnknownSymbolsInTheirPlaces) {
    ScriptedModule m(u"TMOD_1");
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    ASSERT_NE(c, nullptr);
    const std::u16string yesNo = u"tak,nie";
    using formdoc::TRTabPodpol;
    const TRTabPodpol rows[] = {
        {40, 401, u"40a", u"Kwota", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        {40, 402, u"40b", u"Wybór", 1, formdoc::tp_przelZalezne, 1, yesNo.c_str(), 0, 0},
        {1, 101, u"1a", u"Kwota", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        {1, 102, u"1b", u"Zaznacz", 1, formdoc::tp_przelNiezalezne, 1, yesNo.c_str(), 0, 0},
    };
    c->TworzTabPodpol(rows, static_cast<int32_t>(std::size(rows)) - 1);
    const TRTabPodpol amount = {0, 0, u"", u"", 1, formdoc::tp_kwota, 0, nullptr, 0, 0};
    // Sub-fields with letters in their symbols and one with a sub-symbol.
    ASSERT_NE(
        doc->CreateSubField(u"40xy", u"", doc->GetField_(u"40", u""), u"40xy", u"Litery", &amount),
        nullptr);
    ASSERT_NE(doc->CreateSubField(u"Pozycja-długa-2", u"", doc->GetField_(u"2", u""), u"2p",
                                  u"Długa", &amount),
              nullptr);
    ASSERT_NE(doc->CreateSubField(u"5", u"b", doc->GetField_(u"5", u""), u"5b", u"Pod", &amount),
              nullptr);
    auto order = [&](const std::vector<std::u16string>& symbols) {
        c->TworzTabKolejnosci2(symbols);
        std::vector<std::u16string> kept, held;
        for (const auto& e : c->LastTabOrder())
            kept.push_back(e.Symbol + u"|" + e.SubSymbol);
        for (int32_t i = 0; i < doc->TabsQueueCount(); ++i)
            for (const auto& e : c->LastTabOrder())
                if (doc->FindIndexTabsQueue(e.Symbol, e.SubSymbol, i, i) == i) {
                    held.push_back(e.Symbol + u"|" + e.SubSymbol);
                    break;
                }
        EXPECT_EQ(held, kept) << "the document keeps the calculator's order";
        return kept;
    };
    using V = std::vector<std::u16string>;
    struct Case {
        bool enterSubFields;
        V symbols;
        V expected;
    };
    const Case cases[] = {
        {true,
         {u"40", u"1", u"2", u"3"},
         {u"401|", u"402_1|", u"402_2|", u"402|", u"40xy|", u"40|", u"101|", u"102_1|", u"102_2|",
          u"102|", u"1|", u"Pozycja-długa-2|", u"2|", u"3|"}},
        // A group listed stands for its boxes; its boxes, named without the mark of a member,
        // are still not listed, so they come before the main field too.
        {true,
         {u"402", u"40"},
         {u"402_1|", u"402_2|", u"401|", u"402_1|", u"402_2|", u"402|", u"40xy|", u"40|"}},
        // Sub-fields listed themselves, in another case, are not added again.
        {true,
         {u"40XY", u"401", u"pozycja-DŁUGA-2", u"40", u"2"},
         {u"40XY|", u"401|", u"pozycja-DŁUGA-2|", u"402_1|", u"402_2|", u"402|", u"40|", u"2|"}},
        // A field and its sub-symbol (which, named by its symbol alone, counts as listed with
        // its main field), symbols no field has.
        {true, {u"5_b", u"5", u"brak", u"7_z", u"x_"}, {u"5_b|", u"5|", u"brak|", u"7_z|", u"x_|"}},
        {true, {u"5", u"6"}, {u"5|", u"6|"}},
        {false, {u"40", u"402", u"1", u"5_b"}, {u"40|", u"402_1|", u"402_2|", u"1|", u"5_b|"}},
        {false, {}, {}},
    };
    for (const Case& k : cases) {
        c->AutoWchodzenieWPodpola = k.enterSubFields;
        const V got = order(k.symbols);
        EXPECT_EQ(got, k.expected)
            << "case of " << k.symbols.size() << " symbols, sub-fields " << k.enterSubFields;
    }
    mgr.DocumentRemoved(doc.get());
}

// A kind of calculator picks its own from the manager's list once per change of the list: the
// list's generation moves with every calculator listed, listed again under a new alias and
// taken away, so nothing picked outlives its document.
TEST_F(CalcQueueTest, TheListGenerationMovesWithEveryChangeOfTheCalculators) {
    ScriptedModule m(u"TQUEUE_1");
    m.Register();
    auto first = LoadLayout("queue.dig");
    auto second = LoadLayout("queue.dig");
    TFormulCalcManager mgr;
    uint64_t seen = mgr.ListGeneration();
    const auto moved = [&] {
        const bool result = mgr.ListGeneration() != seen;
        seen = mgr.ListGeneration();
        return result;
    };
    TPITFormulCalc* a = mgr.CreateFormulCalc(first.get(), false);
    EXPECT_TRUE(moved());
    TPITFormulCalc* b = mgr.CreateFormulCalc(second.get(), false);
    EXPECT_TRUE(moved());
    EXPECT_EQ(mgr.CreateFormulCalc(first.get(), true), a);
    EXPECT_FALSE(moved());
    mgr.ReCalcAll();
    EXPECT_FALSE(moved());
    mgr.UpdateDataAndCalc(second.get(), b);
    EXPECT_TRUE(moved());
    mgr.DocumentRemoved(first.get());
    EXPECT_TRUE(moved());
    EXPECT_EQ(mgr.FormulCalcCount(), 1);
    mgr.DocumentRemoved(second.get());
    EXPECT_TRUE(moved());
}
