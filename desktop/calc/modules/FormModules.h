#pragma once

// The thirty form-version modules of the program.

namespace vimo::calc::modules {

// Hands the registry the modules' registrations in the order of the module table and puts the
// modules' field functions among the program's functions; the program then calls
// RegisterFormModules once at start-up.
void InstallFormModules();

} // namespace vimo::calc::modules
