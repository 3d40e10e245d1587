/*
 * Turns the XML of a pre-filled PIT-37 or PIT-38 into a filled data-transfer set of the
 * calculation engine. The TXMLRozliczenie constructor does it all: it parses the text, reads the
 * header, creates a set of the right settlement kind and picks the transfer function by form code.
 * That function opens the engine's forms and passes texts to TFieldWriter, which finds the item
 * and converts the value to the item's type. Writing happens while the set is marked as
 * initializing, and a final Calculate follows once the mark is off. Opened forms are collected in
 * FForms.
 */
#include "desktop/imports/prefilled/XMLRozliczenie.h"

#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/imports/prefilled/Core.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vimo::imports {

namespace {

using namespace dti;

// A wide text argument of the engine's interfaces: a BSTR the caller owns.
BstrHolder wide(std::u16string_view s) {
    // The pointer from wide(x).get() lives until the end of the full expression, so it is passed
    // straight into a call and not stored.
    return BstrHolder(s);
}

std::u16string u16(const char* s) {
    return utf8ToUtf16(s ? s : "");
}

// Changes a to z only, whatever the locale; the bytes of UTF-8 letters outside ASCII stay as they
// are.
std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Cuts a namespace prefix: "tns:Podmiot1" gives "Podmiot1". The view points into the given name,
// so the XML document must outlive it.
std::string_view localName(const char* name) {
    std::string_view n(name ? name : "");
    const size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::u16string num(int n) {
    return utf8ToUtf16(std::to_string(n));
}

std::u16string replaceAll(std::u16string s, std::u16string_view what, std::u16string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty.
    for (size_t at = s.find(what); at != std::u16string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// Summary items whose value goes to their first breakdown item.
struct TTransferValueRecord {
    std::u16string from, To;
};

// Pairs of full analytic paths, built once: 10 PIT/O items and 2 PIT-37 items, each for taxpayer
// and spouse, make 24. One pair leads from "PITO.Podatnik.PITO_Technologie.Kwota" to
// "PITO.Podatnik.PITO_Technologie.PITO_pp1Technologie.Kwota".
const std::vector<TTransferValueRecord>& redirects() {
    static const std::vector<TTransferValueRecord> table = [] {
        std::vector<TTransferValueRecord> t;
        struct S {
            const char16_t* summary;
            const char16_t* breakdown;
        };
        // The breakdown names are spelled out because they do not follow one pattern: some begin
        // with "pp1", others with "pp".
        const S pito[] = {{u"PITO_ZwrotSwiadczen", u"PITO_pp1ZwrotSwiadczen"},
                          {u"PITO_UlgaInternetowa", u"PITO_pp1UlgaInternetowa"},
                          {u"PITO_Technologie", u"PITO_pp1Technologie"},
                          {u"PITO_WplatyNaIKZE", u"PITO_ppWplatyNaIKZE"},
                          {u"PITO_InneUlgiOdDochodu", u"PITO_pp1InneUlgiOdDochodu"},
                          {u"PITO_UlgaZaWyszkolenieUczniow", u"PITO_pp1UlgaZaWyszkolenieUczniow"},
                          {u"PITO_SkladkiZUSAktywiz", u"PITO_pp1SkladkiZUSAktywiz"},
                          {u"PITO_UlgaNaDzieci", u"PITO_ppUlgaNaDzieci"},
                          {u"PITO_UlgaArt27g", u"PITO_pp1UlgaArt27g"},
                          {u"PITO_InneUlgiOdPodatku", u"PITO_pp1InneUlgiOdPodatku"}};
        for (const S& s : pito)
            for (const char16_t* who : {u"PITO.Podatnik.", u"PITO.Malzonek."}) {
                const std::u16string base = std::u16string(who) + s.summary;
                t.push_back({base + u".Kwota", base + u"." + s.breakdown + u".Kwota"});
            }
        const S pit37[] = {{u"PIT36PIT37_SkladkaZUS", u"PIT36PIT37_ppSkladkaZUS"},
                           {u"PIT36PIT37_SkladkaZdrowotna", u"PIT36PIT37_ppSkladkaZdrowotna"}};
        for (const S& s : pit37)
            for (const char16_t* who :
                 {u"PIT37.PIT36PIT37.Podatnik.", u"PIT37.PIT36PIT37.Malzonek."}) {
                const std::u16string base = std::u16string(who) + s.summary;
                t.push_back({base + u".Kwota", base + u"." + s.breakdown + u".Kwota"});
            }
        return t;
    }();
    return table;
}

// True for the child relief amounts of children 1 to 10, taxpayer and spouse. Such an item gets
// its amount without a breakdown row, even when it has subfields.
bool onNoBreakdownList(std::u16string_view path) {
    for (int child = 1; child <= 10; ++child)
        for (const char16_t* who : {u"PITO.Podatnik.", u"PITO.Malzonek."})
            if (path == std::u16string(who) + u"PITO_DaneIdentyfikacyjneDziecka[" + num(child) +
                            u"].PITO_OdliczeniePITOsobaFizyczna."
                            u"PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota")
                return true;
    return false;
}

// Items whose zero amount is not written. The comparison is exact, including case.
bool onZeroSkipList(std::u16string_view path) {
    static const std::u16string_view list[] = {
        u"PIT37.PIT36PIT37.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku.Kwota",
        u"PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat.Kwota",
        u"PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych.Kwota",
        u"PIT36.PIT36PIT37.KRSOPP.Tekst"};
    return std::find(std::begin(list), std::end(list), path) != std::end(list);
}

// Drops blanks and no-break spaces, so that "1 234,50" becomes "1234,50" and can be parsed.
std::u16string withoutSpaces(std::u16string_view v) {
    std::u16string r;
    for (char16_t c : v)
        if (c != u' ' && c != u'\u00a0')
            r += c;
    return r;
}

std::optional<int64_t> wholeNumber(std::u16string_view text) {
    const std::string s = utf16ToUtf8(text);
    int64_t v = 0;
    // The whole text must be one number: "12a", "+5", " 5", an empty text and a value beyond 64
    // bits all give none.
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

// A decimal number with "." or "," as its separator, scaled by 10,000 (rounded half away).
std::optional<int64_t> scaled(std::u16string_view text) {
    std::u16string s = withoutSpaces(text);
    bool negative = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    int64_t whole = 0, frac = 0;
    int digits = 0, fracDigits = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++digits) {
        if (whole > 99'999'999'999'999)
            return std::nullopt;
        whole = whole * 10 + (s[i] - u'0');
    }
    if (i < s.size() && (s[i] == u'.' || s[i] == u',')) {
        // Five decimals are kept, the fifth serving only to round. Later digits are still stepped
        // over and counted, so a long fraction is no error.
        for (++i; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++fracDigits)
            if (fracDigits < 5)
                frac = frac * 10 + (s[i] - u'0');
    }
    // Leftover characters or a lack of digits give none: "12x", "-" and "," fail, while ",5" and
    // "5," pass.
    if (i != s.size() || digits + fracDigits == 0)
        return std::nullopt;
    // Pads the fraction to five digits, so that "12,5" has frac 50000.
    for (int k = std::min(fracDigits, 5); k < 5; ++k)
        frac *= 10;
    // "12,5" gives 120000 + 5000 = 125000. A carry works as well: "1,99995" gives 10000 + 100000 /
    // 10 = 20000. The sign is applied afterwards, which makes the rounding go away from zero on
    // both sides.
    const int64_t v = whole * 10'000 + (frac + 5) / 10;
    return negative ? -v : v;
}

// Days from 30 December 1899 of a civil date; none for an impossible date.
std::optional<double> serial(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > days[m - 1] + (m == 2 && leap ? 1 : 0))
        return std::nullopt;
    // Years are counted from March, which puts the leap day at the end of a year and gives the
    // months before it fixed offsets. January and February belong to the previous year.
    const int yy = y - (m <= 2);
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970: yy 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 = 0.
    const int64_t fromEpoch = static_cast<int64_t>(era) * 146097 + doe - 719468; // 1970-01-01
    // 25569 is the number of days from 30 December 1899 to 1 January 1970.
    return static_cast<double>(fromEpoch + 25569);
}

// The numbers of a text cut at the separators; none when anything else is in it, or a number
// of more than nine digits (no part of a date is that long, and it would not fit).
std::vector<int> numbersOf(std::u16string_view text, std::u16string_view separators) {
    std::vector<int> parts;
    int cur = 0, len = 0;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            if (len == 9)
                return {};
            cur = cur * 10 + (c - u'0');
            ++len;
        } else if (separators.find(c) != std::u16string_view::npos && len) {
            // A separator needs digits before it, so "-1" and "1--2" give an empty list. A
            // trailing separator passes.
            parts.push_back(cur);
            cur = len = 0;
        } else
            return {};
    }
    if (len)
        parts.push_back(cur);
    return parts;
}

// Accepts "true" and "false" in any case, or a whole number where 0 is false and others are true.
// Other text, also an empty one, gives none.
std::optional<bool> boolean(std::u16string_view text) {
    const std::u16string u = toUpperPl(text);
    if (u == u"TRUE")
        return true;
    if (u == u"FALSE")
        return false;
    if (const auto n = wholeNumber(text))
        return *n != 0;
    return std::nullopt;
}

} // namespace

