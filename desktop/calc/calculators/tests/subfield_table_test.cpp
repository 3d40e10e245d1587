// A module's sub-field table made into a document's sub-fields: each row's field with its label,
// caption, kind, main field, source and boxes, in the order the rows come; a table is made once.
#include "ScriptedModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

class SubFieldTable : public CalcTest {};

std::string text(std::u16string_view s) {
    return utf16ToUtf8(s);
}

// A missing field is written as a dash, so that a field without a main field or source can still
// be described.
std::string symbolOf(const TFormulField* f) {
    return f ? text(f->Symbol()) : "-";
}

// Puts everything the test compares into one line, so that a mismatch shows the whole field. The
// boxes part appears only for a field that has boxes, with its label before the first box and a
// comma before each later one.
std::string describe(const TFormulField& f) {
    std::string out = text(f.Symbol()) + " ext=" + text(f.ExtSymbol()) +
                      " caption=" + text(f.Caption) + " type=" + std::to_string(f.DataType) +
                      " sub=" + std::to_string(f.DataSubType) +
                      " tab=" + std::to_string(f.TabIndex) + "." + std::to_string(f.SubTabIndex) +
                      " main=" + symbolOf(f.MainField()) + " source=" + symbolOf(f.SourceField());
    for (int32_t k = 0; k < f.BoolFieldCount(); ++k)
        out +=
            (k ? "," : " boxes=") + symbolOf(f.BoolField(k)) + ":" + text(f.BoolField(k)->Caption);
    return out;
}

} // namespace

