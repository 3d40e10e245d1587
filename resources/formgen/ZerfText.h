#pragma once

// The XML print definition (ZERF2) of a placed form: UTF-8 with a byte-order mark.

#include "resources/formgen/FormDescription.h"
#include "resources/formgen/FormLayout.h"

#include <string>

namespace vimo::formgen {

std::string WriteZerfText(const FormDescription& d, const FormLayout& layout);

} // namespace vimo::formgen
