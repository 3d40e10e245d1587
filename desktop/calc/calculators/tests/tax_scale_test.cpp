#include "desktop/calc/calculators/PITTax.h"

#include <gtest/gtest.h>

using namespace vimo::calc;
