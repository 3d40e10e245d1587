#pragma once

// The DIG layout text of a placed form, first line included.

#include "resources/formgen/FormDescription.h"
#include "resources/formgen/FormLayout.h"

#include <string>

namespace vimo::formgen {

// Lines end with CR LF.
std::u16string WriteDigText(const FormDescription& d, const FormLayout& layout);

} // namespace vimo::formgen
