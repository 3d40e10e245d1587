#pragma once

// The generated screen layouts ("<base>_ZrDEF") and print definitions ("<base>_ZERF2") of the
// form versions, compiled into the program by the target vimo_form_resources.

#include "base/resources/ResourceMan.h"

namespace vimo {

const ResourceModule& formResources();

} // namespace vimo
