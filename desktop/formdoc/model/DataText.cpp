// The data text of a document: "[PARAM]" with the document's state and "[FormulData]" with
// one line per field.

#include "base/containers/UniqueId.h"
#include "base/formats/TextLines.h"
#include "base/setdocs/DataTextReader.h"
#include "base/settings/ApliParams.h"
#include "base/text/DateText.h"
#include "base/text/NumberFormat.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/AmountRange.h"
#include "platform/CommaText.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace vimo::formdoc {

namespace {

std::u16string two(int32_t v) {
    std::u16string s = IntToText(v);
    return s.size() < 2 ? u"0" + s : s;
}

std::u16string printDateText(TDateTime d) {
    if (!std::isfinite(d) || d < -693593 || d > 2958466)
        return {};
    int32_t y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    std::u16string out = two(day) + u"-" + two(m) + u"-" + IntToText(y);
    const double frac = d - std::floor(d);
    auto secs = static_cast<int64_t>(std::llround(frac * 86400.0));
    if (secs >= 86400)
        secs = 86399;
    if (secs == 0)
        return out;
    return out + u" " + two(static_cast<int32_t>(secs / 3600)) + u":" +
           two(static_cast<int32_t>(secs / 60 % 60)) + u":" + two(static_cast<int32_t>(secs % 60));
}

bool digitsOnly(std::u16string_view s) {
    if (s.empty() || s.size() > 4)
        return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool readPrintDate(std::u16string_view text, TDateTime& out) {
    const size_t blank = text.find(u' ');
    const std::u16string_view date = text.substr(0, blank);
    const std::u16string_view time =
        blank == std::u16string_view::npos ? std::u16string_view{} : text.substr(blank + 1);
    auto split = [](std::u16string_view s, char16_t sep) {
        std::vector<std::u16string_view> parts;
        size_t from = 0;
        for (;;) {
            const size_t at = s.find(sep, from);
            parts.push_back(s.substr(from, at == std::u16string_view::npos ? at : at - from));
            if (at == std::u16string_view::npos)
                return parts;
            from = at + 1;
        }
    };
    const auto d = split(date, u'-');
    if (d.size() != 3 || !digitsOnly(d[0]) || !digitsOnly(d[1]) || !digitsOnly(d[2]))
        return false;
    try {
        out = EncodeDate(StrToIntVal(d[2]), StrToIntVal(d[1]), StrToIntVal(d[0]));
    } catch (const PolishError&) {
        return false;
    }
    if (time.empty())
        return true;
    const auto t = split(time, u':');
    if (t.size() < 2 || t.size() > 3)
        return false;
    int32_t hms[3] = {0, 0, 0};
    for (size_t i = 0; i < t.size(); ++i) {
        if (!digitsOnly(t[i]))
            return false;
        hms[i] = StrToIntVal(t[i]);
    }
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 59)
        return false;
    out += (hms[0] * 3600 + hms[1] * 60 + hms[2]) / 86400.0;
    return true;
}

std::u16string flag(bool b) {
    return b ? u"1" : u"0";
}

// A value of a system text that is no number: a date, an amount or a decimal written as a
// person writes it ("01-02-1970"). The system reading would give nothing (no date, 0,00) and
// no error; read as the person's form it is taken, or kept with the field's error.
bool displayFormOfSystemValue(const TFormulField& f, std::u16string_view value) {
    if (value.empty())
        return false;
    switch (f.DataType) {
    case dt_Date:
    case dt_Currency:
    case dt_Percent:
    case dt_Float: {
        long double x = 0;
        return !ReadPlainNumber(value, x, true);
    }
    default:
        return false;
    }
}

std::u16string settingText(std::u16string_view key) {
    try {
        return GetApliParams().GetParam(key).value_or(u"");
    } catch (...) {
        return {};
    }
}

} // namespace

bool TFormulData::DataSave(TStrings* s, bool withNull, bool sysValues, bool extSymbols,
                           bool saveParams) {
    return DataSave(s, {}, withNull, sysValues, extSymbols, saveParams);
}

bool TFormulData::DataSave(TStrings* s, const std::vector<std::u16string>& fields, bool withNull,
                           bool sysValues, bool extSymbols, bool saveParams) {
    if (!s)
        return false;
    if (saveParams) {
        TStrings& o = *s;
        o.push_back(u"[PARAM]");
        o.push_back(u"ID=" + FID);
        for (int32_t i = 0; i < MainDataCount(); ++i)
            o.push_back(u"MDID" + IntToText(i + 1) + u"=" + MainData(i)->ID());
        for (int32_t i = 0; i < LinkedDataCount(); ++i)
            o.push_back(u"LDID" + IntToText(i + 1) + u"=" + LinkedData(i)->ID());
        if (AliasSymbol() != FProjectSymbol)
            o.push_back(u"alias=" + AliasSymbol());
        if (sysValues)
            o.push_back(u"SysValues=1");
        if (extSymbols)
            o.push_back(u"EXTSYMBOLS=1");
        o.push_back(u"UpperCase=" + flag(UpperCaseDoc));
        if (FStrikeOutDoc != sof_ByChar)
            o.push_back(u"StrikeOut=" + IntToText(FStrikeOutDoc));
        if (FStrikeOutDoc != sof_None && FStrikeOutTypeDoc != sot_Cross)
            o.push_back(u"StrikeOutType=" + IntToText(FStrikeOutTypeDoc));
        o.push_back(u"FontName=" + FontNameDoc);
        o.push_back(u"FontStyle=" + IntToText(FontStyleDoc));
        o.push_back(u"FontDef=" + flag(FontDocDefault));
        if (FontColorDocSelect)
            o.push_back(u"FontColor=" + IntToText(FontColorDoc));
        if (!FNote.empty())
            o.push_back(u"NOTE=" + CrLfToMark(FNote));
        if (PrintedDateTime != 0) {
            o.push_back(u"print=" + printDateText(PrintedDateTime));
            o.push_back(u"print2=" + printDateText(PrintedDateTimeLast));
        }
        if (NoCalc)
            o.push_back(u"NOCALC=1");
        if (NoEdit) {
            o.push_back(u"NOEDIT=1");
            for (const auto& e : Err.List)
                if (e.err >= fe_UserTextError0 && e.err <= fe_UserTextError3)
                    o.push_back(u"ERR" + IntToText(e.err - fe_UserTextError0) + u"=" +
                                CrLfToMark(e.errTx));
        }
        if (NoSubfields)
            o.push_back(u"NOSUBFIELDS=1");
        if (OnSaveParams)
            OnSaveParams(this, o);
    }
    writeFieldLines(*s, fields.empty() ? nullptr : &fields, withNull, sysValues, extSymbols,
                    saveParams);
    return false;
}

