// The look-ups of a document's field list while its fields change under it: external symbols
// re-keyed, fields removed and listed again with new keys, sub-fields made from a module's
// table over fields a data text made first.
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

TStrings lookupLayout(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

struct LookupDocument {
    TFormulData doc;
    std::map<std::u16string, TFormulField*> named;

    LookupDocument() {
        doc.LoadProject(
            lookupLayout({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=10", "nrTx=10a", "nrStr=1",
                          "typPola=1", "[Pole]", "nrp=11", "nrStr=1", "typPola=1", "[Pole]",
                          "nrp=12", "nrTx=12a", "nrStr=2", "typPola=1"}),
            fft_DIG, 1);
        named[u"10"] = doc.GetField_(u"10", u"");
        named[u"11"] = doc.GetField_(u"11", u"");
        named[u"12"] = doc.GetField_(u"12", u"");
    }
    // A field of the document made by hand, as the field builder makes a second one of a
    // symbol; the document frees it.
    TFormulField* add(const char16_t* name, const char16_t* symbol, const char16_t* sub,
                      const char16_t* ext, int32_t tab) {
        auto f = std::make_unique<TFormulField>();
        f->FormulData = &doc;
        f->SetSymbol(symbol);
        f->SetSubSymbol(sub);
        f->SetExtSymbol(ext);
        f->TabIndex = tab;
        EXPECT_GE(doc.FieldList.Add(f.get()), 0) << "adding " << utf16ToUtf8(name);
        named[name] = f.get();
        return f.release();
    }
};

enum LookupKind { lkSymbol, lkSymbolFirst, lkSymbolToEdit, lkPair, lkLong, lkExt, lkNextTab };

struct LookupCase {
    LookupKind kind;
    const char16_t* a;
    const char16_t* b;
    const char16_t* expected; // a name of the fixture, or nullptr for no field
};

} // namespace

