/*
 * Keeps error records under ids folded by UpperID, and turns them into nested comma text and back.
 * A record refers to its handler by name; a process-wide registry maps names to function pointers
 * and back. New records enter a TErrList through one of three Add overloads, which differ in what
 * they take for a duplicate; Assign and SetCommaText use the one that takes ownership.
 * TErrorIdList is a separate sorted set of ids folded in the same way.
 */
#include "desktop/errpanel/ErrList.h"

#include "base/containers/SortedList.h"
#include "base/text/WideMapChars.h"
#include "platform/CNumbers.h"
#include "platform/PolishError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace vimo::widgets {

namespace {

struct ProcEntry {
    std::u16string name;
    TErrorProc proc;
};

// The process-wide registry; lives until the program ends.
std::vector<ProcEntry>& procRegistry() {
    // Built on first use, so procedures can be registered from static initialisers in whatever
    // order these run.
    static std::vector<ProcEntry> registry;
    return registry;
}

bool sameID(std::u16string_view a, std::u16string_view b) {
    return UpperID(a) == UpperID(b);
}

std::u16string ascii(const std::string& s) {
    // Widens byte by byte, which is right for ASCII alone; the callers pass formatted numbers.
    return std::u16string(s.begin(), s.end());
}

std::u16string quoteItem(std::u16string_view s) {
    // An empty item is written as a pair of quotes so that it keeps its place among the fields.
    // Spaces, control characters, commas and quotes also call for quoting, and inner quotes are
    // doubled: a"b becomes "a""b".
    bool needs = s.empty();
    for (char16_t c : s)
        if (c <= u' ' || c == u',' || c == u'"')
            needs = true;
    if (!needs)
        return std::u16string(s);
    std::u16string out = u"\"";
    for (char16_t c : s) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    return out + u"\"";
}

std::u16string joinComma(const std::vector<std::u16string>& items) {
    std::u16string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += u',';
        out += quoteItem(items[i]);
    }
    return out;
}

// A parameter read back from its text, converted to its variant type code.
zoq::TVariant paramFromText(int32_t code, const std::u16string& text) {
    // The narrowed copy serves the numeric cases, where digits, signs and separators are ASCII;
    // text parameters are returned from the original.
    std::string a(text.begin(), text.end());
    switch (code) {
    case 0:
        return std::monostate{};
    case 1:
        return zoq::TVariantNull{};
    case 11:
        return text == u"True" || text == u"-1" || text == u"1";
    case 2:
    case 3:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        // Every integer code gives a 64-bit value, so a parameter read with code 3 is written back
        // with code 20. Text that does not start with a number gives 0.
        return static_cast<int64_t>(std::strtoll(a.c_str(), nullptr, 10));
    case 4:
    case 5:
    case 6:
        // Accepts a decimal comma as well as a point: "1,5" is read as 1.5.
        std::replace(a.begin(), a.end(), ',', '.');
        return StrToDoubleC(a.c_str(), nullptr);
    default:
        return text;
    }
}

} // namespace

std::u16string UpperID(std::u16string_view id) {
    return WideMapChars(id);
}

void RegisterErrorProc(TErrorProc proc, std::u16string_view name) {
    // Names are not checked for repeats: lookups return the first match, and ErrorProcCount tells
    // how many entries share a name.
    procRegistry().push_back({std::u16string(name), proc});
}

TErrorProc GetErrorProc(std::u16string_view errorProcId) {
    if (errorProcId.empty())
        return nullptr;
    for (const ProcEntry& e : procRegistry())
        if (sameID(e.name, errorProcId))
            return e.proc;
    return nullptr;
}

std::u16string GetErrorProcId(TErrorProc proc) {
    // The first name registered for the procedure wins; an empty result means it is not
    // registered.
    for (const ProcEntry& e : procRegistry())
        if (e.proc == proc)
            return e.name;
    return {};
}

int32_t ErrorProcCount(std::u16string_view name) {
    return static_cast<int32_t>(
        std::count_if(procRegistry().begin(), procRegistry().end(),
                      [&](const ProcEntry& e) { return sameID(e.name, name); }));
}

std::u16string ErrorMsgTypeName(TErrorMsgType t) {
    // These names are also the stored form: CommaText writes them and the TErrRec constructor
    // compares against them, so renaming one makes saved texts lose their type.
    switch (t) {
    case emt_Info:
        return u"emt_Info";
    case emt_Low:
        return u"emt_Low";
    case emt_Mid:
        return u"emt_Mid";
    case emt_High:
        return u"emt_High";
    }
    return {};
}

int32_t ParamTypeCode(const zoq::TVariant& v) {
    // Indexed by the position of the alternative in TVariant, so the order here has to follow the
    // variant's: none, null, bool, integer, double, text.
    static constexpr int32_t codes[] = {0, 1, 11, 20, 5, 258};
    return codes[v.index()];
}