void TFormulData::writeFieldLines(TStrings& s, const std::vector<std::u16string>* fields,
                                  bool withNull, bool sysValues, bool extSymbols, bool saveParams) {
    s.push_back(u"[FormulData]");
    // Room for the lines grows by at least half of what is held: a set's documents are written
    // one after another into one list, and room made to measure each time moved every line of
    // the documents before once per document.
    const size_t wanted = s.size() + static_cast<size_t>(FieldList.Count());
    if (wanted > s.capacity())
        s.reserve(std::max(wanted, s.capacity() + s.capacity() / 2));
    // Each line is written into one buffer and the texts turned into marks into another: both
    // keep their room from field to field, so a line costs one allocation, the one it is kept in.
    std::u16string line;
    std::u16string value;
    std::u16string marked;
    auto appendItem = [&](std::u16string_view name, std::u16string_view text) {
        line += u',';
        marked.assign(name);
        AppendCrLfAsMark(marked, text);
        AppendCommaTextItem(line, marked);
    };
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        if (f->NoSave || (f->DataType == dt_Boolean && f->BitsField()))
            continue;
        line.clear();
        if (extSymbols && !f->OwnExtSymbol().empty()) {
            line += f->OwnExtSymbol();
        } else {
            line += f->Symbol();
            if (!f->SubSymbol().empty()) {
                line += extSymbols ? u'\\' : u'/';
                line += f->SubSymbol();
            }
        }
        if (fields) {
            const std::u16string_view key = line;
            bool listed = false;
            for (const auto& name : *fields)
                listed = listed || SameText(name, key);
            if (!listed)
                continue;
        }
        line += u'=';
        const TSourceElement* e = f->Source;
        const bool savesType = saveParams && (f->SaveAll || (!e && f->DataType != dt_Text) ||
                                              (e && e->FieldType() != f->DataType));
        const bool savesHidden = saveParams && (f->SaveAll || !e || e->Hidden != f->Hidden);
        const bool savesNoEdit = saveParams && (f->SaveAll || !e || e->NoEdit != f->NoEdit());
        const bool savesNoTab = saveParams && (f->SaveAll || !e || e->NoTab != f->NoTab);
        const bool hasState = savesType || savesHidden || savesNoEdit || savesNoTab;

        const std::u16string text = f->ValueText();
        value.clear();
        AppendCrLfAsMark(value, sysValues ? f->ValueSys() : text);
        const bool allEmpty = text.empty() && f->Formula().empty() && !f->HasValueVisible();
        const bool writesExtra = withNull || !allEmpty;
        const bool writesFormula = !f->Formula().empty() && f->Formula() != value;
        const bool hasExtra =
            writesExtra && (f->HasValueVisible() || writesFormula || !f->AddendsString().empty() ||
                            f->NoCalc || !f->Note.empty());
        if (value.empty() && !hasExtra) {
            if (!hasState) {
                s.push_back(line);
                continue;
            }
            line += u"v=";
        } else {
            AppendCommaTextItem(line, value);
        }
        if (savesType) {
            line += u",dt=";
            line += IntToText(f->DataType);
        }
        if (savesHidden)
            line += f->Hidden ? u",hi=1" : u",hi=0";
        if (savesNoEdit)
            line += f->NoEdit() ? u",ne=1" : u",ne=0";
        if (savesNoTab)
            line += f->NoTab ? u",nt=1" : u",nt=0";
        if (hasExtra) {
            if (f->HasValueVisible())
                appendItem(u"vv=", f->ValueVisible());
            if (writesFormula)
                appendItem(u"f=", f->Formula());
            if (!f->AddendsString().empty())
                appendItem(u"as=", f->AddendsString());
            if (f->NoCalc)
                line += u",nc=1";
            if (!f->Note.empty())
                appendItem(u"no=", f->Note);
        }
        s.push_back(line);
    }
}

TFormulField* TFormulData::undefinedField(std::u16string_view key, bool extSymbols) {
    if (!AcceptUndefinedField) {
        Err.Add(u16("W dokumencie nie odnaleziono pola: \"") + std::u16string(key) + u"\"!",
                de_FieldNotFound, u"");
        return nullptr;
    }
    auto f = std::make_unique<TFormulField>();
    f->FormulData = this;
    f->SetLongSymbol(key);
    if (extSymbols)
        f->SetExtSymbol(key);
    f->DataType = dt_Text;
    f->Decimal = 10;
    f->FloatRound = 0;
    f->TruncDec = false;
    f->DateFormat = u"dd-MM-rrrr";
    f->OnChange = [this](TFormulField* x) { FieldChanged(x); };
    // A key that does not name itself again ("/", "A/") would be saved under another name,
    // or none, and its value lost at the next reading: refused with a message instead, among
    // extended symbols too (a document is saved by either kind of symbol). So is
    // a key that, read by the other kind of symbol, names a field of the layout ("143" among
    // extended symbols where field 143 has another one): the next save and load would move
    // its value into that field.
    const bool namesLayoutField =
        FieldList.FieldByLongSymbol(UpperText(f->LongSymbol())) != nullptr ||
        FieldList.FieldByExtSymbol(UpperText(f->ExtSymbol())) != nullptr;
    if (UpperText(f->LongSymbol()) != key || namesLayoutField) {
        Err.Add(u16("Błędny symbol pola w odczytanych danych: \"") + std::u16string(key) + u"\"!",
                de_FieldNotFound, u"");
        return nullptr;
    }
    applyFieldDefaults(f.get());
    if (FieldList.Add(f.get()) < 0)
        return nullptr;
    return f.release();
}

