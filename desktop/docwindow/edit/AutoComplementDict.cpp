/*
 * Keeps the remembered texts in one in-memory INI store and works out what the drop-down offers
 * from it. A dictionary is a section whose line names are the texts; two further sections hold the
 * last used position of a key and the locked symbols. LoadAutoComplementDict() fills the store
 * from the settings, SetKey() turns a link symbol into a key and copies its section into the list,
 * and Filter() and Complete() work on that copy. Add() and SetLastUse() also write to the store,
 * which SaveAutoComplementDict() puts back into the settings.
 */
#include "desktop/docwindow/edit/AutoComplementDict.h"

#include "base/settings/ApliParams.h"
#include "platform/TextCodec.h"
#include "platform/TextTrim.h"

#include <algorithm>

namespace vimo::docwindow {

namespace {

// Polish letters compare without regard to case.
char16_t upper(char16_t c) {
    return toUpperPl(c);
}

// Works character by character, so the length stays the same and Filter() can cut an entry at the
// typed length.
std::u16string upperText(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        c = upper(c);
    return out;
}

struct TAlias {
    std::u16string_view link;
    std::u16string_view key;
};

// Fields of one kind on different forms share their remembered texts.
constexpr TAlias kAliases[] = {
    {u"imie", u"imie1"},
    {u"imie2", u"imie1"},
    {u"imie_ojca", u"imie1"},
    {u"imie_matki", u"imie1"},
    {u"osobaRepr_imie", u"imie1"},
    {u"osobaRepr_nazwisko", u"nazwisko"},
    {u"imieRepr", u"imie1"},
    {u"telRepr", u"tel"},
    {u"nazwRepr", u"nazwisko"},
    {u"nazwisko_rodowe", u"nazwisko"},
    {u"nazwisko_rodowe_matki", u"nazwisko"},
    {u"miejsce_ur", u"miejsc"},
    {u"miejsc_ur", u"miejsc"},
    {u"poczta", u"miejsc"},
    {u"kod_pocztowy", u"kod_p"},
    {u"miejscowosc", u"miejsc"},
    {u"nazwa_pelna", u"nazwa"},
    {u"urzad_nazwa", u"urzadSkarb"},
    {u"wojewodztwo", u"woj"},
    {u"osobaRepr_imie_nazwisko", u"imie_i_naz"},
};

// Section with a line per dictionary key: "imie1=12" means the entry at position 12, counted from
// 0.
constexpr std::u16string_view kLastUse = u"_LastUse";
// A line "symbol=1" in this section locks that link symbol.
constexpr std::u16string_view kKeyLock = u"KeyLock";

} // namespace

// ----- store

TAutoComplementStore::Section* TAutoComplementStore::find(std::u16string_view section) {
    // The pointer goes into FSections, so it holds just until a section is added or the store is
    // reloaded.
    for (Section& s : FSections)
        if (sameTextPl(s.name, section))
            return &s;
    return nullptr;
}

const TAutoComplementStore::Section* TAutoComplementStore::find(std::u16string_view section) const {
    for (const Section& s : FSections)
        if (sameTextPl(s.name, section))
            return &s;
    return nullptr;
}

void TAutoComplementStore::LoadStrings(const std::vector<std::u16string>& lines) {
    FSections.clear();
    Section* open = nullptr;
    for (const std::u16string& raw : lines) {
        const std::u16string line = trimmed(raw);
        if (line.empty() || line[0] == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
            const std::u16string name =
                trimmed(std::u16string_view(line).substr(1, line.size() - 2));
            // A section named twice stays one section: the later lines join the earlier ones.
            open = find(name);
            if (!open) {
                FSections.push_back({name, {}});
                open = &FSections.back();
            }
            continue;
        }
        if (!open)
            continue;
        // A line without "=" becomes a name with no value and is saved without "=" again. The
        // first "=" splits, so "a=b=c" gives "a" and "b=c".
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos)
            open->lines.push_back({line, {}, false});
        else
            open->lines.push_back({trimmed(std::u16string_view(line).substr(0, eq)),
                                   trimmed(std::u16string_view(line).substr(eq + 1)), true});
    }
}

// The entry "Anna" added under "imie1" gives "[imie1]", "Anna=" and an empty line, which
// LoadStrings() skips.
std::vector<std::u16string> TAutoComplementStore::SaveStrings() const {
    std::vector<std::u16string> out;
    for (const Section& s : FSections) {
        out.push_back(u"[" + s.name + u"]");
        for (const Line& l : s.lines)
            out.push_back(l.hasValue ? l.name + u"=" + l.value : l.name);
        out.emplace_back();
    }
    return out;
}

