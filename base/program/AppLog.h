#pragma once

#include "platform/AppLogFile.h"

#include <string>
#include <string_view>

namespace vimo {

// Diagnostic lines go to a log file in the user's state folder, and only while logging is
// switched on in the settings; nothing is sent anywhere else.
void SetAppLogEnabled(bool enabled);
bool AppLogEnabled();

// Appends one time-stamped line (line breaks inside the text become spaces). Does nothing
// while logging is off; failures to write are swallowed.
void SendToAppLog(std::u16string_view text);

} // namespace vimo