// ---- reading the XML -----------------------------------------------------------------------

pugi::xml_node ChildNode(pugi::xml_node node, std::string_view name) {
    // Compares without regard to ASCII case. A null node has no children, so lookups can be
    // chained over a missing parent and end in a null node.
    const std::string sought = upperAscii(name);
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && upperAscii(localName(c.name())) == sought)
            return c;
    // Only when no local name is equal does a name that contains the sought one count. The equal
    // match has to go first: "P_D1" must not be answered by a "P_D10" standing before it.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element &&
            upperAscii(c.name()).find(sought) != std::string::npos)
            return c;
    return {};
}

// A missing element and an empty one both give an empty text, which TFieldWriter turns into an
// emptied item.
std::u16string ChildText(pugi::xml_node node, std::string_view name) {
    pugi::xml_node c = ChildNode(node, name);
    return c ? u16(c.child_value()) : std::u16string();
}

// The number of a "P_<number>" element, else -1: "P_12" gives 12, while "P_D1", "P_6A" and "P_0"
// give -1. This keeps the donation and child groups of the PIT/O out of the numbered positions.
int PositionNumber(pugi::xml_node node) {
    if (node.type() != pugi::node_element)
        return -1;
    const std::string_view n = localName(node.name());
    if (n.size() < 3 || upperAscii(n.substr(0, 2)) != "P_")
        return -1;
    int v = 0;
    const auto [p, ec] = std::from_chars(n.data() + 2, n.data() + n.size(), v);
    if (ec != std::errc() || p != n.data() + n.size() || v <= 0)
        return -1;
    return v;
}

