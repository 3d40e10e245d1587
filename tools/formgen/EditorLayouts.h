#pragma once

// The editor layouts of a form version: a position that carries subfields (a child's relief
// months, a relief's own amount, an organisation's number and name) is edited in a panel
// whose controls are described by a layout text in the component text format the sub-field
// panel reads ("object FMXEditorScheme1: TFMXEditorScheme" ... "end"). The panel shows one row
// per subfield: its caption, then an edit, a check box or one box per choice, each bound to
// the subfield's engine item by its analytic path. A layout is stored under the upper-cased
// analytic path of its position (the resource is named by that key's MD5 digest).

#include "tools/formgen/EngineForm.h"
#include "tools/formgen/FormDescription.h"

#include <string>
#include <vector>

namespace vimo::formgen {

struct EditorLayout {
    std::u16string key; // the position's analytic path, upper-cased
    std::string text;   // the layout text, ASCII (other characters as #code)
};

// The layout of one position; empty text when it has no subfields. The description's caption
// of the position heads the panel; its subfield entries name rows and choices the engine
// leaves without a caption of the form's own. A position an engine caption names by its item
// ("<poz_…>") is shown by its number among formItems (the form's items).
EditorLayout EditorLayoutOf(const EngineItem& item, const FieldSpec* spec = nullptr,
                            const std::vector<EngineItem>* formItems = nullptr);

// The layouts of every position of the form with subfields, in the form's order.
std::vector<EditorLayout> EditorLayoutsOf(const FormDescription& d,
                                          const std::vector<EngineItem>& items);

} // namespace vimo::formgen
