#pragma once

#include "engine/core/NodeMessages.h"

#include <span>
#include <string_view>

namespace vimo {

// One message of a catalogue: the default text and the text of the wizard view (empty: the
// wizard shows the default text). Texts keep their placeholders ("%s", "%d", "%f", "%m",
// "%%") as stored; formatting happens when a rule raises the message.
struct CatalogText {
    std::u16string_view Def;
    std::u16string_view Tul;
};

inline constexpr int kKomunikatyCoreCount = 30;
inline constexpr int kKomunikatyObliczenCount = 860;

// The general messages shared by field kinds and identification, address and filing fields.
std::span<const CatalogText> UKomunikatyCore();
// The messages raised by the rules of the forms, annexes, generators and persons.
std::span<const CatalogText> UKomunikatyObliczen();

// A message by its place in its catalogue, counted from 1; throws PolishError outside.
const CatalogText& KomunikatCore(int number);
const CatalogText& KomunikatObliczen(int number);

// The same messages as the records rules raise (AddErr, TError).
const TUserMsg& UserMsgCore(int number);
const TUserMsg& UserMsgObliczen(int number);

// There is no look-up by text: several messages share a text, so a rule names its message by
// number.

} // namespace vimo
