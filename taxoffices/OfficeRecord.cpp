/*
 * Turns one TAB-separated row into a record, for UTF-16 and Windows-1250 text alike, through
 * shared templates. The header line selects a format, the format's column map turns a column
 * number into a field index, and fieldAt turns that index into a member of the record. The header
 * texts, the column maps and the order in fieldAt depend on each other and must be changed
 * together.
 */
#include "taxoffices/OfficeRecord.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::taxoffices {

namespace {

// Column k (from 1) of each format, as a field index of the record (below); -1: not kept.
constexpr std::array<int8_t, 9> kColumns0 = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// Index 6 (konto2) has no column here, so column 6 goes to konto1 and column 7 to naczelnik.
// Fields 19 and 20 are missing too, which makes the last column, 19, jump to us_xsd at 21.
constexpr std::array<int8_t, 19> kColumns1 = {0,  1,  2,  3,  4,  5,  7,  8,  9, 10,
                                              11, 12, 13, 14, 15, 16, 17, 18, 21};
// As in format 1, konto2 is skipped, but columns 19 and 20 now fill rach_MANDATY and rach_MAN_JNG.
constexpr std::array<int8_t, 21> kColumns2 = {0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 11,
                                              12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

// The order of this array defines the field indices used in the column maps. An index outside 0 to
// 21 gives null, which the parser takes as "drop this column".
template <class S> S* fieldAt(TUSRecT<S>& r, int index) {
    S* fields[] = {&r.nazwa,          &r.ulica,        &r.kodPoczt,
                   &r.miejsc,         &r.bank,         &r.konto1,
                   &r.konto2,         &r.naczelnik,    &r.kodUS,
                   &r.rach_PIT,       &r.rach_PITSTD,  &r.rach_CIT,
                   &r.rach_VAT,       &r.rach_VOES,    &r.rach_VIUD_VIND,
                   &r.rach_doch1,     &r.rach_in_d,    &r.nazwa_banku_KP_PCC_SD,
                   &r.rach_KP_PCC_SD, &r.rach_MANDATY, &r.rach_MAN_JNG,
                   &r.us_xsd};
    return index >= 0 && index < 22 ? fields[index] : nullptr;
}

// Columns count from 1, and a column beyond the format's map gives -1, so surplus columns in a row
// are ignored.
int fieldOfColumn(TRowFormat format, int column) {
    auto pick = [column](const auto& map) -> int {
        return column >= 1 && column <= static_cast<int>(map.size()) ? map[column - 1] : -1;
    };
    switch (format) {
    case TRowFormat::F1:
        return pick(kColumns1);
    case TRowFormat::F2:
        return pick(kColumns2);
    default:
        return pick(kColumns0);
    }
}

// The position in this array is the numeric value of TRowFormat; SelectRowFormat and FormatHeader
// both cast between the two.
const std::array<std::u16string_view, 3>& headers() {
    static const std::array<std::u16string_view, 3> h = {
        u"nazwa\tulica\tkod_poczt\tmiasto\tnazwa_banku\trach_doch\trach_fin_jb\tnaczelnik\tkod_us",
        u"nazwa\tulica\tkod_poczt\tmiasto\tnazwa_banku\trach_doch\tnaczelnik\tkod_us\trach_PIT\t"
        u"rach_PIT-STD\trach_CIT\trach_VAT\trach_VOES\trach_VIU-D/VIN-D(MOSS)\trach_doch1\t"
        u"rach_in_d\tnazwa_banku_KP_PCC_SD\trach_KP_PCC_SD\tus_xsd",
        u"nazwa\tulica\tkod_poczt\tmiasto\tnazwa_banku\trach_doch\tnaczelnik\tkod_us\trach_PIT\t"
        u"rach_PIT-STD\trach_CIT\trach_VAT\trach_VOES\trach_VIU-D/VIN-D(MOSS)\trach_doch1\t"
        u"rach_in_d\tnazwa_banku_KP_PCC_SD\trach_KP_PCC_SD\trach_MANDATY\trach_MAN-JNG\tus_xsd"};
    return h;
}

template <class S, class V>
bool parseRow(V row, TRowFormat format, TUSRecT<S>& rec, bool keepLastColumn) {
    // Clears what an earlier row left in the record, since columns missing from this row would
    // otherwise keep their old values.
    rec = TUSRecT<S>{};
    int column = 0;
    size_t pos = 0;
    for (size_t tab = row.find('\t'); tab != V::npos; tab = row.find('\t', pos)) {
        ++column;
        if (S* f = fieldAt(rec, fieldOfColumn(format, column)))
            *f = S(row.substr(pos, tab - pos));
        pos = tab + 1;
    }
    // At this point column equals the number of TABs, so the remaining text is column + 1. For
    // "A\tB\tC" column is 2 and rest is "C", which becomes naczelnik because that is still empty.
    const V rest = row.substr(pos);
    if (keepLastColumn)
        if (S* f = fieldAt(rec, fieldOfColumn(format, column + 1)))
            *f = S(rest);
    if (column >= 2 && rec.naczelnik.empty())
        rec.naczelnik = S(rest);
    // The length test is needed besides the digit test, as all_of is true for an empty code.
    return rec.kodUS.size() == 4 && std::all_of(rec.kodUS.begin(), rec.kodUS.end(),
                                                [](auto c) { return c >= '0' && c <= '9'; });
}

template <class S> S describe(const TUSRecT<S>& r) {
    S out;
    for (const S* part : {&r.nazwa, &r.kodPoczt, &r.miejsc, &r.ulica}) {
        if (part->empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += *part;
    }
    return out;
}

} // namespace

// The header must match exactly, including case and any trailing TAB; a near miss reads as format
// 0.
TRowFormat SelectRowFormat(std::u16string_view header) {
    for (size_t i = 0; i < headers().size(); ++i)
        if (header == headers()[i])
            return static_cast<TRowFormat>(i);
    return TRowFormat::F0;
}

// Decoding the header first lets one table of names serve both families.
TRowFormat SelectRowFormat(std::string_view header) {
    return SelectRowFormat(cp1250ToUtf16(header));
}

std::u16string FormatHeader(TRowFormat format) {
    return std::u16string(headers()[static_cast<size_t>(format)]);
}

bool ParseRowWide(std::u16string_view row, TRowFormat format, TUSRec& rec) {
    return parseRow(row, format, rec, false);
}

bool ParseRowAnsi(std::string_view row, TRowFormat format, TUSRecA& rec) {
    return parseRow(row, format, rec, true);
}

std::u16string OfficeDescription(const TUSRec& rec) {
    return describe(rec);
}
std::string OfficeDescription(const TUSRecA& rec) {
    return describe(rec);
}

} // namespace vimo::taxoffices
