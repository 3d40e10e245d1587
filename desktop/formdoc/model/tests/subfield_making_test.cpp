// What a module's sub-field table makes of a document: every field it makes or takes over, with
// its keys, label, caption, kind, Tab position and place in the list, and what the look-ups
// answer afterwards; and a field's label changed while it is listed.
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

TStrings makingLayout(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

std::string text(std::u16string_view s) {
    return utf16ToUtf8(s);
}

std::string symbolOf(const TFormulField* f) {
    return f ? text(f->LongSymbol()) : "-";
}

// One line of everything a sub-field table may set on a field.
std::string describe(const TFormulField& f) {
    std::string out =
        text(f.LongSymbol()) + " ext=" + text(f.ExtSymbol()) + " own=" + text(f.OwnExtSymbol()) +
        " caption=" + text(f.Caption) + " type=" + std::to_string(f.DataType) +
        " sub=" + std::to_string(f.DataSubType) + " tab=" + std::to_string(f.TabIndex) + "." +
        std::to_string(f.SubTabIndex) + " page=" + std::to_string(f.PageNum()) +
        " dec=" + std::to_string(f.Decimal) + (f.Hidden ? " hidden" : "") +
        (f.OwnNoEdit() ? " noedit" : "") + (f.NoTab ? " notab" : "") +
        " main=" + symbolOf(f.MainField()) + " value=" + text(f.ValueText());
    if (f.BoolFieldCount() > 0) {
        out += " boxes=";
        for (int32_t k = 0; k < f.BoolFieldCount(); ++k)
            out += (k ? "," : "") + symbolOf(f.BoolField(k));
    }
    if (f.SubFieldCount() > 0) {
        out += " subs=";
        for (int32_t k = 0; k < f.SubFieldCount(); ++k)
            out += (k ? "," : "") + symbolOf(f.SubField(k));
    }
    return out;
}

// The list in its order, then the answers of the look-ups by symbol, by label and by Tab.
std::vector<std::string> describeList(const TFormulFieldList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out.push_back(describe(*list.FormulField(i)));
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TFormulField* f = list.FormulField(i);
        out.push_back("symbol " + text(f->Symbol()) + " -> " +
                      symbolOf(list.FieldBySymbol(f->Symbol())) + ", label " +
                      text(f->ExtSymbol()) + " -> " +
                      symbolOf(list.FieldByExtSymbol(f->ExtSymbol())) + ", Tab " +
                      symbolOf(list.PrevFieldByTab(f)) + " < " + symbolOf(list.NextFieldByTab(f)));
    }
    out.push_back("first by Tab " + symbolOf(list.NextFieldByTab(nullptr)) + ", last " +
                  symbolOf(list.PrevFieldByTab(nullptr)));
    return out;
}

void expectLines(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
            << "line " << i;
}

struct SubFieldRow {
    const char16_t* symbol;
    const char16_t* main;
    const char16_t* ext;
    const char16_t* caption;
    tTypPola typ;
    const char16_t* bits; // null for none
    bool made;            // whether a field comes back
};

} // namespace