TEST_F(SubFieldTable, EveryRowMakesItsFieldInTheTablesOrder) {
    ScriptedModule m(u"TMOD_1");
    m.Register();
    auto doc = LoadLayout("module.dig");
    TFormulCalcManager mgr;
    TPITFormulCalc* c = mgr.CreateFormulCalc(doc.get(), false);
    ASSERT_NE(c, nullptr);
    // The layout brings fields of its own; only those from this index on come from the table.
    const int32_t before = doc->FieldList.Count();
    // Lists of choices met again, under other pointers, and one with a line break mark.
    const std::u16string yesNo = u"tak,nie";
    // Equal text in a buffer of its own, so a list of choices recognised by its pointer alone
    // would not be found again. The rows hold bare pointers, so these strings must live until the
    // table has been made.
    const std::u16string yesNoAgain = yesNo;
    // Gives two choices, not three: the comma inside the quotes belongs to the second one, and the
    // U+02D9 mark in the first becomes a line break.
    const std::u16string marked = u"pierwszy\u02D9wiersz,\"z, przecinkiem\"";
    using formdoc::TRTabPodpol;
    // The first two numbers are the main field and the new field, and the last but one is the
    // source: {1, 101, ... 2, 0} gives main=1 source=2. The last row returns to main field 40
    // after other main fields, to show that it joins the sub-fields already there.
    const TRTabPodpol rows[] = {
        {40, 401, u"40a", u"Kwota", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        {40, 402, u"40b", u"Wybór", 1, formdoc::tp_przelZalezne, 1, yesNo.c_str(), 0, 0},
        {40, 403, u"40c", u"Opis\u02D9dalej", 1, formdoc::tp_tekst, 0, nullptr, 0, 0},
        {40, 404, u"40d", u"Znów", 1, formdoc::tp_przelZalezne, 1, yesNoAgain.c_str(), 0, 0},
        {99, 991, u"99a", u"Bez pola głównego", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        {1, 101, u"1a", u"Ze źródłem", 1, formdoc::tp_kwota, 0, nullptr, 2, 0},
        {1, 102, u"1b", u"Zaznacz", 1, formdoc::tp_przelNiezalezne, 1, marked.c_str(), 0, 0},
        {1, 103, u"1c", u"Tak samo", 1, formdoc::tp_przelNiezalezne, 1, yesNo.c_str(), 0, 0},
        {2, 201, u"2a", u"Procent", 1, formdoc::tp_procent, 0, nullptr, 0, 0},
        {2, 202, u"2b", u"Data", 1, formdoc::tp_data, 0, nullptr, 0, 0},
        {2, 203, u"2c", u"Liczba", 1, formdoc::tp_numer, 0, nullptr, 0, 0},
        {2, 204, u"2d", u"Inny", 1, formdoc::tp_inny, 0, nullptr, 0, 0},
        {40, 405, u"40e", u"Po innych", 1, formdoc::tp_przelZalezne, 1, yesNo.c_str(), 3, 0},
    };
    // Takes the index of the last row, not the number of rows: 12 for these 13.
    c->TworzTabPodpol(rows, static_cast<int32_t>(std::size(rows)) - 1);
    std::vector<std::string> got;
    for (int32_t i = before; i < doc->FieldList.Count(); ++i)
        got.push_back(describe(*doc->FieldList.FormulField(i)));
    // Lists the sub-fields as each main field holds them, apart from the document's own list. If
    // the main field is not found the line stays empty after its colon.
    for (const char16_t* main : {u"40", u"1", u"2"}) {
        std::string subs = "subs of " + text(main) + ":";
        const TFormulField* f = doc->GetField_(main, u"");
        for (int32_t k = 0; f && k < f->SubFieldCount(); ++k)
            subs += " " + symbolOf(f->SubField(k));
        got.push_back(subs);
    }
    // Boxes come before the field that owns them: 402_1 and 402_2, at 0.1 and 0.2, then 402. Boxes
    // of a dependent choice have sub=1, those of an independent one sub=0. Two rows make nothing:
    // 991, whose main field 99 does not exist, and 204, which has the kind tp_inny.
    const std::vector<std::string> expected = {
        "401 ext=40a caption=Kwota type=1 sub=0 tab=0.0 main=40 source=-",
        "402_1 ext=40b caption=tak type=7 sub=1 tab=0.1 main=40 source=-",
        "402_2 ext=40b caption=nie type=7 sub=1 tab=0.2 main=40 source=-",
        "402 ext=40b caption=Wybór type=6 sub=0 tab=0.0 main=40 source=- boxes=402_1:tak,402_2:nie",
        "403 ext=40c caption=Opis\ndalej type=0 sub=0 tab=0.0 main=40 source=-",
        "404_1 ext=40d caption=tak type=7 sub=1 tab=0.1 main=40 source=-",
        "404_2 ext=40d caption=nie type=7 sub=1 tab=0.2 main=40 source=-",
        "404 ext=40d caption=Znów type=6 sub=0 tab=0.0 main=40 source=- boxes=404_1:tak,404_2:nie",
        "101 ext=1a caption=Ze źródłem type=1 sub=0 tab=0.0 main=1 source=2",
        "102_1 ext=1b caption=pierwszy\nwiersz type=7 sub=0 tab=0.1 main=1 source=-",
        "102_2 ext=1b caption=z, przecinkiem type=7 sub=0 tab=0.2 main=1 source=-",
        "102 ext=1b caption=Zaznacz type=6 sub=0 tab=0.0 main=1 source=- "
        "boxes=102_1:pierwszy\nwiersz,102_2:z, przecinkiem",
        "103_1 ext=1c caption=tak type=7 sub=0 tab=0.1 main=1 source=-",
        "103_2 ext=1c caption=nie type=7 sub=0 tab=0.2 main=1 source=-",
        "103 ext=1c caption=Tak samo type=6 sub=0 tab=0.0 main=1 source=- "
        "boxes=103_1:tak,103_2:nie",
        "201 ext=2a caption=Procent type=5 sub=0 tab=0.0 main=2 source=-",
        "202 ext=2b caption=Data type=4 sub=0 tab=0.0 main=2 source=-",
        "203 ext=2c caption=Liczba type=3 sub=0 tab=0.0 main=2 source=-",
        "405_1 ext=40e caption=tak type=7 sub=1 tab=0.1 main=40 source=-",
        "405_2 ext=40e caption=nie type=7 sub=1 tab=0.2 main=40 source=-",
        "405 ext=40e caption=Po innych type=6 sub=0 tab=0.0 main=40 source=3 "
        "boxes=405_1:tak,405_2:nie",
        "subs of 40: 401 402_1 402_2 402 403 404_1 404_2 404 405_1 405_2 405",
        "subs of 1: 101 102_1 102_2 102 103_1 103_2 103",
        "subs of 2: 201 202 203",
    };
    // Goes on to the end of the longer list, so a field too many or too few shows up against
    // "(none)" instead of being passed over.
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
            << "line " << i;
    // The table is made once: a second one finds the sub-fields made.
    const int32_t made = doc->FieldList.Count();
    // Main field 3 exists, as it is the source of 405 above, so the missing 301 can only come from
    // the table being made already.
    const TRTabPodpol again[] = {
        {3, 301, u"3a", u"Później", 1, formdoc::tp_kwota, 0, nullptr, 0, 0}};
    c->TworzTabPodpol(again, 0);
    EXPECT_EQ(doc->FieldList.Count(), made);
    EXPECT_EQ(doc->GetField_(u"301", u""), nullptr);
    mgr.DocumentRemoved(doc.get());
}