TEST(FieldLookup, LookupsFollowChangedKeysRemovalsAndSubFields) {
    LookupDocument d;
    TFormulData& doc = d.doc;
    TFormulFieldList& list = doc.FieldList;

    // Boxes 6/1 and 6/2 around their bits field, and two fields of symbol 30 of which the
    // later one goes.
    d.add(u"box1", u"6", u"1", u"", 3);
    d.add(u"bits", u"6", u"", u"", 0);
    d.add(u"box2", u"6", u"2", u"", 4);
    d.add(u"early30", u"30", u"", u"30x", 0);
    TFormulField* late30 = d.add(u"late30", u"30", u"", u"30x", 0);
    list.Remove(late30);
    // Asked before it is freed: a later field may be made at the same address.
    EXPECT_EQ(list.IndexOf(late30), -1);
    d.named.erase(u"late30");
    delete late30;

    // A hidden 40 before an editable one, and 10 re-labelled after it was listed.
    TFormulField* edit40 = d.add(u"edit40", u"40", u"", u"", 0);
    TFormulField* hidden40 = d.add(u"hidden40", u"40", u"", u"", 0);
    hidden40->Hidden = true;
    (void)edit40;
    d.named[u"10"]->SetExtSymbol(u"10b");

    // 11 moves in the Tab order as the field builder moves a field: changed, then listed again.
    TFormulField* f11 = d.named[u"11"];
    f11->TabIndex = 2;
    list.Remove(f11);
    list.Add(f11);

    // A data text read before the tables made 900 by its label 7a; the table's sub-field 501
    // takes it over, and 502 is made new.
    TFormulField* loaded = doc.GetField(u"900", u"", true, nullptr);
    ASSERT_NE(loaded, nullptr);
    loaded->SetExtSymbol(u"7a");
    d.named[u"loaded"] = loaded;
    TFormulField* main = d.named[u"12"];
    main->TabIndex = 9;
    TRTabPodpol amount;
    amount.typ = tp_kwota;
    TFormulField* sub501 = doc.CreateSubField(u"501", u"", main, u"7a", u"Kwota", &amount);
    TFormulField* sub502 = doc.CreateSubField(u"502", u"", main, u"7b", u"Druga", &amount);
    ASSERT_EQ(sub501, loaded);
    ASSERT_NE(sub502, nullptr);
    d.named[u"sub502"] = sub502;

    // clang-format off
    const LookupCase cases[] = {
        {lkSymbol, u"6", u"", u"box2"},
        {lkPair, u"6", u"", u"bits"},
        {lkLong, u"6/1", u"", u"box1"},
        {lkSymbolFirst, u"6", u"", u"bits"},
        {lkSymbol, u"30", u"", u"early30"},
        {lkExt, u"30X", u"", u"early30"},
        {lkSymbol, u"40", u"", u"hidden40"},
        {lkSymbolToEdit, u"40", u"", u"edit40"},
        {lkExt, u"10b", u"", u"10"},
        {lkExt, u"10a", u"", nullptr},
        {lkExt, u"12A", u"", u"12"},
        {lkExt, u"6\\2", u"", u"box2"},
        {lkSymbol, u"900", u"", nullptr},
        {lkSymbol, u"501", u"", u"loaded"},
        {lkPair, u"501", u"", u"loaded"},
        {lkExt, u"7A", u"", u"loaded"},
        {lkSymbol, u"502", u"", u"sub502"},
        {lkExt, u"7b", u"", u"sub502"},
        {lkExt, u"502", u"", nullptr},
        {lkNextTab, u"11", u"", u"box1"},
        // Among equal Tab keys the field listed last comes first.
        {lkNextTab, u"box2", u"", u"sub502"},
        {lkNextTab, u"sub502", u"", u"loaded"},
    };
    // clang-format on
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.a) + " / " + utf16ToUtf8(c.b));
        TFormulField* got = nullptr;
        switch (c.kind) {
        case lkSymbol:
            got = list.FieldBySymbol(c.a);
            break;
        case lkSymbolFirst:
            got = list.FieldBySymbol(c.a, c.b, false, true);
            break;
        case lkSymbolToEdit:
            got = list.FieldBySymbol(c.a, c.b, false, false, true);
            break;
        case lkPair:
            got = list.FieldBySymbol(c.a, c.b, true);
            break;
        case lkLong:
            got = list.FieldByLongSymbol(c.a);
            break;
        case lkExt:
            got = list.FieldByExtSymbol(c.a);
            break;
        case lkNextTab:
            got = list.NextFieldByTab(d.named.at(c.a));
            break;
        }
        EXPECT_EQ(got, c.expected ? d.named.at(c.expected) : nullptr);
    }
    EXPECT_EQ(list.IndexOf(loaded), list.Count() - 2) << "listed again after its new symbol";
}

TEST(FieldLookup, AFieldIsListedOnceInItsDocument) {
    // The document frees every field it lists: a field listed twice would be freed twice.
    LookupDocument d;
    TFormulFieldList& list = d.doc.FieldList;
    TFormulField* first = d.add(u"first", u"5", u"", u"", 0);
    d.add(u"second", u"5", u"", u"", 0);
    const int32_t count = list.Count();
    EXPECT_EQ(list.Add(first), -1);
    EXPECT_EQ(list.Count(), count);
    list.Remove(first);
    EXPECT_EQ(list.Add(first), count - 1) << "removed, it may come back";
    EXPECT_EQ(list.FieldBySymbol(u"5"), first);
}

namespace {

struct MirrorField {
    const char16_t* symbol;
    const char16_t* sub;
    const char16_t* ext;
    int32_t tab;
    int32_t subTab;
};

// Two lists of twin fields: one changed through Remove and Add, the other through Relist.
struct MirrorLists {
    std::vector<std::unique_ptr<TFormulField>> left, right;
    TFormulFieldList byRemoveAdd, byRelist;

