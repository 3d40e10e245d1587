/*
 * Checks how typed text becomes the value of a form field. ConvertIntoField evaluates or parses
 * the text by the field's data type and stores value, formula and error; it returns false when the
 * editor should stay open for a correction. Questions go through the callback passed in, while
 * plain notices go through the UI services. ConvertCheckIntoField does the same for squares, and
 * TypedValueRefusal judges a text beforehand without touching the field. The fixture gives each
 * field a layout element of its own, since separator, line count and decimals come from there.
 */
#include "desktop/docwindow/edit/FieldValueConversion.h"

#include "base/program/UiServices.h"
#include "base/text/DateText.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/SourceElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::formdoc;

namespace {

// One document with a field per test over a layout element of its own.
class Conversion : public ::testing::Test {
protected:
    TFormulField* Field(TDataType type, int32_t lines = 1, char16_t sep = u',') {
        auto e = std::make_unique<TSourceElement>(TSourceKind::Field);
        e->LineCount = lines;
        e->DecSeparator = sep;
        // Named by the number of elements so far, PA, PB and so on, so every call gets a new
        // field; the element must be added only afterwards.
        const std::u16string symbol = u"P" + std::u16string(1, char16_t(u'A' + elements.size()));
        TFormulField* f = doc.GetField(symbol, u"", true, nullptr);
        f->DataType = type;
        f->Source = e.get();
        // Called once type and layout element are set, so the format is built from both.
        f->UpdateFormat();
        // The field holds only a raw pointer to the element. Growing the vector moves the owners,
        // not the elements, so the pointer stays valid.
        elements.push_back(std::move(e));
        return f;
    }
    // Answers every question with the given button and remembers it.
    TAskYesNo Answer(bool yes) {
        // Captures the fixture, so the callback must not be used after the test ends.
        return [this, yes](const std::u16string& text, const std::u16string& title) {
            asked.push_back(text);
            titles.push_back(title);
            return yes;
        };
    }
    TFormulData doc;
    std::vector<std::unique_ptr<TSourceElement>> elements;
    std::vector<std::u16string> asked, titles;
};

} // namespace

TEST_F(Conversion, NumbersAreReadAsArithmeticWithTheLayoutSeparator) {
    // Whole numbers round a half to the even neighbour: 7/2 = 3,5 gives 4, but 5/2 = 2,5 gives 2.
    struct Case {
        TDataType type;
        std::u16string typed;
        long double value;
        std::u16string formula;
    } cases[] = {
        {dt_Percent, u"12,5", 12.5L, u"12,5"},
        {dt_Currency, u"100*3", 300, u"100*3"},
        {dt_Currency, u"1000+200,5", 1200.5L, u"1000+200,5"},
        {dt_Currency, u"1200,50", 1200.5L, u"1200,50"},
        {dt_Float, u"2*(3+4)", 14, u"2*(3+4)"},
        {dt_Number, u"7/2", 4, u"7/2"},
        {dt_Number, u"5/2", 2, u"5/2"},
    };
    for (const Case& c : cases) {
        TFormulField* f = Field(c.type);
        ASSERT_TRUE(ConvertIntoField(*f, TextVar(c.typed), Answer(true)));
        // Each type is read through its own accessor; an amount comes in ten-thousandths and is
        // scaled back to compare.
        const long double got = c.type == dt_Currency
                                    ? static_cast<long double>(f->AsCurrency()) / 10000
                                : c.type == dt_Number ? f->AsNumber()
                                                      : f->AsFloat();
        EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.value), 1e-9)
            << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(f->Formula(), c.formula);
        EXPECT_EQ(f->Error(), fe_none);
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(Conversion, LettersInAnAmountStayAsTheValueWithTheEvaluatorsMessage) {
    TFormulField* f = Field(dt_Currency);
    // True although this is no amount: the text is kept as the value and marked with an error, and
    // no question is asked.
    EXPECT_TRUE(ConvertIntoField(*f, TextVar(u"abc"), Answer(true)));
    EXPECT_EQ(f->ValueText(), u"abc");
    EXPECT_EQ(f->Error(), fe_UserTextError3);
    EXPECT_FALSE(f->ErrorText().empty());
    EXPECT_EQ(f->Formula(), u"abc");
}

