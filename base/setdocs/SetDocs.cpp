/*
 * Keeps a document's fields as texts by field number and writes documents out as data text. Typed
 * setters turn a value into its text, and the getters parse that text again on every call, so the
 * stored text is the only copy of a value. An empty text means no field, and storing one removes
 * the entry. Saving goes from the list to each document, which appends its lines to a shared
 * vector; these are then joined, converted to Windows-1250 and written. New documents take the
 * process-wide zero default and an ID built from a shared counter.
 */
#include "base/setdocs/SetDocs.h"

#include "platform/AtomicFile.h"
#include "platform/CommaText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vimo::app {

namespace {

// Read once by each TDoc as it is constructed; a later change leaves existing documents as they
// are.
std::atomic<bool> gDefaultNZ{true};
std::atomic<int64_t> gIdCounter{1};

std::u16string ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// A character outside ASCII becomes "?", which no number parser here accepts, so such a text fails
// as a number and is not read with the character dropped.
std::string narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A number with "." as the decimal point (the C locale's strtold needs exactly that); false
// for an empty text or text left over.
bool parseNumber(std::u16string_view text, long double& value) {
    std::string s = narrow(text);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos)
        return false;
    s = s.substr(start);
    // Only digits, one point, a sign and an exponent: strtold would also take "inf" or hex.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    // strtold reports a value out of range only through errno, so it must be cleared first. The
    // end pointer catches what the character check lets through: "1-2" stops at the second sign
    // and is refused.
    errno = 0;
    value = std::strtold(s.c_str(), &end);
    return end && *end == '\0' && errno == 0;
}

std::u16string formatAmount(int64_t value) {
    // Two decimals of a value scaled by 10,000, rounded half away from zero at the third.
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // as signed would overflow.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    // 123456 (12.3456) gives 1235 cents, written "12.35". -49 gives 0 cents, and the sign is then
    // left out, so "-0.00" is never written.
    const uint64_t cents = (magnitude + 50) / 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative && cents ? "-" : "",
                  static_cast<unsigned long long>(cents / 100),
                  static_cast<unsigned long long>(cents % 100));
    return ascii(buf);
}

// " 1.50000000000000E+0000": sign or blank, one digit, 14 decimals, a four-digit exponent.
std::u16string formatFloat(long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
    std::string s = buf;
    const size_t e = s.find('e');
    const std::string mantissa = s.substr(0, e);
    const char sign = s[e + 1];
    // printf writes at least two exponent digits, so the exponent is read back as a number and
    // padded to four: 1234.5 becomes " 1.23450000000000E+0003". The leading blank does no harm on
    // reading, as parseNumber strips it.
    const int exponent = std::atoi(s.c_str() + e + 2);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%04d", sign, exponent);
    return ascii((value < 0 ? "-" : " ") + mantissa + exp);
}

// The shortest text of up to 15 significant digits, "." as the decimal point.
std::u16string formatGeneral(long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", value);
    return ascii(buf);
}

long double nowAsDayNumber() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The offset from UTC is added first, so the day number follows the local clock. Local noon on
    // 1970-01-02 is 1.5 days after the epoch and gives 25570.5.
    const long double seconds =
        static_cast<long double>(ts.tv_sec + local.tm_gmtoff) + ts.tv_nsec / 1e9L;
    return seconds / 86400.0L + 25569.0L; // days since 1899-12-30
}

// Sets the entry of a field number; an empty text removes it.
void setEntry(std::vector<std::pair<uint16_t, std::u16string>>& entries, uint16_t nrPola,
              std::u16string_view text) {
    // A field number has at most one entry. A new value replaces the old one in its place, which
    // keeps the order of the lines; a field removed and set again moves to the end.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& f) { return f.first == nrPola; });
    if (text.empty()) {
        if (it != entries.end())
            entries.erase(it);
    } else if (it != entries.end()) {
        it->second = text;
    } else {
        entries.emplace_back(nrPola, std::u16string(text));
    }
}

} // namespace

bool DefaultNZ() {
    return gDefaultNZ;
}

void SetDefaultNZ(bool value) {
    gDefaultNZ = value;
}

std::u16string NewDocumentId() {
    char buf[96];
    // The counter goes up with each call, so two identifiers made at the same instant in one
    // process still differ.
    std::snprintf(buf, sizeof buf, "%ld-%10.10Lf-%lld", static_cast<long>(getpid()),
                  nowAsDayNumber(), static_cast<long long>(gIdCounter++));
    return ascii(buf);
}

TDoc::TDoc() : NZ(DefaultNZ()), FId(NewDocumentId()) {}

