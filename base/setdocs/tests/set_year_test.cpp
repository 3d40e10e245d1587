// The tax year of a saved set from the form versions of its documents.

#include "base/setdocs/SetYear.h"

#include <gtest/gtest.h>

using namespace vimo::app;

// The whole list decides, not its first document: PIT16A_9 stands before PIT37_23 and the answer
// is still 2016. With nothing beside it the same PIT16A_9 counts as 2015, while an empty list and
// versions of neither year stay Unknown.
TEST(SetYear, TheFormVersionsTellTheYearOfASet) {
    const struct {
        const char* name;
        std::vector<std::u16string> symbols;
        TSetYear year;
    } cases[] = {
        {"a 2015 PIT-37 with its PIT/O", {u"PIT37_22", u"PITO_21"}, TSetYear::Year2015},
        {"any letter case", {u"pit36_22"}, TSetYear::Year2015},
        {"a 2016 PIT-37 with its PIT/O", {u"PIT37_23", u"PITO_22"}, TSetYear::Year2016},
        // A version both years use says nothing; the 2016 return beside it does.
        {"a 2016 PIT-37 with a PIT-16A", {u"PIT16A_9", u"PIT37_23"}, TSetYear::Year2016},
        {"a PIT-16A alone", {u"PIT16A_9"}, TSetYear::Year2015},
        {"another year's versions", {u"PIT37_21", u"PITO_20"}, TSetYear::Unknown},
        {"no document", {}, TSetYear::Unknown},
    };
    for (const auto& c : cases) {
        // The row's name shows which set a failed comparison belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetYearOfForms(c.symbols), c.year);
    }
}

// The year adds a clause of its own, with the command that opens a 2016 set.
TEST(SetYear, TheMessageNamesTheFileAndTheYearWhenItIsKnown) {
    EXPECT_EQ(NotA2015SetMessage(u"/dane/Kowalski.VIMO2016NG", TSetYear::Year2016),
              u"Plik \"/dane/Kowalski.VIMO2016NG\" nie jest zestawem formularzy za 2015 rok, "
              u"lecz za 2016 rok: otwórz go poleceniem \"Otwórz zapisane zeznanie\". Nic nie "
              u"zaimportowano.");
    // With the year unknown that clause drops out and the sentence ends after "za 2015 rok".
    EXPECT_EQ(NotA2015SetMessage(u"notatki.txt", TSetYear::Unknown),
              u"Plik \"notatki.txt\" nie jest zestawem formularzy za 2015 rok. Nic nie "
              u"zaimportowano.");
}
