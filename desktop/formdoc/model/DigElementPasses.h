#pragma once

// Steps of the layout reader that shape single elements after the last line was read.

#include "desktop/formdoc/model/SourceElement.h"

#include <memory>

namespace vimo::formdoc::dig {

// Cuts the visible date format of a field down to the date parts it shows.
void cutDateFormat(TSourceElement& e);
// Insets of a field's edges and its text margins.
void fieldInsets(TSourceElement& e);
// Moves an element turned by 90 or 180 degrees.
void turn(TSourceElement& e);
// A line of a check-box mark, drawn in width 3.
std::unique_ptr<TSourceElement> markLine(const TSourceElement& box, TPoint a, TPoint b,
                                         TColor colour);
// The mark is drawn only while the box's value is true.
void onlyWhenTrue(TSourceElement& mark, const TSourceElement& box);
// The cell mask of a field from its grouping text, date format and alignment.
void buildMask(TSourceElement& e);

} // namespace vimo::formdoc::dig
