/*
 * Checks the FloatField, CurrencyField and DateField behaviour through the public setters and
 * getters: text or a number goes in, then value, formula, error state and shown text are read
 * back. Most tests reuse one field for several assignments, so the order of the steps matters:
 * later lines also prove that an earlier error or setting is cleared or kept. Float and currency
 * fields report bad input through their error members, while date and time fields throw
 * PolishError.
 */
#include "base/fields/ZOQFields.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::fields;

TEST(FloatField, AutoCalcKeepsTheFormulaAndAFailedOneShowsInPlaceOfTheValue) {
    TZOQFloatField f;
    f.AutoCalc = true;
    f.SetAsString(u"2*(3+4)");
    EXPECT_EQ(f.AsFloat(), 14);
    EXPECT_EQ(f.AsFormula(), u"2*(3+4)");
    EXPECT_EQ(f.EditText(), u"2*(3+4)");
    EXPECT_EQ(f.err, ffet_none);

    // An unfinished formula sets the value to 0 and the error to the high range, yet the typed
    // text stays visible so the user can correct it. With AlwaysVisibleIncorrectFormula off, the
    // value "0" is shown instead.
    f.SetAsString(u"2*(3+");
    EXPECT_EQ(f.AsFloat(), 0);
    EXPECT_EQ(f.err, ffet_formula);
    EXPECT_EQ(f.FErrorRange, er_High);
    EXPECT_EQ(f.ErrorText(), u"Błędnie wpisana liczba lub działanie.");
    EXPECT_EQ(f.DisplayText(), u"2*(3+");
    const IZOQField& status = f;
    EXPECT_EQ(status.ErrorRangeOf(), er_High);
    f.AlwaysVisibleIncorrectFormula = false;
    EXPECT_EQ(f.DisplayText(), u"0");

    // The calculation event may change the formula; an error stays an error after it.
    f.OnCalc = [](TZOQFloatField*, std::u16string& formula, bool) {
        formula = u"(" + formula + u")";
    };
    f.SetAsString(u"1+1");
    EXPECT_EQ(f.AsFormula(), u"(1+1)");
    // The event is still attached and would turn empty text into "()", so this pins that empty
    // input ends as null with no formula.
    f.SetAsString(u"");
    EXPECT_TRUE(f.IsNull());
    EXPECT_TRUE(f.AsFormula().empty());
}

TEST(FloatField, RoundsAtItsDecimalsOnAssignment) {
    // Halves go away from zero in both signs, truncation goes towards zero, and rounding up leaves
    // an exact 1.00 alone. Decimals of -1 round to tens, so 15 gives 20.
    struct Case {
        TRoundType type;
        int32_t decimals;
        long double in, out;
    } cases[] = {
        {rt_Round, 2, 1.005L, 1.01L},   {rt_Round, 2, -1.005L, -1.01L},
        {rt_Trunc, 2, 1.005L, 1.00L},   {rt_Trunc, 2, -1.005L, -1.00L},
        {rt_RoundUp, 2, 1.001L, 1.01L}, {rt_RoundUp, 2, 1.00L, 1.00L},
        {rt_Round, -1, 15.0L, 20.0L},   {rt_None, 2, 1.005L, 1.005L},
    };
    for (const Case& c : cases) {
        TZOQFloatField f;
        f.RoundType = c.type;
        f.SetDecimal(c.decimals);
        f.SetAsFloat(c.in);
        // Values such as 1.005 have no exact binary form, hence a tolerance instead of equality.
        EXPECT_NEAR(static_cast<double>(f.AsFloat()), static_cast<double>(c.out), 1e-12)
            << static_cast<double>(c.in) << " type " << c.type;
    }
}

