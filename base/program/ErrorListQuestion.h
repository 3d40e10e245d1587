#pragma once

#include <string>
#include <vector>

namespace vimo {

// The question asked before a set with errors is printed or sent: "UWAGA!", the errors one per
// line with "- " in front (every one after the first starting in lower case), "," after all but
// the last and "." after the last, then "Aby powrócić i naprawić błędy, naciśnij Tak.".
std::u16string ErrorListQuestion(const std::vector<std::u16string>& errors);

} // namespace vimo
