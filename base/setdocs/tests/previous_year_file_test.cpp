// What a file picked in a previous-year import is, and what the import says of each kind that
// is no set.

#include "base/formats/tests/TempFolder.h"
#include "base/setdocs/tests/PreviousYearFiles.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;

// Each case carries the kind and year expected of its file, so the checks below hold for whatever
// MakePreviousYearFiles puts in the folder. Paths arrive as UTF-8 and are turned to UTF-16 for the
// calls under test.
TEST(PreviousYearFile, EveryKindOfFileIsToldForWhatItIs) {
    // Declared outside the loop, so the folder object outlives every file examined in it.
    TempFolder folder;
    for (const test::TPreviousYearFileCase& c : test::MakePreviousYearFiles(folder.path())) {
        // EXPECT_EQ goes on after a failure, and the trace then tells which file the failed check
        // belongs to.
        SCOPED_TRACE(c.name);
        const TPreviousYearFile examined = ExaminePreviousYearFile(utf8ToUtf16(c.path));
        EXPECT_EQ(examined.Kind, c.kind);
        EXPECT_EQ(examined.Year, c.year);
        // A set goes on to its reading; every other kind has words of its own.
        EXPECT_EQ(NotASetFileMessage(utf8ToUtf16(c.path), examined).empty(),
                  c.kind == TPreviousYearFileKind::Set);
    }
}

// The examination results are filled in by hand, so no file has to exist at the path. The kind
// chooses the message, and for a data text the year chooses again: 2016 is sent to the command
// that opens it, 2015 to the older program to be saved as a set, and an unknown year is told only
// what the import reads.
TEST(PreviousYearFile, TheWordsSayWhatTheFileIsAndWhereItOpens) {
    const struct {
        TPreviousYearFile file;
        const char16_t* says;
    } cases[] = {
        {{TPreviousYearFileKind::DataText, TSetYear::Year2016},
         u"Plik \"/d/a.dtx\" nie jest zestawem formularzy za 2015 rok, lecz tekstem danych "
         u"formularzy za 2016 rok: otwórz go poleceniem \"Otwórz zapisane zeznanie\" (przycisk "
         u"\"Dowolny plik\"). Nic nie zaimportowano."},
        {{TPreviousYearFileKind::DataText, TSetYear::Year2015},
         u"Plik \"/d/a.dtx\" jest tekstem danych formularzy za 2015 rok, a nie zapisanym "
         u"zestawem formularzy: import czyta zestaw formularzy zapisany programem Vimo 2015 "
         u"(plik *.Vimo2015NG). Otwórz ten tekst w programie Vimo 2015, zapisz go tam jako "
         u"zestaw formularzy i wskaż tu zapisany plik. Nic nie zaimportowano."},
        {{TPreviousYearFileKind::DataText, TSetYear::Unknown},
         u"Plik \"/d/a.dtx\" jest tekstem danych, lecz nie formularzy za 2015 rok: import czyta "
         u"zestaw formularzy zapisany programem Vimo 2015 (plik *.Vimo2015NG). Nic nie "
         u"zaimportowano."},
        {{TPreviousYearFileKind::Empty, TSetYear::Unknown},
         u"Plik \"/d/a.dtx\" jest pusty: nie ma w nim zestawu formularzy. Nic nie "
         u"zaimportowano."},
        {{TPreviousYearFileKind::Folder, TSetYear::Unknown},
         u"\"/d/a.dtx\" jest folderem, a nie plikiem: wskaż w nim zestaw formularzy zapisany "
         u"programem Vimo 2015 (plik *.Vimo2015NG). Nic nie zaimportowano."},
        {{TPreviousYearFileKind::Missing, TSetYear::Unknown},
         u"Nie znaleziono pliku \"/d/a.dtx\". Nic nie zaimportowano."},
        {{TPreviousYearFileKind::Other, TSetYear::Unknown},
         u"Plik \"/d/a.dtx\" nie jest zestawem formularzy ani tekstem danych: import czyta "
         u"zestaw formularzy zapisany programem Vimo 2015 (plik *.Vimo2015NG). Nic nie "
         u"zaimportowano."},
        {{TPreviousYearFileKind::Set, TSetYear::Unknown}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.file.Kind));
        // The whole text is compared, path and quotes included, so a change of wording has to be
        // made here too. The Set row expects an empty text, the sign that there is nothing to
        // object to.
        EXPECT_EQ(NotASetFileMessage(u"/d/a.dtx", c.file), c.says);
    }
}