TEST_F(Conversion, AnAmountTooLargeAsksWhetherToCorrectIt) {
    TFormulField* f = Field(dt_Currency);
    // About 10^18, which in ten-thousandths is 10^22 and past a 64-bit integer (about 9.2 *
    // 10^18).
    const std::u16string huge = u"999999999999999*1000";
    // Answering yes means the person wants to mend the text, so the result is false.
    EXPECT_FALSE(ConvertIntoField(*f, TextVar(huge), Answer(true)));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], u"Kwota jest nieprawidłowa (zbyt duża ?).. Czy poprawisz zapis ?");
    EXPECT_EQ(titles[0], u"UWAGA !");

    // No closes the editor over the value the field held: a text that is no amount would
    // count as nothing. The person is told so.
    ASSERT_TRUE(ConvertIntoField(*f, TextVar(u"6400"), Answer(true)));
    {
        RecordingUiServices ui;
        EXPECT_TRUE(ConvertIntoField(*f, TextVar(huge), Answer(false)));
        // 6400 in ten-thousandths: the earlier amount is still there, and so is its formula.
        EXPECT_EQ(f->AsCurrency(), 64'000'000);
        EXPECT_EQ(f->Formula(), u"6400");
        EXPECT_EQ(f->Error(), fe_none);
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
        EXPECT_EQ(ui.entries[0].text,
                  u"Kwoty nie zapisano, bo jest zbyt duża. Pole zachowało poprzednią wartość.");
    }
    // With no earlier value the notice has to say that the field stayed empty, not that it kept
    // something.
    TFormulField* empty = Field(dt_Currency);
    {
        RecordingUiServices ui;
        EXPECT_TRUE(ConvertIntoField(*empty, TextVar(huge), Answer(false)));
        EXPECT_TRUE(empty->ValueText().empty());
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].text,
                  u"Kwoty nie zapisano, bo jest zbyt duża. Pole pozostało puste.");
    }

    TFormulField* n = Field(dt_Float);
    // This is 10^5000, past even an 80-bit long double, which ends near 10^4932. For a plain
    // number the question speaks of Liczba instead of Kwota.
    EXPECT_FALSE(ConvertIntoField(*n, TextVar(u"1" + std::u16string(5000, u'0')), Answer(true)));
    EXPECT_EQ(asked.back(), u"Liczba jest nieprawidłowa (zbyt duża ?).. Czy poprawisz zapis ?");
}