std::optional<double> ParsePFRDate(std::u16string_view text) {
    // Day-month-year with dashes is tried first. An impossible date does not end the search here
    // but falls through to the other forms.
    const auto dmy = numbersOf(text, u"-");
    if (dmy.size() == 3 && text.size() == 10 && text[2] == u'-' && text[5] == u'-')
        if (const auto s = serial(dmy[2], dmy[1], dmy[0]))
            return s;
    std::u16string digits;
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // From here on exactly eight digits are required, so days and months need their leading zeros.
    if (digits.size() != 8 || digits == u"11111111")
        return std::nullopt;
    const auto parts = numbersOf(text, u"-./");
    if (parts.size() == 3) {
        // Eight digits ensure that text[4] exists. The separators sort below "0", so one in fifth
        // place means the year comes first: "2023-05-07" has "-" there, "07.05.2023" has "5".
        if (text.size() >= 4 && text[4] < u'0') // year first
            return serial(parts[0], parts[1], parts[2]);
        return serial(parts[2], parts[1], parts[0]);
    }
    if (parts.size() == 1 && text.size() == 8) {
        // "20230507" gives 20230507 / 10000 = 2023, 202305 % 100 = 5 and 20230507 % 100 = 7.
        const int v = parts[0];
        return serial(v / 10000, v / 100 % 100, v % 100);
    }
    return std::nullopt;
}

void TXMLNaglowek::Read(pugi::xml_node node) {
    FKodFormularza = ChildText(node, "KodFormularza");
    FWariantFormularza = ChildText(node, "WariantFormularza");
    FCelZlozenia = ChildText(node, "CelZlozenia");
    FRok = ChildText(node, "Rok");
    FKodUrzedu = ChildText(node, "KodUrzedu");
}

