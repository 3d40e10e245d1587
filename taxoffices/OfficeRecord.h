#pragma once

// One row of the directory text parsed into its 22 fields, and the row formats that say which
// column goes to which field. The wide family holds UTF-16 text, the 8-bit family
// Windows-1250 bytes; both parse the same way.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::taxoffices {

template <class S> struct TUSRecT {
    S nazwa, ulica, kodPoczt, miejsc, bank, konto1, konto2, naczelnik, kodUS;
    S rach_PIT, rach_PITSTD, rach_CIT, rach_VAT, rach_VOES, rach_VIUD_VIND, rach_doch1, rach_in_d;
    S nazwa_banku_KP_PCC_SD, rach_KP_PCC_SD, rach_MANDATY, rach_MAN_JNG, us_xsd;
};
using TUSRec = TUSRecT<std::u16string>;
using TUSRecA = TUSRecT<std::string>;

// Format 0 (9 columns), 1 (19) or 2 (21), chosen by the header line; any other header reads
// as format 0.
enum class TRowFormat : uint8_t { F0 = 0, F1 = 1, F2 = 2 };

TRowFormat SelectRowFormat(std::u16string_view header);
TRowFormat SelectRowFormat(std::string_view header);

// The header line of the format, its column names joined by TAB.
std::u16string FormatHeader(TRowFormat format);

// Parses one row. The wide parser keeps only columns followed by a TAB; the 8-bit parser also
// keeps the last column (so it fills us_xsd). Either way, the text after the last TAB becomes
// the head of office when at least two columns were read and the head is still empty.
// True when the row is an office: its code is four digits (province rows have none).
bool ParseRowWide(std::u16string_view row, TRowFormat format, TUSRec& rec);
bool ParseRowAnsi(std::string_view row, TRowFormat format, TUSRecA& rec);

// nazwa, kodPoczt, miejsc and ulica joined by single blanks, empty parts left out.
std::u16string OfficeDescription(const TUSRec& rec);
std::string OfficeDescription(const TUSRecA& rec);

// The account fields of a record with their labels, in listing order: the wide family writes
// "rach_PITSTD", the 8-bit family "rach_PIT-STD".
template <class S>
std::array<std::pair<std::string_view, const S*>, 13> AccountFields(const TUSRecT<S>& r,
                                                                    bool ansiLabels) {
    return {{{"konto1", &r.konto1},
             {"konto2", &r.konto2},
             {"rach_PIT", &r.rach_PIT},
             {ansiLabels ? "rach_PIT-STD" : "rach_PITSTD", &r.rach_PITSTD},
             {"rach_CIT", &r.rach_CIT},
             {"rach_VAT", &r.rach_VAT},
             {"rach_VOES", &r.rach_VOES},
             {"rach_VIUD_VIND", &r.rach_VIUD_VIND},
             {"rach_doch1", &r.rach_doch1},
             {"rach_in_d", &r.rach_in_d},
             {"rach_KP_PCC_SD", &r.rach_KP_PCC_SD},
             {"rach_MANDATY", &r.rach_MANDATY},
             {"rach_MAN-JNG", &r.rach_MAN_JNG}}};
}

} // namespace vimo::taxoffices
