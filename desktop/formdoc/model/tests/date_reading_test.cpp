// A date field reads a text as a date only when the whole text is one: its digits and the
// separators a date is written with. Anything else in it refuses the text, which the field keeps
// as written with its error; a character read as a separator made a date of junk ("2)0161" was
// 1 February 161, "1e4" 1 January 2004) and a day or month of three digits was read as another.

#include "base/text/DateText.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// A date field of a layout that writes dates "dd-mm-yyyy".
struct DateField {
    TSourceElement element{TSourceKind::Field};
    TFormulField field;
    DateField() {
        element.SetFieldType(dt_Date);
        element.DateSeparator = u'-';
        field.Source = &element;
        field.DataType = dt_Date;
        field.DateFormatVisible = u"dd-mm-yyyy";
    }
};

TDateTime dayOf(int32_t y, int32_t m, int32_t d) {
    return EncodeDate(y, m, d);
}

} // namespace

TEST(DateReading, ADateIsItsDigitsWithTheSeparatorsOfADate) {
    const struct {
        const char16_t* text;
        int32_t y, m, d;
    } cases[] = {
        {u"01-02-2016", 2016, 2, 1},
        {u"1.2.2016", 2016, 2, 1},
        {u"01/02/2016", 2016, 2, 1},
        {u"1 2 2016", 2016, 2, 1},
        {u"01.02-2016", 2016, 2, 1},
        {u"1.2.16", 2016, 2, 1},
        // A month and year is the month's first day; digits typed without separators.
        {u"02.2016", 2016, 2, 1},
        {u"01022016", 2016, 2, 1},
        {u"010216", 2016, 2, 1},
        // The day's own number.
        {u"42430", 2016, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        DateField f;
        f.field.SetValueText(c.text);
        EXPECT_EQ(f.field.Error(), fe_none);
        EXPECT_EQ(f.field.AsDate(), dayOf(c.y, c.m, c.d));
    }
}

TEST(DateReading, AnyOtherCharacterOrAGroupTooLongRefusesTheText) {
    const char16_t* const cases[] = {
        u"2)0161",               // the character is no separator: read as 1 February 161
        u"1e4",                  // read as 1 January 2004
        u"12r2016",              // read as 1 December 2016
        u"01,02,2016",           // a comma is no separator of a date
        u"01)02)2016",           //
        u"01_02_2016",           //
        u"01–02–2016",           // dashes other than "-"
        u"01\u00A002\u00A02016", // no-break spaces
        u"01-02-2016r",          // junk after the date
        u"01-02-2016 r.",        //
        u"01-02-2016 12:00",     // a time
        u"O1-02-2016",           // a letter for a digit
        u"+01-02-2016",          // a sign
        u"-01-02-2016",          // separators with no digits between
        u"01--02-2016",          //
        u"01-02-2016-",          //
        u"012-02-2016",          // a day or month of three digits
        u"01-002-2016",          //
        u"42430.5",              // a day's number with a fraction
    };
    for (const char16_t* text : cases) {
        SCOPED_TRACE(utf16ToUtf8(text));
        DateField f;
        f.field.SetValueText(text);
        EXPECT_EQ(f.field.Error(), fe_DateNotValid);
        EXPECT_EQ(f.field.AsDate(), 0);
        // Kept as written with its error, for whoever reads or shows it to correct it.
        EXPECT_EQ(f.field.ValueText(), text);
    }
}

// A data text's date that is no date is refused naming its line, among display values and
// among system values (where a text that is no number is read as a person writes a date).
TEST(DateReading, ADataTextDateWithJunkIsRefusedNamingItsLine) {
    const TStrings layout = {u"[OPIS]", u"symbol=PIT37_23", u"[PARAM]",   u"FormatDaty=dd-mm-yyyy",
                             u"[Pole]", u"nrp=145",         u"typPola=4", u"nrStr=1"};
    for (const bool system : {false, true}) {
        SCOPED_TRACE(system ? "system values" : "display values");
        TFormulData doc;
        doc.LoadProject(layout, fft_DIG, 1);
        TStrings text = {u"[PARAM]", u"[FormulData]", u"145=2)0161"};
        if (system)
            text.insert(text.begin() + 1, u"SysValues=1");
        doc.DataLoad(&text, true, false, false);
        ASSERT_EQ(doc.LoadIssues.size(), 1u);
        const TFormulData::TDataLoadIssue& issue = doc.LoadIssues[0];
        EXPECT_TRUE(issue.Fatal);
        EXPECT_EQ(issue.Line, system ? 4 : 3);
        EXPECT_EQ(issue.Symbol, u"145");
        EXPECT_EQ(issue.Text, u16("wartość \"2)0161\" nie mieści się w polu: Wprowadzona data nie "
                                  "jest prawidłowa."));
        const TFormulField* f = doc.GetField_(u"145", u"");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ValueText(), u"2)0161");
        EXPECT_EQ(f->Error(), fe_DateNotValid);
    }
}