void TXMLOsobaFizyczna::Read(pugi::xml_node node) {
    FPESEL = ChildText(node, "PESEL");
    FNIP = ChildText(node, "NIP");
    FImiePierwsze = ChildText(node, "ImiePierwsze");
    FNazwisko = ChildText(node, "Nazwisko");
    FDataUrodzenia = ChildText(node, "DataUrodzenia");
}

void TXMLAdres::Read(pugi::xml_node node) {
    FKodKraju = ChildText(node, "KodKraju");
    FWojewodztwo = ChildText(node, "Wojewodztwo");
    FPowiat = ChildText(node, "Powiat");
    FGmina = ChildText(node, "Gmina");
    FUlica = ChildText(node, "Ulica");
    FNrDomu = ChildText(node, "NrDomu");
    FNrLokalu = ChildText(node, "NrLokalu");
    FMiejscowosc = ChildText(node, "Miejscowosc");
    FKodPocztowy = ChildText(node, "KodPocztowy");
    FPoczta = ChildText(node, "Poczta");
}

void TXMLPodmiot::Read(pugi::xml_node node) {
    const pugi::xml_attribute rola = node.attribute("rola");
    // Only the role "małżonek", in any case, means the spouse. Another role or no attribute at all
    // means the taxpayer.
    FKogoDane =
        rola && toUpperPl(u16(rola.value())) == u"MAŁŻONEK" ? kogo_malzonka : kogo_podatnika;
    FOsobaFizyczna.Read(ChildNode(node, "OsobaFizyczna"));
    pugi::xml_node address = ChildNode(node, "AdresZamieszkania");
    // The Polish address is preferred, the foreign one is the fallback. With neither, the address
    // fields are read from a null node and stay empty.
    pugi::xml_node pol = ChildNode(address, "AdresPol");
    FAdres.Read(pol ? pol : ChildNode(address, "AdresZagr"));
}

// ---- writing a field -----------------------------------------------------------------------

TFieldWriter::TFieldWriter(IDataTransferSet* set, IDataTransferForm* form)
    : FSet(set), FForm(form) {}

// Writes by position number. No path is given, so a redirect can be found only through the item's
// own analytic path.
void TFieldWriter::Write(uint16_t number, std::u16string_view value) {
    if (!FForm)
        return;
    write(ComPtr<IDataTransferItem>::attach(FForm->FindItem(number)), {}, value);
}

void TFieldWriter::Write(std::u16string_view path, std::u16string_view value) {
    if (!FForm)
        return;
    const std::u16string p(path);
    // A dot tells the two kinds of name apart: "NazwiskoPodatnika" goes to FindItem,
    // "PITO.Podatnik..." to FindItemByAnalytic.
    ComPtr<IDataTransferItem> item =
        p.find(u'.') == std::u16string::npos
            ? ComPtr<IDataTransferItem>::attach(FForm->FindItem(wide(p).get()))
            : ComPtr<IDataTransferItem>::attach(FForm->FindItemByAnalytic(wide(p).get()));
    write(std::move(item), path, value);
}

void TFieldWriter::WritePositions(pugi::xml_node positions) {
    for (pugi::xml_node c = positions.first_child(); c; c = c.next_sibling()) {
        const int n = PositionNumber(c);
        // The engine takes a 16-bit number, so a larger one is skipped and not cut down to some
        // other position.
        if (n > 0 && n <= 65535)
            Write(static_cast<uint16_t>(n), u16(c.child_value()));
    }
}