    void add(const MirrorField& m) {
        for (auto* side : {&left, &right}) {
            auto f = std::make_unique<TFormulField>();
            set(*f, m);
            (side == &left ? byRemoveAdd : byRelist).Add(f.get());
            side->push_back(std::move(f));
        }
    }
    static void set(TFormulField& f, const MirrorField& m) {
        f.SetSymbol(m.symbol);
        f.SetSubSymbol(m.sub);
        f.SetExtSymbol(m.ext);
        f.TabIndex = m.tab;
        f.SubTabIndex = m.subTab;
    }
    void change(size_t i, const MirrorField& m) {
        set(*left[i], m);
        byRemoveAdd.Remove(left[i].get());
        byRemoveAdd.Add(left[i].get());
        set(*right[i], m);
        byRelist.Relist(right[i].get());
    }
    // The twin's position of a field of one side, -1 for none.
    static int32_t at(const std::vector<std::unique_ptr<TFormulField>>& side,
                      const TFormulField* f) {
        for (size_t i = 0; i < side.size(); ++i)
            if (side[i].get() == f)
                return static_cast<int32_t>(i);
        return -1;
    }
    void expectSame() {
        ASSERT_EQ(byRemoveAdd.Count(), byRelist.Count());
        for (int32_t i = 0; i < byRemoveAdd.Count(); ++i)
            EXPECT_EQ(at(left, byRemoveAdd.FormulField(i)), at(right, byRelist.FormulField(i)))
                << "list position " << i;
        const char16_t* probes[] = {u"1", u"2", u"3", u"1a", u"2a", u"1\\x", u"9"};
        for (const char16_t* p : probes) {
            SCOPED_TRACE(utf16ToUtf8(p));
            EXPECT_EQ(at(left, byRemoveAdd.FieldBySymbol(p)), at(right, byRelist.FieldBySymbol(p)));
            EXPECT_EQ(at(left, byRemoveAdd.FieldBySymbol(p, u"x")),
                      at(right, byRelist.FieldBySymbol(p, u"x")));
            EXPECT_EQ(at(left, byRemoveAdd.FieldBySymbol(p, u"", true)),
                      at(right, byRelist.FieldBySymbol(p, u"", true)));
            EXPECT_EQ(at(left, byRemoveAdd.FieldBySymbol(p, u"", false, true)),
                      at(right, byRelist.FieldBySymbol(p, u"", false, true)));
            EXPECT_EQ(at(left, byRemoveAdd.FieldByExtSymbol(p)),
                      at(right, byRelist.FieldByExtSymbol(p)));
            TFormulFieldList l, r;
            byRemoveAdd.FieldsBySymbol(p, u"", &l);
            byRelist.FieldsBySymbol(p, u"", &r);
            ASSERT_EQ(l.Count(), r.Count());
            for (int32_t i = 0; i < l.Count(); ++i)
                EXPECT_EQ(at(left, l.FormulField(i)), at(right, r.FormulField(i)));
        }
        for (size_t i = 0; i < left.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(at(left, byRemoveAdd.NextFieldByTab(left[i].get())),
                      at(right, byRelist.NextFieldByTab(right[i].get())));
            EXPECT_EQ(at(left, byRemoveAdd.PrevFieldByTab(left[i].get())),
                      at(right, byRelist.PrevFieldByTab(right[i].get())));
        }
        EXPECT_EQ(at(left, byRemoveAdd.NextFieldByTab(nullptr)),
                  at(right, byRelist.NextFieldByTab(nullptr)));
    }
};

} // namespace

TEST(FieldLookup, RelistingAFieldAnswersAsRemovingAndAddingIt) {
    MirrorLists m;
    const MirrorField start[] = {
        {u"1", u"", u"", 1, 0}, {u"2", u"x", u"", 2, 0},  {u"1", u"x", u"1a", 1, 0},
        {u"3", u"", u"", 0, 0}, {u"2", u"", u"2a", 3, 1}, {u"1", u"", u"", 0, 0},
    };
    for (const MirrorField& f : start)
        m.add(f);
    m.expectSame();
    struct Change {
        size_t field;
        MirrorField to;
    };
    const Change changes[] = {
        {5, {u"1", u"", u"", 4, 0}},    // the last one gets a Tab position
        {0, {u"1", u"", u"", 1, 0}},    // unchanged, but no longer first of its symbol
        {3, {u"2", u"x", u"", 2, 0}},   // a new symbol pair shared with another field
        {2, {u"1", u"x", u"2a", 1, 0}}, // a new label shared with another field
        {1, {u"2", u"", u"", 0, 0}},    // loses its sub-symbol and its Tab position
        {4, {u"9", u"", u"", 3, 1}},    // a new symbol, the same Tab position
        {4, {u"9", u"", u"", 3, 1}},    // again, now the last of the list
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.field);
        m.change(c.field, c.to);
        m.expectSame();
    }
}