std::vector<std::u16string> TAutoComplementStore::ReadSection(std::u16string_view section) const {
    std::vector<std::u16string> names;
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            names.push_back(l.name);
    return names;
}

std::u16string TAutoComplementStore::ReadString(std::u16string_view section,
                                                std::u16string_view name,
                                                std::u16string_view defaultValue) const {
    // A line without a value is passed over, so a name found just there gives the default.
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (l.hasValue && sameTextPl(l.name, name))
                return l.value;
    return std::u16string(defaultValue);
}

void TAutoComplementStore::WriteString(std::u16string_view section, std::u16string_view name,
                                       std::u16string_view value) {
    Section* s = find(section);
    if (!s) {
        FSections.push_back({std::u16string(section), {}});
        s = &FSections.back();
    }
    // Rewriting in place keeps the line's position, which the last used numbers refer to.
    for (Line& l : s->lines)
        if (sameTextPl(l.name, name)) {
            l.name = name;
            l.value = value;
            l.hasValue = true;
            return;
        }
    s->lines.push_back({std::u16string(name), std::u16string(value), true});
}

void TAutoComplementStore::DeleteKey(std::u16string_view section, std::u16string_view name) {
    if (Section* s = find(section))
        s->lines.erase(std::remove_if(s->lines.begin(), s->lines.end(),
                                      [&](const Line& l) { return sameTextPl(l.name, name); }),
                       s->lines.end());
}

TAutoComplementStore& AutoComplementIni() {
    static TAutoComplementStore store;
    return store;
}

void LoadAutoComplementStrings(const std::vector<std::u16string>& lines) {
    AutoComplementIni().LoadStrings(lines);
}

std::vector<std::u16string> SaveAutoComplementStrings() {
    return AutoComplementIni().SaveStrings();
}

void SetAutoComplementText(std::u16string_view text) {
    AutoComplementIni().SetText(text);
}

std::u16string GetAutoComplementText() {
    return AutoComplementIni().Text();
}

namespace {

constexpr std::u16string_view kDictSection = u"Dict";

bool& dictLoaded() {
    static bool loaded = false;
    return loaded;
}

} // namespace

void LoadAutoComplementDict() {
    if (dictLoaded())
        return;
    // Set before reading, so a value absent from the settings is not asked for again; the store
    // then keeps what it holds.
    dictLoaded() = true;
    TApliParams& params = GetApliParams();
    params.SetSectionType(kDictSection, TRegSectionType::st_CurrentUser);
    if (const TParamValue text = params.GetValues(kDictSection, u"1"))
        SetAutoComplementText(*text);
}

void SaveAutoComplementDict() {
    TApliParams& params = GetApliParams();
    params.SetSectionType(kDictSection, TRegSectionType::st_CurrentUser);
    // The whole store replaces the settings value, so it has to be loaded before.
    params.SetValues(kDictSection, u"1", GetAutoComplementText());
    dictLoaded() = false;
}

std::u16string AutoComplementKey(std::u16string_view linkSymbol) {
    // One step: the key found is not looked up again, and a symbol outside the table is its own
    // key.
    for (const TAlias& a : kAliases)
        if (sameTextPl(a.link, linkSymbol))
            return std::u16string(a.key);
    return std::u16string(linkSymbol);
}

bool IsAutoComplementKeyLocked(std::u16string_view linkSymbol) {
    // These two match in exact case, the symbols in the store in any case. The lock is on the link
    // symbol and not on the key: locking "imie_ojca" leaves "imie1" open to other fields.
    if (linkSymbol == u"DATA_WYPELN" || linkSymbol == u"-")
        return true;
    return AutoComplementIni().ReadString(kKeyLock, linkSymbol, u"") == u"1";
}

TAutoComplementSwitches& AutoComplementSwitches() {
    static TAutoComplementSwitches switches;
    return switches;
}

// ----- list

void TAutoComplementList::SetKey(std::u16string_view linkSymbol) {
    if (linkSymbol.empty() || IsAutoComplementKeyLocked(linkSymbol))
        FKey.clear();
    else
        FKey = AutoComplementKey(linkSymbol);
    // Runs for a cleared key too, to drop the entries of the previous one.
    Update();
}

void TAutoComplementList::Update() {
    ListaPodpowiedzi.clear();
    FLastUse = -1;
    if (FKey.empty())
        return;
    ListaPodpowiedzi = AutoComplementIni().ReadSection(FKey);
    const std::u16string last = AutoComplementIni().ReadString(kLastUse, FKey, u"0");
    int32_t n = 0;
    for (char16_t c : last) {
        // Text that is not a number counts as 0. The number is not compared with the entry count
        // here; Complete() uses it just when it is among the matches.
        if (c < u'0' || c > u'9') {
            n = 0;
            break;
        }
        n = n * 10 + (c - u'0');
    }
    FLastUse = n;
}

