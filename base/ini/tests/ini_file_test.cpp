/*
 * Checks how TIniFile reads, shares and rewrites settings files, mostly by comparing the exact
 * bytes on disk. A test puts a file in a fresh folder, works on it through one or more TIniFile
 * objects and reads the bytes back after the inner block has closed them, since a pending change
 * is normally written by the last close. Contents are shared between objects that name the same
 * file, and a rewrite puts the text into one form: CRLF line ends and a blank line after each
 * section.
 */
#include "ini_test_support.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/tests/CommaDecimalLocale.h"

#include <vector>

using namespace vimo;
using namespace vimo::zoq;

using IniFile = IniFolderTest;

TEST_F(IniFile, KeysAndValuesAreTakenExactlyAsWritten) {
    put("a.ini", "[S]\r\nKey = value\r\nA=1\r\na=2\r\n[S]\r\nB=3\r\n");
    {
        TIniFile f(name("a.ini"));
        // The name runs up to the "=", blanks included: this line holds "Key " with the value "
        // value", so asking for "Key" falls back to the default.
        EXPECT_EQ(f.ReadString(u"S", u"Key", u"def"), u"def");
        EXPECT_TRUE(f.NoKey());
        EXPECT_EQ(f.ReadString(u"s", u"key ", u"def"), u" value");
        EXPECT_EQ(f.ReadString(u"S", u"A", u""), u"2");
        // The lines under a repeated header are not read.
        EXPECT_EQ(f.ReadString(u"S", u"B", u"none"), u"none");
        f.WriteString(u"S", u"C", u"4");
    }
    // The rewrite saves what was read, not the old text: A=1 and a=2 are one key and leave a=2,
    // and B=3 under the repeated header is gone.
    EXPECT_EQ(get("a.ini"), "[S]\r\nKey = value\r\na=2\r\nC=4\r\n\r\n");
}

TEST_F(IniFile, WritingTheValueAKeyHoldsWritesNothing) {
    // The bare line feed and the missing last line end would both change in a rewrite, so equal
    // bytes prove that none took place.
    const std::string original = "[S]\nA=1";
    put("a.ini", original);
    {
        TIniFile f(name("a.ini"));
        f.WriteString(u"S", u"A", u"1");
    }
    EXPECT_EQ(get("a.ini"), original);
}

TEST_F(IniFile, AWriteSortsTheSectionsNamelessFirst) {
    put("a.ini", "z=0\n[b]\nx=1\ny=2\n[A]\n;note\n");
    {
        TIniFile f(name("a.ini"));
        EXPECT_TRUE(f.SectionExists(u"a")); // a section holding only a comment
        f.DeleteKey(u"b", u"x");
        f.WriteString(u"b", u"k", u"v");
    }
    // The nameless section has an empty line where a header would stand. The deleted x=1 also
    // leaves an empty line, and the new k=v goes to the end of its section.
    EXPECT_EQ(get("a.ini"), "\r\nz=0\r\n\r\n[A]\r\n;note\r\n\r\n[b]\r\n\r\ny=2\r\nk=v\r\n\r\n");
}

TEST_F(IniFile, TypedValues) {
    put("a.ini", "[S]\nh=0x1F\nbare=0x\nf=1 234,5\nbad=abc\n");
    TIniFile f(name("a.ini"));
    EXPECT_EQ(f.ReadInteger(u"S", u"h", 7), 31);
    // A prefix without digits is not a number, so the default 7 comes back, as it does for "abc".
    EXPECT_EQ(f.ReadInteger(u"S", u"bare", 7), 7);
    EXPECT_EQ(f.ReadInteger(u"S", u"bad", 7), 7);
    // A space between digits is skipped and a comma is taken as the decimal point.
    EXPECT_EQ(f.ReadFloat(u"S", u"f", 0), 1234.5L);
    EXPECT_EQ(f.ReadFloat(u"S", u"missing", 2.5L), 2.5L);
    // The third argument is the number of decimals; -1 below selects the exponent form instead.
    f.WriteFloat(u"S", u"w", 2, 1234.5L);
    EXPECT_EQ(f.ReadString(u"S", u"w", u""), u"1234.50");
    f.WriteFloat(u"S", u"e", -1, -1234.5L);
    EXPECT_EQ(f.ReadString(u"S", u"e", u""), u"-1.23450000000000E+0003");
    EXPECT_EQ(f.ReadFloat(u"S", u"e", 0), -1234.5L);
    f.WriteBool(u"S", u"b", true);
    EXPECT_TRUE(f.ReadBool(u"S", u"b", false));
    f.Clear();
    f.Flush();
}