TEST(FieldLookup, ASubFieldWithBoxesIsListedAfterItsBoxesAndFirstUnderItsLabel) {
    LookupDocument d;
    TFormulData& doc = d.doc;
    TFormulFieldList& list = doc.FieldList;
    TFormulField* main = d.named[u"12"];
    main->TabIndex = 7;
    list.Relist(main);
    TRTabPodpol choice;
    choice.typ = tp_przelZalezne;
    choice.bitsTx = u"tak,nie";
    TFormulField* sub = doc.CreateSubField(u"601", u"", main, u"12b", u"Wyb\u00f3r", &choice);
    ASSERT_NE(sub, nullptr);
    TFormulField* yes = list.FieldBySymbol(u"601_1");
    TFormulField* no = list.FieldBySymbol(u"601_2");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    const int32_t n = list.Count();
    EXPECT_EQ(list.IndexOf(yes), n - 3);
    EXPECT_EQ(list.IndexOf(no), n - 2);
    EXPECT_EQ(list.IndexOf(sub), n - 1);
    // The boxes share the sub-field's label; the sub-field was labelled last.
    EXPECT_EQ(list.FieldByExtSymbol(u"12B"), sub);
    TFormulFieldList labelled;
    EXPECT_TRUE(list.FieldsBySymbol(u"601", u"", &labelled));
    EXPECT_EQ(labelled.Count(), 1);
    EXPECT_EQ(list.FieldBySymbol(u"601", u"", true), sub);
    // Tab order: the sub-field shares the main field's key and comes first under it, listed
    // later; the boxes follow by their positions.
    EXPECT_EQ(list.NextFieldByTab(sub), main);
    EXPECT_EQ(list.PrevFieldByTab(yes), main);
    EXPECT_EQ(list.NextFieldByTab(yes), no);
    EXPECT_EQ(list.PrevFieldByTab(no), yes);
    EXPECT_EQ(sub->BoolFieldCount(), 2);
    EXPECT_EQ(sub->ExtSymbol(), u"12b");
    EXPECT_EQ(sub->DataType, dt_Bits);
    EXPECT_EQ(yes->ExtSymbol(), u"12b");
}

namespace {

// The field a value of a symbol belongs to, asked step by step: the symbol's own field, any
// field of the symbol, the box of "S_n".
TFormulField* fieldOfSymbolStepByStep(const TFormulFieldList& list, std::u16string_view symbol) {
    if (TFormulField* f = list.FieldBySymbol(symbol, u"", true))
        return f;
    if (TFormulField* f = list.FieldBySymbol(symbol))
        return f;
    const size_t us = symbol.find(u'_');
    if (us == std::u16string_view::npos)
        return nullptr;
    return list.FieldBySymbol(symbol.substr(0, us), symbol.substr(us + 1));
}

struct SymbolCase {
    const char16_t* symbol;
    const char16_t* expected; // a name of the fixture, or nullptr for no field
};

struct SymbolStep {
    const char* what;
    std::function<void()> change;
    std::vector<SymbolCase> cases;
};

} // namespace

