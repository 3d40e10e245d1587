/*
 * Tells apart the captions of a section that read the same, and shortens captions to the room they
 * have. DistinguishCaptions groups equal captions, builds a key from the engine paths of their
 * items, appends it and then marks the words that matter. FitCaption uses those marks to choose
 * which words to drop, trying the result with BreakLines after each one. The marks are indexed by
 * the words of the finished caption, so they must be used with that caption and no earlier form of
 * it.
 */
#include "tools/formgen/CaptionKeys.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace vimo::formgen {

namespace {

// The parts of an engine path that tell positions apart, in the order a key names them.
enum Part { pBlock, pPerson, pColumn, pRate, pMonth, pIdentifier, kParts };

// Column words of the returns' income tables, by the word of the class name that holds them;
// the first one found in the class name counts.
struct ColumnWord {
    std::u16string_view inClass;
    std::u16string_view word;
};
// No entry is the beginning of another, so two cannot match at the same place in a class name, and
// the order of the table does not matter. A new entry should keep this.
constexpr ColumnWord kColumns[] = {
    {u"Przych", u"przychód"},
    {u"Koszt", u"koszty uzyskania przychodów"},
    {u"Dochod", u"dochód"},
    {u"Strata", u"strata"},
    {u"Zal", u"należna zaliczka"},
    {u"Podatek", u"podatek"},
    {u"Odsetki", u"odsetki"},
    {u"Odliczenie", u"odliczenie"},
    {u"Udzial", u"udział procentowy"},
};

// Lump-sum rates by the number that ends a class name (PIT28_PrzychDG85: 8,5 %).
constexpr std::pair<std::u16string_view, std::u16string_view> kRates[] = {
    {u"20", u"2,0%"}, {u"30", u"3,0%"}, {u"55", u"5,5%"}, {u"85", u"8,5%"},
    {u"100", u"10%"}, {u"170", u"17%"}, {u"200", u"20%"},
};

constexpr std::array<std::u16string_view, 12> kMonths = {
    u"styczeń", u"luty",     u"marzec",   u"kwiecień",    u"maj",      u"czerwiec",
    u"lipiec",  u"sierpień", u"wrzesień", u"październik", u"listopad", u"grudzień"};

// Empty parts are left out, so repeated separators count as one. The parts are views into s, which
// must outlive them.
std::vector<std::u16string_view> split(std::u16string_view s, char16_t at) {
    std::vector<std::u16string_view> out;
    size_t from = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == at) {
            if (i > from)
                out.push_back(s.substr(from, i - from));
            from = i + 1;
        }
    }
    return out;
}

// The class of a position: the last part of its path before the value, without the prefix
// up to its last "_" (PIT36.PIT36PIT37.Podatnik.PIT36_PrzychDG.Kwota: PrzychDG).
std::u16string_view classOf(const std::vector<std::u16string_view>& path) {
    if (path.size() < 2)
        return {};
    std::u16string_view c = path[path.size() - 2];
    // The index in brackets goes first, so that only an underscore of the name itself can end the
    // prefix.
    if (const size_t bracket = c.find(u'['); bracket != std::u16string_view::npos)
        c = c.substr(0, bracket);
    if (const size_t u = c.rfind(u'_'); u != std::u16string_view::npos)
        c = c.substr(u + 1);
    return c;
}

