/*
 * Checks how each kind of form field turns typed text, amounts, dates, numbers and choices into a
 * stored value, what it reads back after rounding, and which message it raises on refused input.
 * The fixture builds a form holding one field of each kind; a test writes through SetValue,
 * SetAsText or SetAsVariant, calls Drain where it needs messages or computed values, and then
 * reads the field. Number and date formats live in engine-wide settings, so tests that depend on
 * them hold a FormatScope for as long as they parse or print. The last tests build their own roots
 * to cover calculated writes and the text form of a whole branch.
 */
#include "test_tree.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vimo;
using namespace vimo::test;

namespace {

// Sets the engine's number and date format for one test and restores it afterwards.
class FormatScope {
public:
    // The old settings are copied in the initializer, before the body overwrites them. All three
    // fields are replaced: a scope given just a decimal separator also sets the date separator to
    // 0 and the date format to an empty string.
    FormatScope(char16_t decimal, char16_t dateSeparator = 0, std::u16string dateFormat = {})
        : saved_(EngineFormatSettings()) {
        EngineFormatSettings().DecimalSeparator = decimal;
        EngineFormatSettings().DateSeparator = dateSeparator;
        EngineFormatSettings().ShortDateFormat = std::move(dateFormat);
    }
    // Restores on every exit from the scope, including an early return from a failed ASSERT.
    // Nested scopes must end in reverse order, or an older copy would overwrite a newer one.
    ~FormatScope() { EngineFormatSettings() = saved_; }

private:
    TFormatSettings saved_;
};

// The pointers stay null until InitializeChilds runs. They point to children of the form, so tests
// use them but do not delete them.
class TPolaTestowe : public TFormularz {
    VIMO_CLASS_NAME(TPolaTestowe)
    using TFormularz::TFormularz;
    TKwotaC* KwotaC = nullptr;
    TKwota2* Kwota2 = nullptr;
    TPFNumeryczne* Liczba = nullptr;
    TPFData* Data = nullptr;
    TPFTekst* Tekst = nullptr;
    TPFLogiczne* TakNie = nullptr;
    TPFDouble* Ulamek = nullptr;
    TPFProcent* Procent = nullptr;
    TPFEnum* Wybor = nullptr;
    void InitializeChilds() override {
        KwotaC = CreateChild<TKwotaC>();
        Kwota2 = CreateChild<TKwota2>();
        Liczba = CreateChild<TPFNumeryczne>();
        Data = CreateChild<TPFData>();
        Tekst = CreateChild<TPFTekst>();
        TakNie = CreateChild<TPFLogiczne>();
        Ulamek = CreateChild<TPFDouble>();
        Procent = CreateChild<TPFProcent>();
        Wybor = CreateChild<TPFEnum>();
        // Four items give the indexes 0 to 3; the choice test relies on index 4 being out of
        // range.
        for (int i = 0; i < 4; ++i)
            Wybor->AddEnum();
    }
};

class FieldKindsTest : public testing::Test {
protected:
    // Drains the new form once, so that work left over from construction does not mix with what a
    // test does.
    void SetUp() override {
        form = NewRoot<TPolaTestowe>(true, u"Pola");
        Drain(*form);
    }
    NodePtr<TPolaTestowe> form;
};

// Raw amounts carry four decimals, so 123,45 is 1234500. The stored value keeps the typed grosze
// and rounding happens on reading: 123,50 stays 1235000 in store and reads as 1240000, while
// -123,50 reads as -1240000, away from zero.
TEST_F(FieldKindsTest, WholeZlotyAmountReadsRoundedHalvesAwayFromZero) {
    FormatScope pl(u',');
    struct Case {
        const char16_t* typed;
        int64_t stored;
        int64_t read;
    } cases[] = {{u"123,45", 1234500, 1230000},
                 {u"123,50", 1235000, 1240000},
                 {u"-123,50", -1235000, -1240000},
                 {u"-123,49", -1234900, -1230000},
                 {u"0,5", 5000, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.typed));
        form->KwotaC->SetAsText(c.typed);
        EXPECT_EQ(form->KwotaC->StoredValue().raw, c.stored);
        EXPECT_EQ(form->KwotaC->Value().raw, c.read);
    }
}