std::u16string ParamText(const zoq::TVariant& v) {
    switch (v.index()) {
    case 2:
        return std::get<bool>(v) ? u"True" : u"False";
    case 3:
        return ascii(std::to_string(std::get<int64_t>(v)));
    case 4: {
        char buf[64];
        // Fifteen significant digits; doubles that differ only beyond them get the same text and
        // are equal for ParamsEqual.
        FormatC(buf, sizeof buf, "%.15g", std::get<double>(v));
        return ascii(buf);
    }
    case 5:
        return std::get<std::u16string>(v);
    // Both none and null give an empty text; only the type code tells them apart.
    default:
        return {};
    }
}

bool ParamsEqual(const TArrayParams& a, const TArrayParams& b) {
    if (a.size() != b.size())
        return false;
    // The codes are compared as well as the texts, so the integer 1 and the text "1" are
    // different.
    for (size_t i = 0; i < a.size(); ++i)
        if (ParamTypeCode(a[i]) != ParamTypeCode(b[i]) || ParamText(a[i]) != ParamText(b[i]))
            return false;
    return true;
}

TErrRec::TErrRec(std::u16string_view AID, std::u16string_view AText, TErrorMsgType AErrMsgType,
                 TErrorProc AErrorProc, const TArrayParams& AParams)
    : Text(AText), ErrMsgType(AErrMsgType), Params(AParams), ID(AID) {
    // A null procedure leaves ErrorProcId empty. One that is not registered throws, because there
    // would be no name to store for it.
    if (AErrorProc) {
        ErrorProcId = GetErrorProcId(AErrorProc);
        if (ErrorProcId.empty())
            throw PolishError(u"TErrRec.Create:Niezarejestrowana AErrorProc.");
    }
}

TErrRec::TErrRec(std::u16string_view AID, std::u16string_view AText, TErrorMsgType AErrMsgType,
                 std::u16string_view AErrorProcID, const TArrayParams& AParams)
    : Text(AText), ErrMsgType(AErrMsgType), Params(AParams), ErrorProcId(AErrorProcID), ID(AID) {}

// Fields are taken by position, and those absent from a short text keep their defaults: an
// information record that is not visible.
TErrRec::TErrRec(std::u16string_view ACommaText) : ErrMsgType(emt_Info), Visible(false) {
    const auto items = SplitCommaText(ACommaText);
    auto at = [&](size_t i) -> const std::u16string* {
        return i < items.size() ? &items[i] : nullptr;
    };
    if (auto s = at(0))
        ID = *s;
    if (auto s = at(1))
        Text = *s;
    if (auto s = at(2))
        for (int t = emt_Info; t <= emt_High; ++t)
            if (*s == ErrorMsgTypeName(static_cast<TErrorMsgType>(t)))
                ErrMsgType = static_cast<TErrorMsgType>(t);
    if (auto s = at(3))
        ErrorProcId = *s;
    if (auto s = at(4)) {
        if (*s == u"v")
            Visible = true;
        else if (*s == u"h")
            Visible = false;
    }
    if (auto s = at(5)) {
        for (const std::u16string& p : SplitCommaText(*s)) {
            // Splits at the first equals sign, so the value may hold more of them: 258=a=b is the
            // text a=b. Without one, the whole item is the code and the value is empty.
            const size_t eq = p.find(u'=');
            const std::u16string name = p.substr(0, eq);
            const std::u16string value = eq == std::u16string::npos ? u"" : p.substr(eq + 1);
            const std::string code(name.begin(), name.end());
            Params.push_back(paramFromText(std::atoi(code.c_str()), value));
        }
    }
    if (auto s = at(6)) {
        const std::string v(s->begin(), s->end());
        VerifyTime = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
    }
}

std::u16string TErrRec::CommaText() const {
    std::vector<std::u16string> params;
    for (const auto& p : Params)
        params.push_back(ascii(std::to_string(ParamTypeCode(p))) + u"=" + ParamText(p));
    // The order must match the positions read by the constructor. The parameters are joined first
    // and then quoted as one field: the integer 5 and the text "a b" give 20=5,"258=a b", which is
    // stored as "20=5,""258=a b""".
    return joinComma({ID, Text, ErrorMsgTypeName(ErrMsgType), ErrorProcId, Visible ? u"v" : u"h",
                      joinComma(params), ascii(std::to_string(VerifyTime))});
}

