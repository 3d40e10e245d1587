// The ledger of what a data text gave a document's fields, and its check.

#include "desktop/formdoc/model/ReadLedger.h"

#include "base/text/DateText.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/AmountRange.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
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

// The numbers a text means in the spellings a field of numbers accepts: as a data text writes it
// (grouped by blanks, a decimal point or comma, an exponent), and among display values also
// grouped by the field's own separator of thousands. At most two readings; none where the
// whole text is no number.
struct NumberReadings {
    std::array<long double, 2> x{};
    size_t count = 0;
};

NumberReadings numbersOf(const TFormulField& f, std::u16string_view text, bool system) {
    NumberReadings r;
    long double x = 0;
    if (ReadPlainNumber(text, x, true))
        r.x[r.count++] = x;
    const char16_t th = f.ThSeparator();
    if (!system && th != 0 && th != f.DecSeparator() && text.find(th) != text.npos) {
        std::u16string plain(text);
        std::erase(plain, th);
        if (ReadPlainNumber(plain, x, true))
            r.x[r.count++] = x;
    }
    return r;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The groups of digits of a date as written ("01-02-1970", "1.2.70", "01021970"); false where
// anything but digits and the separators of a date stands in it, or it has no digits.
bool dateGroups(std::u16string_view text, std::vector<std::u16string_view>& groups) {
    size_t from = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && isDigit(text[i]))
            continue;
        if (i < text.size() &&
            std::u16string_view(u"-./ ").find(text[i]) == std::u16string_view::npos)
            return false;
        if (i > from)
            groups.push_back(text.substr(from, i - from));
        else if (i < text.size())
            return false;
        from = i + 1;
    }
    return !groups.empty() && groups.size() <= 3;
}

int64_t digitsOf(std::u16string_view digits) {
    int64_t v = 0;
    for (char16_t c : digits.substr(0, 9))
        v = v * 10 + (c - u'0');
    return v;
}

// Whether the date's groups of digits name the day taken: day, month and year in one of the
// orders a date is written in (a year of two digits by its last two), a day and month of the
// current year, a month and year, a year, a run of digits of the day, month and year, or the
// day's number itself.
bool dateGroupsName(const std::vector<std::u16string_view>& groups, int64_t day) {
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(static_cast<TDateTime>(day), y, m, d);
    auto isYear = [y](std::u16string_view g) {
        return g.size() <= 2 ? digitsOf(g) == y % 100 : digitsOf(g) == y;
    };
    auto is = [](std::u16string_view g, int32_t v) { return g.size() <= 2 && digitsOf(g) == v; };
    if (groups.size() == 3) {
        const auto &a = groups[0], &b = groups[1], &c = groups[2];
        return (is(a, d) && is(b, m) && isYear(c)) || (isYear(a) && is(b, m) && is(c, d)) ||
               (is(a, m) && is(b, d) && isYear(c));
    }
    if (groups.size() == 2) {
        const auto &a = groups[0], &b = groups[1];
        return (is(a, d) && is(b, m)) || (is(a, m) && is(b, d)) ||
               (d == 1 && is(a, m) && isYear(b)) || (d == 1 && isYear(a) && is(b, m));
    }
    const std::u16string_view g = groups[0];
    if (g.size() <= 7 && digitsOf(g) == day)
        return true;
    if (g.size() == 4)
        return d == 1 && m == 1 && isYear(g);
    if (g.size() == 8)
        return (is(g.substr(0, 2), d) && is(g.substr(2, 2), m) && isYear(g.substr(4))) ||
               (isYear(g.substr(0, 4)) && is(g.substr(4, 2), m) && is(g.substr(6), d));
    if (g.size() == 6)
        return is(g.substr(0, 2), d) && is(g.substr(2, 2), m) && isYear(g.substr(4));
    return false;
}