// Fractions round to the nearest whole number with halves away from zero, so -12,5 gives -13.
// Refused text leaves 0 plus a message, and the two refusals differ: eleven digits are a range
// error, while a letter or the wrong decimal separator is a format error.
TEST_F(FieldKindsTest, WholeNumberTextsUnderBothDecimalSeparators) {
    struct Case {
        char16_t separator;
        const char16_t* typed;
        int32_t value;
        const char16_t* message; // nullptr: no message
    } cases[] = {
        {u',', u"12,7", 13, nullptr},
        {u'.', u"12.7", 13, nullptr},
        {u',', u"-12,5", -13, nullptr},
        {u',', u"42", 42, nullptr},
        {u',', u"12345678901", 0, u"Przekroczenie zakresu ilości znaków."},
        {u',', u"-98765432109", 0, u"Przekroczenie zakresu ilości znaków."},
        {u',', u"12a", 0, u"Niepoprawny format danych."},
        {u',', u"12.7", 0, u"Niepoprawny format danych."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.typed));
        // Declared inside the loop so that each case parses under its own separator and the old
        // settings return before the next one.
        FormatScope fs(c.separator);
        form->Liczba->SetAsText(c.typed);
        Drain(*form);
        EXPECT_EQ(form->Liczba->Value(), c.value);
        if (c.message)
            EXPECT_TRUE(HasMessage(*form->Liczba, c.message, errHigh));
        else
            EXPECT_EQ(form->Liczba->ErrorCount(), 0);
    }
}

// Each text means 5 March 2016. The local forms depend on the active pattern, day first in
// 05.03.2016 and month first in 3/5/2016, whereas the ISO form is read the same way under each of
// them.
TEST_F(FieldKindsTest, IsoDateIsAcceptedUnderAnyDateFormat) {
    struct Case {
        char16_t separator;
        const char16_t* format;
        const char16_t* typed;
    } cases[] = {{0, u"", u"2016-03-05"},
                 {u'.', u"dd.MM.yyyy", u"2016-03-05"},
                 {u'/', u"MM/dd/yyyy", u"2016-03-05"},
                 {u'.', u"dd.MM.yyyy", u"05.03.2016"},
                 {u'/', u"M/d/yyyy", u"3/5/2016"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.typed));
        FormatScope fs(u',', c.separator, c.format);
        // Since the cases share one expected date, a value left from the previous case would hide
        // a failed parse; emptying the field first rules that out.
        form->Data->SetEmpty(true);
        form->Data->SetAsText(c.typed);
        EXPECT_FALSE(form->Data->Empty());
        EXPECT_EQ(form->Data->Value(), EncodeDate(2016, 3, 5));
    }
}

TEST_F(FieldKindsTest, UnreadableDateEmptiesTheFieldAndKeepsTheText) {
    FormatScope fs(u',', u'.', u"dd.MM.yyyy");
    form->Data->SetAsText(u"2016-03-05");
    // The text fits the dd.MM.yyyy pattern but February has no 31st day. The valid date set just
    // before makes it visible that the refusal empties the field instead of keeping the old value.
    form->Data->SetAsText(u"31.02.2016");
    Drain(*form);
    EXPECT_TRUE(form->Data->Empty());
    EXPECT_EQ(form->Data->ImputValue(), u"31.02.2016");
    EXPECT_TRUE(HasMessage(*form->Data, u"Niepoprawny format danych.", errHigh));
    EXPECT_EQ(DateToText(EncodeDate(2016, 3, 5)), u"05.03.2016");
}

TEST_F(FieldKindsTest, DisabledFieldsReadTheirNullValue) {
    form->Kwota2->SetValue(zl(5));
    form->Liczba->SetValue(7);
    form->Tekst->SetValue(u"x");
    form->TakNie->SetValue(true);
    form->Data->SetValue(EncodeDate(2016, 1, 1));
    form->Ulamek->SetValue(1.5L);
    form->Wybor->SetValue(2);
    // Disabling the form is enough: its fields then read as zero, empty text or false, and as an
    // unassigned variant.
    form->SetEnabled(false);
    EXPECT_EQ(form->Kwota2->Value(), zl(0));
    EXPECT_EQ(form->Liczba->Value(), 0);
    EXPECT_EQ(form->Tekst->Value(), u"");
    EXPECT_FALSE(form->TakNie->Value());
    EXPECT_EQ(form->Data->Value(), 0);
    EXPECT_EQ(form->Ulamek->Value(), 0);
    EXPECT_EQ(form->Wybor->Value(), 0);
    for (TPoleFormularza* f : std::initializer_list<TPoleFormularza*>{
             form->Kwota2, form->Liczba, form->Tekst, form->TakNie, form->Data, form->Ulamek,
             form->Wybor})
        EXPECT_TRUE(f->AsVariant().IsUnassigned()) << utf16ToUtf8(f->ClassName());
    // The 5 zł come back without a new write, so disabling masks the stored value and does not
    // erase it.
    form->SetEnabled(true);
    EXPECT_EQ(form->Kwota2->Value(), zl(5));
}

