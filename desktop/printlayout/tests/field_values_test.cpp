// Typed field values: rounding by the definition, the separator chains, the printed text, bits
// with exclusive groups and the overflow messages.

#include "base/text/DateText.h"
#include "desktop/printlayout/Zerf2DataFieldClasses.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

std::u16string wrapValues(const std::u16string& body) {
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + body + u"</root>";
}

// One definition with the given fields and one document "d" of it with the given content.
struct Loaded {
    TZerf2Formuls m;
    // The three arguments land at different levels: defKeys directly in the definition, fields
    // among its field definitions and docContent in the document. That placing is what the
    // separator tests rely on. A failed load is reported with EXPECT because the ASSERT macros
    // cannot be used in a constructor.
    Loaded(const std::u16string& fields, const std::u16string& docContent,
           const std::u16string& defKeys = {}) {
        EXPECT_TRUE(m.LoadFromText(
            wrapValues(u"<FDEF SYMBOL=\"X\" VERSION=\"1\">" + defKeys +
                       u"<GRAPHICS><PAGEDEF ID=\"100\"/><FIELDSDEF>" + fields +
                       u"</FIELDSDEF></GRAPHICS></FDEF><DOCDATA ID=\"d\"><FDS>X</FDS><FDV>1</FDV>" +
                       docContent + u"</DOCDATA>")));
    }
    // The result is null when the document is absent or no value has that symbol. The pointer
    // comes from this object's manager, so the Loaded must outlive its use.
    TZerf2CustomFieldData* value(const std::u16string& symbol) {
        TZerf2FormulData* doc = m.DocumentByID(u"d");
        EXPECT_NE(doc, nullptr);
        return doc ? doc->Values().ItemBySymbol(symbol) : nullptr;
    }
};

TVariant dbl(double v) {
    return TVariant::Double(v);
}

TEST(FieldValues, FixedNumberSettingsArePolish) {
    const TZerf2NumberSettings& s = Zerf2NumberSettings();
    EXPECT_EQ(s.DecimalSeparator, u',');
    // This is a no-break space, not an ordinary blank; expected texts that rely on the default
    // have to be written with U+00A0.
    EXPECT_EQ(s.ThousandSeparator, u'\u00A0');
    EXPECT_EQ(s.DateSeparator, u'-');
    EXPECT_EQ(s.ShortDateFormat, u"yyyy-mm-dd");
}

TEST(FieldValues, AmountRoundedAndPrintedWithDocumentSeparators) {
    struct Case {
        const char16_t* docTC;
        const char16_t* printed;
    } cases[] = {{u"\" \"", u"1 234,57"}, {u"\",\"", u"1.234,57"}, {u"\".\"", u"1.234,57"}};
    for (const Case& c : cases) {
        // The document's decimal separator is a comma in every case, so the second case asks for
        // the same character in both roles. The thousands separator then gives way and a point is
        // printed, as in 1.234,57.
        Loaded l(u"<CF ID=\"1\" S=\"a\"><D>2</D><R>0.01</R><RT>0</RT></CF>",
                 u"<DC>\",\"</DC><TC>" + std::u16string(c.docTC) + u"</TC>");
        TZerf2CustomFieldData* v = l.value(u"a");
        ASSERT_NE(v, nullptr);
        v->SetValue(0, dbl(1234.565));
        const TVariant held = v->GetValue(0);
        EXPECT_EQ(held.Type, vtCurrency);
        // An amount is held as a whole number of ten-thousandths: 1234.565 is rounded to 1234.57
        // and stored as 12345700.
        EXPECT_EQ(held.Int, 12345700);
        EXPECT_EQ(v->GetValueVisible(0), c.printed);
        EXPECT_TRUE(v->Modified());
    }
}

