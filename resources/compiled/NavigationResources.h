#pragma once

// The navigation-order resources generated from the tables beside the form descriptions,
// compiled into the program by the target vimo_navigation_resources.

#include "base/resources/ResourceMan.h"

namespace vimo {

const ResourceModule& navigationResources();

} // namespace vimo