// The desktop program runs under the user's locale, where the C library's decimal point is a
// comma; settings files keep the point.
TEST_F(IniFile, FloatsKeepTheDecimalPointUnderAPolishLocale) {
    CommaDecimalLocale polish;
    // Without a comma locale the checks would pass and prove nothing, so the test is skipped.
    if (!polish.active())
        GTEST_SKIP() << "no Polish locale and no localedef on this system";
    put("a.ini", "[S]\nf=1 234,5\np=0.25\n");
    TIniFile f(name("a.ini"));
    EXPECT_EQ(f.ReadFloat(u"S", u"f", 0), 1234.5L);
    EXPECT_EQ(f.ReadFloat(u"S", u"p", 0), 0.25L);
    f.WriteFloat(u"S", u"w", 2, 1234.5L);
    EXPECT_EQ(f.ReadString(u"S", u"w", u""), u"1234.50");
    f.WriteFloat(u"S", u"e", -1, -1234.5L);
    EXPECT_EQ(f.ReadString(u"S", u"e", u""), u"-1.23450000000000E+0003");
    EXPECT_EQ(f.ReadFloat(u"S", u"e", 0), -1234.5L);
    f.Clear();
    f.Flush();
}

TEST_F(IniFile, NeverWriteContentIsSharedAndReachesDiskOnlyOnFlush) {
    {
        TIniFile a(name("scratch.ini"), kIniNeverWrite);
        // Opened without the flag and in other case, b still joins the content a opened, so its
        // write must stay in memory when the block closes all three.
        TIniFile b(name("SCRATCH.INI"));
        b.WriteString(u"S", u"k", u"v");
        TIniFile c(name("scratch.ini"), kIniNeverWrite);
        EXPECT_EQ(a.ReadString(u"S", u"K", u""), u"v");
    }
    EXPECT_FALSE(exists("scratch.ini"));
    {
        TIniFile a(name("scratch.ini"), kIniNeverWrite);
        a.WriteString(u"S", u"k", u"v");
        // An explicit Flush writes even a content opened with kIniNeverWrite.
        a.Flush();
    }
    EXPECT_EQ(get("scratch.ini"), "[S]\r\nk=v\r\n\r\n");
}

TEST_F(IniFile, AContentWithoutSectionsCreatesNoFile) {
    {
        TIniFile f(name("none.ini"));
        EXPECT_TRUE(f.NoFile());
        f.WriteString(u"S", u"k", u"v");
        // Erasing the only section leaves nothing to save, though the content was changed.
        f.EraseSection(u"S");
    }
    EXPECT_FALSE(exists("none.ini"));
}

TEST_F(IniFile, AFileIsWrittenUnderTheSpellingOfItsFirstOpen) {
    std::filesystem::create_directories(path("Sub"));
    {
        TIniFile f(name("Sub/a.ini"));
        TIniFile g(name("SUB/A.INI"));
        g.WriteString(u"S", u"k", u"v");
        EXPECT_EQ(f.ReadString(u"s", u"K", u""), u"v");
    }
    EXPECT_EQ(get("Sub/a.ini"), "[S]\r\nk=v\r\n\r\n");
    // This holds only on a file system that tells upper from lower case.
    EXPECT_FALSE(exists("SUB/A.INI"));
}

TEST_F(IniFile, ReloadMakesTheLastCloseRewrite) {
    put("a.ini", "[S]\nk=v");
    {
        TIniFile f(name("a.ini"));
        f.WriteString(u"S", u"k", u"changed");
        // Reload drops the unsaved "changed" and reads k=v from disk again, yet the close still
        // rewrites the file, which shows in its new line ends.
        f.Reload();
        EXPECT_EQ(f.ReadString(u"S", u"k", u""), u"v");
    }
    EXPECT_EQ(get("a.ini"), "[S]\r\nk=v\r\n\r\n");
}

TEST_F(IniFile, SubFilesAndSectionOperations) {
    TIniFile f(name("a.ini"), kIniNeverWrite);
    auto other = TIniFile::CreateStrings({u"[Params]", u"a=1", u"b", u"[Misc]", u"c=3"});
    // Sections are taken in under the prefix "[OLD]", so Params becomes "[OLD]PARAMS". Once the
    // sub-file is selected, plain section names refer to the prefixed ones.
    f.LoadSubFile(*other, u"old");
    EXPECT_EQ(f.ReadString(u"[OLD]Params", u"a", u""), u"1");
    f.SelectSubFile(u"old");
    std::vector<std::u16string> sections;
    f.ReadSections(sections);
    EXPECT_EQ(sections, (std::vector<std::u16string>{u"MISC", u"PARAMS"}));
    EXPECT_EQ(f.ReadString(u"Params", u"b", u"x"), u"");
    // The target section exists already, so the lines are merged: c=3 follows the lines of Params.
    f.RenameSection(u"Misc", u"Params");
    std::vector<std::u16string> lines;
    f.ReadSectionValues(u"Params", lines);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a=1", u"b=", u"c=3"}));
    f.SelectSubFile(u"");
    std::vector<std::u16string> text;
    f.GetStringList(text);
    EXPECT_EQ(text, (std::vector<std::u16string>{u"[[OLD]PARAMS]", u"a=1", u"b=", u"c=3"}));
}

