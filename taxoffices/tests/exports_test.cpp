// The library as the program drives it: loaded by file, called by export name.

#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"
#include "taxoffices/StringListIntf.h"
#include "taxoffices/TaxOfficeTypes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace vimo::taxoffices {
namespace {

using Lookup = BSTR (*)(const char16_t*);
using ListFn = IStringList* (*)();
using CountFn = int32_t (*)();
using TableFn = const TRTabWyboruWS* (*)();
using AnsiTableFn = const TRTabWyboruA* (*)();
using AnsiLookup = void (*)(char**, const char*);
using ShortLookup = void (*)(unsigned char*, const unsigned char*);

// The directory comes from a macro set by the build, so the tests load the library that was built
// with them.
std::string libraryPath() {
    return std::string(VIMO_LIB_DIR) + "/libURVAD.so";
}

// Loads the library once for the whole suite, so the directory inside it is built once per family
// and shared by the tests. Pointers to its tables and functions must not be used after the suite
// is torn down.
class URVADExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { lib_ = new DynamicLibrary(libraryPath()); }
    static void TearDownTestSuite() {
        delete lib_;
        lib_ = nullptr;
    }

    // Passes the argument as a BSTR, which the holder keeps alive during the call, and takes over
    // the returned one so that it is freed. A null answer reads as empty text, so tests compare
    // with u"" for both "not found" and failure.
    static std::u16string call(const char* name, std::u16string_view arg) {
        BstrHolder in(arg);
        BstrHolder out(lib_->get<Lookup>(name)(in.get()));
        return out.str();
    }
    static std::vector<std::u16string> lines(const char* listName) {
        // attach takes over the reference that the export added for its caller. Wrapping the
        // pointer in the usual way would add a second one and the list would never be freed.
        ComPtr<IStringList> l = ComPtr<IStringList>::attach(lib_->get<ListFn>(listName)());
        std::vector<std::u16string> out;
        // GetStrings hands out a BSTR for each line, and the temporary holder frees it once its
        // text is copied.
        for (int32_t i = 0; i < l->Count(); ++i)
            out.push_back(BstrHolder(l->GetStrings(i)).str());
        return out;
    }
    // Takes what follows the first equals sign. Without one, find gives npos, npos + 1 wraps to 0
    // and the whole line comes back.
    static std::u16string value(const std::u16string& line) {
        return line.substr(line.find(u'=') + 1);
    }
    // The counterpart of value: the text before the first equals sign, or the whole line if there
    // is none.
    static std::u16string name(const std::u16string& line) {
        return line.substr(0, line.find(u'='));
    }

    // Static because the suite's set-up runs before any test object exists and GoogleTest makes a
    // new object for each test.
    static DynamicLibrary* lib_;
};

DynamicLibrary* URVADExports::lib_ = nullptr;

TEST_F(URVADExports, FourHundredOfficesInEveryTable) {
    const std::pair<const char*, const char*> tables[] = {
        {"ileRek_USNazwaWS", "Urzędy skarbowe"},
        {"ileRek_USNaczelnikWS", "Naczelnicy urzędów skarbowych"},
        {"ileRek_USKontoWS", "Konta urzędów skarbowych"},
        {"ileRek_USKontoNaczelnikaWS", nullptr}};
    // 401 is the header record and 400 offices. The head tables reach the same number, so every
    // office in the real data has a head.
    for (const auto& [count, caption] : tables)
        EXPECT_EQ(lib_->get<CountFn>(count)(), 401) << count;
    const std::pair<const char*, const char*> withAddress[] = {
        {"TabWyboru_USNazwaWS", "Urzędy skarbowe"},
        {"TabWyboru_USNaczelnikWS", "Naczelnicy urzędów skarbowych"},
        {"TabWyboru_USKontoWS", "Konta urzędów skarbowych"}};
    for (const auto& [table, caption] : withAddress) {
        const TRTabWyboruWS* t = lib_->get<TableFn>(table)();
        // Stops here on null, because the next lines read the first records.
        ASSERT_NE(t, nullptr);
        // Record 0 is the table's caption: nothing in w, the title in o and kHeaderEntry in d. The
        // record after it is an office and has 0 in d.
        EXPECT_EQ(std::u16string(t[0].w), u"") << table;
        EXPECT_EQ(std::u16string(t[0].o), u16(caption));
        EXPECT_EQ(t[0].d, kHeaderEntry);
        EXPECT_EQ(t[1].d, 0);
    }
    const std::vector<std::u16string> all = lines("listaUS");
    EXPECT_EQ(all.size(), 417u) << "header, 16 provinces, 400 offices";
    // The code lists have neither a header nor provinces, so their size is exactly the number of
    // offices.
    EXPECT_EQ(lines("listaKodowUS").size(), 400u);
    EXPECT_EQ(lines("listaKodowNaczelnikowUS").size(), 400u);
    // Provinces only in the directory list.
    const TRTabWyboruWS* names = lib_->get<TableFn>("TabWyboru_USNazwaWS")();
    // Starts at 1 to step over the header record and ends at 400, the last index of a table of
    // 401. npos means that the word for a province is absent.
    for (int i = 1; i <= 400; ++i)
        ASSERT_EQ(std::u16string(names[i].o).find(u16("WOJEWÓDZTWO")), std::u16string::npos);
}