TEST(FieldValues, AmountRoundingRules) {
    struct Case {
        const char16_t* keys;
        double in;
        // The expected amount in ten-thousandths, so 12350000 stands for 1235.
        int64_t stored;
    } cases[] = {
        {u"<D>0</D><R>1</R>", 1234.5, 12350000},
        {u"<D>0</D><R>1</R>", -1234.5, -12350000},
        {u"<D>2</D><R>0.01</R><RT>1</RT>", 2.999, 29900},
        {u"<D>2</D><R>0.01</R><RT>1</RT>", -2.999, -29900},
        {u"<D>2</D><R>0.01</R><RT>3</RT>", 2.999, 29900},
        {u"<D>2</D><R>0.01</R><RT>3</RT>", -2.999, -29900},
        {u"<D>2</D><R>0.01</R><RT>2</RT>", 2.001, 20100},
        {u"<D>2</D><R>1</R>", 2.5, 30000},
        {u"<D>10</D>", 2.12345, 21235}, // an amount keeps four places
    };
    // The step in R decides the rounding, not the number of places in D: with D 2 and R 1, 2.5
    // becomes 3. Without RT, halves go away from zero, so -1234.5 becomes -1235. RT 1 and 3 both
    // cut towards zero here, giving 2.99 and -2.99, and RT 2 takes 2.001 up to 2.01.
    for (const Case& c : cases) {
        Loaded l(u"<CF ID=\"1\" S=\"a\">" + std::u16string(c.keys) + u"</CF>", u"");
        TZerf2CustomFieldData* v = l.value(u"a");
        ASSERT_NE(v, nullptr);
        v->SetValue(0, dbl(c.in));
        EXPECT_EQ(v->GetValue(0).Int, c.stored) << c.in;
    }
}

TEST(FieldValues, AmountIgnoresTextsAndReportsOverflow) {
    Loaded l(u"<CF ID=\"1\" S=\"a\"><D>2</D><R>0.01</R></CF>", u"<DC>\",\"</DC>");
    TZerf2CustomFieldData* v = l.value(u"a");
    ASSERT_NE(v, nullptr);
    v->SetValue(0, dbl(12.5));
    // The mark left by the first assignment is removed, so that the check below shows whether the
    // refused text set it again.
    v->ClearModified();
    // A non-empty text is dropped silently, even one that reads like an amount: the value, the
    // mark and the error text all stay as they were.
    v->SetValue(0, TVariant::String(u"12,50"));
    EXPECT_EQ(v->GetValue(0).Int, 125000);
    EXPECT_FALSE(v->Modified());
    EXPECT_EQ(v->ErrTx(), u"");

    // In ten-thousandths this would be 1e20, beyond the 9.2e18 or so that a 64-bit integer holds.
    // The message is set and the earlier 12.5 is kept.
    v->SetValue(0, dbl(1e16));
    EXPECT_EQ(v->ErrTx(), u"Prawdopodobnie zbyt duża kwota.");
    EXPECT_EQ(v->GetValue(0).Int, 125000);

    // An empty text empties the value: nothing printed, the number 0 answered.
    v->SetValue(0, TVariant::String(u""));
    EXPECT_EQ(v->GetValueVisible(0), u"");
    EXPECT_EQ(v->GetValue(0).AsInteger(), 0);
}

TEST(FieldValues, FloatWithoutRoundingPrintsPlainly) {
    Loaded l(u"<FF ID=\"1\" S=\"f\"><D>10</D><R>0</R></FF>"
             u"<FF ID=\"2\" S=\"g\"><D>2</D><R>0.01</R></FF>",
             u"");
    TZerf2CustomFieldData* f = l.value(u"f");
    TZerf2CustomFieldData* g = l.value(u"g");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(g, nullptr);
    // A step of 0 switches rounding off, so all eight decimals survive, and D 10 does not pad the
    // printed text with zeros.
    f->SetValue(0, dbl(1.23456789));
    EXPECT_DOUBLE_EQ(f->GetValue(0).Real, 1.23456789);
    EXPECT_EQ(f->GetValueVisible(0), u"1,23456789");
    g->SetValue(0, dbl(1.236));
    EXPECT_DOUBLE_EQ(g->GetValue(0).Real, 1.24);
    // The number fits a double, but this field, which rounds to 0.01, refuses it. As with amounts,
    // the last good value stays.
    g->SetValue(0, dbl(1e300));
    EXPECT_EQ(g->ErrTx(), u"Prawdopodobnie zbyt duża liczba.");
    EXPECT_DOUBLE_EQ(g->GetValue(0).Real, 1.24);
}

