#pragma once

// Shared by the fuzz targets that read data texts into documents: a value the reading took
// without a word reads back as given. "As given" is the field's own form of what was read: the
// figure of an amount (in ten-thousandths), of a percentage or decimal (to the last digit a long
// double keeps of it), of a whole number, the day of a date, the set of a group's bits and the
// answer of a yes/no field. The document written as the batch road writes it (system values)
// and read into a fresh document holds each of them unchanged, and a group's bits are the boxes
// it shows: every set bit is a box of the group, and ticked alone where its boxes exclude each
// other; a date is a whole day within the years a date shows. A line the reading refused or
// said it rounded (its load issues) is exempt; a text is the other checks' (its value is kept as
// a text).
//
// The ledger of the reading (formdoc/model/ReadLedger.h) is the property's other half: its check
// finds no value the document holds otherwise than its line gave it without a word, and every
// value its lines gave that no line said anything of comes back the same, in the field's own
// terms, texts among them, from what the batch road writes.

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/model/ReadLedger.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace vimo::fuzz {

// The fields whose lines the reading refused or rounded, by their names as the issues give them.
inline std::set<std::u16string> saidOf(const formdoc::TFormulData& d) {
    std::set<std::u16string> said;
    for (const auto& issue : d.LoadIssues)
        if (issue.Fatal || issue.Rounded)
            said.insert(issue.Symbol);
    return said;
}

// The group's bits are what its boxes show.
inline bool boxesShowTheBits(const formdoc::TFormulField& group) {
    const formdoc::TBits bits = group.RFF->R2.FBits;
    if (group.BoolFieldCount() == 0 || bits.none())
        return true;
    bool oneAnswer = false;
    for (size_t bit = 0; bit < bits.size(); ++bit) {
        if (!bits.test(bit))
            continue;
        const formdoc::TFormulField* box = nullptr;
        for (int32_t i = 0; i < group.BoolFieldCount(); ++i)
            if (group.BoolField(i)->SubTabIndex == static_cast<int32_t>(bit))
                box = group.BoolField(i);
        if (!box || box->RFF->R2.FBool != 2)
            return false;
        oneAnswer = oneAnswer || box->DataSubType == formdoc::dst_BoolDepend;
    }
    return !oneAnswer || bits.count() == 1;
}

inline bool sameFigure(long double a, long double b) {
    return a == b || std::fabs(a - b) <= 1e-12L * std::max(1.0L, std::fabs(a));
}

// The field of the fresh document holds what the field of the reading held.
inline bool heldAlike(const formdoc::TFormulField& read, const formdoc::TFormulField& back) {
    const formdoc::TRFF_R2& a = read.RFF->R2;
    const formdoc::TRFF_R2& b = back.RFF->R2;
    switch (read.DataType) {
    case formdoc::dt_Currency:
        return a.FCurrency == b.FCurrency;
    case formdoc::dt_Percent:
    case formdoc::dt_Float:
        return sameFigure(a.FFloat, b.FFloat);
    case formdoc::dt_Number:
        return a.FNumber == b.FNumber;
    case formdoc::dt_Date:
        return a.FDate == b.FDate;
    case formdoc::dt_Bits:
        return a.FBits == b.FBits;
    case formdoc::dt_Boolean:
        return a.FBool == b.FBool;
    default:
        return true;
    }
}

// A date read without a word is a whole day within the years a date shows ("20160301" among
// system values was taken as a day of the year 57 000, "42430.5" as half a day).
inline bool aDayADateShows(const formdoc::TFormulField& f) {
    const double day = f.RFF->R2.FDate;
    return day == 0 || formdoc::TFormulField::SystemDateRefusal(u"", day).empty();
}

// Traps when a value of the document, read without a word, came back otherwise in back, the
// same document written as the batch road writes it (system values) and read again.
inline void checkReadBack(const formdoc::TFormulData& read, const formdoc::TFormulData& back) {
    const std::set<std::u16string> said = saidOf(read);
    for (int32_t i = 0; i < read.FieldList.Count(); ++i) {
        const formdoc::TFormulField& f = *read.FieldList.FormulField(i);
        if (f.DataType == formdoc::dt_Text || f.Error() != formdoc::fe_none || f.NoSave ||
            (f.DataType == formdoc::dt_Boolean && f.BitsField()) ||
            said.count(formdoc::UpperText(f.LongSymbol())))
            continue;
        if (f.DataType == formdoc::dt_Bits && !boxesShowTheBits(f)) {
            std::fprintf(stderr, "field %s: bits %s are not what its boxes show\n",
                         utf16ToUtf8(f.LongSymbol()).c_str(), utf16ToUtf8(f.ValueText()).c_str());
            __builtin_trap();
        }
        if (f.DataType == formdoc::dt_Date && !aDayADateShows(f)) {
            std::fprintf(stderr, "field %s: day %.17g is no day a date shows\n",
                         utf16ToUtf8(f.LongSymbol()).c_str(), f.RFF->R2.FDate);
            __builtin_trap();
        }
        const formdoc::TFormulField* again =
            back.FieldList.FieldByLongSymbol(formdoc::UpperText(f.LongSymbol()));
        if (!again || again->DataType != f.DataType)
            continue; // a field the reading made, which the other checks follow
        if (!heldAlike(f, *again)) {
            std::fprintf(stderr, "field %s: read %s, written back %s\n",
                         utf16ToUtf8(f.LongSymbol()).c_str(), utf16ToUtf8(f.ValueText()).c_str(),
                         utf16ToUtf8(again->ValueText()).c_str());
            __builtin_trap();
        }
    }
}

// Traps when the ledger's check of the document read finds a difference no line said, or when
// back (the document written as the batch road writes it and read again; null: none) holds a
// value of a line, taken without a word, otherwise than the reading took it.
inline void checkLedger(formdoc::TFormulData& read, formdoc::TFormulData* back) {
    for (const formdoc::TReadDifference& r : formdoc::CheckReadLedger(read)) {
        std::fprintf(stderr, "field %s, line %d: read %s, holds %s without a word\n",
                     utf16ToUtf8(r.Field).c_str(), static_cast<int>(r.Line),
                     utf16ToUtf8(r.ValueRead).c_str(), utf16ToUtf8(r.ValueNow).c_str());
        __builtin_trap();
    }
    if (!back)
        return;
    for (const formdoc::TReadEntry& entry : read.ReadLedger) {
        if (entry.Said || entry.NoValue)
            continue;
        formdoc::TFormulField* again = formdoc::ReadEntryField(*back, entry);
        formdoc::TFormulField* first = formdoc::ReadEntryField(read, entry);
        // A field the reading made, which the other checks follow; a later line of the same
        // field is its own entry.
        if (!again || !first || again->DataType != first->DataType)
            continue;
        if (const std::u16string value = formdoc::ReadLedgerValue(*again); value != entry.Value) {
            std::fprintf(stderr, "field %s, line %d: read %s, written back %s\n",
                         utf16ToUtf8(entry.Key).c_str(), static_cast<int>(entry.Line),
                         utf16ToUtf8(entry.Value).c_str(), utf16ToUtf8(value).c_str());
            __builtin_trap();
        }
    }
}

} // namespace vimo::fuzz