// The common end of both Write methods: redirect the item, handle an empty value, then convert by
// data type. A value that does not parse is mostly passed on as its original text.
void TFieldWriter::write(ComPtr<IDataTransferItem> item, std::u16string_view given,
                         std::u16string_view value) {
    // The item's own path is preferred to the given one, because the redirects and the exception
    // lists are keyed by it.
    std::u16string path =
        item ? std::u16string(BstrHolder(item->GetAnalytic()).view()) : std::u16string(given);
    // The given path is compared too, so a redirect works even when the summary item was not
    // found. The breakdown item may itself be missing, which the null check below catches.
    for (const auto& r : redirects())
        if (r.from == path || (!given.empty() && r.from == given)) {
            item = ComPtr<IDataTransferItem>::attach(FForm->FindItemByAnalytic(wide(r.To).get()));
            // The checks further down must judge the item that is really written.
            path = r.To;
            break;
        }
    if (!item)
        return;
    // Without a set the return counts as not joint.
    const bool joint = FSet && FSet->GetRodzajRozliczenia() == rrMalzonkowRazem;
    std::u16string lower = path;
    for (auto& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    // A zero is not written to a result item, to a spouse's item outside a joint settlement or to
    // a listed item. Only the currency branch uses this; an empty value still empties such items.
    const bool zeroSkip = item->IsResultField() ||
                          (!joint && lower.find(u".malzonek.") != std::u16string::npos) ||
                          onZeroSkipList(path);
    if (value.empty()) {
        item->SetIsEmpty(1);
        return;
    }
    const std::u16string raw(value);
    auto asText = [&] { item->SetAsText(wide(raw).get()); };
    switch (item->DataType()) {
    case dtt_Text:
        asText();
        break;
    case dtt_Integer:
        // Numbers outside 32 bits, such as 3000000000, go as text and are not cut down.
        if (const auto n = wholeNumber(withoutSpaces(value));
            n && *n >= INT32_MIN && *n <= INT32_MAX)
            item->SetAsInt(static_cast<int32_t>(*n));
        else
            asText();
        break;
    case dtt_Float:
        // Four decimals survive: "2,34567" is scaled to 23457 and written as 2.3457.
        if (const auto v = scaled(value))
            item->SetAsFloat(static_cast<long double>(*v) / 10000.0L);
        else
            asText();
        break;
    case dtt_Currency: {
        const auto amount = scaled(value);
        // Returns before the item is touched, so its present value and breakdown stay.
        if (zeroSkip && amount && *amount == 0)
            return;
        // An item with subfields also gets a breakdown of a single row, made of a fixed
        // description, the amount without blanks and 0. The row is a comma text of its own inside
        // the outer list.
        if (item->SubfieldCount() > 0 && !onNoBreakdownList(path)) {
            const std::u16string row = formdoc::MakeCommaText(
                {u"\"Dane przeniesione z PFR\"", u"\"" + withoutSpaces(value) + u"\"", u"0"});
            const std::u16string list = formdoc::MakeCommaText({row});
            item->SetSumatorObliczeniowki(wide(list).get());
        }
        if (amount)
            item->SetAsCurr(*amount);
        else
            asText();
        break;
    }
    case dtt_DateTime:
        if (const auto d = ParsePFRDate(value))
            item->SetAsDate(*d);
        else
            asText();
        break;
    case dtt_Bits:
        if (const auto n = wholeNumber(withoutSpaces(value)); n && *n >= 0 && *n < 256) {
            // The value n becomes n zeros and a one: "0" gives "1" and "2" gives "001". An
            // unreadable number or one outside 0 to 255 passes a null text, not the original.
            const std::u16string bits = std::u16string(static_cast<size_t>(*n), u'0') + u"1";
            item->SetAsText(wide(bits).get());
        } else
            item->SetAsText(nullptr);
        break;
    case dtt_Bool:
        if (const auto b = boolean(value))
            item->SetAsBool(*b ? 1 : 0);
        else
            asText();
        break;
    }
}

// ---- the forms -----------------------------------------------------------------------------

namespace {

TDictionaryModule& dictionary() {
    return CoreInstance().DictionaryModule();
}

// Builds each item name from a stem and a suffix, as in "Nazwisko" + "Malzonka". The flag of the
// caller decides whose items are filled, not the role read from the XML.
void writePerson(TFieldWriter& w, const TXMLPodmiot& p, bool spouse) {
    const std::u16string who = spouse ? u"Malzonka" : u"Podatnika";
    const auto& o = p.FOsobaFizyczna;
    const auto& a = p.FAdres;
    // The PESEL goes first; the NIP is used only when there is none.
    w.Write(u"NumerIdent" + who, o.FPESEL.empty() ? o.FNIP : o.FPESEL);
    w.Write(u"Nazwisko" + who, o.FNazwisko);
    w.Write(u"Imie" + who, o.FImiePierwsze);
    w.Write(u"DataUr" + who, o.FDataUrodzenia);
    // The form wants the name, not the code. An unknown code gives an empty name and so empties
    // the item.
    w.Write(u"Kraj" + who, dictionary().CountryName(a.FKodKraju));
    w.Write(u"Woj" + who, a.FWojewodztwo);
    w.Write(u"Pow" + who, a.FPowiat);
    w.Write(u"Gmi" + who, a.FGmina);
    w.Write(u"Uli" + who, a.FUlica);
    w.Write(u"NrD" + who, a.FNrDomu);
    w.Write(u"NrL" + who, a.FNrLokalu);
    w.Write(u"Mie" + who, a.FMiejscowosc);
    w.Write(u"KodP" + who, a.FKodPocztowy);
    w.Write(u"Poc" + who, a.FPoczta);
}

void writeHeader(TFieldWriter& w, const TXMLNaglowek& h) {
    // As with the countries, an office code that is not in the directory leaves the item emptied.
    w.Write(u"UrzadSkarbowy", dictionary().OfficeName(h.FKodUrzedu));
    w.Write(u"CelZlozenia", h.FCelZlozenia);
}

// The PIT/O annexes of a PIT-37: positions into the first, donation groups five and child
// groups six to an annex.
using TKept = std::vector<ComPtr<IDataTransferForm>>;

void transferPITO(IDataTransferSet* set, IDataTransferPITSkala* skala, pugi::xml_node annex,
                  TKept& kept) {
    pugi::xml_node positions = ChildNode(annex, "PozycjeSzczegolowe");
    auto annexAt = [&](int index) {
        auto form = ComPtr<IDataTransferForm>::attach(skala->GetDataTransferPITO(index, 1));
        // Each request adds its form to the kept list, so the same annex index can be there more
        // than once.
        kept.push_back(form);
        return form;
    };
    ComPtr<IDataTransferForm> first = annexAt(0);
    std::vector<pugi::xml_node> donations, children;
    for (pugi::xml_node c = positions.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        // Sorts by a part of the name: "P_D" marks a donation group and "P_E" a child group. Other
        // elements are left to WritePositions.
        const std::string name = upperAscii(c.name());
        if (name.find("P_D") != std::string::npos)
            donations.push_back(c);
        else if (name.find("P_E") != std::string::npos)
            children.push_back(c);
    }
    // Both divisions round up: 6 donations need (6 + 4) / 5 = 2 annexes and 7 children (7 + 5) / 6
    // = 2. The loops start at 1 because annex 0 is open already, even with no groups at all.
    const int byDonations = static_cast<int>((donations.size() + 4) / 5);
    const int byChildren = static_cast<int>((children.size() + 5) / 6);
    for (int i = 1; i < byDonations; ++i)
        annexAt(i);
    set->Calculate();
    for (int i = 1; i < byChildren; ++i)
        annexAt(i);
    TFieldWriter(set, first.get()).WritePositions(positions);
    auto rowPath = [](std::u16string_view pattern, int row, int month = 0) {
        // "%s" stands for the row and "%m" for the month. The default month 0 has no effect on
        // patterns without "%m".
        return replaceAll(replaceAll(std::u16string(pattern), u"%s", num(row)), u"%m", num(month));
    };
    for (size_t i = 0; i < donations.size(); ++i) {
        // Rows count from 1 within each annex: the seventh donation has i = 6, so it goes to annex
        // 6 / 5 = 1, row 6 % 5 + 1 = 2.
        ComPtr<IDataTransferForm> form = annexAt(static_cast<int>(i / 5));
        TFieldWriter w(set, form.get());
        const int row = static_cast<int>(i % 5) + 1;
        pugi::xml_node g = donations[i];
        const std::u16string base = u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[%s].";
        w.Write(rowPath(base + u"PITO_NazwaObdarowanego.Tekst", row), ChildText(g, "P_D1"));
        w.Write(rowPath(base + u"PITO_KrajObdarowanego.Tekst", row),
                dictionary().CountryName(ChildText(g, "P_D3")));
        const std::pair<const char*, const char16_t*> texts[] = {
            {"P_D4", u"PITO_MiejscObdarowanego"},   {"P_D5", u"PITO_UlicaObdarowanego"},
            {"P_D6", u"PITO_NrDomuObdarowanego"},   {"P_D7", u"PITO_NrLokObdarowanego"},
            {"P_D8", u"PITO_KodPocztObdarowanego"}, {"P_D9", u"PITO_PocztaObdarowanego"}};
        for (const auto& [tag, name] : texts)
            w.Write(rowPath(base + name + u".Tekst", row), ChildText(g, tag));
        // The amounts are kept per person: the taxpayer's comes from P_D10, the spouse's from
        // P_D11, both into the same row.
        w.Write(rowPath(u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[%s]."
                        u"PITO_KwotaDarowizny.Kwota",
                        row),
                ChildText(g, "P_D10"));
        w.Write(rowPath(u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[%s]."
                        u"PITO_KwotaDarowizny.Kwota",
                        row),
                ChildText(g, "P_D11"));
    }
    for (size_t i = 0; i < children.size(); ++i) {
        ComPtr<IDataTransferForm> form = annexAt(static_cast<int>(i / 6));
        TFieldWriter w(set, form.get());
        // Same scheme with six rows: the eighth child, i = 7, goes to annex 1, row 2.
        const int row = static_cast<int>(i % 6) + 1;
        pugi::xml_node g = children[i];
        const std::u16string child = u"PITO.PITO_DaneIdentyfikacyjneDziecka[%s].";
        w.Write(rowPath(child + u"PITO_PESELDziecka.Tekst", row), ChildText(g, "P_E1"));
        w.Write(rowPath(child + u"PITO_ImieDziecka.Tekst", row), ChildText(g, "P_E2"));
        w.Write(rowPath(child + u"PITO_NazwiskoDziecka.Tekst", row), ChildText(g, "P_E3"));
        w.Write(rowPath(child + u"PITO_DataUrDziecka.Data", row), ChildText(g, "P_E4"));
        const std::pair<const char*, const char16_t*> persons[] = {{"P_E5", u"PITO.Podatnik."},
                                                                   {"P_E6", u"PITO.Malzonek."}};
        // Each parent has a whole-year mark and twelve monthly ones. The month is appended to the
        // tag, so "P_E5_3" is the taxpayer's March.
        for (const auto& [tag, who] : persons) {
            const std::u16string relief = std::u16string(who) +
                                          u"PITO_DaneIdentyfikacyjneDziecka[%s]."
                                          u"PITO_OdliczeniePITOsobaFizyczna.";
            w.Write(rowPath(relief + u"PITO_OdliczenieCalyRok.Logiczny", row), ChildText(g, tag));
            for (int m = 1; m <= 12; ++m)
                w.Write(rowPath(relief + u"PITO_OdliczenieMiesiac.%m.Logiczny", row, m),
                        ChildText(g, std::string(tag) + "_" + std::to_string(m)));
        }
        // This amount and the spouse's below use the paths that onNoBreakdownList names.
        w.Write(rowPath(u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[%s]."
                        u"PITO_OdliczeniePITOsobaFizyczna.PITO_PrzyslugOdliczenieZTytUlgiNaDzieci."
                        u"Kwota",
                        row),
                ChildText(g, "P_E7"));
        w.Write(rowPath(u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[%s]."
                        u"PITO_OdliczeniePITOsobaFizyczna.PITO_PrzyslugOdliczenieZTytUlgiNaDzieci."
                        u"Kwota",
                        row),
                ChildText(g, "P_E8"));
    }
}

// Opens the main form for the role of Podmiot1, then writes header, persons, numbered positions
// and annexes in that order. Without Podmiot1 or the form nothing is written.
void transferPIT37(IDataTransferSet* set, pugi::xml_node root, const TXMLNaglowek& header,
                   TKept& kept) {
    pugi::xml_node node1 = ChildNode(root, "Podmiot1");
    pugi::xml_node node2 = ChildNode(root, "Podmiot2");
    if (!node1)
        return;
    TXMLPodmiot p1, p2;
    p1.Read(node1);
    auto skala = ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(p1.FKogoDane, 1, rp_PIT37));
    if (!skala)
        return;
    // The list holds the form beyond this function, where the local pointer ends.
    kept.emplace_back(skala.get());
    set->Calculate();
    TFieldWriter w(set, skala.get());
    writeHeader(w, header);
    writePerson(w, p1, false);
    // The spouse's data is written whenever Podmiot2 is present, whatever the settlement kind.
    if (node2) {
        p2.Read(node2);
        writePerson(w, p2, true);
    }
    w.WritePositions(ChildNode(root, "PozycjeSzczegolowe"));
    pugi::xml_node annexes = ChildNode(root, "Zalaczniki");
    for (pugi::xml_node a = annexes.first_child(); a; a = a.next_sibling()) {
        if (a.type() != pugi::node_element)
            continue;
        // Annexes are told apart by their full local name, without regard to case; unknown ones
        // are skipped. A PIT/O is spread over several forms, while PIT/D and PIT-2K use index 0.
        const std::string name = upperAscii(localName(a.name()));
        if (name == "ZALACZNIK_PIT_O")
            transferPITO(set, skala.get(), a, kept);
        else if (name == "ZALACZNIK_PIT_D" || name == "ZALACZNIK_PIT_2K") {
            auto form = name == "ZALACZNIK_PIT_D"
                            ? ComPtr<IDataTransferForm>::attach(skala->GetDataTransferPITD(0, 1))
                            : ComPtr<IDataTransferForm>::attach(skala->GetDataTransferPIT2K(0, 1));
            kept.push_back(form);
            set->Calculate();
            TFieldWriter(set, form.get()).WritePositions(ChildNode(a, "PozycjeSzczegolowe"));
        }
    }
}

// The shorter counterpart of transferPIT37: one person, with no spouse and no annexes.
void transferPIT38(IDataTransferSet* set, pugi::xml_node root, const TXMLNaglowek& header,
                   TKept& kept) {
    pugi::xml_node node1 = ChildNode(root, "Podmiot1");
    if (!node1)
        return;
    TXMLPodmiot p1;
    p1.Read(node1);
    auto form = ComPtr<IDataTransferPIT38>::attach(set->GetPIT38(p1.FKogoDane, 1));
    if (!form)
        return;
    kept.emplace_back(form.get());
    set->Calculate();
    TFieldWriter w(set, form.get());
    writeHeader(w, header);
    writePerson(w, p1, false);
    w.WritePositions(ChildNode(root, "PozycjeSzczegolowe"));
}

} // namespace

