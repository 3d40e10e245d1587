// The receipt's print fields as the program asks for them: the built-in reader's lines as
// comma text, and the outside receipt library taken only when its layout is recent enough.

#include "desktop/imports/receipt/ReceiptFields.h"
#include "engine/transfer/CommaText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Gives the folder that holds upoa3, upoa10 and upoa5. It has to be absolute, as the binding does
// not search a relative one.
const char* fakeDesktopKvitlibDir();

namespace vimo::imports {
namespace {

// Splits each item at its first equals sign, so a value may hold more of them. For an item without
// one, find gives npos, and as npos + 1 is 0 the whole item becomes both key and value. emplace
// keeps the first of two equal numbers.
std::map<std::u16string, std::u16string> FieldsOf(std::u16string_view commaText) {
    std::map<std::u16string, std::u16string> fields;
    for (const auto& item : transfer::fromCommaText(commaText)) {
        const size_t eq = item.find(u'=');
        fields.emplace(item.substr(0, eq), item.substr(eq + 1));
    }
    return fields;
}

// The letter A is written as a two-digit and as a four-digit reference on purpose, since the
// reader treats them differently. The quotes and the comma in the remark put the comma text to the
// test.
const std::u16string kReceipt = u"<ns:upo><NumerReferencyjny>ab12cd34</NumerReferencyjny>"
                                u"<PESEL1>80010112345</PESEL1><KodUrzedu>1471</KodUrzedu>"
                                u"Uwagi: &quot;pilne, bardzo&quot; &#x41;&#x0041;</ns:upo>";

const std::u16string kDeclaration =
    u"<Deklaracja>\r\n<Naglowek><Rok>2016</Rok></Naglowek><Podmiot1 rola=\"Podatnik\">"
    u"<OsobaFizyczna><ImiePierwsze>JAN</ImiePierwsze><Nazwisko>NOWAK</Nazwisko>"
    u"</OsobaFizyczna></Podmiot1></Deklaracja>";

// Ties the office code 1471 of the receipt to the name expected in field 11.
const std::u16string kCodes =
    u"<xsd:enumeration value=\"1471\"><xsd:annotation><xsd:documentation>URZĄD SKARBOWY "
    u"WARSZAWA-URSYNÓW</xsd:documentation></xsd:annotation></xsd:enumeration>";

TEST(ReceiptPrintFields, WithoutTheLibraryTheBuiltInReaderGivesCommaText) {
    // No library can be found in this folder, so the answers come from the built-in reader.
    TKvitlibBinding binding("/nonexistent-folder");
    const std::u16string text =
        binding.FillUPOPrintFields(kDeclaration, kReceipt, kCodes, false, u"");
    const auto fields = FieldsOf(text);
    EXPECT_EQ(fields.at(u"2"), u"ab12cd34");
    // Items with blanks, commas or quotes survive the comma text whole.
    EXPECT_EQ(fields.at(u"7"), u"Numer PESEL");
    EXPECT_EQ(fields.at(u"8"), u"80010112345");
    EXPECT_EQ(fields.at(u"11"), u"URZĄD SKARBOWY WARSZAWA-URSYNÓW");
    EXPECT_EQ(fields.at(u"23"), u"JAN NOWAK");
    EXPECT_EQ(fields.at(u"25"), u"2016");
    const std::u16string receipt = fields.at(u"22");
    // The quotes are decoded and &#x41; becomes A, while the four-digit &#x0041; stays as written.
    EXPECT_NE(receipt.find(u"\"pilne, bardzo\" A&#x0041;"), std::u16string::npos) << receipt.size();
    EXPECT_TRUE(receipt.ends_with(u"\r\n"));
    EXPECT_EQ(binding.GetUPOASymbol(), u"UPOA_4");
    EXPECT_EQ(binding.GetUPOBSymbol(), u"UPOB_4");
}

TEST(ReceiptPrintFields, ACharacterZeroInTheReceiptLosesNoField) {
    TKvitlibBinding binding("/nonexistent-folder");
    // A string built from a literal pointer would stop at a raw zero, hence the constructor with a
    // count. The second form is the same character written as a reference.
    for (const std::u16string& zero : {std::u16string(1, u'\0'), std::u16string(u"&#x00;")}) {
        const std::u16string receipt = u"<ns:upo><NumerReferencyjny>ab" + zero +
                                       u"12</NumerReferencyjny><KodUrzedu>1471</KodUrzedu>"
                                       u"Uwagi" +
                                       zero + u"</ns:upo>";
        const auto fields =
            FieldsOf(binding.FillUPOPrintFields(kDeclaration, receipt, kCodes, false, u""));
        // The zero disappears and the text behind it must follow: ab, zero, 12 gives ab12. The
        // fields after it, from the declaration and the office codes, must not get lost either.
        EXPECT_EQ(fields.at(u"2"), u"ab12");
        EXPECT_EQ(fields.at(u"11"), u"URZĄD SKARBOWY WARSZAWA-URSYNÓW");
        EXPECT_EQ(fields.at(u"23"), u"JAN NOWAK");
        EXPECT_EQ(fields.at(u"25"), u"2016");
        EXPECT_TRUE(fields.at(u"22").ends_with(u"</KodUrzedu>Uwagi\r\n"));
    }
}

TEST(ReceiptPrintFields, TheLineSeparatorReplacesTheReceiptsLineBreaks) {
    TKvitlibBinding binding("/nonexistent-folder");
    const auto fields =
        FieldsOf(binding.FillUPOPrintFields(u"", u"<ns:upo>a<br>b</ns:upo>", u"", false, u"|"));
    // The br tag becomes the separator and one more closes the last line, so two lines give two
    // bars.
    EXPECT_EQ(fields.at(u"22"), u"a|b|");
    // A receipt without any element still yields the unconditional fields.
    EXPECT_EQ(fields.count(u"1"), 1u);
    EXPECT_EQ(fields.count(u"7"), 0u);
}

TEST(ReceiptPrintFields, OnlyARecentEnoughLibraryIsUsed) {
    // upoa3 is too old, and upoa10 sorts below UPOA_4 because the character 1 comes before 4, so
    // both must answer as if no library were there.
    const struct {
        const char* folder;
        const char16_t* symbolA;
        const char16_t* symbolB;
        bool fromLibrary;
    } cases[] = {
        {"upoa3", u"UPOA_4", u"UPOB_4", false},
        {"upoa10", u"UPOA_4", u"UPOB_4", false},
        {"upoa5", u"UPOA_5", u"UPOB_5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TKvitlibBinding binding(std::string(fakeDesktopKvitlibDir()) + "/" + c.folder);
        // The symbols are asked first, so a refusal holds from the very first call.
        EXPECT_EQ(binding.GetUPOASymbol(), c.symbolA);
        EXPECT_EQ(binding.GetUPOBSymbol(), c.symbolB);
        // Field 2 is present in either answer, so its value shows whether the library or the
        // built-in reader made it.
        const auto fields =
            FieldsOf(binding.FillUPOPrintFields(kDeclaration, kReceipt, kCodes, true, u"|"));
        if (c.fromLibrary) {
            EXPECT_EQ(fields.at(u"1"), u"Z biblioteki");
            EXPECT_EQ(fields.at(u"2"), u"|utf8") << "separator and flag in the library's order";
        } else {
            EXPECT_EQ(fields.at(u"2"), u"ab12cd34");
        }
    }
}

TEST(ReceiptPrintFields, AFolderGivenRelativelyIsNeverSearched) {
    // The upoa5 library would be accepted and answer UPOA_5, so the answer UPOA_4 shows that the
    // relative folder was not searched.
    TKvitlibBinding binding("fake-kvitlib/upoa5");
    EXPECT_EQ(binding.GetUPOASymbol(), u"UPOA_4");
}

} // namespace
} // namespace vimo::imports
