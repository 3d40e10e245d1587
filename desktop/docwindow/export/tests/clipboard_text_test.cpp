/*
 * Checks which clipboard texts are accepted as a set or as field values, the exact Polish message
 * for refusals, and how values without field symbols spread over a field list. The functions work
 * on plain text, so the tests set up no clipboard or window.
 */
#include "desktop/docwindow/export/ClipboardText.h"

#include <gtest/gtest.h>

using namespace vimo::docwindow;
using vimo::formdoc::TStrings;

TEST(ClipboardText, ASetTextIsReadOnlyWithItsExactDedicationLine) {
    const TSetClipboardRead ok =
        ReadSetClipboardText(u"VIMO2016NG_2_0\r\n[BEGINDATA]\r\n[ENDDATA]\r\n");
    ASSERT_TRUE(ok.Ok);
    EXPECT_EQ(ok.Lines, (TStrings{u"[BEGINDATA]", u"[ENDDATA]"}));
    // Only the case of the first line makes this text unfit.
    const TSetClipboardRead lower = ReadSetClipboardText(u"vimo2016ng_2_0\n[BEGINDATA]");
    EXPECT_FALSE(lower.Ok);
    EXPECT_EQ(lower.Message, u"Dane w schowku nie są przeznaczone dla tego programu!");
    EXPECT_EQ(ReadSetClipboardText(u"").Message, u"Nie ma danych w schowku!");
}

TEST(ClipboardText, PastingTakesFieldValuesAndExplainsWhatElseItGot) {
    EXPECT_TRUE(CheckPasteText(u"[formuldata]\r\n45=1").Ok);
    const TPasteCheck set = CheckPasteText(u"VIMO2016NG_2_0\r\n[begindata]\r\n");
    EXPECT_FALSE(set.Ok);
    EXPECT_EQ(set.Message, u"Dane w schowku mają format do importu formularzy. \nJeśli chcesz "
                           u"importować formularze wybierz \"Pliki / Importuj\".");
    EXPECT_EQ(CheckPasteText(u"zwykły tekst").Message,
              u"Dane w schowku nie mają formatu danych dla formularzy");
    // The dedication line alone, without a data block, gets the general message and not the import
    // hint.
    EXPECT_EQ(CheckPasteText(u"VIMO2016NG_2_0").Message,
              u"Dane w schowku nie mają formatu danych dla formularzy");
}

TEST(ClipboardText, ValuesWithoutSymbolsFillTheFieldsFromTheChosenOneOn) {
    const TStrings fields = {u"10", u"11", u"12"};
    // The start index is 0-based, so 1 means field 11. The keys a, b and c are dropped and only
    // their values kept.
    EXPECT_EQ(MapValuesToFields({u"a=1", u"b=2", u"c=3"}, fields, 1),
              (TStrings{u"11=1", u"12=2", u""}))
        << "a line beyond the list loads nothing";
    // With no field chosen (-1) the line still yields an empty entry.
    EXPECT_EQ(MapValuesToFields({u"x=5"}, fields, -1), TStrings{u""});
}