TFormulField* TFormulData::readFieldLine(const std::u16string& ukey,
                                         const std::vector<std::u16string>& items, bool sysValues,
                                         bool extSymbols, bool clearFields, bool* undefined,
                                         std::u16string* refused) {
    TFormulField* f =
        extSymbols ? FieldList.FieldByExtSymbol(ukey) : FieldList.FieldByLongSymbol(ukey);
    bool madeHere = false;
    if (!f) {
        f = undefinedField(ukey, extSymbols);
        if (!f)
            return nullptr;
        const TParamsFields* defaults = DefFields().GetParams(FProjectSymbol);
        madeHere = !defaults || !defaults->GetParamsBySymbol(f->Symbol(), f->SubSymbol());
        if (undefined)
            *undefined = true;
    } else if (clearFields) {
        f->SetAddendsString(u"");
        f->Note.clear();
        f->NoCalc = false;
        f->SetValueVisible(f->ValueText());
        f->SetFormula(u"");
    }
    std::u16string_view value = items.empty() ? std::u16string_view() : items[0];
    if (SameText(value, u"V="))
        value = {};
    std::u16string formula, visible;
    bool hasVisible = false;
    bool hasAdders = false;
    int32_t lockCount = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        // "name=value"; the name in any case, the value empty without "=".
        const std::u16string_view item = items[i];
        const size_t eq = item.find(u'=');
        const std::u16string_view name = item.substr(0, eq);
        const std::u16string_view v =
            eq == std::u16string_view::npos ? std::u16string_view() : item.substr(eq + 1);
        if (SameText(name, u"VV")) {
            visible = MarkToCrLf(v);
            hasVisible = true;
        } else if (SameText(name, u"DT")) {
            int32_t t = 0;
            if (madeHere && TryTextToInt(v, t) && t >= dt_Text && t <= dt_Boolean)
                f->DataType = static_cast<TDataType>(t);
        } else if (SameText(name, u"HI")) {
            f->Hidden = v == u"1";
        } else if (SameText(name, u"NE")) {
            f->SetNoEdit(v == u"1");
        } else if (SameText(name, u"NT")) {
            f->NoTab = v == u"1";
        } else if (SameText(name, u"F")) {
            formula = MarkToCrLf(v);
        } else if (SameText(name, u"NC")) {
            f->NoCalc = v == u"1";
        } else if (SameText(name, u"AS")) {
            f->SetAddendsString(MarkToCrLf(v));
            hasAdders = true;
            lockCount = f->DynamicLockValue;
            f->DynamicLockValue = 0;
        } else if (SameText(name, u"NO")) {
            f->Note = MarkToCrLf(v);
        }
    }
    try {
        if (f->DataType == dt_Text)
            f->SetValue(TextVar(MarkToCrLf(value)));
        else if (sysValues && !displayFormOfSystemValue(*f, value))
            f->SetValueSys(value);
        else
            f->SetValue(TextVar(value));
    } catch (const PolishError& e) {
        // A yes/no value that does not read keeps the text with the field; the reading goes on.
        if (refused)
            *refused = e.text();
    }
    f->SetFormula(formula);
    if (hasVisible)
        f->SetValueVisible(visible);
    f->DynamicLockValue = hasAdders ? lockCount : 0;
    return f;
}

namespace {

// A number as a data text writes it ("1335.00", "-12"), grouped (spaces, no-break spaces too)
// or with a decimal comma as a person types it ("1 335,00").
bool dataTextNumber(std::u16string_view text, long double& x) {
    return ReadPlainNumber(text, x, true);
}

// Why the field's kind cannot hold the value of its line (too large, or no number at all);
// empty when it can.
std::u16string dataTextValueRefusal(const TFormulField& f, std::u16string_view value) {
    if (value.empty())
        return {};
    long double x = 0;
    switch (f.DataType) {
    case dt_Currency:
        if (!dataTextNumber(value, x))
            return u16("Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem "
                       "matematycznym.");
        // Only what no amount can hold is refused here: a figure past an amount field's range
        // may be a total the calculation made, and the calculation decides (an input past it
        // is refused there, a total is made again).
        if (!AmountOfNumber(x))
            return u16("Kwota jest nieprawidłowa (zbyt duża ?).");
        return {};
    case dt_Percent:
    case dt_Float:
        if (!dataTextNumber(value, x))
            return u16("Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem "
                       "matematycznym.");
        return {};
    case dt_Number:
        if (dataTextNumber(value, x) && (x > 2147483647.0L || x < -2147483648.0L))
            return u16("Liczba jest nieprawidłowa (zbyt duża ?).");
        return {};
    default:
        return {};
    }
}

// The error a field keeps after reading a value that it could not take, in its own words (for
// a group of boxes what its boxes take). Empty when the field took the value.
std::u16string keptConversionError(const TFormulField& f) {
    if (f.DataType == dt_Text || f.ErrorSender() != &f)
        return {};
    switch (f.Error()) {
    case fe_TextNotValid:
    case fe_DateNotValid:
    case fe_FloatNotValid:
    case fe_CurrNotValid:
        return f.ErrorText();
    default:
        return {};
    }
}

// A system number with at most the four decimals an amount keeps (in exponent form, one the
// amount holds exactly: "1.5e-3", not "1e-5").
bool fitsAnAmount(std::u16string_view number, long double x, int64_t amount) {
    if (number.find_first_of(u"eE") != std::u16string_view::npos)
        return std::fabs(x * 10000 - static_cast<long double>(amount)) < 1e-6L;
    const size_t point = number.find_first_of(u".,");
    if (point == std::u16string_view::npos)
        return true;
    std::u16string_view fraction = number.substr(point + 1);
    while (!fraction.empty() && (fraction.back() == u'0' || fraction.back() == u' '))
        fraction.remove_suffix(1);
    return fraction.size() <= 4;
}

// A system value that the field keeps otherwise than written, digits below its last place
// ("600.001" where grosze are kept), is rounded as the field's rounding says: the reading says
// so, with both amounts. (Among display values the field's own reading keeps the text as
// written with the error of why, refused as "600.001" is there.) Empty for a value taken as
// written, or one the field keeps as its error.
std::u16string roundedSystemValue(TFormulField& f, std::u16string_view given, bool system) {
    if (!system || f.Error() != fe_none || given.empty())
        return {};
    const std::u16string why = f.PrecisionRefusal(given, true);
    if (why.empty())
        return {};
    // As the editor tells an amount it rounds: both amounts as a person reads them (the text
    // as given when it holds more digits than an amount can).
    if (f.DataType == dt_Currency) {
        long double x = 0;
        const std::optional<int64_t> amount =
            ReadPlainNumber(given, x, true) ? AmountOfNumber(x) : std::nullopt;
        std::u16string written = amount && fitsAnAmount(given, x, *amount)
                                     ? AmountText(*amount, f.DecSeparator())
                                     : TFormulField::AmountAsGiven(given, f.DecSeparator());
        if (written.empty())
            written = ShortenedForMessage(given);
        return why + u16(" Podaną kwotę ") + written + u16(" zł zapisano jako ") +
               AmountText(f.AsCurrency(), f.DecSeparator()) + u16(" zł");
    }
    return why + u16(" Podaną liczbę ") + ShortenedForMessage(given) + u16(" zapisano jako ") +
           f.ValueText();
}

} // namespace