// Typed amounts are stored to four decimals and read to two: 1,23456 is stored as raw 12346 and
// read as 12300, that is 1,23.
TEST_F(FieldKindsTest, AmountTextsFlagsAndRoundingToFourDecimals) {
    FormatScope pl(u',');
    form->Kwota2->SetAsText(u"1,23456");
    EXPECT_EQ(form->Kwota2->StoredValue().raw, 12346);
    EXPECT_EQ(form->Kwota2->Value().raw, 12300);
    form->Kwota2->SetAsText(u"abc");
    Drain(*form);
    EXPECT_EQ(form->Kwota2->Value(), zl(0));
    EXPECT_TRUE(HasMessage(*form->Kwota2, u"Niepoprawny format danych.", errHigh));
    // The exponent form is read as a number, so this is reported as out of range and not as badly
    // formatted.
    form->Kwota2->SetAsText(u"1e20");
    Drain(*form);
    EXPECT_TRUE(HasMessage(*form->Kwota2, u"Przekroczenie zakresu ilości znaków.", errHigh));
    form->Kwota2->SetAsText(u"");
    EXPECT_TRUE(form->Kwota2->Empty());
}

// An amount field holds 99 999 999 999,99 zł at most, whichever way the value comes from
// outside; beyond it the value counts as nothing and the check says why, so no sum over the
// fields of a set can leave the 64 bits.
TEST_F(FieldKindsTest, AmountsFromOutsideBeyondTheFieldRangeCountAsNothing) {
    FormatScope pl(u',');
    struct Case {
        // A callable per case lets one table cover the three ways in: amount, text and variant.
        std::function<void(TKwota2&)> write;
        int64_t raw;
        bool refused;
    };
    // The limit is raw 999999999999900, and adding 100 raw units, one grosz, is the first step
    // beyond it. The 470 000 000 000 000 zł case is raw 4.7e18, which fits in 64 bits alone, but
    // two of them would sum to 9.4e18 and overflow.
    const Case cases[] = {
        {[](TKwota2& f) { f.SetValue(Amount::fromRaw(kFieldAmountLimit)); }, kFieldAmountLimit,
         false},
        {[](TKwota2& f) { f.SetValue(Amount::fromRaw(-kFieldAmountLimit)); }, -kFieldAmountLimit,
         false},
        {[](TKwota2& f) { f.SetAsText(u"99999999999,99"); }, kFieldAmountLimit, false},
        {[](TKwota2& f) { f.SetValue(Amount::fromRaw(kFieldAmountLimit + 100)); }, 0, true},
        {[](TKwota2& f) { f.SetValue(Amount::fromUnits(470'000'000'000'000)); }, 0, true},
        {[](TKwota2& f) { f.SetAsText(u"100000000000"); }, 0, true},
        {[](TKwota2& f) { f.SetAsText(u"-922337203685477,58"); }, 0, true},
        {[](TKwota2& f) { f.SetAsVariant(TVariant(5e14)); }, 0, true},
    };
    for (const Case& c : cases) {
        c.write(*form->Kwota2);
        Drain(*form);
        EXPECT_EQ(form->Kwota2->Value().raw, c.raw);
        // Comparing against the flag checks both directions: accepted values must also raise no
        // range message.
        EXPECT_EQ(HasMessage(*form->Kwota2, u"Przekroczenie zakresu ilości znaków.", errHigh),
                  c.refused)
            << c.raw;
    }
}

