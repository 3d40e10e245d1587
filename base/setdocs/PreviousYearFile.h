#pragma once

// What a file chosen for a previous-year import is, told before it is read as a set: the
// imports take only a saved 2015 set, and every other file a person may pick there (a data
// text, a folder, an empty file, other bytes) is refused with words that say what it is and,
// where it can be opened, how.

#include "base/setdocs/SetYear.h"

#include <string>
#include <string_view>

namespace vimo::app {

enum class TPreviousYearFileKind {
    // Begins as a saved set begins; its reading tells the year of its forms, or its damage.
    Set,
    Missing,
    Folder,
    Empty,
    // A data text ("[BEGINDATA]" ... "[ENDDATA]"); Year is that of its forms.
    DataText,
    // Bytes of neither kind.
    Other,
};

struct TPreviousYearFile {
    TPreviousYearFileKind Kind = TPreviousYearFileKind::Missing;
    TSetYear Year = TSetYear::Unknown;
};

TPreviousYearFile ExaminePreviousYearFile(const std::u16string& fileName);

// What the import says of the file: nothing for a set, whose reading goes on.
std::u16string NotASetFileMessage(std::u16string_view fileName, const TPreviousYearFile& file);

} // namespace vimo::app