TEST_F(URVADExports, NamesByCodeAndCodesByName) {
    EXPECT_EQ(call("DajNazweUSWgKoduWS", u"0202"), u16("URZĄD SKARBOWY W BOLESŁAWCU"));
    EXPECT_EQ(call("DajNazweUSWgKoduWS", u"3024"), u"") << "the numbering has gaps";
    // A code must have its four digits: 202 is not padded to 0202.
    EXPECT_EQ(call("DajNazweUSWgKoduWS", u"202"), u"");
    EXPECT_EQ(call("DajNazweUSWgKoduWS", u""), u"");
    // The three calls from here on reach the same office through lower case, through an address
    // added after the name, and through blanks left out or doubled.
    EXPECT_EQ(call("DajKodUSWgNazwyUSWS", u16("urząd skarbowy w bolesławcu")), u"0202");
    EXPECT_EQ(call("DajKodUSWgNazwyUSWS", u16("URZĄD SKARBOWY W BOLESŁAWCU, ul. Nowa 1")), u"0202");
    EXPECT_EQ(call("DajKodUSWgNazwyUSWS", u16("URZĄDSKARBOWY W  BOLESŁAWCU")), u"0202");
    EXPECT_EQ(call("DajKodUSWgNazwyUSWS", u16("PIERWSZY WIELKOPOLSKI URZĄD SKARBOWY W POZNANIU")),
              u"3071");
    EXPECT_EQ(call("DajKodUSWgNazwyUSWS", u16("URZĄD SKARBOWY W STARGARDZIE")), u"3214");
    // Goes round the whole list: each name must lead back to the code on its own line. A loose
    // match that favours a similar name of another office would show up here.
    for (const std::u16string& line : lines("listaKodowUS"))
        ASSERT_EQ(call("DajKodUSWgNazwyUSWS", name(line)), value(line)) << utf16ToUtf8(line);
}