TEST(FieldLookup, AValueFindsItsOwnFieldElseAnyOfTheSymbolElseTheBox) {
    LookupDocument d;
    TFormulFieldList& list = d.doc.FieldList;
    TFormulField* own20 = d.add(u"own20", u"20", u"", u"", 0);
    d.add(u"box61", u"6", u"1", u"", 0);
    TFormulField* bits6 = d.add(u"bits6", u"6", u"", u"", 0);
    d.add(u"box62", u"6", u"2", u"", 0);
    TFormulField* sub71 = d.add(u"sub71", u"7", u"1", u"", 0);
    d.add(u"sub72", u"7", u"2", u"", 0);
    d.add(u"own8_1", u"8_1", u"", u"", 0);
    d.add(u"own9_1", u"9_1", u"", u"", 0);
    TFormulField* box91 = d.add(u"box91", u"9", u"1", u"", 0);
    d.add(u"abc", u"Abc", u"", u"", 0);
    d.add(u"pq", u"P", u"Q!", u"", 0);
    d.add(u"nosym", u"", u"1", u"", 0);
    TFormulField* twin30a = d.add(u"twin30a", u"30", u"", u"", 0);
    d.add(u"twin30b", u"30", u"", u"", 0);

    // clang-format off
    const SymbolStep steps[] = {
        {"as listed", [] {}, {
            {u"20", u"own20"},
            {u"10", u"10"},
            // Its own field before the boxes beside it, listed before or after it.
            {u"6", u"bits6"}, {u"6_1", u"box61"}, {u"6_2", u"box62"}, {u"6_3", nullptr},
            // Only fields with a sub-symbol: the one listed last, the box of "7_1".
            {u"7", u"sub72"}, {u"7_1", u"sub71"}, {u"7_", u"sub72"},
            // A box with a symbol of its own; its own field before the box 9/1.
            {u"8_1", u"own8_1"}, {u"8", nullptr}, {u"9_1", u"own9_1"}, {u"9", u"box91"},
            {u"aBC", u"abc"}, {u"abc_", u"abc"}, {u"20_", u"own20"},
            // "P!Q" and "!" spell the key of P with sub-symbol "Q!".
            {u"p!q", u"pq"}, {u"P", u"pq"}, {u"P!", nullptr},
            {u"_1", u"nosym"}, {u"", nullptr},
            {u"30", u"twin30b"}, {u"5_3", nullptr}, {u"12_1", nullptr}, {u"12_", u"12"},
        }},
        {"the own field of 6 gone", [&] {
             list.Remove(bits6);
             d.named.erase(u"bits6");
             delete bits6;
         }, {{u"6", u"box62"}, {u"6_1", u"box61"}, {u"6_", u"box62"}}},
        {"20 given a sub-symbol", [&] {
             own20->SetSubSymbol(u"x");
             list.Relist(own20);
         }, {{u"20", u"own20"}, {u"20_x", u"own20"}, {u"20_", u"own20"}, {u"20_y", nullptr}}},
        {"7/1 listed again", [&] {
             sub71->TabIndex = 5;
             list.Relist(sub71);
         }, {{u"7", u"sub71"}, {u"7_2", u"sub72"}}},
        {"the earlier twin of 30 listed again", [&] {
             twin30a->TabIndex = 6;
             list.Relist(twin30a);
         }, {{u"30", u"twin30a"}}},
        {"the box 9/1 loses its sub-symbol", [&] {
             box91->SetSubSymbol(u"");
             list.Relist(box91);
         }, {{u"9", u"box91"}, {u"9_1", u"own9_1"}}},
        {"the box 9 given a sub-symbol again, removed and added", [&] {
             list.Remove(box91);
             box91->SetSubSymbol(u"1");
             list.Add(box91);
         }, {{u"9", u"box91"}, {u"9_1", u"own9_1"}, {u"9_2", nullptr}}},
    };
    // clang-format on
    const char16_t* probes[] = {u"20",  u"6", u"6_1", u"6_2", u"7",    u"7_1", u"7_",
                                u"8_1", u"8", u"9_1", u"9",   u"ABC",  u"p!q", u"P",
                                u"_1",  u"",  u"30",  u"20_", u"20_x", u"9_2", u"10_"};
    for (const SymbolStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (const SymbolCase& c : step.cases) {
            SCOPED_TRACE(utf16ToUtf8(c.symbol));
            EXPECT_EQ(list.FieldOfSymbolOrBox(c.symbol),
                      c.expected ? d.named.at(c.expected) : nullptr);
        }
        for (const char16_t* p : probes) {
            SCOPED_TRACE(utf16ToUtf8(p));
            EXPECT_EQ(list.FieldOfSymbolOrBox(p), fieldOfSymbolStepByStep(list, p));
        }
    }
}
