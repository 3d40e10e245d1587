#pragma once

// The DIG layout text of a placed form, first line included.

#include "tools/formgen/FormDescription.h"
#include "tools/formgen/FormLayout.h"

#include <string>

namespace vimo::formgen {

// The page of the program's help ("Vimo2016NG.hta") that is the form's help: the family
// symbol, else the symbol up to its version, in lower case, with ".htm" ("pit37.htm").
std::u16string HelpPageOf(const FormDescription& d);

// Lines end with CR LF. The form's help is its page of the program's help (F1 in a field goes
// to the field's mark "poz<n>" there).
std::u16string WriteDigText(const FormDescription& d, const FormLayout& layout);

} // namespace vimo::formgen
