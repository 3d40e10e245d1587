#pragma once

// What the generator writes for one form version, and how it lands in the build tree.

#include "tools/formgen/EditorLayouts.h"
#include "tools/formgen/EngineForm.h"
#include "tools/formgen/FormDescription.h"

#include <string>
#include <utility>
#include <vector>

namespace vimo::formgen {

struct GeneratedForm {
    FormDescription description;
    std::u16string digText; // with its first line, CR LF
    std::string zerfText;   // UTF-8 with a byte-order mark
    // Positions whose caption came from the engine item, or that the description marks as not
    // yet compared with the official form's text.
    std::vector<uint16_t> captionsToReview;
    bool titleToReview = false;
    std::vector<std::u16string> sectionsToReview; // letters of the headings to compare
    // The editor panels of the positions with subfields.
    std::vector<EditorLayout> editorLayouts;
};

GeneratedForm GenerateForm(const FormDescription& d, const EngineLibrary& engine);

// The form-definition container: one "TextZ" block of the DIG text in Windows-1250, zlib.
// Written with a fixed file id so that the same text gives the same bytes.
void WriteDigContainer(const std::string& path, const std::u16string& digText);

// Replaces the file only when its bytes differ (keeps the build from recompiling what did not
// change); true when it wrote.
bool WriteIfChanged(const std::string& path, const std::string& bytes);

std::string ReadWholeFile(const std::string& path);

// A C++ source whose function returns the files as a resource table (the form of
// resources/EmbedFiles.cmake): name and bytes of each, sorted by name.
std::string ResourceTableSource(std::vector<std::pair<std::string, std::string>> files,
                                const std::string& function);

} // namespace vimo::formgen
