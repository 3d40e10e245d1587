// What a form module's procedures use of their calculator: errors, results of the field in
// progress and the accessors by field number.

#include "base/text/DateText.h"
#include "base/text/Rounding.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/calc/calculators/PITTax.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace vimo::calc {

using namespace formdoc;

namespace {

// The calculator's general accessors take a field by its symbol as text; the numbered ones below
// all turn their number into that key here.
std::u16string nr(int32_t nrPola) {
    return IntToText(nrPola);
}

// Amounts travel as integers in ten-thousandths: 125000 is 12.50. The setters by symbol take the
// plain value, so amounts are converted on writing.
long double toZl(int64_t curr) {
    return static_cast<long double>(curr) / 10000;
}

// Pads 7 to "07" and leaves values of two or more digits as they are.
std::u16string twoDigits(int32_t v) {
    std::u16string s = IntToText(v);
    return s.size() < 2 ? u"0" + s : s;
}

// "dd", "mm"/"MM" and "yyyy" of a pattern, with its "-" written as the separator.
std::u16string formatDate(TDateTime d, std::u16string_view pattern, std::u16string_view sep) {
    int32_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    std::u16string out;
    // The year is tried first and takes four characters, day and month take two. A single "d" or a
    // mixed-case "Dd" matches no token and is copied as text.
    for (size_t i = 0; i < pattern.size();) {
        const std::u16string_view rest = pattern.substr(i);
        if (rest.substr(0, 4) == u"yyyy" || rest.substr(0, 4) == u"YYYY") {
            std::u16string ys = IntToText(y);
            while (ys.size() < 4)
                ys = u"0" + ys;
            out += ys;
            i += 4;
        } else if (rest.substr(0, 2) == u"dd" || rest.substr(0, 2) == u"DD") {
            out += twoDigits(day);
            i += 2;
        } else if (rest.substr(0, 2) == u"mm" || rest.substr(0, 2) == u"MM") {
            out += twoDigits(m);
            i += 2;
        } else if (pattern[i] == u'-' || pattern[i] == u'/' || pattern[i] == u'.') {
            // "/" and "." give way to the separator too: "dd/MM/yyyy" with "." turns 5 March 2024
            // into "05.03.2024".
            out += sep;
            ++i;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

} // namespace

// ---- errors ----

void TPITFormulCalc::reportError(std::u16string_view tx, TFormulError kind) {
    // While a field is being worked on, the error goes to ActualFieldErr, which can be a different
    // field from ActualField. Otherwise it goes to the document, and with no document it is
    // dropped.
    if (ActualField) {
        SetErr(ActualFieldErr, tx, kind);
        return;
    }
    if (TFormulData* doc = FormulData()) {
        doc->Err.Add(tx, kind, kCalcSender);
        // Kept so that SetNumerPolaOstBledu can later put the same error on a chosen field.
        LastErrTx = tx;
        LastErr = kind;
    }
}

// Moves the last error to the field with this number: it is taken off the current field, then
// written again from LastErrTx and LastErr. If the number names no field, the error lands on the
// document, so it is not lost.
void TPITFormulCalc::SetNumerPolaOstBledu(int32_t nrPola) {
    // Only done when the field in progress is also the one that receives errors; otherwise the
    // earlier error stays in place.
    if (ActualField && ActualField == ActualFieldErr)
        ActualFieldErr->ExtErrors.DeleteLastErr();
    if (TFormulField* f = GetField(nr(nrPola), u""))
        SetErr(f, LastErrTx, LastErr);
    else if (TFormulData* doc = FormulData())
        doc->Err.Add(LastErrTx, LastErr, kCalcSender);
}

// Gives 1 only for fe_ValueNoComp on the current error field, and only without a manager or in a
// run that just tests. In a calculating run the answer is 0 whatever the field holds.
int32_t TPITFormulCalc::NrBladSys() const {
    if (ActualFieldErr && (!CalcManager() || OnlyTestErrors()) &&
        ActualFieldErr->Error() == fe_ValueNoComp)
        return 1;
    return 0;
}

std::u16string TPITFormulCalc::BladSys() const {
    return NrBladSys() ? ActualFieldErr->ErrorText() : std::u16string();
}

// Uses the same condition as NrBladSys, so a text set here can be read back through BladSys, and a
// calculating run ignores the call.
void TPITFormulCalc::SetBladSys(std::u16string_view tx) {
    if (ActualFieldErr && (!CalcManager() || OnlyTestErrors())) {
        ActualFieldErr->SetError(fe_ValueNoComp);
        ActualFieldErr->SetErrorText(tx);
    }
}

// Joins the lines with CR LF between them and none at the end. The text is also left in RObject
// for the form's procedures.
std::u16string TPITFormulCalc::HStrukPodDoch() {
    std::u16string text;
    for (const std::u16string& line : EnsureTaxManager().TaxList()) {
        if (!text.empty())
            text += u"\r\n";
        text += line;
    }
    RObject.TxStrukPodDoch = text;
    return text;
}

// ---- results ----

void TPITFormulCalc::SetWynikKwota(int64_t v) {
    // The first argument is the form-wide switch for amounts; the NZ variants pass true whatever
    // the switch says. Each of these setters then raises bylZapisWyniku, the mark that a procedure
    // has written its result.
    SetCurrResult(WszystkieKwotyNZ, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikKwotaNZ(int64_t v) {
    SetCurrResult(true, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikProcent(long double v) {
    // Percentages follow the switch for amounts; they have none of their own.
    SetFloatResult(WszystkieKwotyNZ, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikProcentNZ(long double v) {
    SetFloatResult(true, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikNumer(int32_t v) {
    // Whole numbers have their own switch, separate from the one for amounts.
    SetNumberResult(WszystkieNumeryNZ, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikData(TDateTime v) {
    SetDateResult(v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikTekst(std::u16string_view v) {
    SetTextResult(v);
    RObject.bylZapisWyniku = true;
}

// ---- by field number ----

int64_t TPITFormulCalc::GetKwota(int32_t nrPola) {
    // Returns the amount in ten-thousandths, the unit SetKwota accepts, so a value read here can
    // be written back unchanged.
    return Curr(nr(nrPola), u"");
}
void TPITFormulCalc::SetKwota(int32_t nrPola, int64_t v) {
    SetCurr(nr(nrPola), u"", toZl(v));
}
int64_t TPITFormulCalc::GetKwotaEx(std::u16string_view alias, int32_t nrPola) {
    return CurrExt(alias, nr(nrPola), u"");
}
void TPITFormulCalc::SetKwotaEx(std::u16string_view alias, int32_t nrPola, int64_t v) {
    SetCurrExt(alias, nr(nrPola), u"", toZl(v));
}
long double TPITFormulCalc::GetProcent(int32_t nrPola) {
    return Float(nr(nrPola), u"");
}
void TPITFormulCalc::SetProcent(int32_t nrPola, long double v) {
    SetFloat(nr(nrPola), u"", v);
}
long double TPITFormulCalc::GetProcentEx(std::u16string_view alias, int32_t nrPola) {
    return FloatExt(alias, nr(nrPola), u"");
}
std::u16string TPITFormulCalc::GetTekst(int32_t nrPola) {
    return Text(nr(nrPola), u"", false);
}
void TPITFormulCalc::SetTekst(int32_t nrPola, std::u16string_view v) {
    SetText(nr(nrPola), u"", v);
}
std::u16string TPITFormulCalc::GetTekstEx(std::u16string_view alias, int32_t nrPola) {
    return TextExt(alias, nr(nrPola), u"");
}
void TPITFormulCalc::SetTextEx(std::u16string_view alias, int32_t nrPola, std::u16string_view v) {
    SetTextExt(alias, nr(nrPola), u"", v);
}
int32_t TPITFormulCalc::GetNumer(int32_t nrPola) {
    return Number(nr(nrPola), u"");
}
void TPITFormulCalc::SetNumer(int32_t nrPola, int32_t v) {
    SetNumber(nr(nrPola), u"", v);
}
int32_t TPITFormulCalc::GetNumerEx(std::u16string_view alias, int32_t nrPola) {
    return NumberExt(alias, nr(nrPola), u"");
}
void TPITFormulCalc::SetNumerEx(std::u16string_view alias, int32_t nrPola, int32_t v) {
    SetNumberExt(alias, nr(nrPola), u"", v);
}
TDateTime TPITFormulCalc::GetDataCzas(int32_t nrPola) {
    return FormulDate(nr(nrPola), u"");
}
void TPITFormulCalc::SetDataCzas(int32_t nrPola, TDateTime v) {
    SetDate(nr(nrPola), u"", v);
}
TDateTime TPITFormulCalc::GetDataCzasEx(std::u16string_view alias, int32_t nrPola) {
    return FormulDateExt(alias, nr(nrPola), u"");
}
void TPITFormulCalc::SetDataCzasEx(std::u16string_view alias, int32_t nrPola, TDateTime v) {
    SetDateExt(alias, nr(nrPola), u"", v);
}

namespace {
// Index 1 is the year, 2 the month and 3 the day. An empty date, another index or a date that
// cannot be decoded gives 0, so form procedures get no exception from here.
uint16_t datePart(TDateTime d, int32_t index) {
    if (d == 0 || index < 1 || index > 3)
        return 0;
    int32_t y = 0, m = 0, day = 0;
    try {
        DecodeDate(d, y, m, day);
    } catch (...) {
        return 0;
    }
    const int32_t v = index == 1 ? y : index == 2 ? m : day;
    // The result type is 16 bits wide; a part outside 1 to 65535 becomes 0 instead of wrapping.
    return v > 0 && v <= 0xFFFF ? uint16_t(v) : 0;
}
} // namespace

uint16_t TPITFormulCalc::GetDataCzas_(int32_t nrPola, int32_t index) {
    return datePart(GetDataCzas(nrPola), index);
}
uint16_t TPITFormulCalc::GetDataCzasEx_(std::u16string_view alias, int32_t nrPola, int32_t index) {
    return datePart(GetDataCzasEx(alias, nrPola), index);
}
std::u16string TPITFormulCalc::GetWzor(int32_t nrPola) {
    return GetFormula(nr(nrPola), u"");
}
// SetFormula takes the formula text first and the field symbol second, unlike the other setters.
void TPITFormulCalc::SetWzor(int32_t nrPola, std::u16string_view v) {
    SetFormula(v, nr(nrPola), u"");
}
std::u16string TPITFormulCalc::WzorTekst(int32_t nrPola) {
    return FormulaText(nr(nrPola), u"");
}
std::u16string TPITFormulCalc::NrPolaTx(int32_t nrPola) {
    return ExtSymbol(nr(nrPola), u"");
}

// The size max counts characters, the closing zero included: with max 5, "ABCDEFG" arrives as
// "ABCD" and a zero. A null buffer or a size below 1 leaves the memory untouched.
void TPITFormulCalc::GetTekstBuf(int32_t nrPola, char16_t* buf, int32_t max) {
    if (!buf || max <= 0)
        return;
    const std::u16string t = GetTekst(nrPola);
    const size_t n = std::min(t.size(), size_t(max - 1));
    t.copy(buf, n);
    buf[n] = u'\0';
}

// A field holding only spaces counts as empty here, whereas IleWypelnionych counts it as filled.
bool TPITFormulCalc::GetPuste(int32_t nrPola) {
    const std::u16string t = GetTekst(nrPola);
    return t.find_first_not_of(u' ') == std::u16string::npos;
}

bool TPITFormulCalc::Tak_(int32_t nrPola, const TBits& bits) {
    return YesNo(nr(nrPola), u"", bits);
}

bool TPITFormulCalc::Tak(int32_t nrPola, std::initializer_list<int32_t> elements) {
    TBits bits;
    // Members outside 0 to 255 do not fit the set and are left out, so they can never match.
    for (int32_t e : elements)
        if (e >= 0 && e < 256)
            bits.set(size_t(e));
    return Tak_(nrPola, bits);
}

bool TPITFormulCalc::TakEx(std::u16string_view alias, int32_t nrPola, const TBits& bits) {
    // Number 0 names no field; it asks whether the form with this alias is attached. The answer is
    // already false while either side is being disconnected, so formulas run at that moment stop
    // counting on the other form.
    if (nrPola == 0) {
        TCustomFormulCalc* c = GetCalcByAlias(alias);
        return c && c->FormulData() && !BeforeUnconnect && !c->BeforeUnconnect;
    }
    return YesNoExt(alias, nr(nrPola), u"", bits);
}

// An empty alias never counts as present, in this check and in the two narrower ones for main and
// attached forms.
bool TPITFormulCalc::CzyJestAlias(std::u16string_view alias) {
    return !alias.empty() && GetCalcByAlias(alias);
}
bool TPITFormulCalc::CzyJestAliasMainForm(std::u16string_view alias) {
    return !alias.empty() && GetCalcByAliasMainData(alias);
}
bool TPITFormulCalc::CzyJestAliasSubForm(std::u16string_view alias) {
    return !alias.empty() && GetCalcByAliasSubData(alias);
}

bool TPITFormulCalc::CzyWlasnyAlias(std::u16string_view alias) const {
    if (alias.empty())
        return false;
    const std::u16string own = AliasSymbol();
    if (own.size() != alias.size())
        return false;
    // Folds only the letters a to z, so accented letters must match exactly. The equal lengths
    // checked above keep the index valid for both strings.
    auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (size_t i = 0; i < own.size(); ++i)
        if (up(own[i]) != up(alias[i]))
            return false;
    return true;
}

TFormulField* TPITFormulCalc::GetDajPole(int32_t nrPola) {
    return GetField(nr(nrPola), u"");
}

// The second number selects a switch within the field and is passed as the second part of the
// symbol.
TFormulField* TPITFormulCalc::GetDajPrzelacznik(int32_t nrPola, int32_t nrP) {
    return GetField(nr(nrPola), nr(nrP));
}

// Adds integers, so no rounding creeps in: 10.25 and 0.75 are 102500 + 7500 = 110000, which is
// 11.00. An empty list gives 0.
int64_t TPITFormulCalc::Suma(const std::vector<int32_t>& numbers) {
    int64_t sum = 0;
    for (int32_t n : numbers)
        sum += GetKwota(n);
    return sum;
}

int64_t TPITFormulCalc::SumaEx(std::u16string_view alias, const std::vector<int32_t>& numbers) {
    int64_t sum = 0;
    for (int32_t n : numbers)
        sum += GetKwotaEx(alias, n);
    return sum;
}

// Texts are joined with nothing between them, in the order of the list.
std::u16string TPITFormulCalc::SumaTx(const std::vector<int32_t>& numbers) {
    std::u16string t;
    for (int32_t n : numbers)
        t += GetTekst(n);
    return t;
}

std::u16string TPITFormulCalc::SumaTxEx(std::u16string_view alias,
                                        const std::vector<int32_t>& numbers) {
    std::u16string t;
    for (int32_t n : numbers)
        t += GetTekstEx(alias, n);
    return t;
}

// A number listed twice is counted twice, which matters to the checks below that compare the count
// with the size of the list.
int32_t TPITFormulCalc::IleWypelnionych(const std::vector<int32_t>& numbers) {
    int32_t count = 0;
    for (int32_t n : numbers)
        if (!GetTekst(n).empty())
            ++count;
    return count;
}

// Returns true when it has reported an error. With three fields and max 1, one crossed-out field
// passes, none is an error, two are too many and three are all.
bool TPITFormulCalc::SprMozliwosciSkr(const std::vector<int32_t>& numbers, std::u16string_view text,
                                      int32_t max) {
    const int32_t filled = IleWypelnionych(numbers);
    const std::u16string t(text);
    if (filled == 0)
        SetBlad0(u"Nie skreślono: " + t + u" .");
    else if (filled == int32_t(numbers.size()))
        SetBlad0(u"Skreślono wszystkie możliwości: " + t + u" .");
    else if (filled > max)
        SetBlad0(u"Skreślono za dużo możliwości: " + t + u" .");
    else
        return false;
    return true;
}

// Applies the same limits as SprMozliwosciSkr; only the messages differ, speaking of choices made
// instead of options crossed out.
bool TPITFormulCalc::SprWybory(const std::vector<int32_t>& numbers, std::u16string_view text,
                               int32_t max) {
    const int32_t filled = IleWypelnionych(numbers);
    const std::u16string t(text);
    if (filled == 0)
        SetBlad0(u"Nie wybrano żadnej możliwości: " + t + u" .");
    else if (filled == int32_t(numbers.size()))
        SetBlad0(u"Wybrano wszystkie możliwości: " + t + u" .");
    else if (filled > max)
        SetBlad0(u"Wybrano za dużo możliwości: " + t + u" .");
    else
        return false;
    return true;
}

// Once exactly count fields are filled, the remaining empty ones are added to the set as offsets
// from base. With numbers 21, 22, 23, base 20, count 1 and only 22 filled, members 1 and 3 are
// added.
void TPITFormulCalc::WylaczPolaSkreslen(const std::vector<int32_t>& numbers, int32_t base,
                                        TBits& set, int32_t count) {
    TBits empty;
    int32_t filled = 0;
    for (int32_t n : numbers) {
        if (!GetTekst(n).empty()) {
            ++filled;
            continue;
        }
        const int32_t member = n - base;
        if (member >= 0 && member <= 255)
            empty.set(size_t(member));
    }
    // Members already in the set stay, so several groups of fields can be gathered in one set by
    // repeated calls.
    if (filled == count)
        set |= empty;
}

// Writes to out the numbers whose offset from base is not in the set. With 21, 22, 23, base 20 and
// members 1 and 3 set, only 22 is written.
void TPITFormulCalc::WypelnijTabPol(const std::vector<int32_t>& numbers, int32_t base,
                                    const TBits& set, std::vector<int32_t>& out) {
    // Base 0 starts the table afresh. With another base, the entries past the last one written
    // keep their old values.
    if (base == 0)
        std::fill(out.begin(), out.end(), 0);
    size_t at = 0;
    for (int32_t n : numbers) {
        const int32_t member = n - base;
        if (member >= 0 && member <= 255 && set.test(size_t(member)))
            continue;
        // Existing places are overwritten from the front, and the table grows only when they run
        // out.
        if (at < out.size())
            out[at] = n;
        else
            out.push_back(n);
        ++at;
    }
}

void TPITFormulCalc::ObliczajPola(const std::vector<int32_t>& numbers) {
    // Numbers that name no field on this form are passed over.
    for (int32_t n : numbers)
        if (TFormulField* f = GetDajPole(n))
            CalcField(f, false);
}

void TPITFormulCalc::ObliczajPolaEx(std::u16string_view alias, const std::vector<int32_t>& numbers,
                                    bool refresh, bool reset) {
    // An empty alias means this form itself; refresh and reset have no effect then.
    if (alias.empty()) {
        ObliczajPola(numbers);
        return;
    }
    // The other form must have a TPITFormulCalc; with another kind of calculator, or none, nothing
    // is calculated.
    auto* c = dynamic_cast<TPITFormulCalc*>(GetCalcByAlias(alias));
    if (!c)
        return;
    // Comes before the loop so that the formulas of the other form work with refreshed module
    // variables.
    if (refresh)
        c->RefreshModuleVars();
    for (int32_t n : numbers)
        if (TFormulField* f = c->GetDajPole(n))
            c->CalcField(f, reset);
}

// The values add up: 1 from the creation of a calculator until the end of a run, 4 while a
// document is being attached, 5 for both. Without a manager the state is 0.
int32_t TPITFormulCalc::DajStanFormul() const {
    const TFormulCalcManager* m = CalcManager();
    if (!m)
        return 0;
    int32_t state = 0;
    if (m->FormulStates & fs_CreateFormul)
        state += 1;
    if (m->FormulStates & fs_AddToMainData)
        state += 4;
    return state;
}

std::u16string TPITFormulCalc::KwotaNaTekst(int64_t curr) const {
    // Equal separators would make the text ambiguous, so thousands are then split by a space.
    const char16_t th = ThSeparator == DecSeparator ? u' ' : ThSeparator;
    // Two decimals, halves away from zero.
    const int64_t grosze = RoundCurrency(-2, curr) / 100;
    const bool negative = grosze < 0;
    // The sign is put aside so that the division and remainder below work on a positive number; it
    // is written back in front of the text.
    const uint64_t abs = negative ? uint64_t(-grosze) : uint64_t(grosze);
    std::u16string whole = IntToText(int64_t(abs / 100));
    std::u16string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 is split
        // before its second and fifth digits, as 1 234 567.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += th;
        grouped += whole[i];
    }
    std::u16string text =
        (negative ? u"-" : u"") + grouped + DecSeparator + twoDigits(int32_t(abs % 100));
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

// Returns ten-thousandths and sets code to 0, or to the position, counted from 1, of the first
// character it could not read. With a space as thousands sign, "-1 234,5" is read as -12345000.
int64_t TPITFormulCalc::TekstNaKwote(std::u16string_view tx, int32_t& code) const {
    code = 0;
    std::u16string t(tx);
    // Removes the price ending that stands for no hundredths, so "150,-" is read as 150.
    for (const std::u16string& dash :
         {std::u16string(u",-"), std::u16string(1, RObject.ZnakDziesietny) + u"-"}) {
        size_t at;
        while ((at = t.find(dash)) != std::u16string::npos)
            t.erase(at, dash.size());
    }
    // Only the first comma becomes a point; a second one stops the reading below as an unreadable
    // character.
    const size_t comma = t.find(u',');
    if (comma != std::u16string::npos)
        t[comma] = u'.';
    size_t b = 0;
    while (b < t.size() && t[b] == u' ')
        ++b;
    t.erase(0, b);
    // At most one closing character is taken off, a space or a percent sign.
    if (!t.empty() && (t.back() == u' ' || t.back() == u'%'))
        t.pop_back();
    std::u16string kept;
    for (char16_t c : t)
        if (c != RObject.ZnakTysiecy)
            kept += c;
    // Text with nothing left in it counts as zero and not as an error, so code stays 0.
    if (kept.empty())
        return 0;
    // Exact decimal reading: sign, whole part, up to four decimals.
    size_t i = 0;
    bool negative = false;
    if (kept[i] == u'-' || kept[i] == u'+') {
        negative = kept[i] == u'-';
        ++i;
    }
    int64_t whole = 0, frac = 0;
    int digits = 0;
    bool point = false;
    for (; i < kept.size(); ++i) {
        const char16_t c = kept[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (!point)
                whole = whole * 10 + (c - u'0');
            else if (digits < 4) {
                frac = frac * 10 + (c - u'0');
                ++digits;
            }
        } else {
            // The position refers to the cleaned text, not to tx. What was read so far is still
            // returned: "12a" gives code 3 and the value 120000.
            code = int32_t(i + 1);
            break;
        }
    }
    // Fills the decimals up to four places: after "5" the fraction 5 becomes 5000.
    while (digits++ < 4)
        frac *= 10;
    const int64_t value = whole * 10000 + frac;
    return negative ? -value : value;
}

std::u16string TPITFormulCalc::DataNaTekst(TDateTime data) const {
    // The document's own pattern and separator come first; the fixed pattern serves a calculator
    // without a document.
    if (const TFormulData* doc = FormulData())
        return formatDate(data, doc->DefDateFormat, std::u16string(1, doc->DefDateSeparator));
    return formatDate(data, u"dd-MM-yyyy", u"-");
}

std::u16string TPITFormulCalc::BiezacaData() const {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{today};
    const TDateTime d = EncodeDate(int32_t(ymd.year()), int32_t(unsigned(ymd.month())),
                                   int32_t(unsigned(ymd.day())));
    // Uses the calculator's own pattern and separator, not those of the document as DataNaTekst
    // does.
    return formatDate(d, FormatDatyFormul, SeparatorDaty);
}

long double TPITFormulCalc::Zaokraglij(long double x, long double zaokr, int32_t dokl,
                                       bool obcinanieGr) {
    // A negative precision is raised to 0 first, since the narrowing to eight unsigned bits would
    // turn -1 into 255.
    const auto p = int8_t(LeadingDigitExponent(uint8_t(std::max(dokl, 0)), double(zaokr)));
    // With obcinanieGr the rest is cut off; otherwise halves are rounded away from zero.
    return obcinanieGr ? TruncTo(p, x) : RoundHalfAway(p, x);
}

// Takes the step, the precision and the choice between cutting and rounding from the settings in
// RObject.
long double TPITFormulCalc::Zaokraglij(long double x) const {
    return Zaokraglij(x, RObject.ZaokraglenieKwot, RObject.DokladnoscKwot, RObject.ObcinanieGroszy);
}

// The flag is set once, when the calculator is created, so the document is asked again here in
// case its NoSubfields has changed since.
bool TPITFormulCalc::ZawszeObliczajPodpola() const {
    return FZawszeObliczajPodpola && FormulData() && !FormulData()->NoSubfields;
}

// Tells whether the field should be calculated from its subfields. That holds when it is always
// so, when the field is missing or empty, or when any subfield has a value. False means the field
// has a value that its subfields do not account for.
bool TPITFormulCalc::CzyPodpola_(int32_t nrPola, int32_t nrPolaZmienianego,
                                 const std::vector<int32_t>& subfields) {
    if (ZawszeObliczajPodpola())
        return true;
    TFormulField* f = GetDajPole(nrPola);
    if (!f || f->ValueText().empty())
        return true;
    for (int32_t s : subfields)
        if (TFormulField* sub = GetDajPole(s); sub && !sub->ValueText().empty())
            return true;
    // Every subfield is empty here. If the field just changed is one of them, the value was left
    // over from the subfields and is cleared: emptying 31, the last filled subfield of 30, also
    // empties 30.
    if (std::find(subfields.begin(), subfields.end(), nrPolaZmienianego) != subfields.end())
        f->SetValue(TVariant{});
    return false;
}

long double TPITFormulCalc::OblPodDoch(int64_t kwota, uint16_t rok) {
    const long double tax = CalcPITTax(kwota, rok);
    // The status is read right after the calculation it describes, so another tax calculation must
    // not come between the two calls.
    ResultOblPodDoch = PITTaxStatus();
    return tax;
}

int64_t TPITFormulCalc::OblSkladkeZUS(int64_t podstawa, uint16_t, uint16_t, int32_t, int32_t,
                                      int32_t) {
    return podstawa;
}

void TPITFormulCalc::SynchornizujDane(std::u16string_view alias, int32_t nrPola) {
    SynchronizeData(alias, nr(nrPola), u"");
}

void TPITFormulCalc::SynchornizujDane(int32_t nrPola) {
    SynchronizeData(nr(nrPola), u"");
}

void TPITFormulCalc::declareNumbered(TFormulField* f, std::u16string_view prefix,
                                     const std::vector<std::u16string>& symbols,
                                     bool replaceInField) {
    std::vector<std::u16string> names;
    // An empty list means the field's own LinkSymbols are used; a field without them gets no link.
    if (symbols.empty()) {
        if (f->LinkSymbols.empty())
            return;
        names = ParseCommaText(f->LinkSymbols);
    } else {
        names = symbols;
        if (replaceInField)
            f->LinkSymbols = MakeCommaText(symbols);
    }
    std::vector<std::u16string> keys;
    // Blank names are skipped. With prefix "A" the name "10" becomes "A@10"; without a prefix it
    // stays "10".
    for (const std::u16string& n : names)
        if (!n.empty())
            keys.push_back(prefix.empty() ? n : std::u16string(prefix) + u"@" + n);
    if (!keys.empty())
        AddLink(f->LongSymbol(), MakeCommaText(keys));
}

void TPITFormulCalc::AddLinksEx(const std::vector<int32_t>& numbers, std::u16string_view prefix,
                                const std::vector<std::u16string>& symbols, bool replaceInField) {
    for (int32_t n : numbers) {
        TFormulField* f = GetDajPole(n);
        if (!f)
            continue;
        // Must come before the field itself is declared, because that call may fill its
        // LinkSymbols. The switches get links of their own only when the field has no symbols yet.
        if (f->LinkSymbols.empty())
            for (int32_t i = 0; i < f->BoolFieldCount(); ++i)
                declareNumbered(f->BoolField(i), prefix, symbols, replaceInField);
        declareNumbered(f, prefix, symbols, replaceInField);
    }
}

void TPITFormulCalc::AddLinks(const std::vector<int32_t>& numbers, std::u16string_view prefix) {
    // The empty list makes each field use the symbols it already carries.
    AddLinksEx(numbers, prefix, {}, false);
}

void TPITFormulCalc::AddLinkEx(int32_t nrPola, std::u16string_view prefix,
                               std::u16string_view symbol, bool replaceInField) {
    AddLinksEx({nrPola}, prefix, {std::u16string(symbol)}, replaceInField);
}

} // namespace vimo::calc