void TDoc::AddMDID(std::u16string_view id) {
    if (!id.empty() && std::find(FMDID.begin(), FMDID.end(), id) == FMDID.end())
        FMDID.emplace_back(id);
}

void TDoc::AddLDID(std::u16string_view id) {
    if (!id.empty() && std::find(FLDID.begin(), FLDID.end(), id) == FLDID.end())
        FLDID.emplace_back(id);
}

// The pointer leads into FFields and holds only until the next setter call, which may move or
// erase the entries.
const std::u16string* TDoc::find(uint16_t nrPola) const {
    for (const auto& [nr, value] : FFields)
        if (nr == nrPola)
            return &value;
    return nullptr;
}

void TDoc::setValue(uint16_t nrPola, std::u16string_view text) {
    setEntry(FFields, nrPola, text);
}

void TDoc::SetKwota(uint16_t nrPola, int64_t value) {
    // With NZ on, a zero amount removes the field, even one that held a value before; with NZ off
    // it is stored as "0.00".
    setValue(nrPola, NZ && value == 0 ? std::u16string() : formatAmount(value));
}

int64_t TDoc::GetKwota(uint16_t nrPola) const {
    long double v = 0;
    if (!parseNumber(GetTekst(nrPola), v))
        return 0;
    // The text has two decimals, so 123456 is stored as "12.35" and comes back as 123500. Rounding
    // is needed because the product may fall just below the whole number.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(v) * 10000.0));
}

void TDoc::SetFloat(uint16_t nrPola, long double value) {
    // Zero is removed here whatever NZ says.
    setValue(nrPola, value == 0 ? std::u16string() : formatFloat(value));
}

long double TDoc::GetFloat(uint16_t nrPola) const {
    long double v = 0;
    return parseNumber(GetTekst(nrPola), v) ? v : 0;
}

void TDoc::SetTak(uint16_t nrPola, const TBits& value) {
    std::u16string text;
    for (size_t i = 0; i < value.size(); ++i)
        if (value.test(i)) {
            // Pads with "0" up to the bit's position, then adds its "1". Bits 0 and 3 give "1001";
            // the text ends at the highest set bit, and no set bit removes the field.
            text.resize(i, u'0');
            text += u'1';
        }
    setValue(nrPola, text);
}

TBits TDoc::GetTak(uint16_t nrPola) const {
    TBits bits;
    const std::u16string text = GetTekst(nrPola);
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == u'1') {
            // Setting a bit past the end of the bitset would throw, so digits beyond its size are
            // passed over.
            if (k < bits.size())
                bits.set(k);
        } else if (text[k] != u'0') {
            break;
        }
    }
    return bits;
}

// Quotes inside the value are doubled: a"b is stored as "a""b". An empty value is stored as two
// quotes, which is not an empty text, so the field stays.
void TDoc::SetTekst(uint16_t nrPola, std::u16string_view value) {
    std::u16string text = u"\"";
    for (char16_t c : value) {
        if (c == u'"')
            text += u'"';
        text += c;
    }
    text += u'"';
    setValue(nrPola, text);
}

std::u16string TDoc::GetTekst(uint16_t nrPola) const {
    const std::u16string* v = find(nrPola);
    if (!v)
        return {};
    if (*v == u"\"\"")
        return {};
    // Text without an opening quote is returned as it stands. This lets the numeric getters read
    // through this method both bare numbers and numbers stored by SetTekst.
    if (v->empty() || (*v)[0] != u'"')
        return *v;
    std::u16string out;
    for (size_t i = 1; i < v->size(); ++i) {
        const char16_t c = (*v)[i];
        if (c == u'"') {
            // Two quotes in a row stand for one, and the second is skipped; a single one ends the
            // value, and what follows it is ignored.
            if (i + 1 < v->size() && (*v)[i + 1] == u'"') {
                out += u'"';
                ++i;
                continue;
            }
            break; // the closing quote
        }
        out += c;
    }
    return out;
}

void TDoc::SetNumer(uint16_t nrPola, int32_t value) {
    setValue(nrPola, NZ && value == 0 ? std::u16string() : ascii(std::to_string(value)));
}

