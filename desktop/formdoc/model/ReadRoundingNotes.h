#pragma once

// The roundings a document's reading noted (system values with digits below what their fields
// keep, "600.005" taken as 600,01 among grosze), as its fields say them in the window's list.

#include "desktop/formdoc/model/FormulData.h"

#include <string>
#include <string_view>

namespace vimo::formdoc {

// The sender of a reading's rounding put on its field (TFormulField::ExtErrors).
inline constexpr std::u16string_view kReadRoundingSender = u"ReadRounding";

// The issue's words with the amount the field holds now: the calculation may round it again to
// what its position keeps ("600.005" read as 600,01 into a position of whole złoty, which keeps
// 600,00), and the words are then the position's.
std::u16string RoundedValueLine(TFormulData& d, const TFormulData::TDataLoadIssue& issue);

// Each rounding of the document's last reading on its field, for as long as the field holds the
// value read (a value typed since, or one the calculation rounded again, which says so itself,
// has none). None for a reading with a refused value, which no window keeps.
void PutReadRoundingNotes(TFormulData& d);

} // namespace vimo::formdoc