bool TFormulData::namesSubFieldByNumber(std::u16string_view symbol, bool extSymbols) const {
    // A box of a sub-field's group by its number after the sub-field's ("1118_1").
    if (const size_t underscore = symbol.rfind(u'_'); underscore != std::u16string_view::npos) {
        const std::u16string_view box = symbol.substr(underscore + 1);
        if (box.empty() || box.size() > 3 || box.front() == u'0' ||
            !std::all_of(box.begin(), box.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
            return false;
        symbol = symbol.substr(0, underscore);
    }
    if (extSymbols || symbol.size() < 4 || symbol.size() > 5 || symbol.front() == u'0')
        return false;
    int32_t n = 0;
    for (const char16_t c : symbol) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    const int32_t letter = n / 1000;
    const int32_t field = n % 1000;
    if (letter < 1 || letter > 26 || field == 0)
        return false;
    const std::u16string main = IntToText(field);
    if (FieldList.FieldByLongSymbol(main))
        return true;
    const TParamsFields* defaults = DefFields().GetParams(FProjectSymbol);
    return defaults && defaults->GetParamsBySymbol(main, u"");
}

namespace {

bool isKeyBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

// What a person adds to a key without meaning another field, in the words of a refusal.
struct KeyDifferences {
    bool blanks = false;
    bool noBreakSpace = false;
    bool sign = false;
    bool zeros = false;
};

// The key with those left out, and which were there.
std::u16string keyAsMeant(std::u16string_view key, KeyDifferences& found) {
    auto trim = [&found](std::u16string_view& k) {
        while (!k.empty() && (isKeyBlank(k.front()) || isKeyBlank(k.back()))) {
            const char16_t c = isKeyBlank(k.front()) ? k.front() : k.back();
            (c == u' ' || c == u'\t' ? found.blanks : found.noBreakSpace) = true;
            if (isKeyBlank(k.front()))
                k.remove_prefix(1);
            else
                k.remove_suffix(1);
        }
    };
    trim(key);
    if (!key.empty() && (key.front() == u'+' || key.front() == u'-')) {
        found.sign = true;
        key.remove_prefix(1);
        trim(key);
    }
    const bool digits = !key.empty() && std::all_of(key.begin(), key.end(), [](char16_t c) {
        return c >= u'0' && c <= u'9';
    });
    while (digits && key.size() > 1 && key.front() == u'0') {
        found.zeros = true;
        key.remove_prefix(1);
    }
    return UpperText(key);
}

std::u16string differencesText(const KeyDifferences& d) {
    std::vector<std::u16string> parts;
    if (d.blanks)
        parts.push_back(u16("odstępów wokół klucza lub znaku \"=\""));
    if (d.noBreakSpace)
        parts.push_back(u16("twardej spacji"));
    if (d.sign)
        parts.push_back(u16("znaku + lub - przed numerem"));
    if (d.zeros)
        parts.push_back(u16("zer na początku numeru"));
    std::u16string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? u"" : i + 1 == parts.size() ? u" i " : u", ") + parts[i];
    return text;
}

} // namespace

std::u16string TFormulData::keyResemblingAField(std::u16string_view key,
                                                const std::u16string& symbol,
                                                bool extSymbols) const {
    // Most keys are a field's own as written: a look at their ends leaves them.
    if (key.empty())
        return {};
    const char16_t first = key.front();
    if (!isKeyBlank(first) && !isKeyBlank(key.back()) && first != u'+' && first != u'-' &&
        first != u'0')
        return {};
    auto namesField = [&](const std::u16string& k) {
        if (extSymbols ? FieldList.FieldByExtSymbol(k) : FieldList.FieldByLongSymbol(k))
            return true;
        if (namesSubFieldByNumber(k, extSymbols))
            return true;
        const TParamsFields* defaults =
            extSymbols ? nullptr : DefFields().GetParams(FProjectSymbol);
        return defaults && defaults->GetParamsBySymbol(k, u"");
    };
    if (namesField(symbol))
        return {};
    KeyDifferences found;
    const std::u16string meant = keyAsMeant(key, found);
    if (meant.empty() || meant == symbol || !namesField(meant))
        return {};
    return u16("klucz \"") + ShortenedForMessage(key) + u16("\" nie jest symbolem pola, a bez ") +
           differencesText(found) + u16(" byłby symbolem pola ") + ShortenedForMessage(meant) +
           u16(": czy chodziło o pole ") + ShortenedForMessage(meant) +
           u16("? Wartości nie odczytano; popraw klucz wiersza.");
}

bool TFormulData::noteFieldLine(int32_t lineNo, std::u16string_view key, std::u16string_view value,
                                bool sysValues, bool extSymbols, bool clearFields,
                                std::vector<std::pair<const TFormulField*, int32_t>>& readAt,
                                int32_t& undefinedRead) {
    if (key.size() > kFieldNameLimit) {
        LoadIssues.push_back(
            {lineNo, std::u16string(key), FieldNameTooLongText(key.size()), true, false});
        return true;
    }
    // The key in capitals and the line's items, made once for the reading and the checks.
    const std::u16string symbol = UpperText(key);
    // A sub-field the tables make after the reading is the form's own, not counted among the
    // names the form lacks.
    if (undefinedRead >= kUndefinedFieldLimit &&
        !(extSymbols ? FieldList.FieldByExtSymbol(symbol) : FieldList.FieldByLongSymbol(symbol)) &&
        !namesSubFieldByNumber(symbol, extSymbols)) {
        TDataLoadIssue stop{lineNo, symbol, TooManyUndefinedFieldsText(), true, false};
        stop.EndsReading = true;
        LoadIssues.push_back(std::move(stop));
        return false;
    }
    if (std::u16string why = keyResemblingAField(key, symbol, extSymbols); !why.empty()) {
        LoadIssues.push_back({lineNo, std::u16string(key), std::move(why), true, false});
        return true;
    }
    const std::vector<std::u16string> items = ParseCommaText(value);
    bool undefined = false;
    std::u16string notTaken;
    TFormulField* f =
        readFieldLine(symbol, items, sysValues, extSymbols, clearFields, &undefined, &notTaken);
    if (!f) {
        LoadIssues.push_back(
            {lineNo, symbol, u16("błędny symbol pola, wiersz pominięto"), false, false});
        return true;
    }
    std::u16string_view given = items.empty() ? std::u16string_view() : items[0];
    if (SameText(given, u"V="))
        given = {};
    std::u16string refusal = dataTextValueRefusal(*f, given);
    // What follows the value is the field's settings, each "name=value": an item without "="
    // is the rest of a value that a blank or comma outside quotes cut ("60 000.00",
    // "60.000,00"), which the field would hold only in part.
    for (size_t i = 1; i < items.size() && refusal.empty(); ++i)
        if (items[i].find(u'=') == std::u16string::npos) {
            given = value;
            refusal = u16("odstęp lub przecinek poza cudzysłowem dzieli ją na części; kwotę "
                          "podaj bez odstępów, z kropką dziesiętną, a tekst w cudzysłowie.");
        }
    if (refusal.empty())
        refusal = notTaken;
    // The field read the value and kept it as an error of its own: the text as written stays,
    // no figure in its place.
    bool shownByField = false;
    std::u16string rounded;
    if (refusal.empty()) {
        refusal = keptConversionError(*f);
        shownByField = !refusal.empty();
        rounded = roundedSystemValue(*f, given, sysValues && !displayFormOfSystemValue(*f, given));
    }
    if (!refusal.empty())
        LoadIssues.push_back({lineNo, symbol,
                              u16("wartość \"") + ShortenedForMessage(given) +
                                  u16("\" nie mieści się w polu: ") + refusal,
                              true, false, shownByField});
    if (!rounded.empty())
        LoadIssues.push_back(
            {lineNo, symbol, rounded, false, false, false, sysValues, false, true});
    if (undefined) {
        if (!namesSubFieldByNumber(symbol, extSymbols))
            ++undefinedRead;
        LoadIssues.push_back({lineNo, symbol,
                              u16("pole nie występuje w formularzu; zachowano je jako pole "
                                  "nieokreślone"),
                              false, true, false, sysValues});
    }
    // The ledger's entry: the value as the field took it, said where a line tells of it.
    {
        TReadEntry& entry = ReadLedger.emplace_back();
        entry.Line = lineNo;
        entry.Key.assign(key);
        entry.Symbol = f->Symbol();
        entry.SubSymbol = f->SubSymbol();
        if (!items.empty() && !SameText(items[0], u"V="))
            entry.Given = items[0];
        entry.System = sysValues;
        entry.Value = ReadLedgerValue(*f);
        entry.Said = !refusal.empty() || !rounded.empty();
        entry.NoValue = given.empty() || ReadLedgerNoValue(*f, entry.Value);
    }
    noteGroupGivenAgain(lineNo, symbol, *f, readAt);
    // Kept sorted by field: a line's look-up and its place without an allocation of its own.
    const auto it = std::lower_bound(readAt.begin(), readAt.end(), f,
                                     [](const auto& read, const TFormulField* field) {
                                         return std::less<const TFormulField*>()(read.first, field);
                                     });
    if (it == readAt.end() || it->first != f) {
        readAt.insert(it, {f, lineNo});
        return true;
    }
    noteIssueNamingEarlier(lineNo, symbol, u16("pole podano ponownie (pierwszy raz w wierszu "),
                           it->second, u16("); obowiązuje ostatnia wartość"));
    // The earlier line lost to this one, as the line just said.
    if (TReadEntry* earlier = readEntryOfLine(it->second))
        earlier->Said = true;
    it->second = lineNo;
    return true;
}

void TFormulData::noteGroupGivenAgain(
    int32_t lineNo, std::u16string_view symbol, TFormulField& f,
    const std::vector<std::pair<const TFormulField*, int32_t>>& readAt) {
    TFormulField* group = f.BitsField() ? f.BitsField() : f.BoolFieldCount() > 0 ? &f : nullptr;
    if (!group)
        return;
    // The group and its boxes, each by the last line that gave it; an earlier line whose value
    // its field no longer holds lost to this one.
    int32_t earliest = 0;
    auto lost = [&](TFormulField* given) {
        if (given == &f)
            return;
        const auto it = std::lower_bound(
            readAt.begin(), readAt.end(), given, [](const auto& read, const TFormulField* field) {
                return std::less<const TFormulField*>()(read.first, field);
            });
        if (it == readAt.end() || it->first != given)
            return;
        TReadEntry* entry = readEntryOfLine(it->second);
        if (!entry || entry->Said || entry->NoValue || ReadLedgerValue(*given) == entry->Value)
            return;
        entry->Said = true;
        earliest = earliest == 0 ? it->second : std::min(earliest, it->second);
    };
    lost(group);
    for (int32_t i = 0; i < group->BoolFieldCount(); ++i)
        lost(group->BoolField(i));
    if (earliest == 0)
        return;
    const std::u16string now = ReadLedgerValue(*group);
    noteIssueNamingEarlier(lineNo, std::u16string(symbol),
                           u16("grupę kratek poz. ") + group->MessagePosition() +
                               u16(" podano ponownie (wcześniej w wierszu "),
                           earliest,
                           u16("); obowiązuje ostatnia wartość: \"") +
                               (now.empty() ? std::u16string(u"0") : now) + u"\"");
}

void TFormulData::noteGroupReadAgain(
    TFormulField& group, std::span<const std::pair<TFormulField*, std::u16string>> readAgain) {
    // As a group given again at the reading: an earlier line whose value its field no longer
    // holds lost to the last one.
    int32_t earliest = 0;
    for (size_t i = 0; i + 1 < readAgain.size(); ++i) {
        TFormulField& given = *readAgain[i].first;
        const int32_t line = madeFieldLine(given);
        TReadEntry* entry = line != 0 ? readEntryOfLine(line) : nullptr;
        if (!entry || entry->Said || entry->NoValue || ReadLedgerValue(given) == entry->Value)
            continue;
        entry->Said = true;
        earliest = earliest == 0 ? line : std::min(earliest, line);
    }
    const TFormulField& last = *readAgain.back().first;
    const int32_t lastLine = madeFieldLine(last);
    if (earliest == 0 || lastLine == 0)
        return;
    const std::u16string now = ReadLedgerValue(group);
    noteIssueNamingEarlier(lastLine, UpperText(last.LongSymbol()),
                           u16("grupę kratek poz. ") + group.MessagePosition() +
                               u16(" podano ponownie (wcześniej w wierszu "),
                           earliest,
                           u16("); obowiązuje ostatnia wartość: \"") +
                               (now.empty() ? std::u16string(u"0") : now) + u"\"");
}

void TFormulData::noteIssueNamingEarlier(int32_t lineNo, std::u16string symbol,
                                         std::u16string before, int32_t earlier,
                                         std::u16string_view after) {
    TDataLoadIssue& issue = LoadIssues.emplace_back();
    issue.Line = lineNo;
    issue.Symbol = std::move(symbol);
    issue.EarlierLine = earlier;
    issue.EarlierLineAt = before.size();
    issue.Text = std::move(before) + IntToText(earlier) + std::u16string(after);
}

std::u16string TFormulData::TDataLoadIssue::TextFrom(int64_t firstLine) const {
    const std::u16string earlier = IntToText(EarlierLine);
    if (EarlierLine == 0 || EarlierLineAt > Text.size() ||
        Text.compare(EarlierLineAt, earlier.size(), earlier) != 0)
        return Text;
    return Text.substr(0, EarlierLineAt) + IntToText(firstLine + EarlierLine - 1) +
           Text.substr(EarlierLineAt + earlier.size());
}

TReadEntry* TFormulData::readEntryOfLine(int32_t lineNo) {
    // The entries follow the lines.
    const auto it =
        std::lower_bound(ReadLedger.begin(), ReadLedger.end(), lineNo,
                         [](const TReadEntry& entry, int32_t line) { return entry.Line < line; });
    return it != ReadLedger.end() && it->Line == lineNo ? &*it : nullptr;
}

int32_t TFormulData::madeFieldLine(const TFormulField& f) const {
    const std::u16string key = UpperText(f.LongSymbol());
    int32_t line = 0;
    for (const TDataLoadIssue& issue : LoadIssues)
        if (issue.UndefinedField && issue.Symbol == key)
            line = issue.Line;
    return line;
}

void TFormulData::readMadeFieldAgain(TFormulField& f, const std::u16string& text) {
    const std::u16string formula = f.Formula();
    if (text.empty())
        return;
    // The line that made the field, by the issue the reading noted: the form of its value. A
    // field made otherwise keeps to the system form.
    const std::u16string key = UpperText(f.LongSymbol());
    int32_t line = 0;
    bool system = true;
    for (const TDataLoadIssue& issue : LoadIssues)
        if (issue.UndefinedField && issue.Symbol == key) {
            line = issue.Line;
            system = issue.SystemForm;
        }
    f.Clear();
    // A box that does not read the text ("12.00") keeps it, refused as at the reading.
    std::u16string notTaken;
    try {
        if (system && !displayFormOfSystemValue(f, text))
            f.SetValueSys(text);
        else
            f.SetValue(TextVar(text));
    } catch (const PolishError& e) {
        notTaken = e.text();
    }
    if (!formula.empty() && formula != text)
        f.SetFormula(formula);
    // The ledger keeps the value as the field of its kind took it: the entry of the line, or
    // of the field's last line where it was read under another name.
    TReadEntry* entry = line != 0 ? readEntryOfLine(line) : nullptr;
    for (auto it = ReadLedger.rbegin(); !entry && it != ReadLedger.rend(); ++it)
        if (it->Symbol == f.Symbol() && it->SubSymbol == f.SubSymbol())
            entry = &*it;
    if (entry) {
        entry->Value = ReadLedgerValue(f);
        entry->NoValue = entry->NoValue || ReadLedgerNoValue(f, entry->Value);
    }
    if (line == 0)
        return;
    if (const std::u16string refusal = notTaken.empty() ? keptConversionError(f) : notTaken;
        !refusal.empty()) {
        LoadIssues.push_back({line, key,
                              u16("wartość \"") + ShortenedForMessage(text) +
                                  u16("\" nie mieści się w polu: ") + refusal,
                              true, false, notTaken.empty()});
        if (entry)
            entry->Said = true;
    } else if (const std::u16string rounded =
                   roundedSystemValue(f, text, system && !displayFormOfSystemValue(f, text));
               !rounded.empty()) {
        LoadIssues.push_back({line, key, rounded, false, false, false, true, false, true});
        if (entry)
            entry->Said = true;
    }
}

bool TFormulData::TakePositionRounding(TFormulField& f, double step, bool roundUp, bool cutDown) {
    if (!f.KeepsMorePlacesThan(step))
        return false;
    const double stepBefore = f.FloatRound;
    const bool upBefore = f.RoundToUp;
    const bool cutBefore = f.TruncDec;
    // The position's rounding as the calculation writes it: a position it cuts down (ten grosze
    // of the 1% for a public benefit organisation) is cut by the field too.
    const auto takeRounding = [&] {
        f.FloatRound = step;
        f.RoundToUp = roundUp;
        f.TruncDec = cutBefore || cutDown;
    };
    // The field's last line, when the reading rounded its system value and the field still
    // holds what the line gave it: rounded first to the layout's grosze and then again to the
    // position's złoty, 1 234,496 would become 1 235,00.
    TReadEntry* entry = nullptr;
    for (auto it = ReadLedger.rbegin(); !entry && it != ReadLedger.rend(); ++it)
        if (it->Symbol == f.Symbol() && it->SubSymbol == f.SubSymbol())
            entry = &*it;
    const auto issue = std::find_if(LoadIssues.begin(), LoadIssues.end(), [&](const auto& i) {
        return entry && i.Rounded && i.Line == entry->Line;
    });
    if (issue != LoadIssues.end() && entry->System && f.Error() == fe_none &&
        ReadLedgerValue(f) == entry->Value) {
        takeRounding();
        const std::u16string formula = f.Formula();
        f.SetValueSys(entry->Given);
        if (!formula.empty() && formula != entry->Given)
            f.SetFormula(formula);
        if (std::u16string rounded = roundedSystemValue(f, entry->Given, true); !rounded.empty())
            issue->Text = std::move(rounded);
        entry->Value = ReadLedgerValue(f);
        return true;
    }
    // Any other amount only when the position keeps it as it is; one it rounds is the
    // calculation's to tell as it writes it, with both amounts. (The figure itself: asking the
    // field for it would also judge a sign it does not take, which the writing does.)
    const int64_t held = f.RFF->R2.FCurrency;
    int64_t kept = held;
    takeRounding();
    if (f.Error() == fe_none && f.RoundCurrency(kept) && kept == held)
        return true;
    f.FloatRound = stepBefore;
    f.RoundToUp = upBefore;
    f.TruncDec = cutBefore;
    return false;
}

void TFormulData::noteFieldOutsideFields(int32_t lineNo, std::u16string_view key,
                                         std::u16string_view value, std::u16string_view section) {
    if (key.empty() || key.size() > kFieldNameLimit)
        return;
    // The document's own fields: those of its layout, by field number or external symbol, a
    // sub-field of one by its symbol or its number (the tables make sub-fields after the
    // reading) and those the form's defaults describe. Any other key is another writer's, as
    // its section is.
    const std::u16string symbol = UpperText(key);
    const size_t slash = symbol.find(u'/');
    const std::u16string_view main = std::u16string_view(symbol).substr(0, slash);
    const std::u16string_view sub = slash == std::u16string::npos
                                        ? std::u16string_view()
                                        : std::u16string_view(symbol).substr(slash + 1);
    bool own = FieldList.FieldByLongSymbol(symbol) || FieldList.FieldByExtSymbol(symbol) ||
               (!sub.empty() && !main.empty() && FieldList.FieldByLongSymbol(main)) ||
               namesSubFieldByNumber(symbol, false);
    if (!own && !main.empty())
        if (const TParamsFields* defaults = DefFields().GetParams(FProjectSymbol))
            own = defaults->GetParamsBySymbol(main, sub) != nullptr;
    if (!own)
        return;
    // The value as the field would have taken it, the first item of the line's comma text.
    const std::vector<std::u16string> items = ParseCommaText(value);
    const std::u16string valueShown = items.empty() ? std::u16string() : items.front();
    std::u16string where;
    if (app::IsDataTextBegin(section)) {
        where = u16("po wierszu [BEGINDATA], przed sekcjami dokumentu");
    } else {
        where = u16("w sekcji ") + ShortenedForMessage(section);
        if (!app::IsKnownDataTextSection(app::DataTextSectionOf(section)))
            where += u16(", której program nie zna");
    }
    LoadIssues.push_back({lineNo, symbol,
                          u16("wiersz stoi ") + where +
                              u16(", a pola dokumentu czyta się tylko z sekcji [FormulData]: "
                                  "wartość \"") +
                              ShortenedForMessage(valueShown) + u16("\" nie trafiłaby do pola."),
                          true, false});
}

std::u16string LineOutsideDocumentsText(std::u16string_view line, int64_t number,
                                        std::u16string_view section) {
    std::u16string text = u16("wiersz ") + IntToText(number) + u" (\"" +
                          ShortenedForMessage(app::DataTextLine(line)) + u16("\") stoi ");
    if (!section.empty())
        text += u16("w sekcji ") + ShortenedForMessage(section) + u" ";
    return text + u16("poza blokami dokumentów [BEGINDATA] … [ENDDATA]: nie należy do żadnego "
                      "dokumentu i żaden by go nie wczytał.");
}

std::u16string TooManyUndefinedFieldsText() {
    return u16("dokument podaje więcej niż ") + IntToText(int64_t(kUndefinedFieldLimit)) +
           u16(" pól, których nie ma w formularzu; to nie są dane tego formularza, dalszych "
               "wierszy nie odczytano.");
}

std::u16string FieldNameTooLongText(size_t length) {
    return u16("nazwa pola ma ") + IntToText(int64_t(length)) +
           u16(" znaków, a może mieć najwyżej ") + IntToText(int64_t(kFieldNameLimit)) + u".";
}

int32_t FirstTooLongFieldName(const std::vector<std::u16string>& lines, std::u16string* name) {
    // The sections as DataLoad takes them: field lines before any section and in
    // "[FormulData]", none in "[PARAM]" or another section, nothing after "[ENDDATA]".
    bool fieldSection = true;
    int32_t lineNo = 0;
    for (const std::u16string& line : lines) {
        ++lineNo;
        if (app::IsDataTextEnd(line))
            return 0;
        if (app::IsDataTextSection(line)) {
            const std::u16string section = app::DataTextSectionOf(line);
            fieldSection = section.empty() || section == u"[FORMULDATA]";
            continue;
        }
        if (!fieldSection)
            continue;
        const size_t eq = line.find(u'=');
        const size_t length = eq == std::u16string::npos ? line.size() : eq;
        if (length <= kFieldNameLimit)
            continue;
        if (name)
            *name = line.substr(0, length);
        return lineNo;
    }
    return 0;
}

int32_t TFormulData::DataLoad(const TStrings* s, bool noDefault, bool clearFields, bool add) {
    if (!s)
        return 0;
    DisableChange();
    auto reenable = ScopeGuard([this, s] {
        EnableChange();
        if (!s->empty())
            DataLoadToVimoCalc = true;
    });
    LoadIssues.clear();
    ReadLedger.clear();
    ReadLedger.reserve(s->size());
    if (!VarIsEmpty(GetClipboard(kSystemValuesRead)))
        SetClipboard(kSystemValuesRead, TVariant{});
    if (!add)
        FieldList.DataClear();
    if (FieldList.Count() == 0)
        return 0;
    if (!noDefault) {
        UpperCaseDoc = true;
        SetStrikeOutDoc(sof_ByChar);
        SetStrikeOutTypeDoc(sot_Cross);
        FontNameDoc = settingText(u"FontNameDoc");
        FontStyleDoc = StrToIntVal(settingText(u"FontStyleDoc"));
        FontColorDoc = StrToIntVal(settingText(u"FontColorDoc"));
        FontDocDefault = false;
    }
    std::map<std::u16string, std::u16string> renamed; // old ID (upper) -> new ID
    auto renamedId = [&](const std::u16string& id) {
        auto it = renamed.find(UpperText(id));
        return it == renamed.end() ? id : it->second;
    };
    bool sysValues = false;
    bool extSymbols = false;
    // The document's own lines, its fields' lines (also before any section), or neither.
    bool paramSection = false;
    bool fieldSection = true;
    // The current section's heading as written, for the lines that name it.
    std::u16string_view heading;
    int32_t lineNo = 0;
    // Each field read with the line it was read from, sorted by field.
    std::vector<std::pair<const TFormulField*, int32_t>> readAt;
    readAt.reserve(s->size());
    int32_t undefinedRead = 0;
    for (const auto& line : *s) {
        ++lineNo;
        if (app::IsDataTextEnd(line))
            return lineNo;
        if (app::IsDataTextSection(line)) {
            const std::u16string section = app::DataTextSectionOf(line);
            paramSection = section == u"[PARAM]";
            fieldSection = section.empty() || section == u"[FORMULDATA]";
            heading = app::DataTextLine(line);
            continue;
        }
        if (line.empty())
            continue;
        const std::u16string_view whole = line;
        const size_t eq = whole.find(u'=');
        const std::u16string_view rest =
            eq == std::u16string_view::npos ? std::u16string_view() : whole.substr(eq + 1);
        if (!paramSection && !fieldSection) {
            // Other sections are skipped, but not a field of this document in one of them.
            if (eq != std::u16string_view::npos)
                noteFieldOutsideFields(lineNo, whole.substr(0, eq), app::DataTextLine(rest),
                                       heading);
            continue;
        }
        if (!paramSection) {
            if (eq != 0 && !noteFieldLine(lineNo, whole.substr(0, eq), rest, sysValues, extSymbols,
                                          clearFields, readAt, undefinedRead))
                return lineNo;
            continue;
        }
        std::u16string key = UpperText(whole.substr(0, eq));
        std::u16string value(rest);
        if (OnLoadParam)
            OnLoadParam(this, key, value);
        if (key.empty())
            continue;
        if (key == u"ID") {
            TFormulData* other = FFormulDataList ? FFormulDataList->DataByID(value) : nullptr;
            if (!SameText(value, FID) && other && other != this) {
                const std::u16string fresh = GetUniqueID();
                renamed[UpperText(value)] = fresh;
                SetID(fresh);
            } else {
                SetID(value);
            }
        } else if (key.starts_with(u"MDID")) {
            AddMainDataID(renamedId(value));
        } else if (key.starts_with(u"LDID")) {
            AddLinkedDataID(renamedId(value));
        } else if (key == u"ALIAS") {
            SetAliasSymbol(value);
        } else if (key == u"SYSVALUES" || key == u"EXTSYMBOLS") {
            const bool system = key == u"SYSVALUES";
            (system ? sysValues : extSymbols) = value == u"1";
            if (system)
                SetClipboard(kSystemValuesRead, TextVar(sysValues ? u"1" : u"0"));
            // Either decides how every line after it is read: a value that is neither would
            // be taken as 0 without a word.
            if (value != u"0" && value != u"1")
                LoadIssues.push_back(
                    {lineNo, std::u16string(whole.substr(0, eq)),
                     u16("wiersz \"") + ShortenedForMessage(whole) +
                         u16("\": ustawienie przyjmuje tylko 0 lub 1 (") +
                         (system ? u16("1: wartości pól w postaci systemowej, 0: w postaci "
                                       "wyświetlanej")
                                 : u16("1: pola nazwane symbolami zewnętrznymi, 0: numerami")) +
                         u16("), a inna wartość zmieniłaby odczyt wszystkich pól."),
                     true, false, false, false, true});
        } else if (key == u"UPPERCASE") {
            UpperCaseDoc = value == u"1";
        } else if (key == u"STRIKEOUT") {
            const int32_t n = StrToIntVal(value);
            if (n >= sof_None && n <= sof_ByNullAndChar)
                SetStrikeOutDoc(static_cast<TStrikeOutField>(n));
        } else if (key == u"STRIKEOUTTYPE") {
            const int32_t n = StrToIntVal(value);
            if (n >= sot_None && n <= sot_HorzLine)
                SetStrikeOutTypeDoc(static_cast<TStrikeOutType>(n));
        } else if (key == u"FONTNAME") {
            FontNameDoc = value;
        } else if (key == u"FONTSTYLE") {
            FontStyleDoc = StrToIntVal(value);
        } else if (key == u"FONTDEF") {
            FontDocDefault = value == u"1";
        } else if (key == u"FONTCOLOR") {
            FontColorDoc = StrToIntVal(value);
            FontColorDocSelect = true;
        } else if (key == u"NOTE") {
            SetNote(MarkToCrLf(value));
        } else if (key == u"PRINT" || key == u"PRINT2") {
            TDateTime d = 0;
            if (!readPrintDate(value, d)) {
                Err.Add(u16("W odczytanych danych jest błędna data wydruku."), fe_UserTextError3,
                        u"");
                d = 0;
            }
            (key == u"PRINT" ? PrintedDateTime : PrintedDateTimeLast) = d;
        } else if (key == u"NOCALC") {
            NoCalc = value == u"1";
        } else if (key == u"NOEDIT") {
            NoEdit = value == u"1";
        } else if (key.size() == 4 && key.starts_with(u"ERR") && key[3] >= u'0' && key[3] <= u'3') {
            Err.Add(MarkToCrLf(value),
                    static_cast<TFormulError>(fe_UserTextError0 + (key[3] - u'0')), u"");
        } else if (key == u"NOSUBFIELDS") {
            NoSubfields = value == u"1";
        } else {
            noteFieldOutsideFields(lineNo, key, value, heading);
        }
    }
    if (NoCalc && !NoEdit)
        Err.Add(u16("Formularz ma wyłączone przeliczanie i kontrolę błędów."), fe_UserTextError3,
                u"");
    if (NoSubfields && !NoEdit)
        Err.Add(u16("Formularz ma wyłączone \"podpola\"."), fe_UserTextError3, u"");
    return static_cast<int32_t>(s->size());
}

void TFormulData::LinkSymbolsDataSaveToStrings(TStrings& s, bool withNull) const {
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        const TFormulField* f = FieldList.FormulField(i);
        if (f->LinkSymbols.empty())
            continue;
        if (!withNull && f->ValueText().empty())
            continue;
        for (const auto& key : ParseCommaText(f->LinkSymbols))
            if (!key.empty())
                s.push_back(key + u"=" + f->ValueText());
    }
}

void TFormulData::LinkSymbolsDataLoadFromStrings(const TStrings& s) {
    for (int32_t i = 0; i < FieldList.Count(); ++i) {
        TFormulField* f = FieldList.FormulField(i);
        if (f->LinkSymbols.empty())
            continue;
        for (const auto& key : ParseCommaText(f->LinkSymbols)) {
            if (key.empty())
                continue;
            for (const auto& line : s) {
                const size_t eq = line.find(u'=');
                if (eq != std::u16string::npos &&
                    SameText(std::u16string_view(line).substr(0, eq), key)) {
                    f->SetValue(TextVar(line.substr(eq + 1)));
                    break;
                }
            }
        }
    }
}

int32_t DataLoadText(TFormulData& document, std::u16string_view text, bool noDefault,
                     bool clearFields, bool add) {
    const TStrings lines = splitLines(text);
    return document.DataLoad(&lines, noDefault, clearFields, add);
}

} // namespace vimo::formdoc
