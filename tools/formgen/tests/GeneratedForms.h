#pragma once

// What the build generated for every form description, read back as the program reads it.

#include "desktop/formdoc/model/DigLayout.h"
#include "tools/formgen/EngineForm.h"
#include "tools/formgen/FormDescription.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formgen::test {

const char* formsOutDir();
const char* formsSourceDir();

struct GeneratedVersion {
    FormDescription description;
    std::string container; // the "<base>_ZrDEF" resource
    std::string blockId;   // id of its one block
    int32_t blockCount = 0;
    std::u16string digText; // the block's text, first line included
    std::string zerfText;   // the "<base>_ZERF2" resource
};

// Every description of resources/forms with its generated resources, loaded once per run.
const std::vector<GeneratedVersion>& GeneratedVersions();
const GeneratedVersion& Version(std::u16string_view symbol);
const EngineLibrary& Engine();
// The engine form's positions of a version, read on first use (loading the engine is the
// slow part of these tests, and most of them do not need it).
const std::vector<EngineItem>& EngineItemsOf(const GeneratedVersion& v);

// The layout text without its first line, split into lines.
formdoc::TStrings LayoutLines(const std::u16string& digText);

} // namespace vimo::formgen::test
