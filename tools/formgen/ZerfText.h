#pragma once

// The XML print definition (ZERF2) of a placed form: UTF-8 with a byte-order mark.

#include "tools/formgen/FormDescription.h"
#include "tools/formgen/FormLayout.h"

#include <string>

namespace vimo::formgen {

std::string WriteZerfText(const FormDescription& d, const FormLayout& layout);

} // namespace vimo::formgen