TEST(SubFieldMaking, ATableOverFieldsADataTextMadeFirstMakesEveryFieldAsBefore) {
    TFormulData doc;
    doc.LoadProject(
        makingLayout({"[OPIS]", "symbol=PIT37_23", "[Pole]", "nrp=10", "nrTx=10a", "nrStr=1",
                      "typPola=1", "[Pole]", "nrp=11", "nrStr=1", "typPola=1", "[Pole]", "nrp=12",
                      "nrTx=12a", "nrStr=2", "typPola=1"}),
        fft_DIG, 1);
    TFormulFieldList& list = doc.FieldList;
    const int32_t tabs[] = {3, 5, 7};
    for (int k = 0; k < 3; ++k) {
        TFormulField* main = doc.GetField_(IntToText(10 + k), u"");
        ASSERT_NE(main, nullptr);
        main->TabIndex = tabs[k];
        list.Relist(main);
    }
    // Lines of a data text read before the tables existed: a sub-field by its number, one by
    // its label, and a box of a group (which becomes a box, where it used to stay a text).
    doc.GetField(u"1010", u"", true, nullptr)->SetValueSys(u"12.5");
    doc.GetField(u"11b", u"", true, nullptr)->SetValueSys(u"7");
    doc.GetField(u"4010_2", u"", true, nullptr);
    // The same list of choices twice, once under another pointer.
    const std::u16string yesNo = u"tak,nie";
    const std::u16string yesNoAgain = yesNo;
    const SubFieldRow rows[] = {
        {u"1010", u"10", u"10b", u"Kwota", tp_kwota, nullptr, true},
        {u"2010", u"10", u"10c", u"Opis\u02D9dwa", tp_tekst, nullptr, true},
        {u"3010", u"10", u"10d", u"Wyb\u00f3r", tp_przelZalezne, yesNo.c_str(), true},
        {u"4010", u"10", u"10e", u"Drugi", tp_przelZalezne, yesNoAgain.c_str(), true},
        {u"2011", u"11", u"11b", u"Procent", tp_procent, nullptr, true},
        {u"3011", u"11", u"11c", u"Znak", tp_przelNiezalezne, u"Zaznaczone\u02D9tu", true},
        {u"1012", u"12", u"12b", u"Data", tp_data, nullptr, true},
        {u"2012", u"12", u"12c", u"Liczba", tp_numer, nullptr, true},
        {u"5012", u"12", u"12d", u"Zła", static_cast<tTypPola>(tp_przelNiezalezne + 1), nullptr,
         false},
        {u"3012", u"12", u"", u"Bez etykiety", tp_kwota, nullptr, true},
    };
    for (const SubFieldRow& r : rows) {
        SCOPED_TRACE(text(r.symbol));
        TRTabPodpol entry;
        entry.typ = r.typ;
        entry.bitsTx = r.bits;
        TFormulField* sub =
            doc.CreateSubField(r.symbol, u"", doc.GetField_(r.main, u""), r.ext, r.caption, &entry);
        EXPECT_EQ(sub != nullptr, r.made);
    }
    expectLines(describeList(list),
                {
                    "10 ext=10a own=10a caption= type=1 sub=0 tab=3.0 page=1 dec=2 main=- value= "
                    "subs=1010,2010,3010_1,3010_2,3010,4010_1,4010_2,4010",
                    "11 ext=11 own= caption= type=1 sub=0 tab=5.0 page=1 dec=2 main=- value= "
                    "subs=2011,3011_1,3011",
                    "12 ext=12a own=12a caption= type=1 sub=0 tab=7.0 page=2 dec=2 main=- value= "
                    "subs=1012,2012,3012",
                    "1010 ext=10b own=10b caption=Kwota type=1 sub=0 tab=3.0 page=1 dec=2 hidden "
                    "main=10 value=12,50",
                    "2010 ext=10c own=10c caption=Opis\ndwa type=0 sub=0 tab=3.0 page=1 dec=2 "
                    "hidden main=10 value=",
                    "3010_1 ext=10d own=10d caption=tak type=7 sub=1 tab=3.1 page=0 dec=10 hidden "
                    "main=10 value=",
                    "3010_2 ext=10d own=10d caption=nie type=7 sub=1 tab=3.2 page=0 dec=10 hidden "
                    "main=10 value=",
                    "3010 ext=10d own=10d caption=Wybór type=6 sub=0 tab=3.0 page=1 dec=2 hidden "
                    "main=10 value= boxes=3010_1,3010_2",
                    "4010_1 ext=10e own=10e caption=tak type=7 sub=1 tab=3.1 page=0 dec=10 hidden "
                    "main=10 value=",
                    "4010_2 ext=10e own=10e caption=nie type=7 sub=1 tab=3.2 page=0 dec=2 hidden "
                    "main=10 value=",
                    "4010 ext=10e own=10e caption=Drugi type=6 sub=0 tab=3.0 page=1 dec=2 hidden "
                    "main=10 value= boxes=4010_1,4010_2",
                    "2011 ext=11b own=11b caption=Procent type=2 sub=0 tab=5.0 page=1 dec=2 hidden "
                    "main=11 value=7,00",
                    "3011_1 ext=11c own=11c caption=Zaznaczone\ntu type=7 sub=0 tab=5.1 page=0 "
                    "dec=10 hidden main=11 value=",
                    "3011 ext=11c own=11c caption=Znak type=6 sub=0 tab=5.0 page=1 dec=2 hidden "
                    "main=11 value= boxes=3011_1",
                    "1012 ext=12b own=12b caption=Data type=4 sub=0 tab=7.0 page=2 dec=2 hidden "
                    "main=12 value=",
                    "2012 ext=12c own=12c caption=Liczba type=3 sub=0 tab=7.0 page=2 dec=2 hidden "
                    "main=12 value=",
                    "3012 ext=3012 own= caption=Bez etykiety type=1 sub=0 tab=7.0 page=2 dec=2 "
                    "hidden main=12 value=",
                    "symbol 10 -> 10, label 10a -> 10, Tab - < 3010",
                    "symbol 11 -> 11, label 11 -> 11, Tab 3010_2 < 2011",
                    "symbol 12 -> 12, label 12a -> 12, Tab 3011_1 < 2012",
                    "symbol 1010 -> 1010, label 10b -> 1010, Tab - < 3010",
                    "symbol 2010 -> 2010, label 10c -> 2010, Tab - < 3010",
                    "symbol 3010_1 -> 3010_1, label 10d -> 3010, Tab 10 < 3010_1",
                    "symbol 3010_2 -> 3010_2, label 10d -> 3010, Tab 3010_1 < 3010_2",
                    "symbol 3010 -> 3010, label 10d -> 3010, Tab - < 3010",
                    "symbol 4010_1 -> 4010_1, label 10e -> 4010, Tab 10 < 3010_1",
                    "symbol 4010_2 -> 4010_2, label 10e -> 4010, Tab 3010_1 < 3010_2",
                    "symbol 4010 -> 4010, label 10e -> 4010, Tab - < 3010",
                    "symbol 2011 -> 2011, label 11b -> 2011, Tab 3010_2 < 2011",
                    "symbol 3011_1 -> 3011_1, label 11c -> 3011, Tab 11 < 3012",
                    "symbol 3011 -> 3011, label 11c -> 3011, Tab 3010_2 < 2011",
                    "symbol 1012 -> 1012, label 12b -> 1012, Tab 3011_1 < 2012",
                    "symbol 2012 -> 2012, label 12c -> 2012, Tab 3011_1 < 2012",
                    "symbol 3012 -> 3012, label 3012 -> 3012, Tab 3011_1 < 2012",
                    "first by Tab 4010, last 12",
                });
}