TReadJudgement judgeNumber(const TFormulField& f, const TReadEntry& entry) {
    const NumberReadings given = numbersOf(f, entry.Given, entry.System);
    if (given.count == 0)
        return TReadJudgement::Unreadable;
    long double taken = 0;
    if (!ReadPlainNumber(entry.Value, taken, false))
        return TReadJudgement::Misread;
    for (size_t i = 0; i < given.count; ++i) {
        const long double x = given.x[i];
        switch (f.DataType) {
        case dt_Currency: {
            // Both to the ten-thousandths an amount keeps.
            const std::optional<int64_t> a = AmountOfNumber(x), b = AmountOfNumber(taken);
            if (a && b && *a == *b)
                return TReadJudgement::AsMeant;
            break;
        }
        case dt_Number:
            // A fraction the field drops is said by the reading's line of rounding.
            if (std::trunc(x) == taken)
                return TReadJudgement::AsMeant;
            break;
        default: {
            // To the places the value is written with.
            const int places = f.Decimal > 10 ? 10 : f.Decimal;
            const long double step = std::pow(10.0L, -static_cast<long double>(places));
            if (std::fabs(x - taken) <= step / 2 + std::fabs(x) * 1e-15L)
                return TReadJudgement::AsMeant;
            break;
        }
        }
    }
    return TReadJudgement::Misread;
}

TReadJudgement judgeDate(const TReadEntry& entry) {
    long double taken = 0;
    const bool hasDay = ReadPlainNumber(entry.Value, taken, false);
    long double x = 0;
    // A system value that is a number is the day's own number; one that is not was read as a
    // person writes a date.
    if (entry.System && ReadPlainNumber(entry.Given, x, true))
        return hasDay && x == taken ? TReadJudgement::AsMeant : TReadJudgement::Misread;
    std::vector<std::u16string_view> groups;
    if (!dateGroups(entry.Given, groups))
        return TReadJudgement::Unreadable;
    return hasDay && dateGroupsName(groups, static_cast<int64_t>(taken)) ? TReadJudgement::AsMeant
                                                                         : TReadJudgement::Misread;
}

