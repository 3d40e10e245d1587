/*
 * Checks the reading of the accounting program's files, from finding its folders, through clients,
 * variants and person data, to importing a set of returns and building the PIT-5 data. A test
 * writes the files it needs into a temporary tree, calls the readers on it and compares the
 * resulting "key=value" lines. File names and keys are written in varying letter case on purpose,
 * because the readers have to find them regardless of it. The tree is removed with its object, so
 * tests share no files.
 */
#include "desktop/imports/office/GravetFiles.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetImport.h"

#include "base/settings/ApliParams.h"
#include "platform/TextCodec.h"

#include "base/formats/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vimo::imports {
namespace {

namespace fs = std::filesystem;

// A small Gravet tree made by each test in a temporary folder.
struct Tree {
    // Must stay declared before root, which is initialised from it.
    TempFolder temp;
    fs::path root = temp.path();
    // Makes the parent folders first and replaces an existing file; the temporary stream closes
    // the file before the path is returned.
    fs::path file(const std::string& relative, const std::string& text) {
        const fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p;
    }
    // Also creates the folder, so naming one never used before yields an existing, empty folder.
    // The result ends with a slash.
    std::u16string dir(const std::string& relative = {}) {
        const fs::path p = root / relative;
        fs::create_directories(p);
        return utf8ToUtf16(p.string()) + u"/";
    }
};

// Compares whole lines, so a key with a different value doesn't count as present.
bool has(const TLines& lines, std::u16string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(GravetFolders, LocationFilesAndSettings) {
    Tree t;
    // This first location file has no [Formularze] section, so the search has to go on to the one
    // in the "GVDir" folder.
    t.file("own/win.ini", "[Windows]\nload=\n");
    t.file("gv/WIN.INI", "[Formularze]\nkatalog=" + (t.root / "prog").string() + "\n");
    t.file("prog/formul.ini", "");
    TApliParams params;
    params.SetValues(u"Folders", u"GVDir", t.dir("gv"));
    TGravetLocation l;
    FindGravetFolders(params, t.dir("own"), l);
    // The location file of the "GVDir" folder gives the data folder; the setting names the
    // program folder.
    EXPECT_EQ(l.GravetDataDir, t.dir("prog"));
    EXPECT_EQ(l.GravetProgramDir, t.dir("gv"));
    EXPECT_FALSE(l.GravetFound); // no FORMUL.INI in the "GVDir" folder
    // Searched once.
    params.SetValues(u"Folders", u"GVDir", u"");
    // The location is already filled, so clearing the setting changes nothing; a new search needs
    // an empty TGravetLocation.
    FindGravetFolders(params, t.dir("own"), l);
    EXPECT_EQ(l.GravetProgramDir, t.dir("gv"));

    TApliParams none;
    TGravetLocation own;
    // Without any setting, "katalog" in the program's own location file serves as both program and
    // data folder, and the formul.ini there makes the program count as found.
    t.file("own2/win.ini", "[Formularze]\nkatalog=" + (t.root / "prog").string() + "\n");
    FindGravetFolders(none, t.dir("own2"), own);
    EXPECT_EQ(own.GravetProgramDir, t.dir("prog"));
    EXPECT_EQ(own.GravetDataDir, t.dir("prog"));
    EXPECT_TRUE(own.GravetFound);

    TGravetLocation missing;
    // Folders named in the file but absent from the disk are dropped rather than handed on.
    t.file("own3/win.ini", "[Formularze]\nkatalog=/nie/ma/tego\nkat_danych=/ani/tego\n");
    FindGravetFolders(none, t.dir("own3"), missing);
    EXPECT_TRUE(missing.GravetProgramDir.empty());
    EXPECT_TRUE(missing.GravetDataDir.empty());
    EXPECT_FALSE(missing.GravetFound);
}

TEST(GravetFiles, ClientTextsSearchAndPersonKeys) {
    // The extension goes, and so does a leading "DANE"; another four-letter name such as "ABCD"
    // stays whole.
    EXPECT_EQ((TGravetClient{u"ABCD.OBS", u"Kowalski Jan"}.Display()), u"ABCD. Kowalski Jan");
    EXPECT_EQ((TGravetClient{u"DANE0001.OBS", u"X"}.Display()), u"0001. X");
    EXPECT_EQ((TGravetClient{u"AB.OBS", u"X"}.Code()), u"AB");
    // Quotes, commas, dots and slashes in the name are passed over and letter case is ignored, so
    // "kowal" is found in "Ko,wa.l/ski". Blanks do count, which is why "ko wal" fails below.
    EXPECT_TRUE(MatchesSearch(u"kowal", u"DANE", u"\"Ko,wa.l/ski\" Jan"));
    EXPECT_TRUE(MatchesSearch(u"", u"DANE", u"x"));
    EXPECT_FALSE(MatchesSearch(u"ko wal", u"DANE", u"Kowalski"));
    EXPECT_TRUE(MatchesSearch(u"DANE", u"DANE", u"Kowalski"));

    // Keys are matched in any letter case, and a key without a translation is returned unchanged.
    EXPECT_EQ(TranslateGravetKey(u"nip_F"), u"nip");
    EXPECT_EQ(TranslateGravetKey(u"US"), u"urzadSkarb");
    EXPECT_EQ(TranslateGravetKey(u"imie"), u"imie");
    // Days are counted from 30-12-1899: 05-03-1970 is 25632 and 29-02-2016 is 42429. The
    // year-first date isn't in the expected form and keeps its text.
    const TLines data = TranslateGravetData({u"dataUr=05-03-1970", u"dataX=1970-03-05"});
    EXPECT_EQ(data, (TLines{u"data_ur=25632", u"dataX=1970-03-05"}));
    // Only real days in "dd-MM-yyyy" become day numbers; anything else stays as written.
    EXPECT_EQ(TranslateGravetData({u"dataA=29-02-2016", u"dataB=29-02-2015", u"dataC=00-01-2016",
                                   u"dataD= 05-03-1970", u"dataE=5-3-1970", u"dataF=01-01-0000"}),
              (TLines{u"dataA=42429", u"dataB=29-02-2015", u"dataC=00-01-2016",
                      u"dataD= 05-03-1970", u"dataE=5-3-1970", u"dataF=01-01-0000"}));

    // A new choice first removes the old lines of its own prefix, then adds its data. The "2_"
    // line belongs to the other person and must survive.
    TLines linked{u"1_stare=1", u"2_nazwisko=Nowak"};
    ApplyPersonChoice(linked, u"1_", TranslateGravetData({u"NIP_f=123", u"nazwisko=Kowalski"}));
    EXPECT_TRUE(has(linked, u"1_NIP_PESEL=123"));
    EXPECT_TRUE(has(linked, u"1_nazwisko=Kowalski"));
    EXPECT_TRUE(has(linked, u"2_nazwisko=Nowak"));
    EXPECT_FALSE(has(linked, u"1_stare=1"));
}

TEST(GravetFiles, ClientListAndPersonFiles) {
    Tree t;
    t.file("data/SPODAT.INI", "[nazwy]\nDANE0001.OBS=Kowalski Jan\nDANE0002.OBS=Nowak Anna\n");
    t.file("data/DANE0001.OBS/danest.dta", "[wariant-1]\nNIP_f=111\ndataUr=01-02-1960\n");
    const auto clients = ReadGravetClients(t.dir("data"), false);
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[1].Display(), u"0002. Nowak Anna");
    // The second argument decides what a folder without a client list gives: nothing, or a list
    // beginning with the default client "DANE0001.OBS".
    EXPECT_TRUE(ReadGravetClients(t.dir("empty"), false).empty());
    EXPECT_EQ(ReadGravetClients(t.dir("empty"), true).front().SubFolder, u"DANE0001.OBS");
    const TLines v = ReadClientVariant(t.dir("data/DANE0001.OBS"), u"1");
    // Variant "1" is read from section [wariant-1], with its keys already translated.
    EXPECT_TRUE(has(v, u"nip=111"));
}

TEST(GravetFiles, AClientFolderNamedOutsideItsPlaceIsNeverRead) {
    Tree t;
    // The length 60 is given because the text holds a zero character, at which a plain literal
    // would end. It is 8 for the section line, 20 for the first entry, 13 for the second and 19
    // for the last, so editing the text means counting again.
    t.file("data/sPodat.ini", std::string("[nazwy]\nDANE0002.OBS\0x=Zero\n../obcy=Obcy\n"
                                          "DANE0002.OBS=Nowak\n",
                                          60));
    t.file("data/DANE0002.OBS/danest.dta", "[warianty]\n1=Nowak\n");
    t.file("obcy/danest.dta", "[warianty]\n1=Obcy\n");
    const auto clients = ReadGravetClients(t.dir("data"), false);
    // The list itself keeps the odd names; it is the reading of their folders that yields nothing.
    ASSERT_EQ(clients.size(), 3u);
    // A name with a character zero used to be cut there by the system (the other client's
    // folder, read as a file, and the wait for it ended by an exception); ".." left the folder.
    EXPECT_TRUE(ReadVariants(t.dir("data"), clients[0].SubFolder).empty());
    EXPECT_TRUE(ReadVariants(t.dir("data"), clients[1].SubFolder).empty());
    EXPECT_EQ(ReadVariants(t.dir("data"), clients[2].SubFolder), TLines{u"1=Nowak"});
}

TEST(GravetImport, ASetOfReturnsIsReadMemberByMember) {
    Tree t;
    t.file("data/sPodat.ini", "[nazwy]\nXDANE0001.OBS=Kowalski\nXDANE0002.OBS=Kowalska\n");
    // A member's number is also its section in the form's file: member 1 is [1] of pit37.dta,
    // member 2 is [2] of pito.dta and member 3 is [3]. "!podat_3=2" assigns member 3 to the second
    // person, whose copy lies in the other client's folder.
    t.file("data/XDANE0001.OBS/ROK2015/ZESTFORM.DTA",
           "[zestaw_7]\n1=pit37_22\n2=PITO_21\n3=PIT37_22\n!alias_2=PITO_Z1\n!alias_3=PIT37_22_M\n"
           "!podat_3=2\n!podat_2=0\n");
    t.file("data/XDANE0001.OBS/ROK2015/DANEFORM.FRI",
           "[spis]\nPIT37_22=pit37.dta\nPITO_21=pito.dta\n");
    t.file("data/XDANE0001.OBS/ROK2015/pit37.dta", "[1]\nP1=111\np7=a,b\nX=1\nP6=01\n");
    t.file("data/XDANE0001.OBS/ROK2015/pito.dta", "[2]\nP91=CHILD\n");
    // This folder gets no DANEFORM.FRI of its own; the form's file has the same name as in the
    // first client's folder.
    t.file("data/XDANE0002.OBS/ROK2015/pit37.dta", "[3]\nP1=222\n");
    TResultWyborFormularzaGV rec;
    rec.SubFolder = u"XDANE0001.OBS";
    rec.FormulPath = t.dir("data/XDANE0001.OBS/ROK2015");
    rec.IdFormul = u"7";
    rec.SymbolFormul = u"PIT37_22";
    // Declared before the reader, which puts the lines it reads into this dialog, so the dialog is
    // also destroyed after it.
    TForm_Import2015 dialog;
    TPreviousYearReader reader(dialog);
    ASSERT_TRUE(ReadGravetReturn(reader, &rec, t.dir("data")));
    const TLines& l = dialog.LinkSymbolData;
    EXPECT_TRUE(has(l, u"1_NIP_PESEL=111"));
    EXPECT_FALSE(has(l, u"1_urzadskarb=")) << "no empty values";
    EXPECT_TRUE(has(l, u"2_NIP_PESEL=222"));
    // P91 of the PIT/O attachment becomes a child's number under the first person's prefix.
    EXPECT_TRUE(has(l, u"1_UPR01_PESEL=CHILD"));
}

TEST(GravetImport, FieldLinesAndThePIT5File) {
    // A field line starts with "P" or "p", and the number behind it is the key. "Q1" is no field
    // line, so asking for "1" gives an empty text, while commas and quotes in values stay as
    // written.
    const TFormulDataList list = GravetFieldList({u"p7=a,b", u"Q1=x", u"P8=say \"hi\""});
    EXPECT_EQ(list.GetValues(u"7"), u"a,b");
    EXPECT_EQ(list.GetValues(u"8"), u"say \"hi\"");
    EXPECT_EQ(list.GetValues(u"1"), u"");

    Tree t;
    // Section [12] stands before [11], so the forms are found by their id and not by position.
    t.file("data/DANE0001.OBS/ROK2016/PIT5_15.FRI", "[12]\nP1=g\n[11]\nP1=l\n");
    TResultWyborFormularzaGV dec, nov;
    for (auto* r : {&dec, &nov}) {
        r->PodatPath = t.dir("data/DANE0001.OBS");
        r->SubFolder = u"DANE0001.OBS";
        r->SymbolFormul = u"PIT5_15";
    }
    dec.IdFormul = u"12";
    nov.IdFormul = u"11";
    // The arguments' order sets the form numbers. The id serves as the month, so "12" from the
    // ROK2016 folder gives date=01122016, the first day of December.
    const TLines file = MakePIT5DataFile(&dec, &nov);
    EXPECT_EQ(file, (TLines{u"[Form_1]", u"P1=g", u"symbol=PIT5_15", u"date=01122016", u"[Form_2]",
                            u"P1=l", u"symbol=PIT5_15", u"date=01112016", u"[Formularze]",
                            u"Count=2", u"[podatnik]", u"subfolder=DANE0001.OBS"}));
    // Without the first form no data is made at all, even though the second is valid.
    EXPECT_TRUE(MakePIT5DataFile(nullptr, &nov).empty());
}

} // namespace
} // namespace vimo::imports
