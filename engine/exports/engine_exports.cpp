// Exports of the calculation engine library.
#include "platform/Export.h"
