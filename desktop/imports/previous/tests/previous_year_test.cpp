/*
 * Feeds numbered field lines and saved files to TPreviousYearReader and checks what it leaves in a
 * TForm_Import2015: the key=value lines of LinkSymbolData, the settlement way, the amounts and,
 * when c_NewFormul is ticked, new documents. The mapping tests call MapImportedData once per form,
 * mostly after Begin, and Finish where documents have to be handed over; the file tests go through
 * ReadFile. The last two tests expect a PolishError and no imported data.
 */
#include "desktop/imports/previous/PreviousYearData.h"

#include "base/formats/W7QFile.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include "base/formats/tests/TempFolder.h"
#include "base/setdocs/tests/PreviousYearFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace vimo::imports {
namespace {

using calc::modules::TForm_Import2015;

TFormulDataList fields(std::initializer_list<const char16_t*> lines) {
    TFormulDataList l;
    for (const char16_t* s : lines)
        l.Add(s);
    return l;
}

bool has(const TForm_Import2015& d, std::u16string_view line) {
    return std::find(d.LinkSymbolData.begin(), d.LinkSymbolData.end(), line) !=
           d.LinkSymbolData.end();
}

std::u16string valueOf(const TForm_Import2015& d, std::u16string_view key) {
    for (const auto& l : d.LinkSymbolData)
        if (l.starts_with(std::u16string(key) + u"="))
            return l.substr(key.size() + 1);
    return u"<none>";
}

TEST(PreviousYearMapping, JointScaleReturnGivesBothPersonsAndTheJointWay) {
    TForm_Import2015 dialog;
    TPreviousYearReader r(dialog);
    r.Begin();
    // Field 6 holds a row of boxes as digits: 001 has the third one set, which must come out as
    // trWspolne. Fields 1, 11 and 23 belong to the first person, 2, 24 and 36 to the second.
    r.MapImportedData(fields({u"6=001", u"1=11111111111", u"2=22222222222", u"11=Kowalski",
                              u"23=Poczta P", u"24=Kowalska", u"36=Poczta M", u"9=0202"}),
                      u"PIT37_22", u"PIT37_22");
    EXPECT_EQ(dialog.SposRozlicz, calc::modules::trWspolne);
    EXPECT_TRUE(has(dialog, u"1_NIP_PESEL=11111111111"));
    EXPECT_TRUE(has(dialog, u"1_nazwisko=Kowalski"));
    EXPECT_TRUE(has(dialog, u"1_poczta=Poczta P"));
    EXPECT_TRUE(has(dialog, u"2_NIP_PESEL=22222222222"));
    EXPECT_TRUE(has(dialog, u"2_nazwisko=Kowalska"));
    EXPECT_TRUE(has(dialog, u"2_poczta=Poczta M"));
    // The one office in field 9 serves both persons of a joint return, so it must appear under
    // each prefix.
    EXPECT_TRUE(has(dialog, u"1_urzadskarb=0202"));
    EXPECT_TRUE(has(dialog, u"2_urzadskarb=0202"));

    // Field 1005 wins over the boxes of field 6.
    TForm_Import2015 other;
    TPreviousYearReader r2(other);
    r2.Begin();
    r2.MapImportedData(fields({u"6=001", u"1005=4"}), u"PIT37_22", u"PIT37_22");
    EXPECT_EQ(other.SposRozlicz, calc::modules::trMalzonkow);
}

TEST(PreviousYearMapping, TaxNumbersOfOneKeyJoinOnce) {
    TForm_Import2015 dialog;
    TPreviousYearReader r(dialog);
    r.Begin();
    r.MapImportedData(fields({u"1=111", u"7=Nowak"}), u"P28_19", u"P28_19");
    r.MapImportedData(fields({u"1=222"}), u"PIT38_11", u"PIT38_11");
    r.MapImportedData(fields({u"1=111"}), u"PIT39_7", u"PIT39_7");
    // The second 111 comes from a third form and must not be appended again; the different number
    // 222 joins the first after a semicolon.
    EXPECT_EQ(valueOf(dialog, u"1_NIP_PESEL"), u"111;222");
    // valueOf stops at the first match, so it takes this count to show that joining did not add a
    // second line.
    EXPECT_EQ(std::count_if(dialog.LinkSymbolData.begin(), dialog.LinkSymbolData.end(),
                            [](const auto& l) { return l.starts_with(u"1_NIP_PESEL="); }),
              1);
    EXPECT_TRUE(has(dialog, u"1_nazwisko=Nowak"));
}

TEST(PreviousYearMapping, SpouseChildAnnexGivesItsRowNumbers) {
    TForm_Import2015 dialog;
    TPreviousYearReader r(dialog);
    // The symbol PITO_21 says nothing of a person or an annex, so the 2_ prefix and the rows 11
    // and 15 have to follow from the alias PITO_M_Z3.
    r.MapImportedData(fields({u"91=P1", u"134=2010-01-01", u"132=Ala"}), u"PITO_21", u"PITO_M_Z3");
    EXPECT_TRUE(has(dialog, u"2_UPR11_PESEL=P1"));
    EXPECT_TRUE(has(dialog, u"2_UPR15_data_ur=2010-01-01"));
    EXPECT_TRUE(has(dialog, u"2_UPR15_imie1=Ala"));
}

TEST(PreviousYearMapping, AmountsAreReadAndABadOneIsSkipped) {
    // Amounts are whole numbers of ten-thousandths: 1234.56 times 10000 is 12345600. A blank
    // between the thousands is accepted.
    EXPECT_EQ(ParseAmount(u"1 234,56"), 12'345'600);
    // 0.001 would be 10 ten-thousandths, but the result is 0, as the part finer than a hundredth
    // is not kept.
    EXPECT_EQ(ParseAmount(u"0.001"), 0);
    EXPECT_EQ(ParseAmount(u"-5"), -50'000);
    EXPECT_FALSE(ParseAmount(u"12x"));
    EXPECT_FALSE(ParseAmount(u""));

    TForm_Import2015 dialog;
    TPreviousYearReader r(dialog);
    r.Begin();
    // Field 166 comes in quotes and must still be read as 1234.56. Field 198 cannot be read, so
    // its amount stays 0 and one line goes into Report.
    r.MapImportedData(fields({u"166=\"1 234,56\"", u"198=12x"}), u"PIT36_22", u"PIT36_22");
    r.MapImportedData(fields({u"110=10", u"125=0,01"}), u"PIT37_22", u"PIT37_22_M");
    EXPECT_EQ(dialog.RKwoty.P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych, 12'345'600);
    EXPECT_EQ(dialog.RKwoty.P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych, 0);
    EXPECT_EQ(dialog.RKwoty.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M, 100'000);
    EXPECT_EQ(dialog.RKwoty.P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M, 100);
    // The sum runs over both forms, here 12445700; the unreadable amount adds nothing.
    EXPECT_EQ(dialog.RKwoty.Suma, 12'345'600 + 100'000 + 100);
    ASSERT_EQ(r.Report.size(), 1u);
    EXPECT_NE(r.Report[0].find(u"12x"), std::u16string::npos);
}

TEST(PreviousYearMapping, NewDocumentsOnlyWhenAskedAndLinkedToTheirReturns) {
    TForm_Import2015 dialog;
    {
        TPreviousYearReader r(dialog);
        r.Begin();
        r.MapImportedData(fields({u"6=001", u"1=1", u"110=5"}), u"PIT37_22", u"PIT37_22");
        r.Finish();
        EXPECT_FALSE(dialog.Docs);
        // Without c_NewFormul the amounts and link lines still arrive: 5 in field 110 is 50000
        // ten-thousandths.
        EXPECT_EQ(dialog.RKwoty.Suma, 50'000);
        EXPECT_TRUE(has(dialog, u"1_NIP_PESEL=1"));
    }
    TForm_Import2015 made;
    made.c_NewFormul.Checked = true;
    TPreviousYearReader r(made);
    r.Begin();
    // Six forms go in and five documents are expected, because P36L_11 gets none. The order of
    // these calls fixes the document indexes used below.
    r.MapImportedData(fields({u"6=001"}), u"PIT37_22", u"PIT37_22");
    r.MapImportedData(fields({}), u"PIT36_22", u"PIT36_22_M");
    r.MapImportedData(fields({}), u"P28_19", u"P28_19");
    r.MapImportedData(fields({}), u"P36L_11", u"P36L_11"); // none in a joint set
    r.MapImportedData(fields({}), u"PITD_25", u"PITD");
    r.MapImportedData(fields({}), u"PITB_14", u"PITB_Z2"); // its returns were not made
    const app::TSetDocs* docs = r.Docs();
    ASSERT_TRUE(docs);
    ASSERT_EQ(docs->Count(), 5);
    // The new documents carry later symbols, so PIT37_22 becomes PIT37_23, while the value of
    // field 6 and the _M of an alias are kept.
    EXPECT_EQ(docs->GetDoc(0)->Symbol(), u"PIT37_23");
    EXPECT_EQ(docs->GetDoc(0)->GetTekst(6), u"001");
    EXPECT_EQ(docs->GetDoc(0)->GetTekst(65535), u"3");
    EXPECT_EQ(docs->GetDoc(1)->Alias(), u"PIT36_23_M");
    EXPECT_EQ(docs->GetDoc(2)->Alias(), u"P28_19A");
    app::TDoc* pitd = docs->GetDoc(3);
    EXPECT_EQ(pitd->Symbol(), u"PITD_26");
    const std::u16string text = pitd->Text();
    // The link goes both ways: the PITD text names the Id of each of the three returns, and the
    // first return names the PITD.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(text.find(docs->GetDoc(i)->Id()), std::u16string::npos) << i;
    EXPECT_NE(docs->GetDoc(0)->Text().find(pitd->Id()), std::u16string::npos);
    EXPECT_EQ(docs->GetDoc(4)->Symbol(), u"PITB_14A");
    EXPECT_EQ(made.nrPITB[0], 2);
    const std::u16string annex = docs->GetDoc(4)->Text();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(annex.find(docs->GetDoc(i)->Id()), std::u16string::npos) << i;
    r.Finish();
    ASSERT_TRUE(made.Docs);
    EXPECT_FALSE(made.Docs->empty());
}

TEST(PreviousYearMapping, ReadsADataFileBlockByBlock) {
    TempFolder folder;
    const auto path = folder.path() / "set.Vimo2015NG";
    {
        // The writer lives in its own block, so it is gone before the reader opens the same path.
        TW7QFile file(utf8ToUtf16(path.string()), true);
        // The symbol is in small letters here and must be recognised all the same.
        file.AddBlock(std::vector<std::u16string>{u"ProjectSymbol=pit37_22", u"alias=pit37_22",
                                                  u"6=01", u"1=123", u"110=7,5"},
                      true, u"", false);
        file.AddBlock(std::vector<std::u16string>{u"ProjectSymbol=PITO_21", u"alias=", u"91=555"},
                      true, u"", false);
        file.Save();
    }
    TForm_Import2015 dialog;
    // Starting from trWspolne makes the later trPodatnika a result of the reading and not a
    // leftover.
    dialog.SposRozlicz = calc::modules::trWspolne;
    TPreviousYearReader r(dialog);
    EXPECT_TRUE(r.ReadFile(utf8ToUtf16(path.string())));
    EXPECT_EQ(dialog.SposRozlicz, calc::modules::trPodatnika);
    EXPECT_TRUE(has(dialog, u"1_NIP_PESEL=123"));
    EXPECT_EQ(dialog.RKwoty.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych, 75'000);
    // An alias-less annex is known by its symbol only and adds no child rows.
    EXPECT_FALSE(has(dialog, u"1_UPR01_PESEL=555"));
}

// The 2016 sample read as a previous year's file: refused whole, with nothing taken from it
// (its PIT/O's positions are no children's rows of the 2015 PIT/O).
TEST(PreviousYearMapping, A2016SetIsRefusedAndNothingIsTaken) {
    const std::string sample =
        std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG";
    TForm_Import2015 dialog;
    // Ticked so that the missing documents below are due to the refusal and not to the box.
    dialog.c_NewFormul.Checked = true;
    TPreviousYearReader r(dialog);
    try {
        r.ReadFile(utf8ToUtf16(sample));
        ADD_FAILURE() << "the 2016 set was read";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"Plik \"" + utf8ToUtf16(sample) +
                                u"\" nie jest zestawem formularzy za 2015 rok, lecz za 2016 rok: "
                                u"otwórz go poleceniem \"Otwórz zapisane zeznanie\". Nic nie "
                                u"zaimportowano.");
    }
    EXPECT_TRUE(dialog.LinkSymbolData.empty());
    EXPECT_FALSE(dialog.Docs);
    EXPECT_FALSE(r.Docs());
    EXPECT_EQ(dialog.RKwoty.Suma, 0);
}

// Every kind of file a person may pick in the previous year's dialog that is no 2015 set is
// refused with words of its own (a data text of either year, an empty file, a folder, other
// bytes, a missing file, a 2016 set, a 2015 set cut short), and nothing is taken from it.
TEST(PreviousYearMapping, EveryFileThatIsNoSetIsToldForWhatItIs) {
    TempFolder folder;
    for (const app::test::TPreviousYearFileCase& c :
         app::test::MakePreviousYearFiles(folder.path())) {
        SCOPED_TRACE(c.name);
        TForm_Import2015 dialog;
        dialog.c_NewFormul.Checked = true;
        TPreviousYearReader r(dialog);
        try {
            // ReadFile must leave by PolishError; getting past it means the file was taken. An
            // exception of another type is not caught here and fails the test by itself.
            r.ReadFile(utf8ToUtf16(c.path));
            ADD_FAILURE() << "the file was read";
        } catch (const PolishError& e) {
            EXPECT_EQ(e.text(), c.says);
        }
        EXPECT_TRUE(dialog.LinkSymbolData.empty());
        EXPECT_FALSE(r.Docs());
    }
}

} // namespace
} // namespace vimo::imports
