#pragma once

// Element texts into typed values: the comma-text rule, the whole-text rule of the text keys,
// and the conversion by registered type with its Polish messages.

#include "desktop/printlayout/Zerf2Variant.h"

#include <pugixml.hpp>

#include <exception>
#include <string>
#include <vector>

namespace vimo::zerf2 {

// The base library's one comma-text reading (vimo::SplitCommaText).
std::vector<std::u16string> SplitCommaText(std::u16string_view text);

// One comma-text item that reads back as itself (quoted when it needs it).
std::u16string QuoteCommaItem(std::u16string_view item);

// The text of a TEXT/TX key: trimmed, one leading and one trailing double quote removed.
std::u16string WholeText(std::u16string_view text);

// Converts one item by its registered type. Value starts as the number 1 and keeps it on
// failure; ErrText names the key when the conversion fails.
void ConvertParamValue(const std::u16string& text, uint16_t valueType,
                       const std::u16string& keyName, TVariant& value, std::u16string& errText);

// A decimal integer, or hexadecimal digits after "#".
bool TryStrToIntOrHexText(const std::u16string& text, int32_t& value);

// The text of an element that holds only text; false (a Null value) for an empty element or
// one with child elements.
bool NodeValue(pugi::xml_node node, std::u16string& text);

// A text for an XML element (&, < and > as entities) or, with attribute set, for an attribute
// value in double quotes (" as well).
std::u16string XmlEscaped(std::u16string_view text, bool attribute = false);

// The Polish text of a caught exception (the what() text read as UTF-8 otherwise).
std::u16string ExceptionText(const std::exception& e);

} // namespace vimo::zerf2
