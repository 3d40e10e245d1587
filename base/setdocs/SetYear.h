#pragma once

// The tax year of a saved set as the form versions of its documents tell it (their project
// symbols). The previous-year imports take only a 2015 set: a file that is none is refused
// with one message, before anything is built from it.

#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

enum class TSetYear {
    // A form version of the 2015 sets, and none that only the 2016 sets have.
    Year2015,
    // A form version that only the 2016 sets have.
    Year2016,
    // No form version of either year's sets (another year's set, or no set at all).
    Unknown,
};

// The year of the documents' project symbols (any letter case).
TSetYear SetYearOfForms(const std::vector<std::u16string>& projectSymbols);

// What a previous-year import says of a file that is not a 2015 set: nothing is imported.
std::u16string NotA2015SetMessage(std::u16string_view fileName, TSetYear year);

} // namespace vimo::app