namespace {

// Fields of one document whose labels collide: "7" is the symbol of one and the label of
// another listed later, "x1" the symbol of one and, in other letters, the label of another.
struct LabelDocument {
    TFormulData doc;
    std::vector<TFormulField*> fields;

    LabelDocument() {
        add(u"7", u"", u"");   // 0: found as "7" by its symbol, until field 1 comes
        add(u"8", u"", u"7");  // 1: labelled "7", listed later, so first under it
        add(u"9", u"x", u"");  // 2: found as "9\x"
        add(u"x1", u"", u"");  // 3
        add(u"y", u"", u"X1"); // 4: first under "x1" in any letters
        auto loose = std::make_unique<TFormulField>();
        loose->FormulData = &doc; // 5: of the document, in no list
        loose->SetSymbol(u"5");
        fields.push_back(loose.get());
        FLoose = std::move(loose);
    }
    void add(const char16_t* symbol, const char16_t* sub, const char16_t* ext) {
        auto f = std::make_unique<TFormulField>();
        f->FormulData = &doc;
        f->SetSymbol(symbol);
        f->SetSubSymbol(sub);
        f->SetExtSymbol(ext);
        EXPECT_GE(doc.FieldList.Add(f.get()), 0);
        fields.push_back(f.release());
    }
    int32_t found(const char16_t* label) const {
        const TFormulField* f = doc.FieldList.FieldByExtSymbol(label);
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == f)
                return static_cast<int32_t>(i);
        return -1;
    }

private:
    std::unique_ptr<TFormulField> FLoose;
};

} // namespace

TEST(SubFieldMaking, ALabelGivenToAListedFieldMakesItTheFirstFoundUnderIt) {
    struct Case {
        size_t field;
        const char16_t* label;
        const char16_t* ext; // what the field answers after
        int32_t under7, under9x, underX1, underNew, under8;
    } cases[] = {
        {0, u"7", u"7", 0, 2, 4, -1, -1},       // its own symbol, but another was first under it
        {1, u"7", u"7", 1, 2, 4, -1, -1},       // the label it has
        {0, u"new", u"new", 1, 2, 4, 0, -1},    // a new label
        {2, u"9\\x", u"9\\x", 1, 2, 4, -1, -1}, // its symbol with its sub-symbol, as its own
        {3, u"x1", u"x1", 1, 2, 3, -1, -1},     // its symbol, another's label but for case
        {4, u"X1", u"X1", 1, 2, 4, -1, -1},     // the label it has
        {3, u"X1", u"X1", 1, 2, 3, -1, -1},     // the other's label in its letters
        {5, u"7", u"7", 1, 2, 4, -1, -1},       // a field in no list is not found
        {0, u"", u"7", 1, 2, 4, -1, -1},        // no label given to one without one
        {1, u"", u"8", 0, 2, 4, -1, 1},         // its label taken: found by its symbol again
        {2, u"7", u"7", 2, -1, 4, -1, -1},      // another's label: first under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + text(c.label));
        LabelDocument d;
        TFormulField* f = d.fields[c.field];
        f->SetExtSymbol(c.label);
        EXPECT_EQ(f->ExtSymbol(), c.ext);
        EXPECT_EQ(f->OwnExtSymbol(), c.label);
        EXPECT_EQ(d.found(u"7"), c.under7);
        EXPECT_EQ(d.found(u"9\\x"), c.under9x);
        EXPECT_EQ(d.found(u"X1"), c.underX1);
        EXPECT_EQ(d.found(u"new"), c.underNew);
        EXPECT_EQ(d.found(u"8"), c.under8);
    }
}