int32_t TErrList::Add(std::u16string_view ID, std::u16string_view Text, TErrorMsgType ErrMsgType,
                      TErrorProc ErrorProc, const TArrayParams& Params) {
    const std::u16string id = UpperID(ID);
    // A record with the same id is brought up to date in place, keeping its position and
    // visibility. The result is then -1, which means that no record was added, not that the call
    // failed.
    for (auto& r : FItems) {
        if (r->ID != id)
            continue;
        if (r->Text == Text && r->ErrMsgType == ErrMsgType && ParamsEqual(r->Params, Params))
            return -1;
        r->Text = Text;
        r->ErrMsgType = ErrMsgType;
        r->SetErrorProc(ErrorProc);
        r->Params = Params;
        return -1;
    }
    FItems.push_back(std::make_unique<TErrRec>(id, Text, ErrMsgType, ErrorProc, Params));
    return Count() - 1;
}

int32_t TErrList::Add(std::u16string_view ID, std::u16string_view Text, TErrorMsgType ErrMsgType,
                      std::u16string_view ErrorProcID, const TArrayParams& params) {
    const std::u16string id = UpperID(ID);
    // Unlike the overload above, this one leaves the existing record untouched. The same text,
    // parameters and type under another id also count as a duplicate.
    for (auto& r : FItems)
        if (r->ID == id ||
            (r->Text == Text && ParamsEqual(r->Params, params) && r->ErrMsgType == ErrMsgType))
            return -1;
    FItems.push_back(std::make_unique<TErrRec>(id, Text, ErrMsgType, ErrorProcID, params));
    return Count() - 1;
}

int32_t TErrList::Add(std::unique_ptr<TErrRec> AErrRec) {
    if (!AErrRec)
        return -1;
    // Folded before the comparison, since stored ids are folded and compared directly.
    AErrRec->ID = UpperID(AErrRec->ID);
    // Parameters play no part in this comparison: the same text and type are enough to refuse. A
    // refused record is destroyed on return, as the list has taken ownership.
    for (auto& r : FItems)
        if (r->ID == AErrRec->ID ||
            (r->Text == AErrRec->Text && r->ErrMsgType == AErrRec->ErrMsgType))
            return -1;
    FItems.push_back(std::move(AErrRec));
    return Count() - 1;
}

void TErrList::Assign(const TErrList& Source) {
    if (&Source == this)
        return;
    // Copies go through Add, so a record whose id, or text and type, is already in this list is
    // left out.
    for (const auto& r : Source.FItems)
        Add(std::make_unique<TErrRec>(r->ID, r->Text, r->ErrMsgType, r->ErrorProcId, r->Params));
}

void TErrList::RemoveErr(std::u16string_view ID) {
    const int32_t i = IndexOfID(ID);
    if (i >= 0)
        FItems.erase(FItems.begin() + i);
}

void TErrList::SetVisible(std::u16string_view ID, bool AVisible) {
    const int32_t i = IndexOfID(ID);
    if (i >= 0)
        FItems[static_cast<size_t>(i)]->Visible = AVisible;
}

int32_t TErrList::IndexOfID(std::u16string_view ID) const {
    // Only the argument needs folding, as each Add stores its id folded. The other lookups by id
    // rely on the -1 for no match and then do nothing.
    const std::u16string id = UpperID(ID);
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TErrList::ErrorCount(TErrorMsgTypes ErrTypes, bool onlyVisible) const {
    int32_t n = 0;
    for (const auto& r : FItems)
        if ((ErrTypes & (1u << r->ErrMsgType)) && (!onlyVisible || r->Visible))
            ++n;
    return n;
}

std::u16string TErrList::CommaText() const {
    std::vector<std::u16string> items;
    for (const auto& r : FItems)
        items.push_back(r->CommaText());
    // Each record's text is quoted once more as an item of the list, so quotes inside it are
    // doubled again at this level.
    return joinComma(items);
}

void TErrList::SetCommaText(std::u16string_view text) {
    for (const std::u16string& item : SplitCommaText(text))
        Add(std::make_unique<TErrRec>(item));
}

void TErrorIdList::Add(std::u16string_view AId) {
    const std::u16string id = UpperID(AId);
    // Inserting at the lower bound keeps the ids sorted and unique, which the binary searches in
    // Remove and IsId depend on.
    auto it = std::lower_bound(FItems.begin(), FItems.end(), id);
    if (it == FItems.end() || *it != id)
        FItems.insert(it, id);
}

void TErrorIdList::Remove(std::u16string_view AId) {
    const std::u16string id = UpperID(AId);
    auto it = std::lower_bound(FItems.begin(), FItems.end(), id);
    // The lower bound may be the next larger id or the end, so equality is checked before erasing;
    // an unknown id changes nothing.
    if (it != FItems.end() && *it == id)
        FItems.erase(it);
}

bool TErrorIdList::IsId(std::u16string_view AId) const {
    return std::binary_search(FItems.begin(), FItems.end(), UpperID(AId));
}

} // namespace vimo::widgets