// Reads the parts from the item's engine path. What the path does not tell stays empty, and
// without an item all of it does.
std::array<std::u16string, kParts> partsOf(const EngineItem* item) {
    std::array<std::u16string, kParts> parts;
    if (!item)
        return parts;
    const std::vector<std::u16string_view> path = split(item->analytic, u'.');
    for (std::u16string_view segment : path) {
        if (segment == u"Podatnik")
            parts[pPerson] = u"podatnik";
        else if (segment == u"Malzonek")
            parts[pPerson] = u"małżonek";
        // Gathers the indexes of the whole path into one number: A[2].B[3] gives "nr 2.3". An
        // unclosed bracket ends the search in its segment.
        for (size_t open = segment.find(u'['); open != std::u16string_view::npos;
             open = segment.find(u'[', open + 1)) {
            const size_t close = segment.find(u']', open);
            if (close == std::u16string_view::npos)
                break;
            parts[pBlock] += (parts[pBlock].empty() ? u"nr " : u".") +
                             std::u16string(segment.substr(open + 1, close - open - 1));
        }
    }
    std::u16string_view cls = classOf(path);
    if (cls.ends_with(u"NIP"))
        parts[pIdentifier] = u"NIP";
    else if (cls.ends_with(u"PESEL"))
        parts[pIdentifier] = u"PESEL";
    // Looks for the fragment nearest the start of the class name: in KosztPrzych, Koszt at 0 wins
    // over Przych at 5. A fragment not found gives npos, which is never less than first.
    size_t first = std::u16string_view::npos;
    for (const ColumnWord& c : kColumns) {
        const size_t at = cls.find(c.inClass);
        if (at < first) {
            first = at;
            parts[pColumn] = c.word;
        }
    }
    // Removes the five characters of this ending, whose 17 would otherwise be taken as the
    // trailing number and hide one before it: X85art17 must give 85.
    if (cls.ends_with(u"art17"))
        cls.remove_suffix(5);
    size_t digits = cls.size();
    while (digits > 0 && cls[digits - 1] >= u'0' && cls[digits - 1] <= u'9')
        --digits;
    const std::u16string_view number = cls.substr(digits);
    // Two digits from 01 to 12 are a month: 05 gives "maj" and 10 "październik". The two-digit
    // rates begin at 20 and the others have three digits, so 100 is a rate and never a month.
    if (number.size() == 2 && number[0] <= u'1') {
        const int month = (number[0] - u'0') * 10 + (number[1] - u'0');
        if (month >= 1 && month <= 12)
            parts[pMonth] = kMonths[static_cast<size_t>(month - 1)];
    }
    if (parts[pMonth].empty())
        for (const auto& [n, rate] : kRates)
            if (number == n)
                parts[pRate] = rate;
    return parts;
}

std::vector<std::u16string_view> words(std::u16string_view s) {
    return split(s, u' ');
}

// Where `a` differs from `b`, in words of `a`; false when they share no first word or `a`
// has nothing of its own.
bool differingRange(const std::vector<std::u16string_view>& a,
                    const std::vector<std::u16string_view>& b, size_t& from, size_t& to) {
    // Counts the equal words at the start, then at the end, and what lies between is the
    // difference. "dochód z najmu razem" against "dochód z pracy razem" shares two words and one,
    // which leaves the range from 2 up to, but not including, 3.
    size_t p = 0;
    while (p < a.size() && p < b.size() && a[p] == b[p])
        ++p;
    if (p == 0)
        return false;
    size_t s = 0;
    // The limits keep the common end from running into the common start, so no word is counted
    // twice when one caption is shorter.
    while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s])
        ++s;
    from = p;
    to = a.size() - s;
    return to > from;
}

} // namespace

std::vector<std::u16string> BreakLines(std::u16string_view text, size_t perLine, size_t maxLines,
                                       bool& cut) {
    // Lengths are in UTF-16 units. An empty text gives no lines and is not cut.
    std::vector<std::u16string> lines;
    cut = false;
    while (!text.empty() && lines.size() < maxLines) {
        while (!text.empty() && text.front() == u' ')
            text.remove_prefix(1);
        if (text.size() <= perLine) {
            lines.emplace_back(text);
            return lines;
        }
        // The search includes the position just after a full line, so words that fill it exactly
        // stay together: "aaa bbb ccc" at 7 per line breaks into "aaa bbb" and "ccc". A word
        // longer than the line is split at its width.
        size_t at = text.rfind(u' ', perLine);
        if (at == std::u16string_view::npos || at == 0)
            at = perLine;
        // The last line gives up one character for the ellipsis, so that it still fits perLine.
        if (lines.size() + 1 == maxLines) {
            at = std::min(at, perLine - 1);
            lines.push_back(std::u16string(text.substr(0, at)) + u"\u2026");
            cut = true;
            return lines;
        }
        lines.emplace_back(text.substr(0, at));
        text.remove_prefix(at);
    }
    cut = !text.empty();
    return lines;
}

bool DifferingWords(std::u16string_view caption, std::u16string_view other, size_t& from,
                    size_t& to) {
    return differingRange(words(caption), words(other), from, to);
}