// Returns the text's position, or -1 without a key. The list and the store both rewrite a known
// text in place and append a new one, so their positions stay in step.
int32_t TAutoComplementList::Add(std::u16string_view text) {
    if (FKey.empty())
        return -1;
    int32_t index = -1;
    for (size_t i = 0; i < ListaPodpowiedzi.size(); ++i)
        if (sameTextPl(ListaPodpowiedzi[i], text)) {
            ListaPodpowiedzi[i] = text;
            index = static_cast<int32_t>(i);
            break;
        }
    if (index < 0) {
        ListaPodpowiedzi.emplace_back(text);
        index = static_cast<int32_t>(ListaPodpowiedzi.size()) - 1;
    }
    AutoComplementIni().WriteString(FKey, text, u"");
    return index;
}

void TAutoComplementList::SetLastUse(int32_t index) {
    FLastUse = index;
    // A negative index is kept in the object but not stored, so the next Update() brings back the
    // stored number.
    if (index >= 0 && !FKey.empty()) {
        std::u16string n;
        for (int32_t v = index;; v /= 10) {
            // Digits come last first and go in front: 12 gives "2", then "12". The test follows
            // the insert, so 0 still gives "0".
            n.insert(n.begin(), static_cast<char16_t>(u'0' + v % 10));
            if (v < 10)
                break;
        }
        AutoComplementIni().WriteString(kLastUse, FKey, n);
    }
}

std::vector<int32_t> TAutoComplementList::Filter(std::u16string_view typedWord) const {
    std::vector<int32_t> matches;
    const std::u16string prefix = upperText(typedWord);
    if (prefix.empty())
        return matches;
    for (size_t i = 0; i < ListaPodpowiedzi.size(); ++i) {
        const std::u16string& e = ListaPodpowiedzi[i];
        if (e.size() >= prefix.size() &&
            upperText(std::u16string_view(e).substr(0, prefix.size())) == prefix)
            matches.push_back(static_cast<int32_t>(i));
    }
    // 31 matches for "ko" give an empty list, 30 are returned, and "kow" returns them however many
    // there are.
    if (matches.size() > 30 && typedWord.size() < 3)
        return {};
    // Ordered by the UTF-16 values of the upper-cased texts, so "Ł" comes after "Z"; equal texts
    // stay in store order.
    std::stable_sort(matches.begin(), matches.end(), [this](int32_t a, int32_t b) {
        return upperText(ListaPodpowiedzi[static_cast<size_t>(a)]) <
               upperText(ListaPodpowiedzi[static_cast<size_t>(b)]);
    });
    return matches;
}

// Keeps the typed letters and adds just the entry's tail: "ul. kow" with wordStart 4 and the entry
// "Kowalski" gives "ul. kowalski", selected from 7 with length 5. The matches have to come from
// Filter() on the same entries, as their positions are used unchecked.
std::optional<TAutoComplementList::TCompletion>
TAutoComplementList::Complete(std::u16string_view text, int32_t wordStart,
                              const std::vector<int32_t>& matches) const {
    if (matches.empty() || wordStart < 0 || static_cast<size_t>(wordStart) > text.size())
        return std::nullopt;
    int32_t candidate = matches.front();
    if (FLastUse >= 0 && std::find(matches.begin(), matches.end(), FLastUse) != matches.end())
        candidate = FLastUse;
    const std::u16string& entry = ListaPodpowiedzi[static_cast<size_t>(candidate)];
    const std::u16string_view typed = text.substr(static_cast<size_t>(wordStart));
    // A shorter entry would make the length subtraction below wrap around.
    if (entry.size() < typed.size())
        return std::nullopt;
    TCompletion c;
    c.text = std::u16string(text) + entry.substr(typed.size());
    c.selectionStart = static_cast<int32_t>(text.size());
    c.selectionLength = static_cast<int32_t>(entry.size() - typed.size());
    return c;
}

int32_t AutoComplementWordStart(std::u16string_view text, bool oneText) {
    if (oneText)
        return 0;
    // In "ul. Kow" the blank is at 3, so the word starts at 4. After a trailing blank the start
    // equals the text length, and Filter() finds nothing for the empty word. Tabs and line breaks
    // do not split words.
    const size_t blank = text.rfind(u' ');
    return blank == std::u16string_view::npos ? 0 : static_cast<int32_t>(blank + 1);
}

} // namespace vimo::docwindow