// A position that keeps fewer decimals than were typed rounds as its layout says and tells the
// person what was typed and what was kept; an amount it keeps whole is taken without a word.
TEST_F(Conversion, AnAmountRoundedByItsPositionIsNamedTypedAndKept) {
    const std::u16string whole = u"W tym polu kwotę podaje się w pełnych złotych. ";
    const std::u16string grosz = u"W tym polu kwotę podaje się z dokładnością do grosza. ";
    // An amount rounds a half up, unlike a whole number: 1234,5 becomes 1235 and, with two
    // decimals, 12,345 becomes 12,35. The notice shows at least two and at most four decimals, so
    // 100/3 is named as 33,3333.
    struct Case {
        uint8_t decimals;
        std::u16string typed;
        int64_t kept;
        std::u16string said;
    } cases[] = {
        {0, u"12,34", 120'000, whole + u"Wpisaną kwotę 12,34 zł zapisano jako 12,00 zł."},
        {0, u"12,345", 120'000, whole + u"Wpisaną kwotę 12,345 zł zapisano jako 12,00 zł."},
        {0, u"1234,5", 12'350'000, whole + u"Wpisaną kwotę 1 234,50 zł zapisano jako 1 235,00 zł."},
        {0, u"100/3", 330'000, whole + u"Wpisaną kwotę 33,3333 zł zapisano jako 33,00 zł."},
        {0, u"12", 120'000, u""},
        {0, u"12,00", 120'000, u""},
        {2, u"12,345", 123'500, grosz + u"Wpisaną kwotę 12,345 zł zapisano jako 12,35 zł."},
        {2, u"12,34", 123'400, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        TFormulField* f = Field(dt_Currency);
        // The last element is the one Field just made. The decimals are set on the layout element
        // and on the field alike.
        elements.back()->Decimal = c.decimals;
        f->Decimal = c.decimals;
        RecordingUiServices ui;
        ASSERT_TRUE(ConvertIntoField(*f, TextVar(c.typed), Answer(true)));
        EXPECT_EQ(f->AsCurrency(), c.kept);
        // Opened again, the editor shows the amount kept, not the one typed.
        EXPECT_EQ(f->Formula(), c.said.empty() ? c.typed : u"");
        // An empty text marks the cases where nothing was lost, so no notice may appear.
        if (c.said.empty()) {
            EXPECT_TRUE(ui.entries.empty());
            continue;
        }
        ASSERT_EQ(ui.entries.size(), 1u);
        // Rounding is only announced; the person is not asked to decide.
        EXPECT_FALSE(ui.entries[0].question);
        EXPECT_EQ(ui.entries[0].text, c.said);
    }
    EXPECT_TRUE(asked.empty());
}

// What an amount field holds is what every sum of a return can carry: 99 999 999 999,99 zł.
// Typed past it (also as the result of an expression) the editor asks for a correction, as for
// an amount no field could hold; at the limit it is taken.
TEST_F(Conversion, AnAmountPastTheFieldRangeAsksForACorrection) {
    // The third case is one grosz past the limit and reaches it only through the sum, so the
    // result is tested and not just the typed numbers.
    const struct {
        const char16_t* typed;
        bool taken;
    } cases[] = {
        {u"99999999999,99", true}, {u"-99999999999,99", true},  {u"99999999999,99+0,01", false},
        {u"100000000000", false},  {u"470000000000000", false}, {u"-100000000000", false},
    };
    for (const auto& c : cases) {
        TFormulField* f = Field(dt_Currency);
        // The list belongs to the fixture and would otherwise still hold the questions of earlier
        // cases.
        asked.clear();
        EXPECT_EQ(ConvertIntoField(*f, TextVar(c.typed), Answer(true)), c.taken)
            << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        EXPECT_EQ(asked.size(), c.taken ? 0u : 1u);
        if (c.taken) {
            // The limit in ten-thousandths; the absolute value covers both signs.
            EXPECT_EQ(std::llabs(f->AsCurrency()), 999'999'999'999'900);
        }
    }
}

TEST_F(Conversion, BlanksEmptyAnAmountWithoutError) {
    TFormulField* f = Field(dt_Currency);
    ASSERT_TRUE(ConvertIntoField(*f, TextVar(u"150"), Answer(true)));
    // Reset, so that the flag seen below can only come from emptying the field.
    f->Changed = false;
    ASSERT_TRUE(ConvertIntoField(*f, TextVar(u"   "), Answer(true)));
    EXPECT_EQ(f->ValueText(), u"");
    EXPECT_EQ(f->Error(), fe_none);
    EXPECT_TRUE(f->Changed);
}

TEST_F(Conversion, TheSameAmountAgainStillNotifiesAndRefreshesTheFormula) {
    TFormulField* f = Field(dt_Currency);
    ASSERT_TRUE(ConvertIntoField(*f, TextVar(u"300"), Answer(true)));
    int notified = 0;
    // Attached after the first conversion, so only the second is counted. Both give 300, yet the
    // report must come, because the formula changed from 300 to 100*3.
    f->OnChange = [&](TFormulField*) { ++notified; };
    f->IsValueChanged = false;
    ASSERT_TRUE(ConvertIntoField(*f, TextVar(u"100*3"), Answer(true)));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(f->Formula(), u"100*3");
}

TEST_F(Conversion, AOneLineTextKeepsItsFirstLineAMultiLineOneEverything) {
    TFormulField* one = Field(dt_Text, 1);
    TFormulField* many = Field(dt_Text, 3);
    // Each kind of line break, CR LF, LF alone and CR alone, has to end the first line.
    for (std::u16string pasted :
         {u"ul. Polna 1\r\nWarszawa", u"ul. Polna 1\nWarszawa", u"ul. Polna 1\rWarszawa"}) {
        ConvertIntoField(*one, TextVar(pasted), Answer(true));
        EXPECT_EQ(one->ValueText(), u"ul. Polna 1");
    }
    ConvertIntoField(*many, TextVar(u"ul. Polna 1\r\nWarszawa"), Answer(true));
    EXPECT_EQ(many->ValueText(), u"ul. Polna 1\r\nWarszawa");
    // Blanks and line breaks alone count as empty, even where several lines are allowed.
    ConvertIntoField(*many, TextVar(u" \r\n "), Answer(true));
    EXPECT_EQ(many->ValueText(), u"");
}

TEST_F(Conversion, ASquareOfABitGroupIsTickedAloneOrCleared) {
    TFormulField* f = Field(dt_Bits);
    f->SetValueText(u"0101");
    // Positions count from 0. Ticking 3 in 0101 clears the others and gives 0001.
    ConvertCheckIntoField(*f, true, 3, Answer(true));
    EXPECT_EQ(f->ValueText(), u"0001");
    f->SetValueText(u"0101");
    // Clearing touches only its own position: 0101 without position 1 is 0001.
    ConvertCheckIntoField(*f, false, 1, Answer(true));
    EXPECT_EQ(f->ValueText(), u"0001");
    // With -1 there is no position in a group: the whole value is replaced by 01 for ticked and 0
    // for cleared, whatever it held before.
    ConvertCheckIntoField(*f, true, -1, Answer(true));
    EXPECT_EQ(f->ValueText(), u"01");
    ConvertCheckIntoField(*f, false, -1, Answer(true));
    EXPECT_EQ(f->ValueText(), u"0");
}

TEST_F(Conversion, TheEditorRefusesOnlyWhatTheFieldCannotHold) {
    struct Case {
        TDataType type;
        const char16_t* typed;
        bool refused;
    };
    // Empty or blank input is accepted, as it clears the field. Dates must exist in the calendar:
    // 29.02 passes in 2016, a leap year, and fails in 2015, and digits without separators are
    // judged the same way.
    const Case cases[] = {
        {dt_Currency, u"abc", true},
        {dt_Currency, u"12,5x", true},
        {dt_Currency, u"1000+200,5", false},
        {dt_Currency, u"  ", false},
        {dt_Percent, u"%", true},
        {dt_Number, u"7*6", false},
        {dt_Float, u"(1", true},
        {dt_Date, u"31.02.2016", true},
        {dt_Date, u"29.02.2016", false},
        {dt_Date, u"29.02.2015", true},
        {dt_Date, u"", false},
        {dt_Date, u"15031985", false},
        {dt_Date, u"32132099", true},
        {dt_Date, u"31021985", true},
        {dt_Text, u"abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        TFormulField* f = Field(c.type);
        // An error set beforehand makes it visible if the check overwrote or cleared it.
        f->SetError(fe_UserTextError2);
        // An empty answer means no objection; otherwise it holds the reason.
        const std::u16string why = TypedValueRefusal(*f, c.typed);
        EXPECT_EQ(!why.empty(), c.refused);
        // The check leaves the field as it was.
        EXPECT_EQ(f->Error(), fe_UserTextError2);
        EXPECT_TRUE(f->ValueText().empty());
    }
}

TEST_F(Conversion, DigitsTypedIntoTheCellsOfADateGiveThatDate) {
    // Digits are read as day, month, year, with or without separators; in 290216 the two-digit
    // year 16 becomes 2016.
    struct Case {
        const char16_t* typed;
        int32_t year, month, day;
    } cases[] = {
        {u"15031985", 1985, 3, 15},
        {u"01012016", 2016, 1, 1},
        {u"15-03-1985", 1985, 3, 15},
        {u"290216", 2016, 2, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        TFormulField* f = Field(dt_Date);
        f->DateFormatVisible = u"dd-mm-yyyy";
        ASSERT_TRUE(ConvertIntoField(*f, TextVar(c.typed), Answer(true)));
        EXPECT_EQ(f->Error(), fe_none);
        int32_t y = 0, m = 0, d = 0;
        // Decoded into its parts, so the check does not depend on how the date is displayed.
        DecodeDate(f->AsDate(), y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
        EXPECT_FALSE(f->DateToText(f->AsDate()).empty());
    }
    // A run of digits that is no date is kept as typed and reported, never shown as nothing.
    TFormulField* bad = Field(dt_Date);
    bad->DateFormatVisible = u"dd-mm-yyyy";
    // Would be day 32 of month 13, so the date error has to be set.
    ConvertIntoField(*bad, TextVar(u"32132099"), Answer(true));
    EXPECT_EQ(bad->Error(), fe_DateNotValid);
    EXPECT_EQ(bad->ErrorText(), u"Wprowadzona data nie jest prawidłowa.");
}