// With IsSet off, setting an item clears the one set before, and Value is the index of the set
// item. With IsSet on, items are independent and the field becomes empty when the last one is
// cleared.
TEST_F(FieldKindsTest, ChoiceFieldKeepsOneItemSetUnlessItIsASet) {
    form->Wybor->GetItems(2)->SetValue(true);
    EXPECT_EQ(form->Wybor->Value(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->Wybor->GetItems(i)->Value(), i == 2) << i;
    form->Wybor->GetItems(1)->SetValue(true);
    EXPECT_EQ(form->Wybor->Value(), 1);
    EXPECT_FALSE(form->Wybor->GetItems(2)->Value());
    form->Wybor->GetItems(1)->SetValue(false);
    EXPECT_TRUE(form->Wybor->Empty());
    // An empty field reads 0, which is also the index of the first item, so Empty is what tells
    // the two apart.
    EXPECT_EQ(form->Wybor->Value(), 0);
    form->Wybor->SetValue(3);
    EXPECT_TRUE(form->Wybor->GetItems(3)->Value());
    EXPECT_THROW(form->Wybor->GetItems(4), PolishError);

    // Item 3 is still set from the single-choice part; it must be cleared, or the field could not
    // become empty at the end.
    form->Wybor->SetEmpty(true);
    form->Wybor->IsSet = true;
    form->Wybor->GetItems(0)->SetValue(true);
    form->Wybor->GetItems(2)->SetValue(true);
    EXPECT_TRUE(form->Wybor->GetItems(0)->Value());
    EXPECT_TRUE(form->Wybor->GetItems(2)->Value());
    EXPECT_FALSE(form->Wybor->Empty());
    form->Wybor->GetItems(0)->SetValue(false);
    EXPECT_FALSE(form->Wybor->Empty());
    form->Wybor->GetItems(2)->SetValue(false);
    EXPECT_TRUE(form->Wybor->Empty());
}

TEST_F(FieldKindsTest, RangeChecksOfDecimalsAndPercentages) {
    form->Procent->SetValue(120);
    form->Ulamek->SetValue(2.005L);
    Drain(*form);
    EXPECT_TRUE(
        HasMessage(*form->Procent,
                   u"Wpisano nieprawidłowy udział w procentach - powinien być nie większy niż "
                   u"100,00 i dodatni.",
                   errMid));
    // The value is a long double, whose nearest 2.01 need not equal the double literal, so it is
    // narrowed before the exact comparison.
    EXPECT_EQ(static_cast<double>(form->Ulamek->Value()), 2.01);
    EXPECT_EQ(form->Ulamek->OutputFormat(), u"0.##############");
    form->Procent->SetValue(50);
    Drain(*form);
    EXPECT_EQ(form->Procent->ErrorCount(), 0);
}

// A false answer counts the same as an untouched field, so writing false does not make a form look
// filled in.
TEST_F(FieldKindsTest, YesNoFieldCountsAsUserDataOnlyWhenTrue) {
    EXPECT_TRUE(form->TakNie->BrakDanychUzytkownika());
    form->TakNie->SetValue(false);
    EXPECT_TRUE(form->TakNie->BrakDanychUzytkownika());
    form->TakNie->SetValue(true);
    EXPECT_FALSE(form->TakNie->BrakDanychUzytkownika());
    EXPECT_TRUE(form->TakNie->Wypelniono());
}

// A rule that computes 10,004 into a field that holds 10,00: both round to 10,00.
class TDziesiec : public TKwota2 {
    VIMO_CLASS_NAME(TDziesiec)
    using TKwota2::TKwota2;
    void DoCalculate() override { SetValue(Amount::fromRaw(100040)); }
};

TEST(FieldWriteRulesTest, ComputedValueEqualAfterRoundingChangesNothing) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* f = NewNode<TDziesiec>(form.get());
    Drain(*form);
    EXPECT_EQ(f->Value(), zl(10));
    // The written amount is raw 100000 and the rule computes raw 100040. The next calculation has
    // to treat them as equal after rounding to two decimals, or the write would leave a message.
    f->SetValue(zl(10));
    Drain(*form);
    EXPECT_EQ(f->Value(), zl(10));
    EXPECT_EQ(f->ErrorCount(), 0);
}

// A field's text form is its ID, an equals sign and the value with its stored decimals, so raw
// 12345 gives 1,2345 and not 1,23. A branch takes such lines separated by CRLF.
TEST(FieldWriteRulesTest, TextFormOfFieldsAndBranchSetting) {
    FormatScope pl(u',');
    auto form = NewRoot<TPolaTestowe>(true, u"Pola");
    Drain(*form);
    form->Kwota2->SetValue(Amount::fromRaw(12345));
    form->Liczba->SetValue(12);
    const std::u16string id = IntToText(form->Kwota2->ID());
    EXPECT_EQ(form->Kwota2->AsText(), id + u"=1,2345");
    // The middle line has an ID meant to match no field; the lines on both sides of it must still
    // take effect.
    const std::u16string text =
        IntToText(form->Liczba->ID()) + u"=5\r\n9999=1\r\n" + IntToText(form->TakNie->ID()) + u"=1";
    form->SetAsText(text);
    EXPECT_EQ(form->Liczba->Value(), 5);
    EXPECT_TRUE(form->TakNie->Value());
    const std::u16string all = form->AsText();
    EXPECT_NE(all.find(IntToText(form->Liczba->ID()) + u"=5"), std::u16string::npos);
}

} // namespace
