// The ledger of what a data text gave a document's fields, and its check.

#include "desktop/formdoc/model/ReadLedger.h"

#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace vimo::formdoc {

namespace {

// A box string ("0100") to its boxes: the unticked ones after the last ticked one say nothing.
std::u16string boxesOf(std::u16string text) {
    for (char16_t c : text)
        if (c != u'0' && c != u'1')
            return text;
    while (!text.empty() && text.back() == u'0')
        text.pop_back();
    return text;
}

std::u16string shownValue(std::u16string_view value) {
    if (value.empty())
        return u16("(puste)");
    return u"\"" + ShortenedForMessage(value) + u"\"";
}

} // namespace

std::u16string ReadLedgerValue(TFormulField& f) {
    switch (f.DataType) {
    case dt_Currency: {
        // The amount itself, whatever places the field shows now: grosze, and the digits below
        // them only where it has any.
        const int64_t amount = f.RFF->R2.FCurrency;
        return AmountSysText(amount, amount % 100 == 0 ? 2 : amount % 10 == 0 ? 3 : 4);
    }
    case dt_Percent:
    case dt_Float:
        return f.ValueSys();
    case dt_Date: {
        const double day = std::floor(f.AsDate());
        if (!std::isfinite(day) || day == 0)
            return {};
        return IntToText(static_cast<int64_t>(day));
    }
    case dt_Number:
        return f.ValueText().empty() ? std::u16string() : IntToText(f.AsNumber());
    case dt_Bits:
        return boxesOf(f.ValueText());
    case dt_Boolean: {
        const std::u16string text = f.ValueText();
        int32_t n = 0;
        return SameText(text, u"True") || (TryTextToInt(text, n) && n != 0) ? u"1" : u"";
    }
    default:
        return f.ValueText();
    }
}

TFormulField* ReadEntryField(const TFormulData& d, const TReadEntry& entry) {
    return d.FieldList.FieldBySymbol(entry.Symbol, entry.SubSymbol, true);
}

bool ReadLedgerNoValue(const TFormulField& f, std::u16string_view value) {
    switch (f.DataType) {
    case dt_Bits:
    case dt_Boolean:
        return value.empty();
    default:
        return false;
    }
}

std::vector<TReadDifference> CheckReadLedger(TFormulData& d,
                                             std::span<const std::u16string_view> notingSenders) {
    std::vector<TReadDifference> found;
    for (const TReadEntry& entry : d.ReadLedger) {
        if (entry.Said || entry.NoValue)
            continue;
        TFormulField* f = ReadEntryField(d, entry);
        std::u16string now = f ? ReadLedgerValue(*f) : std::u16string();
        if (f && now == entry.Value)
            continue;
        bool noted = false;
        if (f)
            for (const TErrorRec& e : f->ExtErrors.List)
                for (std::u16string_view sender : notingSenders)
                    noted = noted || SameText(e.SenderID, sender);
        if (noted)
            continue;
        TReadDifference difference;
        difference.Document = &d;
        difference.Line = entry.Line;
        difference.Key = entry.Key;
        difference.Field =
            entry.SubSymbol.empty() ? entry.Symbol : entry.Symbol + u"/" + entry.SubSymbol;
        difference.ValueRead = entry.Value;
        difference.ValueNow = std::move(now);
        // A box of a group the form computes is computed with it.
        difference.Computed =
            f && (f->IsResultField() || (f->BitsField() && f->BitsField()->IsResultField()));
        found.push_back(std::move(difference));
    }
    return found;
}

std::vector<TReadDifference> CheckReadLedgers(std::span<TFormulData* const> documents,
                                              std::span<const std::u16string_view> notingSenders) {
    std::vector<TReadDifference> found;
    for (TFormulData* d : documents) {
        std::vector<TReadDifference> own = CheckReadLedger(*d, notingSenders);
        found.insert(found.end(), std::make_move_iterator(own.begin()),
                     std::make_move_iterator(own.end()));
    }
    return found;
}

std::u16string ReadDifferenceText(const TReadDifference& difference) {
    if (difference.Computed)
        return u16("pozycję oblicza program: podaną wartość ") + shownValue(difference.ValueRead) +
               u16(" zastąpiono obliczoną ") + shownValue(difference.ValueNow);
    return u16("podaną wartość ") + shownValue(difference.ValueRead) +
           u16(" zmieniono bez żadnego komunikatu na ") + shownValue(difference.ValueNow) +
           u16("; zapisane dane nie byłyby tymi, które podano");
}

} // namespace vimo::formdoc
