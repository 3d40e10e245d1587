/*
 * Defines the one empty string returned by reference when a TElementText holds nothing.
 */
#include "desktop/formdoc/model/ElementText.h"

namespace vimo::formdoc {

const std::u16string TElementText::kEmptyText;

} // namespace vimo::formdoc
