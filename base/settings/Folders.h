#pragma once

#include <string>

namespace vimo {

// Folders of the program and of the user, each with a trailing "/" and cached, except the
// temporary folder, which is asked again when it no longer exists.

// The folder of the program file.
std::string GetProgramDir();
// The user's documents: $HOME, else the program folder.
std::string GetPersonalFolder();
// The user's settings: $XDG_CONFIG_HOME, else ~/.config, else the program folder.
std::string GetAppDataFolder();
// Settings shared by all users: the first of $XDG_CONFIG_DIRS, else /etc/xdg.
std::string GetCommonAppDataFolder();
// The user's state (logs): $XDG_STATE_HOME, else ~/.local/state; empty without a home.
// Not cached, so that tests and the shell may point it elsewhere.
std::string GetStateFolder();
// $TMPDIR, else /tmp.
std::string GetTempDir();

} // namespace vimo