TEST_F(URVADExports, HeadsOfOffices) {
    EXPECT_EQ(call("DajNaczelnikaUSWgKoduWS", u"0202"),
              u16("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
    // The head's title needs the office name in the genitive, ordinal included: PIERWSZY becomes
    // PIERWSZEGO and URZĄD becomes URZĘDU. The next two cases do the same for regional adjectives,
    // one of them hyphenated.
    EXPECT_EQ(call("DajNaczelnikaUSWgKoduWS", u"1008"),
              u16("NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO ŁÓDŹ-BAŁUTY"));
    EXPECT_EQ(call("DajNaczelnikaUSWgKoduWS", u"2871"),
              u16("NACZELNIK WARMIŃSKO-MAZURSKIEGO URZĘDU SKARBOWEGO W OLSZTYNIE"));
    EXPECT_EQ(call("DajNaczelnikaUSWgKoduWS", u"3071"),
              u16("NACZELNIK PIERWSZEGO WIELKOPOLSKIEGO URZĘDU SKARBOWEGO W POZNANIU"));
    // Checks the grammar over all the offices: the genitive must be there and the nominative URZĄD
    // must not be left anywhere. The last check would fail if two offices with different codes had
    // the same head text.
    for (const std::u16string& line : lines("listaKodowNaczelnikowUS")) {
        const std::u16string head = name(line);
        ASSERT_TRUE(head.starts_with(u"NACZELNIK ")) << utf16ToUtf8(head);
        ASSERT_NE(head.find(u16("URZĘDU SKARBOWEGO")), std::u16string::npos);
        ASSERT_EQ(head.find(u16("URZĄD")), std::u16string::npos);
        ASSERT_EQ(call("DajKodUSWgNazwyNaczelnikaUSWS", head), value(line));
    }
}

TEST_F(URVADExports, ThePublicListHasNoAccounts) {
    // The office itself is known, as other tests show, so empty text here means that it has no
    // accounts to give.
    EXPECT_EQ(call("DajKontaUSWgNazwyWS", u16("URZĄD SKARBOWY W BOLESŁAWCU")), u"");
    EXPECT_EQ(call("DajKontoUSWgNazwyWS", u16("URZĄD SKARBOWY W BOLESŁAWCU")), u"");
    EXPECT_EQ(call("DajKontoUSWgNaczelnikaWS", u16("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU")),
              u"");
    // 26 digits are looked for in the rows and the three digits of the next call in the account
    // table, so both ways are tried without a match.
    EXPECT_EQ(call("DajNazweUSWgKontaWS", u"12345678901234567890123456"), u"");
    EXPECT_EQ(call("DajNaczelnikaUSWgKontaWS", u"123"), u"");
    const TRTabWyboruWS* accounts = lib_->get<TableFn>("TabWyboru_USKontoWS")();
    // The account table still has a record for each office, with an empty account in w and the
    // name in o.
    EXPECT_EQ(std::u16string(accounts[1].w), u"");
    EXPECT_EQ(std::u16string(accounts[1].o), u16("URZĄD SKARBOWY W BOLESŁAWCU"));
}

TEST_F(URVADExports, EightBitFamily) {
    // The two families keep separate directories built from the same text, so their counts have to
    // agree.
    EXPECT_EQ(lib_->get<CountFn>("IleRekUS_Nazwa")(), lib_->get<CountFn>("ileRek_USNazwaWS")());
    EXPECT_EQ(lib_->get<CountFn>("IleRekUS_Naczelnik")(), 401);
    EXPECT_EQ(lib_->get<CountFn>("IleRekUS_KontoNaczelnika")(), 401);
    const TRTabWyboruA* t = lib_->get<AnsiTableFn>("DajListeUS_Nazwa")();
    EXPECT_EQ(std::string(t[0].o), utf16ToCp1250(u16("Urzędy skarbowe")));
    EXPECT_EQ(t[0].d, kHeaderEntry);
    EXPECT_EQ(std::string(t[1].w), utf16ToCp1250(u16("URZĄD SKARBOWY W BOLESŁAWCU")));

    // Must start as null, because the export frees whatever the variable holds before it writes.
    char* out = nullptr;
    // An unknown name gives allocated empty text and not null, which is kept for failures.
    lib_->get<AnsiLookup>("DajKontaUSWgNazwyAnsi")(&out, "x");
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, "");
    lib_->get<AnsiLookup>("DajNazweUSWgKonta")(&out, "");
    EXPECT_STREQ(out, "") << "the old result is freed and replaced";
    // The last result belongs to the caller. It came from malloc, so free is the call that
    // matches.
    std::free(out);

    // The length byte starts as 9, so the zero checked below proves that the function wrote to the
    // buffer.
    unsigned char buffer[256] = {9};
    // The 3 is the length prefix; no zero ends the text.
    const unsigned char arg[] = {3, '1', '2', '3'};
    lib_->get<ShortLookup>("DajNazweUSWgKontaAktual")(buffer, arg);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(URVADExports, OnlyTheDirectoryFunctionsAreExported) {
    // Asks nm for the dynamic symbols that the library defines itself; those it merely imports are
    // left out.
    const std::string command = "nm -D --defined-only " + libraryPath();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        // A line has the form "address type name", so the name follows the last blank:
        // "0000000000001234 T listaUS" gives listaUS.
        names.insert(s.substr(s.rfind(' ') + 1));
    }
    // A status other than 0 means that nm is missing or failed. Checking it first avoids a
    // confusing comparison with an empty set.
    ASSERT_EQ(pclose(pipe), 0);
    // The 41 names are 19 of the wide family, 7 lists and counts of the 8-bit family and its 15
    // look-ups. An export added to the library has to be added here as well.
    const std::set<std::string> expected = {"listaUS",
                                            "listaKodowUS",
                                            "listaKodowNaczelnikowUS",
                                            "TabWyboru_USNazwaWS",
                                            "TabWyboru_USNaczelnikWS",
                                            "TabWyboru_USKontoWS",
                                            "ileRek_USNazwaWS",
                                            "ileRek_USKontoWS",
                                            "ileRek_USNaczelnikWS",
                                            "ileRek_USKontoNaczelnikaWS",
                                            "DajNazweUSWgKontaWS",
                                            "DajNazweUSWgKoduWS",
                                            "DajNaczelnikaUSWgKontaWS",
                                            "DajNaczelnikaUSWgKoduWS",
                                            "DajKontoUSWgNazwyWS",
                                            "DajKontaUSWgNazwyWS",
                                            "DajKontoUSWgNaczelnikaWS",
                                            "DajKodUSWgNazwyUSWS",
                                            "DajKodUSWgNazwyNaczelnikaUSWS",
                                            "DajListeUS_Nazwa",
                                            "DajListeUS_Naczelnik",
                                            "DajListeUS_Konto",
                                            "IleRekUS_Nazwa",
                                            "IleRekUS_Konto",
                                            "IleRekUS_Naczelnik",
                                            "IleRekUS_KontoNaczelnika",
                                            "DajNazweUSWgKonta",
                                            "DajNazweUSWgKontaAnsi",
                                            "DajNazweUSWgKontaAktual",
                                            "DajNaczelnikaUSWgKonta",
                                            "DajNaczelnikaUSWgKontaAnsi",
                                            "DajNaczelnikaUSWgKontaAktual",
                                            "DajKontoUSWgNazwy",
                                            "DajKontoUSWgNazwyAnsi",
                                            "DajKontoUSWgNazwyAktual",
                                            "DajKontaUSWgNazwy",
                                            "DajKontaUSWgNazwyAnsi",
                                            "DajKontaUSWgNazwyAktual",
                                            "DajKontoUSWgNaczelnika",
                                            "DajKontoUSWgNaczelnikaAnsi",
                                            "DajKontoUSWgNaczelnikaAktual"};
    // A set swallows repeats, so a name typed twice above would show here as a smaller size.
    EXPECT_EQ(expected.size(), 41u);
    // Works in both directions: a missing export fails, and so does an internal symbol that became
    // visible.
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace vimo::taxoffices
