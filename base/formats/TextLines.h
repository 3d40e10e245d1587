#pragma once

// The line splitter and joiner live in platform/, for the engine too.
#include "platform/TextLines.h"
