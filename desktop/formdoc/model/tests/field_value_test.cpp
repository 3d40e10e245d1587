/*
 * Exercises a single form field: reading typed text by its data type, printing values back,
 * rounding, errors, hints and the system text used to carry a value between fields. Most tests
 * build a field on a hand-made layout element, because the separators come from there, then set a
 * text or a value and read back the value, the text and the error. Amounts are whole numbers of
 * ten-thousandths, so 12,50 is 125000. A recurring rule is that a refused text stays in the field
 * as typed, with an error beside it, so the user can correct it.
 */
#include "base/text/DateText.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// A field with a layout element that carries the given separators.
struct FieldWithSource {
    // Declared before the field so that it is destroyed after it: the field holds a pointer to
    // this element.
    TSourceElement element{TSourceKind::Field};
    TFormulField field;
    FieldWithSource(TDataType type, uint8_t decimals, char16_t dec, char16_t th) {
        element.SetFieldType(type);
        element.Decimal = decimals;
        element.DecSeparator = dec;
        element.ThSeparator = th;
        // The pointer leads into this very object, so a copy of the struct would have a field that
        // still uses the element of the original.
        field.Source = &element;
        field.DataType = type;
        field.Decimal = decimals;
    }
};

} // namespace

TEST(FieldValue, AmountsReadWithTheLayoutSeparators) {
    // The amount is in ten-thousandths. With a comma as the decimal separator, "12.50" is still
    // read, having exactly the two places of the field, while "12.5" is refused. The figure of
    // twenty nines does not fit into 64 bits and is refused as text that is no number.
    struct Case {
        uint8_t decimals;
        char16_t th;
        const char* text;
        int64_t units;
        TFormulError error;
    } cases[] = {
        {2, u' ', "12,5", 125000, fe_none},
        {2, u' ', "12.50", 125000, fe_none},
        {2, u' ', "12.5", 0, fe_TextNotValid},
        {2, u' ', "1 234,50", 12345000, fe_none},
        {2, u' ', "-7,25", -72500, fe_none},
        // The figure as read; a position of whole złoty keeps it as written, with why.
        {0, u'.', "1.234,56", 12345600, fe_TextNotValid},
        {0, u'.', "1.234,00", 12340000, fe_none},
        {2, u' ', "12,5x", 0, fe_TextNotValid},
        {2, u' ', "99999999999999999999", 0, fe_TextNotValid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FieldWithSource f(dt_Currency, c.decimals, u',', c.th);
        f.field.SetValueText(u16(c.text));
        EXPECT_EQ(f.field.AsCurrency(), c.units);
        EXPECT_EQ(f.field.Error(), c.error);
        // The text must come back exactly as typed, whether it was taken or refused.
        EXPECT_EQ(f.field.ValueText(), u16(c.text));
    }
}

TEST(FieldValue, TextThatIsNoNumberStaysWithItsError) {
    FieldWithSource f(dt_Currency, 2, u',', u' ');
    f.field.SetValueText(u"12,5x");
    EXPECT_EQ(f.field.Error(), fe_TextNotValid);
    EXPECT_EQ(f.field.ErrorText(),
              u16("Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym."));
    EXPECT_EQ(f.field.AsCurrency(), 0);
    EXPECT_EQ(f.field.ValueText(), u"12,5x");
}

// The fraction is cut, not rounded; one that is not nothing is kept as written with why, where it
// used to be dropped without a word.
TEST(FieldValue, WholeNumberCutsTheFraction) {
    FieldWithSource f(dt_Number, 2, u',', u' ');
    f.field.SetValueText(u"12,99");
    EXPECT_EQ(f.field.AsNumber(), 12);
    EXPECT_EQ(f.field.Error(), fe_TextNotValid);
    EXPECT_EQ(f.field.ErrorText(), u16("W tym polu podaje się liczbę całkowitą."));
    // A good text after a bad one also has to clear the error left by the first.
    f.field.SetValueText(u"12,00");
    EXPECT_EQ(f.field.AsNumber(), 12);
    EXPECT_EQ(f.field.Error(), fe_none);
}

// A whole number of a field shown with places is its whole text, as an amount is: only digits
// follow the separator. "12,9}" was read as 12 without a word and came back otherwise from the
// system values the batch road writes.
TEST(FieldValue, WholeNumberWithPlacesReadsItsWholeText) {
    const struct {
        const char16_t* text;
        int32_t number;
        const char* why; // the field's error text, empty when taken
    } cases[] = {
        {u"12,00", 12, ""},
        {u"-12,00", -12, ""},
        {u"12,9}", 0, "Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym."},
        {u"12,}9", 0, "Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym."},
        {u"1,2x", 0, "Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym."},
        {u"12,-5", 0, "Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        FieldWithSource f(dt_Number, 2, u',', u' ');
        f.field.SetValueText(c.text);
        EXPECT_EQ(f.field.AsNumber(), c.number);
        // One column decides both expectations: an empty reason means no error code and an empty
        // error text.
        EXPECT_EQ(f.field.Error(), *c.why ? fe_TextNotValid : fe_none);
        EXPECT_EQ(f.field.ErrorText(), u16(c.why));
        EXPECT_EQ(f.field.ValueText(), c.text);
    }
}

TEST(FieldValue, DateIsStoredInTheFieldFormat) {
    FieldWithSource f(dt_Date, 0, u',', u' ');
    f.element.DateSeparator = u'-';
    f.field.DateFormatVisible = u"dd-mm-yyyy";
    // Dots are accepted although the layout separator is a dash, and the text is rewritten in the
    // visible format with the day and month padded to two digits.
    f.field.SetValueText(u"1.2.2016");
    EXPECT_EQ(f.field.ValueText(), u"01-02-2016");
    EXPECT_EQ(f.field.Error(), fe_none);
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(f.field.AsDate(), y, m, d);
    EXPECT_EQ(y, 2016);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 1);
    // February has no 31st day, so the text is not reformatted but kept as typed.
    f.field.SetValueText(u"31.2.2016");
    EXPECT_EQ(f.field.Error(), fe_DateNotValid);
    EXPECT_EQ(f.field.ValueText(), u"31.2.2016");
}

// Eight digits are a date in the field's order; those that are a date year first too name no one
// day and are refused with the year-first date ("20071125" was taken as 20-07-1125).
TEST(FieldValue, EightDigitsThatAreADateBothWaysAreRefused) {
    // Read in the field's order, 15031985 is 15-03-1985, and year first it would need a month 19,
    // so only one reading is left. 20071125 works both ways, as 20-07-1125 and 2007-11-25.
    // 19501213 has a month 50 in the field's order and is a date only year first; it is refused
    // with the same question.
    const struct {
        const char16_t* text;
        const char16_t* kept; // the field's text when taken, null when refused
    } cases[] = {
        {u"15031985", u"15-03-1985"},
        {u"25112007", u"25-11-2007"},
        {u"20071125", nullptr},
        {u"19501213", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        FieldWithSource f(dt_Date, 0, u',', u' ');
        f.element.DateSeparator = u'-';
        f.field.DateFormatVisible = u"dd-mm-yyyy";
        f.field.SetValueText(c.text);
        if (c.kept) {
            EXPECT_EQ(f.field.Error(), fe_none);
            EXPECT_EQ(f.field.ValueText(), c.kept);
        } else {
            EXPECT_EQ(f.field.Error(), fe_DateNotValid);
            EXPECT_EQ(f.field.ValueText(), c.text);
            // Only the fixed opening of the question is looked for, since the date in it differs
            // from case to case.
            EXPECT_NE(f.field.ErrorText().find(u"Czy chodziło o"), std::u16string::npos)
                << utf16ToUtf8(f.field.ErrorText());
        }
    }
}

TEST(FieldValue, NumbersAsText) {
    FieldWithSource f(dt_Currency, 2, u',', u' ');
    EXPECT_EQ(f.field.FloatToText(1234.5L), u"1 234,50");
    EXPECT_EQ(f.field.FloatToText(-1234.5L), u"-1 234,50");
    EXPECT_EQ(f.field.FloatToText(0), u"0,00");
    EXPECT_EQ(f.field.NumberToText(1234567), u"1 234 567");
    EXPECT_EQ(f.field.NumberToText(-1000), u"-1 000");
    // With this setting the places are not padded: 12.125 is printed with the three it has, not
    // with ten. The value is exact in binary, so no stray digits can appear.
    f.field.Decimal = 10;
    EXPECT_EQ(f.field.FloatToText(12.125L), u"12,125");
}

TEST(FieldValue, BitsTexts) {
    TBits bits;
    bits.set(0);
    bits.set(3);
    // The first character stands for bit 0 and the text ends at the highest set bit, so bits 0 and
    // 3 give four characters and an empty set gives none.
    EXPECT_EQ(TFormulField::BitsToText(bits), u"1001");
    EXPECT_EQ(TFormulField::BitsToText(TBits{}), u"");
    TFormulField f;
    // Reading stops at the x: the count of two proves that the 1 behind it was not taken, while
    // the bits before it are kept along with the error.
    const TBits read = f.TextToBits(u"101x1");
    EXPECT_TRUE(read.test(0));
    EXPECT_TRUE(read.test(2));
    EXPECT_EQ(read.count(), 2u);
    EXPECT_EQ(f.Error(), fe_TextNotValid);
    // The word sets bit 1, not bit 0, and a successful read clears the error of the previous one.
    EXPECT_EQ(f.TextToBits(u"true"), TBits{}.set(1));
    EXPECT_EQ(f.Error(), fe_none);
    // Here the leading x takes up no bit, so the two ones behind it become bits 0 and 1.
    EXPECT_EQ(f.TextToBitsFrom0(u"x11"), TBits{}.set(0).set(1));
}

TEST(FieldValue, RoundingByStepAndTruncation) {
    FieldWithSource f(dt_Currency, 2, u',', u' ');
    // RoundCurrency changes its argument in place. With two decimals and no step set, 12.3456 goes
    // to the nearest hundredth, 12.35.
    int64_t c = 123456; // 12.3456
    EXPECT_TRUE(f.field.RoundCurrency(c));
    EXPECT_EQ(c, 123500);
    // With a step of 1 and truncation, 12.99 falls to 12, in the amount as well as in the
    // floating-point value.
    f.field.FloatRound = 1;
    f.field.TruncDec = true;
    c = 129900;
    EXPECT_TRUE(f.field.RoundCurrency(c));
    EXPECT_EQ(c, 120000);
    long double x = 12.99L;
    EXPECT_TRUE(f.field.RoundFloat(x));
    EXPECT_EQ(x, 12.0L);
    // Truncation is switched off before rounding up is tried. Even 12.0001, one unit above a whole
    // step, then goes up to 13.
    f.field.TruncDec = false;
    f.field.RoundToUp = true;
    c = 120001;
    EXPECT_TRUE(f.field.RoundCurrency(c));
    EXPECT_EQ(c, 130000);
}

TEST(FieldValue, FloatOverflowKeepsTheValueAndReportsIt) {
    FieldWithSource f(dt_Float, 2, u',', u' ');
    f.field.SetAsFloat(12.5L);
    ASSERT_EQ(f.field.ValueText(), u"12,50");
    // A number too big for the field must not damage what is there: text and value stay at 12,50
    // and only the error tells of the attempt.
    f.field.SetAsFloat(1e30L);
    EXPECT_EQ(f.field.ValueText(), u"12,50");
    EXPECT_EQ(f.field.AsFloat(), 12.5L);
    EXPECT_EQ(f.field.Error(), fe_FloatNotValid);
    EXPECT_EQ(f.field.ErrorText(), u16("Liczba jest nieprawidłowa (zbyt duża ?)."));
    FieldWithSource a(dt_Currency, 2, u',', u' ');
    // This amount still fits into int64_t but lies too close to its top to be accepted. The field
    // had no value before, so it stays empty.
    a.field.SetAsCurrency(INT64_MAX - 10);
    EXPECT_EQ(a.field.Error(), fe_CurrNotValid);
    EXPECT_EQ(a.field.ValueText(), u"");
}

TEST(FieldValue, ZeroAmountWithoutNullVisibleIsEmpty) {
    FieldWithSource f(dt_Currency, 2, u',', u' ');
    f.field.SetAsCurrency(50000);
    EXPECT_EQ(f.field.ValueText(), u"5,00");
    f.field.SetAsCurrency(0);
    EXPECT_EQ(f.field.ValueText(), u"");
    f.field.NullVisible = true;
    // A non-zero amount is written first so that the zero replaces a value here too, as it did
    // without NullVisible.
    f.field.SetAsCurrency(10000);
    f.field.SetAsCurrency(0);
    EXPECT_EQ(f.field.ValueText(), u"0,00");
}

TEST(FieldValue, WriteEventAndChangeFlags) {
    TFormulData doc;
    TFormulField* f = doc.GetField(u"5", u"", 0, dt_Text, true);
    std::vector<bool> writes;
    // The handler is called on a write even when the text stays the same; its flag tells the two
    // apart. Writing "abc" twice therefore gives true and then false.
    doc.OnJestZapisDoPola = [&](TFormulField*, bool changed) { writes.push_back(changed); };
    f->SetValueText(u"abc");
    f->SetValueText(u"abc");
    EXPECT_EQ(writes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f->IsValueChanged);
    EXPECT_TRUE(doc.Changed());
    // Once a field has addends, a text set directly is ignored, so "abc" survives the next call.
    f->SetAddendsString(u"1+2");
    f->SetValueText(u"other");
    EXPECT_EQ(f->ValueText(), u"abc");
}

TEST(FieldValue, SystemValuesIgnoreTheLayoutSeparators) {
    FieldWithSource f(dt_Currency, 2, u',', u' ');
    // System text has a dot for the decimals whatever the layout says, and it need not show both
    // places: "1234.5" is read here, though "12.5" typed by a user is refused under the same
    // separators.
    f.field.SetValueSys(u"1234.5");
    EXPECT_EQ(f.field.AsCurrency(), 12345000);
    EXPECT_EQ(f.field.ValueText(), u"1 234,50");
    EXPECT_EQ(f.field.ValueSys(), u"1234.50");
    FieldWithSource d(dt_Date, 0, u',', u' ');
    d.field.DateFormatVisible = u"dd-mm-yyyy";
    d.field.SetValueText(u"29-02-2016");
    // The form of the system date is left open; what counts is that a second field with the same
    // visible format gets the same day back from it.
    const std::u16string sys = d.field.ValueSys();
    FieldWithSource back(dt_Date, 0, u',', u' ');
    back.field.DateFormatVisible = u"dd-mm-yyyy";
    back.field.SetValueSys(sys);
    EXPECT_EQ(back.field.ValueText(), u"29-02-2016");
}

TEST(FieldValue, AmountSystemTextIsTheFixedPrintingOfTheAmount) {
    // Written digit by digit when the decimals show the amount whole, else printed rounded:
    // either way the text of the amount divided as a long double and printed fixed.
    auto printed = [](int64_t amount, int32_t decimals) {
        // to_chars writes no terminating zero, so the string is cut at the returned pointer.
        // Decimals above ten are treated as ten, which makes the runs with 11 and 12 check that
        // limit.
        char buf[128];
        const auto r =
            std::to_chars(buf, buf + sizeof buf, static_cast<long double>(amount) / 10000,
                          std::chars_format::fixed, decimals >= 10 ? 10 : decimals);
        return utf8ToUtf16(std::string(buf, r.ptr));
    };
    // The amounts cover values below one, ties and both ends of the range. For 12345, which is
    // 1.2345, four decimals show it whole and two give 1.23. For -1 the sign must survive
    // rounding, as in -0.00. The list ends at INT64_MIN + 1, the lowest value whose negation still
    // fits.
    const int64_t amounts[] = {0,
                               1,
                               5000,
                               -5000,
                               12345,
                               -12345,
                               600000000,
                               -600000000,
                               13350000,
                               99999999990000,
                               125000,
                               -125000,
                               1234567890,
                               10000,
                               -10000,
                               9999,
                               -1,
                               15,
                               -15,
                               999999999999990000,
                               -999999999999990000,
                               INT64_MAX,
                               INT64_MIN + 1};
    for (const int64_t a : amounts)
        for (int32_t d = 0; d <= 12; ++d)
            EXPECT_EQ(AmountSysText(a, d), printed(a, d)) << a << " with " << d << " decimals";
    // Literal texts, so that the results are also pinned without the help of the printer above.
    EXPECT_EQ(AmountSysText(-5000, 2), u"-0.50");
    EXPECT_EQ(AmountSysText(600000000, 2), u"60000.00");
    EXPECT_EQ(AmountSysText(600000000, 0), u"60000");
    FieldWithSource f(dt_Currency, 2, u',', u' ');
    f.field.SetValueSys(u"-1234.5");
    EXPECT_EQ(f.field.ValueSys(), u"-1234.50");
}

TEST(FieldValue, GroupedWholeNumberSurvivesItsSystemText) {
    // The dot is the harder separator: in "9.999.999" it has to be read as grouping, although
    // system text otherwise uses it for decimals.
    for (const char16_t th : {u' ', u'.'}) {
        FieldWithSource f(dt_Number, 0, u',', th);
        f.field.SetValueSys(u"9999999");
        // The value text is in display form now, and so is the system text.
        const std::u16string sys = f.field.ValueSys();
        EXPECT_EQ(sys, std::u16string(u"9") + th + u"999" + th + u"999");
        FieldWithSource back(dt_Number, 0, u',', th);
        back.field.SetValueSys(sys);
        EXPECT_EQ(back.field.AsNumber(), 9999999) << utf16ToUtf8(sys);
        EXPECT_EQ(back.field.ValueText(), f.field.ValueText());
    }
    // A text that stops being a number is no number: kept as written with the field's error, no
    // figure in its place (its leading digits were taken without a word).
    FieldWithSource f(dt_Number, 0, u',', u' ');
    f.field.SetValueSys(u"12abc");
    EXPECT_EQ(f.field.AsNumber(), 0);
    EXPECT_EQ(f.field.Error(), fe_TextNotValid);
    EXPECT_EQ(f.field.ValueText(), u"12abc");
}

TEST(FieldValue, ErrorWeightsAndLists) {
    EXPECT_EQ(ErrorWeight(fe_TextNotValid), emt_High);
    EXPECT_EQ(ErrorWeight(fe_ValueNoComp), emt_Mid);
    EXPECT_EQ(ErrorWeight(fe_TextToLong), emt_Low);
    EXPECT_EQ(ErrorWeight(fe_UserTextError0), emt_Info);
    TErrorList list;
    EXPECT_EQ(list.Add(u"a", fe_UserTextError1, u"calc"), 0);
    EXPECT_EQ(list.Add(u"b", fe_UserTextError2, u"user"), 1);
    // Text and code decide whether an error is already listed. The repeated one gets the index of
    // the first, and its different source is not taken over.
    EXPECT_EQ(list.Add(u"a", fe_UserTextError1, u"other"), 0);
    TErrorMsgType w = emt_Info;
    EXPECT_TRUE(list.GetMaxErrorWeight(w));
    EXPECT_EQ(w, emt_Mid);
    // The source is matched without regard to case. The first entry goes because it is still filed
    // under "calc", which leaves "b" alone in the list.
    list.Clear(u"CALC");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ErrorText(0), u"b");
}

TEST(FieldValue, HintsSortByGroupAndParagraph) {
    TFormulField f;
    // Added in reverse order, the two hints differ in their second argument and share the third,
    // so it is the second that puts them in order here. The note comes last, under its own
    // heading.
    f.AddHint(u"second", u"2", u"1", false);
    f.AddHint(u"first", u"1", u"1", false);
    f.Note = u"n";
    EXPECT_EQ(f.Hint(), u"first\r\nsecond\n\nNotatka:\nn");
}

TEST(FieldValue, MirrorSharesTheValueAndOutlivesItsSource) {
    // The source is on the heap so that it can be destroyed while the mirror is still alive.
    auto source = std::make_unique<TFormulField>();
    TFormulField mirror;
    mirror.SetSourceField(source.get());
    EXPECT_TRUE(mirror.NoSave);
    // Nothing is written to the mirror itself: the value and the error it reports are those of its
    // source.
    source->SetValueText(u"abc");
    EXPECT_EQ(mirror.ValueText(), u"abc");
    source->SetError(fe_TextNotValid);
    EXPECT_EQ(mirror.Error(), fe_TextNotValid);
    // When the source goes, the mirror must keep the last value and lose its pointer, or the next
    // read would reach freed memory.
    source.reset();
    EXPECT_EQ(mirror.ValueText(), u"abc");
    EXPECT_EQ(mirror.SourceField(), nullptr);
}

// A negative amount in a field that refuses one is marked when read, unless the calculation
// fills the field; a field the calculation takes over drops that mark, and only that one.
TEST(FieldValue, TheNegativeAmountMarkGoesWhenTheCalculationTakesTheFieldOver) {
    const std::u16string negative = u16("Kwota nie może być ujemna.");
    struct Case {
        const char* name;
        std::u16string errorText; // set before; empty: the negative amount read marks it
        bool result;
        TFormulError errorAfter;
        std::u16string textAfter;
    };
    const Case cases[] = {
        {"marked, then a result", u"", true, fe_none, u""},
        {"marked, not a result", u"", false, fe_UserTextError2, negative},
        {"another message, a result", u16("Kwota nie może być ujemna"), true, fe_UserTextError2,
         u16("Kwota nie może być ujemna")},
        {"in another case, a result", u16("KWOTA NIE MOŻE BYĆ UJEMNA."), true, fe_UserTextError2,
         u16("KWOTA NIE MOŻE BYĆ UJEMNA.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldWithSource f(dt_Currency, 2, u',', u' ');
        f.field.NoNegativeCurrency = true;
        f.field.SetValueText(u"-7,25");
        if (c.errorText.empty()) {
            // Reading the amount is what sets the mark, so this call is a needed step and not just
            // a check. The other branch sets the code and message by hand and does not read the
            // amount first.
            EXPECT_EQ(f.field.AsCurrency(), -72500);
        } else {
            f.field.SetError(fe_UserTextError2);
            f.field.SetErrorText(c.errorText);
        }
        EXPECT_EQ(f.field.Error(), fe_UserTextError2);
        // The mark is recognised by its exact message. The same error code with the final dot
        // missing, or with the words in capitals, counts as another error and stays.
        f.field.SetIsResultField(c.result);
        EXPECT_EQ(f.field.Error(), c.errorAfter);
        EXPECT_EQ(f.field.ErrorText(), c.textAfter);
        EXPECT_EQ(f.field.IsResultField(), c.result);
    }
    // A result field's negative amount is not marked at all.
    FieldWithSource r(dt_Currency, 2, u',', u' ');
    r.field.NoNegativeCurrency = true;
    // The field becomes a result before the amount is read, so the mark never arises and the
    // negative amount stands without an error.
    r.field.SetIsResultField(true);
    r.field.SetValueText(u"-7,25");
    EXPECT_EQ(r.field.AsCurrency(), -72500);
    EXPECT_EQ(r.field.Error(), fe_none);
}