TEST(CurrencyField, NegativeAmountsAndWholeZlotyAmountsAreFlagged) {
    TZOQCurrencyField amount;
    amount.AcceptNegative = false;
    // A tiny negative remainder is tolerated, while a full -0.01 is flagged.
    amount.SetAsFloat(-0.0000005L);
    EXPECT_EQ(amount.err, ffet_none);
    amount.SetAsFloat(-0.01L);
    EXPECT_EQ(amount.err, ffet_negative);
    EXPECT_EQ(amount.FErrorRange, er_Mid);
    EXPECT_EQ(amount.ErrorText(), u"Kwota nie powinna być ujemna.");
    amount.SetAsFloat(5);
    EXPECT_EQ(amount.err, ffet_none);

    TZOQCurrencyField whole;
    whole.SetDecimal(0);
    whole.SetCurrAutoDisplayFormat(true);
    whole.SetCurrAutoEditFormat(true);
    EXPECT_EQ(whole.DisplayFormat(), u",#0");
    EXPECT_EQ(whole.EditFormat(), u"#0");
    // A fractional amount widens a whole-amount field to two decimals, and the automatic format
    // follows; the next whole amount brings it back to 0.
    whole.SetAsFloat(12.5L);
    EXPECT_EQ(whole.Decimal(), 2);
    EXPECT_EQ(whole.err, ffet_currformat);
    EXPECT_EQ(whole.FErrorRange, er_Low);
    EXPECT_EQ(whole.ErrorText(), u"Należy wpisać kwotę zaokrągloną do pełnych złotych.");
    EXPECT_EQ(whole.DisplayFormat(), u",#0.00");
    whole.SetAsFloat(13);
    EXPECT_EQ(whole.Decimal(), 0);
    EXPECT_EQ(whole.err, ffet_none);

    TZOQCurrencyField typed;
    typed.AutoCalc = true;
    typed.SetAsString(u"abc");
    EXPECT_EQ(typed.ErrorText(), u"Błędnie wpisana kwota lub działanie.");
    EXPECT_EQ(typed.AsFloat(), 0);
    typed.SetAsString(u"1000+200,5");
    EXPECT_EQ(typed.AsFloat(), 1200.5L);
    EXPECT_EQ(typed.AsFormula(), u"1000+200,5");
}

TEST(DateField, NoDateShowsThePlaceholderAndTheNullValueIsCheckedWhenSet) {
    TZOQDateField d;
    EXPECT_EQ(d.Text(), u"<brak daty>");
    d.Value = EncodeDate(1899, 12, 30);
    EXPECT_EQ(d.Text(), u"<brak daty>");
    d.SetAsString(u"03-02-2016");
    EXPECT_EQ(d.Text(), u"03-02-2016");
    try {
        d.SetAsString(u"30-02-2016");
        FAIL() << "an impossible date is refused";
    } catch (const PolishError& e) {
        EXPECT_STREQ(e.what(), "Błąd daty ! Wpisz datę w formacie: dd-mm-yyyy.");
    }

    for (std::u16string_view bad : {u"2016.2.30", u"", u"2016-2", u"a-b-c"})
        EXPECT_THROW(d.SetNullDateValue(bad), PolishError);
    try {
        d.SetNullDateValue(u"2016.2.30");
    } catch (const PolishError& e) {
        EXPECT_STREQ(e.what(), "Nieprawidłowa data");
    }
    // This is the day assigned to the field earlier, so making it the null date turns the field's
    // text into the placeholder.
    d.SetNullDateValue(u"2016/2/3");
    EXPECT_EQ(d.NullDateValue(), u"2016-02-03");
    EXPECT_EQ(d.Text(), u"<brak daty>") << "the field holds the new null date";

    // A time lies on the zero day, which is also the null date: it still shows as a time.
    TZOQTimeField t;
    EXPECT_EQ(t.Text(), u"<brak daty>");
    t.SetAsString(u"9:05");
    EXPECT_EQ(t.Text(), u"09:05");
    EXPECT_THROW(t.SetAsString(u"25:00"), PolishError);
}