void DistinguishCaptions(std::vector<SectionCaption>& section) {
    // The map keeps its own copies of the captions, so the loop below can change those in the
    // section without disturbing the groups.
    std::map<std::u16string, std::vector<size_t>> same;
    for (size_t i = 0; i < section.size(); ++i)
        same[section[i].caption].push_back(i);
    for (const auto& [caption, members] : same) {
        if (members.size() < 2)
            continue;
        std::vector<std::array<std::u16string, kParts>> parts;
        for (size_t m : members)
            parts.push_back(partsOf(section[m].item));
        std::vector<std::u16string> keys(members.size());
        // Only parts that differ within the group enter the key, in the order of Part. Two
        // captions "Dochód" that differ by person alone become "Dochód – podatnik" and "Dochód –
        // małżonek"; positions with the same parts stay alike.
        for (size_t p = 0; p < kParts; ++p) {
            bool varies = false;
            for (const auto& x : parts)
                varies = varies || x[p] != parts.front()[p];
            if (!varies)
                continue;
            for (size_t k = 0; k < members.size(); ++k)
                if (!parts[k][p].empty())
                    keys[k] += (keys[k].empty() ? u"" : u", ") + parts[k][p];
        }
        for (size_t k = 0; k < members.size(); ++k) {
            SectionCaption& c = section[members[k]];
            if (keys[k].empty())
                continue;
            c.caption += u" \u2013 " + keys[k];
            c.appended = keys[k];
        }
    }
    // A short differing part is kept whole; a long one by its first word, which is where the
    // reader sees the two part.
    constexpr size_t kShortPart = 4;
    // Runs after all keys are appended, as it counts the words of the final captions. A mark of 0
    // lets a word go first, 1 later, and 2 keeps it.
    for (SectionCaption& c : section) {
        const std::vector<std::u16string_view> mine = words(c.caption);
        c.keep.assign(mine.size(), 0);
        for (const std::u16string& key : {c.key, c.appended}) {
            const size_t at = key.empty() ? std::u16string::npos : c.caption.rfind(key);
            if (at == std::u16string::npos)
                continue;
            // Turns a character position into a word index: in "Dochód – małżonek" two words stand
            // before the key, so its one word is number 2. The dash counts as a word.
            const size_t first = words(std::u16string_view(c.caption).substr(0, at)).size();
            const size_t count = words(key).size();
            for (size_t i = first; i < first + count && i < mine.size(); ++i)
                c.keep[i] = 2;
        }
        for (const SectionCaption& other : section) {
            size_t from = 0, to = 0;
            if (&other == &c || !differingRange(mine, words(other.caption), from, to))
                continue;
            const size_t last = to - from <= kShortPart ? to : from + 1;
            // Taking the larger mark keeps a 2 set for the key from being lowered here.
            for (size_t i = from; i < last; ++i)
                c.keep[i] = std::max<uint8_t>(c.keep[i], 1);
        }
    }
}

// Returns the caption untouched when it fits. Otherwise cut stays true even if the shortened text
// fits its lines, because words are missing from it.
std::vector<std::u16string> FitCaption(std::u16string_view caption,
                                       const std::vector<uint8_t>& keep, size_t perLine,
                                       size_t maxLines, bool& cut) {
    std::vector<std::u16string> lines = BreakLines(caption, perLine, maxLines, cut);
    if (!cut)
        return lines;
    // Unmarked words give way from the end, then the marks of where it parts from others;
    // the first word and the key stay.
    const std::vector<std::u16string_view> w = words(caption);
    std::vector<bool> left(w.size(), false);
    // A run of dropped words leaves one ellipsis joined to the word before it: A B C D without B
    // and C becomes "A… D".
    auto compose = [&] {
        std::u16string out;
        for (size_t i = 0; i < w.size(); ++i) {
            if (left[i]) {
                if (i == 0 || !left[i - 1])
                    out += u"\u2026";
                continue;
            }
            if (!out.empty())
                out += u' ';
            out += w[i];
        }
        return out;
    };
    // Level 0 drops the words marked 0, level 1 also those marked 1. Each pass goes from the last
    // word down to index 1, which keeps the first word, and stops at the first text that fits.
    // Words beyond the end of keep count as unmarked.
    for (uint8_t level = 0; level < 2; ++level)
        for (size_t i = w.size(); i-- > 1;) {
            if (left[i] || (i < keep.size() && keep[i] > level))
                continue;
            left[i] = true;
            bool over = false;
            std::vector<std::u16string> fitted = BreakLines(compose(), perLine, maxLines, over);
            if (!over) {
                cut = true;
                return fitted;
            }
        }
    // Reached when the first word and the key alone are still too long; BreakLines then cuts them
    // with its own ellipsis.
    bool over = false;
    std::vector<std::u16string> fitted = BreakLines(compose(), perLine, maxLines, over);
    cut = true;
    return fitted;
}

} // namespace vimo::formgen