int32_t TDoc::GetNumer(uint16_t nrPola) const {
    const std::string s = narrow(GetTekst(nrPola));
    if (s.empty())
        return 0;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The whole text must be an integer within int32_t. "12.00", as SetKwota writes it, therefore
    // reads as 0 here.
    if (!end || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
        return 0;
    return static_cast<int32_t>(v);
}

void TDoc::SetData(uint16_t nrPola, std::u16string_view value) {
    setValue(nrPola, value);
}

std::u16string TDoc::GetData(uint16_t nrPola) const {
    const std::u16string* v = find(nrPola);
    return v ? *v : std::u16string();
}

void TDoc::SetAsDateTime(uint16_t nrPola, long double value) {
    // Zero is stored as "0", since this setter does not look at NZ.
    setValue(nrPola, formatGeneral(value));
}

long double TDoc::GetAsDateTime(uint16_t nrPola) const {
    std::u16string text = GetData(nrPola);
    // Texts written under a locale with a decimal comma read as well.
    std::replace(text.begin(), text.end(), u',', u'.');
    long double v = 0;
    // A field that is not set gives an empty text, which is no number, so it throws as well. The
    // message takes the stored text again, with its comma unchanged.
    if (!parseNumber(text, v))
        throw PolishError(u"'" + GetData(nrPola) + u16("' nie jest poprawną wartością liczbową"));
    return v;
}

void TDoc::SetSumator(uint16_t nrPola, std::u16string_view value) {
    setEntry(FSumatorList, nrPola, value);
}

std::u16string TDoc::GetSumator(uint16_t nrPola) const {
    for (const auto& [nr, text] : FSumatorList)
        if (nr == nrPola)
            return text;
    return {};
}

std::vector<std::u16string> TDoc::Lines() const {
    std::vector<std::u16string> lines;
    for (const auto& [nr, value] : FFields)
        lines.push_back(ascii(std::to_string(nr)) + u"=" + value);
    return lines;
}

void TDoc::SaveToStrings(std::vector<std::u16string>& s) {
    // SetId may have emptied the identifier. The new one is kept, so saving again writes the same
    // ID; this is why saving is not const.
    if (FId.empty())
        FId = NewDocumentId();
    s.emplace_back(u"[BEGINDATA]");
    s.emplace_back(u"[Files]");
    s.push_back(u"ProjectSymbol=" + FSymbol);
    // A name without a dot gets the extension, one with a dot is taken whole, and an empty one
    // falls back to the symbol: "PITO_22" gives "PITO_22.ZrDEF".
    std::u16string project;
    if (FProjectFileName.empty())
        project = FSymbol + u".ZrDEF";
    else if (FProjectFileName.find(u'.') == std::u16string::npos)
        project = FProjectFileName + u".ZrDEF";
    else
        project = FProjectFileName;
    s.push_back(u"ProjectFileName=" + project);
    s.emplace_back(u"[PARAM]");
    s.push_back(u"ID=" + FId);
    for (size_t i = 0; i < FMDID.size(); ++i)
        s.push_back(u"MDID" + ascii(std::to_string(i + 1)) + u"=" + FMDID[i]);
    for (size_t i = 0; i < FLDID.size(); ++i)
        s.push_back(u"LDID" + ascii(std::to_string(i + 1)) + u"=" + FLDID[i]);
    if (!FAlias.empty())
        s.push_back(u"ALIAS=" + FAlias);
    if (FSysValues)
        s.emplace_back(u"SysValues=1");
    s.emplace_back(u"[FormulData]");
    for (const auto& [nr, value] : FFields) {
        std::u16string line = ascii(std::to_string(nr)) + u"=" + value;
        // The adder is written on its field's own line, so an adder set for a number that has no
        // value is not saved.
        const std::u16string adder = GetSumator(nr);
        if (!adder.empty())
            line = MakeCommaText({line, u"as=" + adder});
        s.push_back(std::move(line));
    }
    s.emplace_back(u"[ENDDATA]");
}

std::u16string TDoc::Text() {
    std::vector<std::u16string> lines;
    SaveToStrings(lines);
    std::u16string text;
    for (const auto& l : lines)
        text += l + u"\r\n";
    return text;
}

// The list has no destructor that does this, so its user must call it. A document must stand in
// the list only once, and pointers taken by GetDoc are dead afterwards.
void TSetDocs::FreeDocs() {
    for (TDoc* d : FItems)
        delete d;
    FItems.clear();
}

void TSetDocs::SaveToStrings(std::vector<std::u16string>& strings) {
    for (TDoc* d : FItems)
        if (d)
            d->SaveToStrings(strings);
}

std::u16string TSetDocs::Text() {
    std::vector<std::u16string> lines;
    SaveToStrings(lines);
    std::u16string text;
    for (const auto& l : lines)
        text += l + u"\r\n";
    return text;
}

void TSetDocs::SaveToFile(const std::string& fileName) {
    std::string error;
    // The whole text is built and converted before the write begins.
    if (!writeFileAtomically(fileName, utf16ToCp1250(Text()), &error))
        throw PolishError(u16("Wystąpił błąd w zapisie pliku: ") + utf8ToUtf16(fileName) + u" . " +
                          utf8ToUtf16(error));
}

} // namespace vimo::app