TEST_F(IniFile, RecordsRoundTripAndCheckTheirLists) {
    TIniFile f(name("a.ini"), kIniNeverWrite);
    f.WriteRecord(u"S", u"r", {int32_t{-12}, true, char16_t{u'ż'}, 2.5L, std::u16string(u"tekst")});
    // Each field ends with a tab, the last one too; true is written as 1, and a positive float has
    // a blank in the place of its sign.
    EXPECT_EQ(f.ReadString(u"S", u"r", u""), u16("-12\t1\tż\t 2.50000000000000E+0000\ttekst\t"));
    // Only the alternative held by each element matters here; it tells ReadRecord how to parse the
    // field at that position.
    const std::vector<IniRecordValue> types = {int32_t{}, false, char16_t{}, 0.0L,
                                               std::u16string()};
    std::vector<IniRecordValue> values(types.size());
    f.ReadRecord(u"S", u"r", types, values);
    EXPECT_EQ(std::get<int32_t>(values[0]), -12);
    EXPECT_TRUE(std::get<bool>(values[1]));
    EXPECT_EQ(std::get<char16_t>(values[2]), u'ż');
    EXPECT_EQ(std::get<long double>(values[3]), 2.5L);
    EXPECT_EQ(std::get<std::u16string>(values[4]), u"tekst");
    // Five types against two values must raise the error before the caller can use a half-filled
    // list.
    std::vector<IniRecordValue> tooFew(2);
    try {
        f.ReadRecord(u"S", u"r", types, tooFew);
        FAIL();
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u16("Niezgodna ilość parametrów"));
    }
}

TEST_F(IniFile, TextIsWindows1250OnDisk) {
    put("pl.ini", "[Sekcja]\r\nNazwa=Za\xBF\xF3\xB3\xE6\r\n");
    // The leading EF BB BF mark makes this file read as UTF-8, while pl.ini, which has none, is
    // read as Windows-1250.
    put("bom.ini", "\xEF\xBB\xBF[S]\nk=\xC5\xBC\xE2\x82\xAC\xE4\xB8\x80\n");
    {
        TIniFile f(name("pl.ini"));
        EXPECT_EQ(f.ReadString(u"SEKCJA", u"nazwa", u""), u16("Zażółć"));
        f.WriteString(u"Sekcja", u16("Ćma"), u16("ąę"));
        TIniFile g(name("bom.ini"));
        // A character without a Windows-1250 byte does not survive.
        EXPECT_EQ(g.ReadString(u"S", u"k", u""), u16("ż€?"));
    }
    EXPECT_EQ(get("pl.ini"), "[Sekcja]\r\nNazwa=Za\xBF\xF3\xB3\xE6\r\n\xC6ma=\xB9\xEA\r\n\r\n");
}

TEST_F(IniFile, StringContentsAreSharedAndSaveChangeWritesAtOnce) {
    auto first = TIniFile::CreateStrings({u"[A]", u"x=1"});
    auto second = TIniFile::CreateStrings({u"[B]", u"y=2"});
    // Both objects use one string content, so the second CreateStrings replaced section A for the
    // first object too.
    EXPECT_EQ(first->ReadString(u"A", u"x", u"gone"), u"gone");
    EXPECT_EQ(first->ReadString(u"B", u"y", u""), u"2");

    TIniFile f(name("now.ini"));
    f.SaveChange = true;
    f.WriteString(u"S", u"k", u"v");
    // The object is still open here, so the bytes come from the write itself and not from a close.
    EXPECT_EQ(get("now.ini"), "[S]\r\nk=v\r\n\r\n");
    TIniFile target(name("plain.ini"), kIniNeverWrite);
    f.WriteString(u"[OLD]Params", u"a", u"1");
    // The prefix is taken off on the way out: "[OLD]Params" arrives in the target as Params. The
    // selected sub-file stays as it was, here none.
    f.SaveSubFile(target, u"old");
    EXPECT_EQ(target.ReadString(u"Params", u"a", u""), u"1");
    EXPECT_EQ(f.SubFileName(), u"");
}