TReadJudgement judgeBoxes(const TReadEntry& entry) {
    std::u16string_view given = entry.Given;
    if (SameText(given, u"TRUE"))
        given = u"01";
    else if (SameText(given, u"FALSE"))
        given = {};
    for (char16_t c : given)
        if (c != u'0' && c != u'1')
            return TReadJudgement::Unreadable;
    return boxesOf(std::u16string(given)) == entry.Value ? TReadJudgement::AsMeant
                                                         : TReadJudgement::Misread;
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
        // The number, as an amount is its figure: a 0 the field shows as nothing (a system "0"
        // read, a 0 the calculation wrote) is the 0 given.
        return IntToText(f.AsNumber());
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

TReadJudgement JudgeReadValue(const TFormulField& f, const TReadEntry& entry) {
    // The common case: the value is taken as written.
    if (entry.Given == entry.Value)
        return TReadJudgement::AsMeant;
    switch (f.DataType) {
    case dt_Currency:
    case dt_Percent:
    case dt_Float:
    case dt_Number:
        return judgeNumber(f, entry);
    case dt_Date:
        return judgeDate(entry);
    case dt_Bits:
        return judgeBoxes(entry);
    default:
        return TReadJudgement::AsMeant;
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

namespace {

// The difference of an entry, placed: its document, line, key and field.
TReadDifference entryDifference(const TFormulData& d, const TReadEntry& entry) {
    TReadDifference difference;
    difference.Document = &d;
    difference.Line = entry.Line;
    difference.Key = entry.Key;
    difference.Field =
        entry.SubSymbol.empty() ? entry.Symbol : entry.Symbol + u"/" + entry.SubSymbol;
    return difference;
}

// The amounts whose parts the lines gave: an amount sub-field given a value that the
// calculation does not fill. Such an amount is the sum of its parts, by the form's rule.
std::vector<const TFormulField*> amountsOfGivenParts(const TFormulData& d) {
    std::vector<const TFormulField*> amounts;
    for (const TReadEntry& entry : d.ReadLedger) {
        if (entry.NoValue)
            continue;
        const TFormulField* part = ReadEntryField(d, entry);
        const TFormulField* amount = part ? part->MainField() : nullptr;
        if (amount && amount != part && part->DataType == dt_Currency && !part->IsResultField() &&
            amount->DataType == dt_Currency &&
            std::find(amounts.begin(), amounts.end(), amount) == amounts.end())
            amounts.push_back(amount);
    }
    return amounts;
}

} // namespace

std::vector<TReadDifference> CheckReadLedger(TFormulData& d,
                                             std::span<const std::u16string_view> notingSenders) {
    std::vector<TReadDifference> found;
    const std::vector<const TFormulField*> sums = amountsOfGivenParts(d);
    for (const TReadEntry& entry : d.ReadLedger) {
        if (entry.Said || entry.NoValue)
            continue;
        TFormulField* f = ReadEntryField(d, entry);
        // The value taken at the reading, against what its text means.
        if (const TReadJudgement judged = f ? JudgeReadValue(*f, entry) : TReadJudgement::AsMeant;
            judged != TReadJudgement::AsMeant) {
            TReadDifference difference = entryDifference(d, entry);
            difference.ValueRead = entry.Given;
            difference.ValueNow = entry.Value;
            difference.Misread = true;
            difference.Unreadable = judged == TReadJudgement::Unreadable;
            found.push_back(std::move(difference));
            continue;
        }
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
        TReadDifference difference = entryDifference(d, entry);
        difference.ValueRead = entry.Value;
        // Said as it is written: an amount the field no longer holds is an empty position, not
        // the 0.00 it is compared as.
        if (f && f->ValueSys().empty())
            now.clear();
        difference.ValueNow = std::move(now);
        difference.Position = f;
        difference.Box = f && (f->DataType == dt_Bits || f->DataType == dt_Boolean);
        // A box of a group the form computes is computed with it.
        difference.Computed =
            f && (f->IsResultField() || (f->BitsField() && f->BitsField()->IsResultField()) ||
                  std::find(sums.begin(), sums.end(), f) != sums.end());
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
    if (difference.Unreadable)
        return u16("podana wartość ") + shownValue(difference.ValueRead) +
               u16(" nie jest wartością tego pola, a odczytano ją bez żadnego komunikatu jako ") +
               shownValue(difference.ValueNow) +
               u16("; zapisane dane nie byłyby tymi, które podano");
    if (difference.Misread)
        return u16("podaną wartość ") + shownValue(difference.ValueRead) + u16(" odczytano jako ") +
               shownValue(difference.ValueNow) +
               u16(", a znaczy ona co innego; zapisane dane nie byłyby tymi, które podano");
    if (difference.Disabled) {
        const std::u16string why =
            difference.Why.empty() ? std::u16string() : u16("; program podaje: ") + difference.Why;
        if (difference.Box && difference.ValueNow.empty())
            return u16("tej kratki nie można zaznaczyć dla tych danych, program ją odznaczył "
                       "(podano ") +
                   shownValue(difference.ValueRead) + u")" + why +
                   u16("; zapisane dane nie byłyby tymi, które podano");
        return u16("tej pozycji nie wypełnia się dla tych danych, program zmienił podaną "
                   "wartość ") +
               shownValue(difference.ValueRead) + u16(" na ") + shownValue(difference.ValueNow) +
               why + u16("; zapisane dane nie byłyby tymi, które podano");
    }
    if (difference.Computed)
        return u16("pozycję oblicza program: podaną wartość ") + shownValue(difference.ValueRead) +
               u16(" zastąpiono obliczoną ") + shownValue(difference.ValueNow);
    return u16("podaną wartość ") + shownValue(difference.ValueRead) +
           u16(" zmieniono bez żadnego komunikatu na ") + shownValue(difference.ValueNow) +
           u16("; zapisane dane nie byłyby tymi, które podano");
}

} // namespace vimo::formdoc
