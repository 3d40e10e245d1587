// Folders a test finds at run time: its fixtures, the resources, the built modules.
// Every test source gets this header from the build (-include), and each test executable gets
// a small generated source that holds the folders of its own build. The folders stay out of
// the compile commands, so a clone in another folder reuses the compiler cache for every
// test source but that one.
#pragma once

namespace vimo::test_paths {
const char* testDataDir();
const char* libDir();
const char* resourcesDir();
const char* engineLib();
} // namespace vimo::test_paths

#define VIMO_TEST_DATA_DIR (::vimo::test_paths::testDataDir())
#define VIMO_LIB_DIR (::vimo::test_paths::libDir())
#define VIMO_RESOURCES_DIR (::vimo::test_paths::resourcesDir())
#define VIMO_ENGINE_LIB (::vimo::test_paths::engineLib())