TXMLRozliczenie::TXMLRozliczenie(std::u16string XML) : FXML(std::move(XML)) {
    // Failures that read meets by returning early leave FDataTransferSet unset, and the
    // constructor still completes.
    read();
}

TXMLRozliczenie::~TXMLRozliczenie() = default;

void TXMLRozliczenie::read() {
    pugi::xml_document doc;
    const std::string text = utf16ToUtf8(FXML);
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
        return;
    // The document element, also behind an XML declaration or comments.
    pugi::xml_node root = doc.document_element();
    pugi::xml_node headerNode = ChildNode(root, "Naglowek");
    if (!headerNode)
        return;
    TXMLNaglowek header;
    header.Read(headerNode);
    TDataTransfer_RodzajRozliczenia kind = rrPodatnika;
    // Position P_6 gives the way of settling: 2 or 3 is joint, 4 is a lone parent. Other values,
    // also a missing or unreadable one, stay with the single taxpayer. It is read ahead of the
    // other positions because the set is created for one kind.
    const auto way =
        wholeNumber(withoutSpaces(ChildText(ChildNode(root, "PozycjeSzczegolowe"), "P_6")));
    if (way && (*way == 2 || *way == 3))
        kind = rrMalzonkowRazem;
    else if (way && *way == 4)
        kind = rrOsobySamotnieWychowujacejDziecko;
    ComPtr<IDataTransferSet> set = CoreInstance().CalcModule().CreateDataTransferSet(kind);
    if (!set)
        return;
    set->SetinitializingValues(1);
    {
        // Runs at the end of the inner block, also when a transfer throws: first the mark goes
        // off, then the set is calculated. It refers to the local set, so the block must close
        // before the set is moved away below.
        auto calculate = ScopeGuard([&set] {
            set->SetinitializingValues(0);
            set->Calculate();
        });
        // The form code must match exactly. With another code no form is opened, but the empty set
        // is still handed over.
        if (header.FKodFormularza == u"PIT-37")
            transferPIT37(set.get(), root, header, FForms);
        else if (header.FKodFormularza == u"PIT-38")
            transferPIT38(set.get(), root, header, FForms);
    }
    FDataTransferSet = std::move(set);
}

} // namespace vimo::imports