TEST(FieldValues, IntegerUsesOnlyItsOwnThousandsSeparator) {
    Loaded l(u"<OF ID=\"1\" S=\"own\"/><OF ID=\"2\" S=\"plain\"/>",
             u"<TC>\",\"</TC><O S=\"own\"><TC>\" \"</TC></O>");
    TZerf2CustomFieldData* own = l.value(u"own");
    TZerf2CustomFieldData* plain = l.value(u"plain");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(plain, nullptr);
    // This field has a separator of its own in the document, an ordinary blank, and it replaces
    // the default no-break space.
    own->SetValue(0, TVariant::Integer(1234567));
    EXPECT_EQ(own->GetValueVisible(0), u"1 234 567");
    plain->SetValue(0, dbl(-1234567.5)); // ties to even
    EXPECT_EQ(plain->GetValue(0).Int, -1234568);
    // The document-wide comma is not used for printing integers, although GetThousandChar on the
    // next line does return it. The printed text and that getter follow different rules.
    EXPECT_EQ(plain->GetValueVisible(0), u"-1\u00A0234\u00A0568");
    EXPECT_EQ(static_cast<TZerf2NumericData*>(plain)->GetThousandChar(), u",");
}

TEST(FieldValues, DatesPrintByTheirDefinitionsFormat) {
    Loaded l(u"<DF ID=\"1\" S=\"d1\"><F>dd-mm-yyyy</F></DF><DF ID=\"2\" S=\"d2\"><F>yyyy</F></DF>"
             u"<DF ID=\"3\" S=\"d3\"><F>dd/mm/yy</F><DC>.</DC></DF><DF ID=\"4\" S=\"d4\"/>",
             u"", u"<DTC>\"/\"</DTC>");
    const TVariant date{vtDate, 0, EncodeDate(2016, 3, 7), {}};
    struct Case {
        const char16_t* symbol;
        const char16_t* printed;
    } cases[] = {
        {u"d1", u"07-03-2016"}, {u"d2", u"2016"}, {u"d3", u"07.03.16"}, {u"d4", u"2016-03-07"}};
    // The slashes in d3's format stand for the separator and come out as its own point. The
    // hyphens of d1 and d4 are printed as they are, even though the definition names a slash. With
    // no format, d4 falls back to year, month, day.
    for (const Case& c : cases) {
        TZerf2CustomFieldData* v = l.value(c.symbol);
        ASSERT_NE(v, nullptr);
        v->SetValue(0, date);
        EXPECT_EQ(v->GetValueVisible(0), c.printed) << utf16ToUtf8(c.symbol);
    }
    // Without its own and the document's separator the definition's counts, then the graphics'.
    auto* d3 = static_cast<TZerf2DateTimeData*>(l.value(u"d3"));
    auto* d4 = static_cast<TZerf2DateTimeData*>(l.value(u"d4"));
    EXPECT_EQ(d3->GetDateChar(), u".");
    EXPECT_EQ(d4->GetDateChar(), u"/");
    // Completing a definition's defaults takes the graphics' first.
    auto* def4 = static_cast<TZerf2DateFieldDefinition*>(d4->FieldDef());
    // After this call the definition itself holds the values: the slash comes from the DTC key,
    // and the empty format becomes the same yyyy-mm-dd as the fixed short date format.
    def4->UpdateDefaultParams(u"d");
    EXPECT_EQ(def4->DateChar, u"/");
    EXPECT_EQ(def4->DateFormat, u"yyyy-mm-dd");
}

