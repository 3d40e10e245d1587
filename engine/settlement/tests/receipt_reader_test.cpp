// Reading the official receipt into the numbered fields of the receipt forms: the built-in
// reader, the outside receipt library and its refusal rule, the tax-office code lists, and the
// receipt wrapper that shows a return's stored receipt.

#include "engine/settlement/HandOverText.h"
#include "engine/settlement/Kvitlib.h"
#include "engine/settlement/UPOReader.h"
#include "engine/settlement/tests/SettlementFixture.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

// Feeds hand-written receipt and declaration texts to ReadUPOFields and TKvitlib and checks the
// "number=value" lines they put into a list. FieldsOf looks values up by number, NumbersOf keeps
// the order of the lines. The library tests open shared libraries from subfolders of the folder
// returned here and read a call counter from the loaded copy, which tells whether the library or
// the built-in reader did the work. The last test takes the longer path: a hex-coded status is
// stored in a PIT-37, the set is calculated, and the receipt form is read item by item.
const char* fakeKvitlibDir();

namespace vimo::efiling {
namespace {

using upo::WrapReceiptText;

std::map<std::u16string, std::u16string> FieldsOf(const TStringList& lines) {
    // The map sorts by number as text and so loses the order of the lines. If a number occurs
    // twice, emplace keeps the first value.
    std::map<std::u16string, std::u16string> fields;
    // Splits at the first '=', so a later one stays in the value, as in field 22, which can hold
    // markup with attributes. A line with no '=' would become both key and value, since npos + 1
    // is 0.
    for (const auto& line : lines)
        fields.emplace(line.substr(0, line.find(u'=')), line.substr(line.find(u'=') + 1));
    return fields;
}

std::vector<std::u16string> NumbersOf(const TStringList& lines) {
    // A vector, so both the order and any repeated number show up in the comparison.
    std::vector<std::u16string> numbers;
    for (const auto& line : lines)
        numbers.push_back(line.substr(0, line.find(u'=')));
    return numbers;
}

// The values differ from one another so that a mix-up between fields shows. The two signing times
// are one second apart, 10:00:05 and 10:00:06, which tells which element field 13 came from.
const std::u16string kReceipt =
    u"<ns:Potwierdzenie><ns:upo>"
    u"<NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>"
    u"<NumerReferencyjny>ab12cd34</NumerReferencyjny>"
    u"<DataWplyniecia>2017-03-01T10:00:00</DataWplyniecia>"
    u"<SkrotDokumentu>SKROT1</SkrotDokumentu>"
    u"<SkrotZlozonejStruktury>SKROT2</SkrotZlozonejStruktury>"
    u"<NazwaStrukturyLogicznej>PIT37(23)</NazwaStrukturyLogicznej>"
    u"<KodFormularza>PIT-37</KodFormularza>"
    u"<PESEL1>80010112345</PESEL1>"
    u"<KodUrzedu>1471</KodUrzedu>"
    u"<StempelCzasu>2017-03-01T10:00:05</StempelCzasu>"
    u"<etsi:SigningTime>2017-03-01T10:00:06</etsi:SigningTime>"
    u"Uwagi: &quot;pilne&quot; &#x41;&#x0041;"
    u"</ns:upo></ns:Potwierdzenie>";

// Supplies what the receipt lacks: the year for field 25 and the person's name for field 23.
const std::u16string kDeclaration =
    u"<Deklaracja>\r\n<Naglowek><KodFormularza>PIT-37</KodFormularza><Rok>2016</Rok></Naglowek>"
    u"<Podmiot1 rola=\"Podatnik\"><etd:OsobaFizyczna><etd:PESEL>80010112345</etd:PESEL>"
    u"<etd:ImiePierwsze>JAN</etd:ImiePierwsze><etd:Nazwisko>KOWALSKI</etd:Nazwisko>"
    u"</etd:OsobaFizyczna></Podmiot1></Deklaracja>";

TEST(ReceiptReader, ReadsEveryFieldInItsOrder) {
    TStringList list{u"0=kept"};
    // No library can be loaded from this folder, so the office codes come from the built-in list.
    // With them code 1471 turns into the office name expected in field 11.
    const std::u16string codes = joinLinesCrLf(TKvitlib("/nonexistent").KodyUrzedowSkarbowychV4());
    ASSERT_TRUE(ReadUPOFields(list, kDeclaration, kReceipt, codes, u"", false));
    // The order is that of appending, not of number: 24 comes before 23, and 21 and 22 close the
    // list. Fields 9 and 10 are missing because the receipt names only one person.
    EXPECT_EQ(NumbersOf(list), (std::vector<std::u16string>{u"0", u"1", u"2", u"3", u"4", u"5",
                                                            u"6", u"7", u"8", u"11", u"12", u"13",
                                                            u"24", u"23", u"25", u"21", u"22"}));
    auto f = FieldsOf(list);
    EXPECT_EQ(f[u"0"], u"kept"); // appended, never cleared
    EXPECT_EQ(f[u"1"], u"Ministerstwo Finansów");
    EXPECT_EQ(f[u"2"], u"ab12cd34");
    EXPECT_EQ(f[u"6"], u"PIT37(23)");
    EXPECT_EQ(f[u"7"], u"Numer PESEL");
    EXPECT_EQ(f[u"8"], u"80010112345");
    EXPECT_EQ(f[u"11"], u"PIERWSZY MAZOWIECKI URZĄD SKARBOWY W WARSZAWIE");
    EXPECT_EQ(f[u"13"], u"2017-03-01T10:00:06"); // the second signing-time name
    EXPECT_EQ(f[u"24"], u"PIT-37");
    EXPECT_EQ(f[u"23"], u"JAN KOWALSKI");
    EXPECT_EQ(f[u"25"], u"2016");
    EXPECT_EQ(f[u"21"], u"Ministerstwo Finansów");
    // Field 22 is the decoded receipt content: a quote from "&quot;", a two-digit character
    // reference decoded, a four-digit one left as written.
    EXPECT_NE(f[u"22"].find(u"Uwagi: \"pilne\" A&#x0041;"), std::u16string::npos);
    // Wrapping ends every piece with a break, the last one included.
    EXPECT_TRUE(f[u"22"].ends_with(u"\r\n"));
}

TEST(ReceiptReader, IdentifiersTaxpayerNamesAndPeriods) {
    // Only the numbers in expected are compared, so a case may produce other fields too; absent
    // lists numbers that must have no line at all. With an empty code list the office code itself
    // is the value, as "0000" in field 11. A period is the year, a dash and the month or quarter
    // as written: 2016 and 03 give "2016-03", 2016 and 2 give "2016-2".
    struct Case {
        const char* name;
        std::u16string receipt;
        std::u16string declaration;
        std::map<std::u16string, std::u16string> expected;
        std::vector<std::u16string> absent;
    } cases[] = {
        {"NIP first, second person by PESEL",
         u"<NIP1>1234563218</NIP1><PESEL1>1</PESEL1><PESEL2>80010112345</PESEL2>",
         u"",
         {{u"7", u"Numer NIP"}, {u"8", u"1234563218"}, {u"9", u"Numer PESEL"}},
         {}},
        {"no identifier",
         u"<KodUrzedu>0000</KodUrzedu>",
         u"",
         {{u"11", u"0000"}},
         {u"7", u"8", u"9", u"10"}},
        {"names with the tns prefix",
         u"",
         u"<Podmiot1 rola=\"Podatnik\"><tns:OsobaFizyczna><tns:ImiePierwsze>ANNA</tns:ImiePierwsze>"
         u"<tns:Nazwisko>NOWAK</tns:Nazwisko></tns:OsobaFizyczna></Podmiot1>",
         {{u"23", u"ANNA NOWAK"}},
         {}},
        {"names without a prefix and a subject without a role",
         u"",
         u"<Podmiot1><OsobaFizyczna><ImiePierwsze>EWA</ImiePierwsze><Nazwisko>LIS</Nazwisko>"
         u"</OsobaFizyczna></Podmiot1>",
         {{u"23", u"EWA LIS"}},
         {}},
        {"an organisation",
         u"",
         u"<Podmiot1 rola=\"Podatnik\"><etd:OsobaNiefizyczna><etd:PelnaNazwa>FIRMA SP. Z O.O."
         u"</etd:PelnaNazwa></etd:OsobaNiefizyczna></Podmiot1>",
         {{u"23", u"FIRMA SP. Z O.O."}},
         {}},
        {"an escaped declaration",
         u"",
         u"&lt;Naglowek&gt;&lt;Rok&gt;2016&lt;/Rok&gt;&lt;Miesiac&gt;03&lt;/Miesiac&gt;"
         u"&lt;/Naglowek&gt;",
         {{u"25", u"2016-03"}},
         {}},
        {"a quarter",
         u"",
         u"<tns:Naglowek><tns:Rok>2016</tns:Rok><tns:Kwartal>2</tns:Kwartal></tns:Naglowek>",
         {{u"25", u"2016-2"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needs a new list for each case, because the reader appends and FieldsOf would keep the
        // value of an earlier case.
        TStringList list;
        EXPECT_TRUE(ReadUPOFields(list, c.declaration, c.receipt, u"", u"", false));
        auto fields = FieldsOf(list);
        for (const auto& [number, value] : c.expected)
            EXPECT_EQ(fields[number], value) << utf16ToUtf8(number);
        // Uses count, since operator[] would insert an empty value and hide the difference between
        // a missing line and an empty one.
        for (const auto& number : c.absent)
            EXPECT_EQ(fields.count(number), 0u) << utf16ToUtf8(number);
    }
}

TEST(ReceiptReader, RepairsUtf8ReadThroughTheWrongCodePage) {
    const std::u16string right = u"Zażółć gęślą jaźń";
    // Each UTF-8 byte becomes a character of its own: "ż" is the bytes C5 BC, which code page 1250
    // reads as "ĹĽ".
    const std::u16string wrong = cp1250ToUtf16(utf16ToUtf8(right));
    EXPECT_EQ(upo::RepairUtf8(wrong), right);
    // Text that is already right must pass unchanged, or repairing twice would damage it.
    EXPECT_EQ(upo::RepairUtf8(right), right);
    TStringList list;
    const std::u16string declaration = u"<Podmiot1><OsobaFizyczna><ImiePierwsze>" + wrong +
                                       u"</ImiePierwsze></OsobaFizyczna>"
                                       u"</Podmiot1>";
    // The last argument is true only here; with it the name reaches field 23 repaired.
    ReadUPOFields(list, declaration, u"", u"", u"", true);
    EXPECT_EQ(FieldsOf(list)[u"23"], right);
}

TEST(ReceiptReader, WrapsLongLinesAtWordEnds) {
    // 400 characters: words of nine letters and a blank, so a cut at 150 finds a word end
    // within ten characters.
    std::u16string words;
    while (words.size() < 400)
        words += u"abcdefghi ";
    words.resize(400);
    const std::u16string wrapped = WrapReceiptText(words, u"");
    // Walks from break to break; start always points just past the last CRLF, so it equals the
    // text's size at the end only if nothing follows the final break.
    size_t start = 0, pieces = 0;
    for (size_t end; (end = wrapped.find(u"\r\n", start)) != std::u16string::npos;
         start = end + 2, ++pieces) {
        const size_t length = end - start;
        EXPECT_LE(length, 160u);
        // The last piece holds what is left over and may be shorter than 150.
        if (end + 2 < wrapped.size()) {
            EXPECT_GE(length, 150u);
            EXPECT_EQ(wrapped[end - 1], u' '); // the word ended before the break
        }
    }
    // Two pieces of 150 to 160 characters leave 80 to 100 of the 400, which fit in a third.
    EXPECT_EQ(pieces, 3u);
    EXPECT_EQ(start, wrapped.size());

    // A word longer than ten characters past the cut is cut at 150.
    const std::u16string solid(400, u'x');
    EXPECT_EQ(WrapReceiptText(solid, u"").find(u"\r\n"), 150u);
    // "<br>" breaks a line; a separator replaces every break.
    EXPECT_EQ(WrapReceiptText(u"a<br>b", u""), u"a\r\nb\r\n");
    EXPECT_EQ(WrapReceiptText(u"a<br>b", u"|"), u"a|b|");
}

// ---- the outside receipt library ------------------------------------------------------------

int CallsOf(const std::string& folder) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking for the
    // count never loads it. The result -1 means not loaded or no counter, while 0 means loaded but
    // not called.
    void* lib = dlopen((folder + "/libKvitlib.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return -1;
    auto calls = reinterpret_cast<int (*)()>(dlsym(lib, "FakeKvitlibCalls"));
    const int n = calls ? calls() : -1;
    // A successful dlopen takes a reference even with RTLD_NOLOAD; without this call the library
    // would stay loaded after its user let it go.
    dlclose(lib);
    return n;
}

TEST(ReceiptLibrary, WithoutTheLibraryTheBuiltInReaderAndResourceListsServe) {
    // The test relies on the temporary folder holding no receipt library.
    const std::string empty = std::filesystem::temp_directory_path().string();
    TKvitlib kvitlib(empty);
    TStringList list;
    EXPECT_TRUE(kvitlib.WypelnijUPO(&list, kDeclaration, kReceipt, u"", u"", false));
    EXPECT_EQ(FieldsOf(list)[u"2"], u"ab12cd34");
    EXPECT_FALSE(kvitlib.libraryAccepted());
    const TStringList& v4 = kvitlib.KodyUrzedowSkarbowychV4();
    EXPECT_EQ(&v4, &kvitlib.KodyUrzedowSkarbowychV4()); // built once
    EXPECT_EQ(v4.size(), kvitlib.KodyUrzedowSkarbowychV3().size());
    const std::u16string text = joinLinesCrLf(v4);
    EXPECT_NE(text.find(u"<xsd:enumeration value=\"1471\">"), std::u16string::npos);
    EXPECT_EQ(upo::OfficeName(text, u"0202"), u"URZĄD SKARBOWY W BOLESŁAWCU");
    // A code that is not in the list comes back as it is.
    EXPECT_EQ(upo::OfficeName(text, u"9998"), u"9998");
}

TEST(ReceiptLibrary, TooOldLibrariesAreNeverCalled) {
    for (const char* fake : {"upoa3", "upoa10"}) {
        SCOPED_TRACE(fake);
        const std::string folder = std::string(fakeKvitlibDir()) + "/" + fake;
        TKvitlib kvitlib(folder);
        TStringList list;
        EXPECT_TRUE(kvitlib.WypelnijUPO(&list, kDeclaration, kReceipt, u"", u"", false));
        EXPECT_EQ(FieldsOf(list)[u"1"], u"Ministerstwo Finansów"); // the built-in reader
        EXPECT_FALSE(kvitlib.libraryAccepted());
        // The size must match that of a reader without any library, so the refused library did not
        // supply the list.
        EXPECT_EQ(kvitlib.KodyUrzedowSkarbowychV4().size(),
                  TKvitlib("/nonexistent").KodyUrzedowSkarbowychV4().size());
        // Must run while kvitlib is alive. Zero, not -1, shows that the library was loaded and
        // still not called.
        EXPECT_EQ(CallsOf(folder), 0);
    }
}

TEST(ReceiptLibrary, AnAcceptedLibraryServesWhatItOffers) {
    const std::string folder = std::string(fakeKvitlibDir()) + "/upoa4";
    TKvitlib kvitlib(folder);
    TStringList list{u"0=replaced"};
    EXPECT_TRUE(kvitlib.WypelnijUPO(&list, kDeclaration, kReceipt, u"", u"", false));
    EXPECT_TRUE(kvitlib.libraryAccepted());
    // The whole list is compared: the library's lines replace "0=replaced", whereas the built-in
    // reader appends to what it finds.
    EXPECT_EQ(list, (TStringList{u"1=Z biblioteki", u"2=NR-REF-1"}));
    // Without a list the library is still asked.
    const int before = CallsOf(folder);
    // The count is compared with the one taken just before, because the calls above have already
    // raised it.
    EXPECT_TRUE(kvitlib.WypelnijUPO(nullptr, u"", u"", u"", u"", false));
    EXPECT_EQ(CallsOf(folder), before + 1);
    // The library lacks the list of version 3.0: that one comes from the resources.
    EXPECT_EQ(kvitlib.KodyUrzedowSkarbowychV4().size(), 2u);
    EXPECT_EQ(&kvitlib.KodyUrzedowSkarbowychV4(), &kvitlib.KodyUrzedowSkarbowychV4());
    EXPECT_GT(kvitlib.KodyUrzedowSkarbowychV3().size(), 400u);
}

// ---- the receipt wrapper of a return ----------------------------------------------------------

std::u16string HexOf(std::string_view bytes) {
    const char* digits = "0123456789ABCDEF";
    std::u16string out;
    // The bytes must be unsigned: "ó" is F3 in code page 1250 and gives "F3", but as a negative
    // char its shifted value would index before the digits.
    for (unsigned char c : bytes) {
        out += char16_t(digits[c >> 4]);
        out += char16_t(digits[c & 15]);
    }
    return out;
}

// A status record whose one accepted state holds a receipt of the declaration.
std::u16string StatusWith(std::u16string_view receipt) {
    // Two lists are nested: the inner one joins the declaration and receipt of one state, the
    // outer one holds an item per state, here a single one to go with the one code in States. The
    // outer text is turned into code page 1250 and then into hex digits.
    const std::u16string stored =
        JoinCommaList({u"XML=" + kDeclaration, u"UPO=" + std::u16string(receipt)});
    return u"Type=1\r\nStates=200\r\nIdRefs=abc\r\nzip=0\r\nData=" +
           HexOf(utf16ToCp1250(JoinCommaList({stored})));
}

TEST(ReceiptWrapper, FillsItsFieldsFromTheReturnsStoredReceiptWhenTheSetCalculates) {
    using namespace settlement::test;
    auto set = NewSet(rrPodatnika);
    auto pit = ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit);
    auto receipt = ComPtr<IDataTransferUPOA>::attach(pit->GetDataTransferUPOA(0, 1));
    ASSERT_TRUE(receipt);
    // The temporary holder lives until the call returns, so the string is valid throughout it.
    // Each store is followed by Calculate before anything is read, since that is when the fields
    // are filled.
    auto store = [&](std::u16string_view status) { pit->SetUPOData(BstrHolder(status).get()); };
    store(StatusWith(kReceipt));
    set->Calculate();

    auto item = [&](uint16_t number) {
        return ComPtr<IDataTransferItem>::attach(receipt->FindItem(number));
    };
    auto text = [&](uint16_t number) {
        BstrHolder t(item(number)->GetAsText());
        return t.str();
    };
    EXPECT_EQ(text(2), u"ab12cd34");
    EXPECT_EQ(text(7), u"Numer PESEL");
    EXPECT_EQ(text(11), u"PIERWSZY MAZOWIECKI URZĄD SKARBOWY W WARSZAWIE");
    EXPECT_EQ(text(23), u"JAN KOWALSKI");
    // This item exists but stays empty, as the receipt has no second person.
    EXPECT_EQ(text(10), u"");
    // The host sees the filled items as changed.
    EXPECT_TRUE(item(2)->GetModified());

    // The same source again leaves an edited value alone.
    item(2)->SetAsText(BstrHolder(std::u16string_view(u"edited")).get());
    set->Calculate();
    EXPECT_EQ(text(2), u"edited");

    // Another receipt refills; a status without an accepted receipt empties the fields.
    std::u16string other = kReceipt;
    // Changing the reference number alone is enough to make the source differ, so the next
    // calculation overwrites the edited value as well.
    other.replace(other.find(u"ab12cd34"), 8, u"zz99");
    store(StatusWith(other));
    set->Calculate();
    EXPECT_EQ(text(2), u"zz99");
    store(u"Type=1\r\nStates=413\r\nData=");
    set->Calculate();
    EXPECT_EQ(text(2), u"");
    // Field 7 is checked too, to show that the emptying reaches beyond the field edited earlier.
    EXPECT_EQ(text(7), u"");
}

} // namespace
} // namespace vimo::efiling