TEST(FieldValues, BitsWithExclusiveGroups) {
    // Group 0 leaves the boxes independent, while a shared non-zero group lets only one of them be
    // ticked.
    for (int group : {0, 1}) {
        const std::u16string g = utf8ToUtf16(std::to_string(group));
        // The link is written on both sides: the main field lists its boxes 11, 12 and 13, and
        // each box names field 10 in return.
        Loaded l(u"<BIF ID=\"10\" S=\"b\"><BI>11,12,13</BI></BIF>"
                 u"<BF ID=\"11\" S=\"b1\"><BI>10</BI><G>" +
                     g + u"</G></BF><BF ID=\"12\" S=\"b2\"><BI>10</BI><G>" + g +
                     u"</G></BF><BF ID=\"13\" S=\"b3\"><BI>10</BI><G>" + g + u"</G></BF>",
                 u"");
        // Boxes make no values of their own.
        EXPECT_EQ(l.value(u"b1"), nullptr);
        TZerf2CustomFieldData* v = l.value(u"b");
        ASSERT_NE(v, nullptr);
        // Boxes are numbered from 1 when a value is set. Ticking the third one first fills the
        // places before it with zeros, giving "001".
        v->SetValue(3, TVariant::String(u"1"));
        EXPECT_EQ(v->GetValue(0).AsString(), u"001");
        v->SetValue(2, TVariant::String(u"1"));
        // In the exclusive group, ticking box 2 clears box 3, so "001" becomes "010"; without a
        // group both stay ticked as "011".
        EXPECT_EQ(v->GetValue(0).AsString(), group ? u"010" : u"011");
        EXPECT_EQ(v->GetValueVisible(2), u"1");
        // Reading a box past the last one gives an empty text, not an exception.
        EXPECT_EQ(v->GetValue(5).AsString(), u"");
        // An empty text unticks the box: its place then reads "0" and is not removed.
        v->SetValue(2, TVariant::String(u""));
        EXPECT_EQ(v->GetValue(2).AsString(), u"0");

        auto* bits = static_cast<TZerf2BitsFieldDefinition*>(v->FieldDef());
        ASSERT_EQ(bits->SubFieldCount(), 3);
        ASSERT_NE(bits->GetSubField(1), nullptr);
        EXPECT_EQ(bits->GetSubField(1)->GetMainField(), bits);
        // Positions in the definition count from 0, whereas value indexes count from 1, so box 13
        // is at position 2 here but is index 3 in SetValue.
        EXPECT_EQ(bits->IndexOfSubField(13), 2);
        EXPECT_EQ(bits->IndexOfSubField(99), -1);
        // Past the end, reading answers 0 while writing throws, so callers cannot use
        // SetBoolFieldID to add a box.
        EXPECT_EQ(bits->GetBoolFieldID(3), 0);
        try {
            bits->SetBoolFieldID(3, 1);
            ADD_FAILURE();
        } catch (const PolishError& e) {
            EXPECT_EQ(e.text(), u"Przekoczenie zakresu.");
        }
    }
}

TEST(FieldValues, SeparatorChainsEndWithTheDefinition) {
    // The value's own, then the document's, then the field's, then the definition's.
    Loaded l(u"<CF ID=\"1\" S=\"a\"><D>2</D><TC>_</TC><DC>:</DC></CF>"
             u"<FF ID=\"2\" S=\"f\"><D>2</D><DC>:</DC></FF>"
             u"<CF ID=\"3\" S=\"c\"><D>2</D><DC>:</DC></CF>",
             u"<C S=\"a\"><DC>\";\"</DC></C>", u"<DC>\"!\"</DC><TC>\"#\"</TC>");
    auto* a = static_cast<TZerf2FloatData*>(l.value(u"a"));
    auto* f = static_cast<TZerf2FloatData*>(l.value(u"f"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(f, nullptr);
    // The semicolon is given for this one value in the document and wins. The thousands separator
    // is set neither there nor for the document, so the field's underscore is taken.
    EXPECT_EQ(a->GetDecimalChar(), u";");
    EXPECT_EQ(a->GetThousandChar(), u"_");
    // An amount field's own decimal separator is skipped; a floating-point field's is not.
    EXPECT_EQ(f->GetDecimalChar(), u":");
    // This field names no thousands separator, so the search runs through to the definition's own.
    EXPECT_EQ(f->GetThousandChar(), u"#");
    // The colon of this amount field is passed over and the definition's exclamation mark is
    // returned.
    EXPECT_EQ(static_cast<TZerf2FloatData*>(l.value(u"c"))->GetDecimalChar(), u"!");
    a->SetValue(0, dbl(1234.5));
    // Printing uses the same two separators as the getters, and D 2 pads 1234.5 to two places.
    EXPECT_EQ(a->GetValueVisible(0), u"1_234;50");
}

} // namespace
} // namespace vimo::zerf2
