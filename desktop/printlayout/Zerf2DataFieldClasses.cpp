/*
 * Turns element parameters into typed field definitions, and holds, rounds and formats the values
 * printed through them. A definition takes its settings through AddParamValues, which hands each
 * recognised one to the class's readKey, and UpdateDefaultParams then fills blank separators and
 * formats. CreateDataField makes a value object tied to its definition, so the value can look up
 * rounding, decimals and groups there. A stored value loses its old visible text in SetValue and
 * is formatted again when GetValueVisible next needs it. Separators and date formats come from a
 * chain: the value's own parameter, the document, the definition, the design, with process-wide
 * settings as the last resort.
 */
#include "desktop/printlayout/Zerf2DataFieldClasses.h"

#include "base/text/DateText.h"
#include "base/text/Rounding.h"
#include "desktop/printlayout/Zerf2Params.h"
#include "platform/CNumbers.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <limits>

namespace vimo::zerf2 {

namespace {

std::u16string firstText(const TVariants& values) {
    return values.empty() ? std::u16string() : values[0].AsString();
}

// Reads the first value as a plain number. Amounts are held in units of 1/10,000, so 12500 comes
// back as 1.25. An empty list gives 0.
double firstReal(const TVariants& values) {
    if (values.empty())
        return 0;
    const TVariant& v = values[0];
    switch (v.Type) {
    case vtSingle:
    case vtDouble:
    case vtDate:
        return v.Real;
    case vtCurrency:
        return static_cast<double>(v.Int) / 10000.0;
    case vtString: {
        const std::string s = utf16ToUtf8(v.Str);
        char* end = nullptr;
        const double d = StrToDoubleC(s.c_str(), &end);
        // The whole text must be a number: "2.5" gives 2.5, while "2.5x" leaves a rest behind the
        // number and gives 0.
        return end && *end == 0 ? d : 0;
    }
    default:
        return static_cast<double>(v.Int);
    }
}

TZerf2RoundType roundTypeOf(const TVariants& values) {
    const int32_t v = values.empty() ? 0 : values[0].AsInteger();
    // The range is checked before the cast, so a code outside the enumeration falls back to
    // rt_Nearest and later comparisons see only known rounding types.
    return v >= rt_Nearest && v <= rt_Trunc ? static_cast<TZerf2RoundType>(v) : rt_Nearest;
}

// Clamps to 0..10. The upper end has a meaning of its own: with Dec at 10 and Round at 0 the
// setters do not round, and the formatter cuts trailing zeros.
int32_t decimalsOf(const TVariants& values) {
    const int32_t d = values.empty() ? 0 : values[0].AsInteger();
    return d < 0 ? 0 : d > 10 ? 10 : d;
}

char16_t firstChar(const std::u16string& s, char16_t fallback) {
    return s.empty() ? fallback : s[0];
}

// The list is built before the search, so every link of a separator chain is computed even when
// the first one is already filled.
std::u16string firstNonEmpty(std::initializer_list<std::u16string> list) {
    for (const auto& s : list)
        if (!s.empty())
            return s;
    return {};
}

std::u16string dropTrailingBlank(std::u16string s) {
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\u00A0'))
        s.pop_back();
    return s;
}

// The numeric value of a number variant (amounts and dates included).
long double numberOf(const TVariant& v) {
    switch (v.Type) {
    case vtSingle:
    case vtDouble:
    case vtDate:
        return v.Real;
    case vtCurrency:
        return static_cast<long double>(v.Int) / 10000.0L;
    default:
        return static_cast<long double>(v.Int);
    }
}

// Amounts count as floating here, dates and integers do not. The float and amount setters rely on
// this to refuse those kinds, and getters that also accept dates test vtDate separately.
bool isFloating(const TVariant& v) {
    return v.Type == vtSingle || v.Type == vtDouble || v.Type == vtCurrency;
}

// Largest amount a value can hold, in units of 1/10,000.
constexpr long double kMaxScaledAmount = 922337203685477.0L * 10000.0L;

// The decimal digits of a non-negative number rounded to a count of decimals.
void digitsOf(long double v, int32_t decimals, std::string& integerPart, std::string& fraction) {
    char buf[512];
    FormatC(buf, sizeof buf, "%.*Lf", static_cast<int>(decimals), v);
    const std::string s = buf;
    // With zero decimals the text has no dot; substr up to npos then keeps it whole as the integer
    // part and the fraction stays empty. 7.5 with two decimals splits into "7" and "50".
    const size_t dot = s.find('.');
    integerPart = s.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

} // namespace

// One constant record for the whole process, used where neither value, document, definition nor
// design gives a separator or format. The returned reference stays valid.
const TZerf2NumberSettings& Zerf2NumberSettings() {
    static const TZerf2NumberSettings settings{u',', u'\u00A0', u'-', u"yyyy-mm-dd"};
    return settings;
}

std::u16string GroupedNumber(bool negative, const std::string& integerDigits,
                             const std::string& fractionDigits, char16_t thousandSeparator,
                             char16_t decimalSeparator) {
    std::u16string out;
    const size_t n = integerDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // Groups are counted from the right by the digits still to come. For "1234567" a separator
        // goes in before index 1 (six left) and index 4 (three left); i > 0 keeps one from leading
        // the number.
        if (i > 0 && (n - i) % 3 == 0)
            out += thousandSeparator;
        out += static_cast<char16_t>(integerDigits[i]);
    }
    if (!fractionDigits.empty()) {
        out += decimalSeparator;
        for (char c : fractionDigits)
            out += static_cast<char16_t>(c);
    }
    return negative ? u"-" + out : out;
}

// Walks the pattern in runs of the same letter, ignoring case, and replaces each run of y, m or d.
// Only '/' becomes dateSeparator; other characters are copied, so the dashes of "yyyy-mm-dd" stay
// dashes whatever separator is passed.
std::u16string FormatZerf2Date(const std::u16string& pattern, double date, char16_t dateSeparator) {
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    auto two = [](int32_t v) {
        std::u16string s = utf8ToUtf16(std::to_string(v));
        return s.size() < 2 ? u"0" + s : s;
    };
    std::u16string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern[i];
        const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        size_t run = 1;
        while (i + run < pattern.size() &&
               (pattern[i + run] == c || pattern[i + run] == static_cast<char16_t>(lower - 32) ||
                pattern[i + run] == lower))
            ++run;
        // Quoted text is copied without its quotes and ends at the same quote character; an
        // unclosed quote takes the rest of the pattern. The position moves past the closing quote
        // rather than by the run length, hence the continue.
        if (c == u'"' || c == u'\'') {
            const size_t end = pattern.find(c, i + 1);
            out += pattern.substr(i + 1,
                                  end == std::u16string::npos ? std::u16string::npos : end - i - 1);
            i = end == std::u16string::npos ? pattern.size() : end + 1;
            continue;
        }
        if (lower == u'y') {
            // One or two letters give the year's last two digits, three or more the full year:
            // 2009 prints as 09 for "yy" and 2009 for "yyyy".
            out += run <= 2 ? two(y % 100) : utf8ToUtf16(std::to_string(y));
        } else if (lower == u'm') {
            out += run == 1 ? utf8ToUtf16(std::to_string(m)) : two(m);
        } else if (lower == u'd') {
            out += run == 1 ? utf8ToUtf16(std::to_string(d)) : two(d);
        } else if (c == u'/') {
            out.append(run, dateSeparator);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

// ---- field definitions

bool TZerf2FieldDef::AddParamValues(const std::u16string& symbol, const TVariants& values) {
    // The base class must accept the parameter first; on its refusal nothing reaches readKey.
    if (!TZerf2FieldDefinition::AddParamValues(symbol, values))
        return false;
    const int32_t code = ValueIDByName(symbol);
    // The symbol goes to its registered code and back to a name in upper case, so readKey compares
    // one spelling. Lists without values stop here, which is why the readKey methods may use
    // values[0] unchecked. A parameter no readKey takes still counts as accepted.
    if (code != 0 && !values.empty())
        readKey(toUpperPl(ValueNameByID(code)), values);
    return true;
}

std::u16string TZerf2FieldDef::Caption() const {
    const TVariants* v = Param(*this, GraphicClassesRegister(), u"CP");
    return v ? firstText(*v) : std::u16string();
}

std::u16string TZerf2FieldDef::SymbolVisible() const {
    const TVariants* v = Param(*this, GraphicClassesRegister(), u"SV");
    return v ? firstText(*v) : std::u16string();
}

// A missing or empty parameter means the field can be edited; any non-zero number forbids it.
bool TZerf2FieldDef::NoEdit() const {
    const TVariants* v = Param(*this, GraphicClassesRegister(), u"NE");
    return v && !v->empty() && (*v)[0].AsInteger() != 0;
}

// Answers nullptr for a definition without a value kind. Otherwise the new object gets its symbol,
// formula data and this definition before it is handed out, since rounding and formatting look the
// definition up. No reference is added here.
TZerf2Data* TZerf2FieldDef::CreateDataField(TZerf2CustomFormulData* formulData) {
    const char16_t* key = valueKindKey();
    if (!key)
        return nullptr;
    auto* value = static_cast<TZerf2Data*>(DataClassesRegister().CreateByKeyName(key));
    value->SetSymbol(Symbol());
    value->SetFormulData(formulData);
    value->SetFieldDef(this);
    return value;
}

// ID 0 means no field. The result is also nullptr without a design or its field definitions, or
// when the object found is not a TZerf2FieldDef, so callers must test it.
TZerf2FieldDef* TZerf2FieldDef::fieldByID(int32_t id) const {
    if (id == 0 || !FormulDesign() || !FormulDesign()->FieldsDef())
        return nullptr;
    return dynamic_cast<TZerf2FieldDef*>(FormulDesign()->FieldsDef()->Fields().ItemByID(id));
}

void TZerf2StringFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"M")
        Mask = firstText(values);
    else if (key == u"ML")
        MaxLength = values[0].AsInteger();
}

void TZerf2NumericFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"TC")
        ThousandChar = firstText(values);
}

// Each class takes its own keys and passes the others to its parent; dropping the final else would
// lose the inherited ones, here TC.
void TZerf2RealFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"DC")
        DecimalChar = firstText(values);
    else
        TZerf2NumericFieldDefinition::readKey(key, values);
}

// Fills only what is still empty, first from the design's defaults for this field and document,
// then from the process-wide settings. Afterwards neither character is empty, so a value's chain
// that reaches this definition goes no further.
void TZerf2RealFieldDefinition::UpdateDefaultParams(const std::u16string& documentID) {
    const TRDefaultParams d =
        FormulDesign() ? FormulDesign()->GetDefaultParams(ID(), documentID) : TRDefaultParams{};
    const TZerf2NumberSettings& s = Zerf2NumberSettings();
    if (DecimalChar.empty())
        DecimalChar = d.DecimalChar.empty() ? std::u16string(1, s.DecimalSeparator) : d.DecimalChar;
    if (ThousandChar.empty())
        ThousandChar =
            d.ThousandChar.empty() ? std::u16string(1, s.ThousandSeparator) : d.ThousandChar;
}

void TZerf2FloatFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"N")
        Min = firstReal(values);
    else if (key == u"X")
        Max = firstReal(values);
    else if (key == u"D")
        Dec = decimalsOf(values);
    else if (key == u"R")
        Round = static_cast<float>(firstReal(values));
    else if (key == u"RT")
        RoundType = roundTypeOf(values);
    else
        TZerf2RealFieldDefinition::readKey(key, values);
}

void TZerf2CurrencyFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    auto amount = [&] {
        // Converts to units of 1/10,000: 12.34 becomes 123400. The limit is tested before the
        // conversion to an integer, and a NaN fails that test too, so both give 0.
        const long double v = firstReal(values) * 10000.0L;
        return std::fabs(v) < kMaxScaledAmount ? static_cast<int64_t>(std::llroundl(v)) : 0;
    };
    if (key == u"N")
        Min = amount();
    else if (key == u"X")
        Max = amount();
    else if (key == u"D")
        Dec = decimalsOf(values);
    else if (key == u"R")
        Round = firstReal(values);
    else if (key == u"RT")
        RoundType = roundTypeOf(values);
    else
        TZerf2RealFieldDefinition::readKey(key, values);
}

void TZerf2OrdinalFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"N")
        Min = values[0].AsInteger();
    else if (key == u"X")
        Max = values[0].AsInteger();
    else
        TZerf2NumericFieldDefinition::readKey(key, values);
}

// DC is the date separator here, whereas in number definitions it is the decimal character. The
// format key is F in a definition but DF among a value's own parameters.
void TZerf2DateFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"N")
        Min = firstReal(values);
    else if (key == u"X")
        Max = firstReal(values);
    else if (key == u"F")
        DateFormat = firstText(values);
    else if (key == u"DC")
        DateChar = firstText(values);
}

// Works like the number version: a format or separator already read is kept, and only blanks are
// completed.
void TZerf2DateFieldDefinition::UpdateDefaultParams(const std::u16string& documentID) {
    const TRDefaultParams d =
        FormulDesign() ? FormulDesign()->GetDefaultParams(ID(), documentID) : TRDefaultParams{};
    const TZerf2NumberSettings& s = Zerf2NumberSettings();
    if (DateFormat.empty())
        DateFormat = d.DateFormat.empty() ? s.ShortDateFormat : d.DateFormat;
    if (DateChar.empty())
        DateChar = d.DateChar.empty() ? std::u16string(1, s.DateSeparator) : d.DateChar;
}

// BI holds a single ID here, that of the bits field this box belongs to. In the bits definition
// the same key lists the boxes, so the two point at each other.
void TZerf2BooleanFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key == u"G")
        Group = values[0].AsInteger();
    else if (key == u"BI")
        BitsFieldID = values[0].AsInteger();
}

TZerf2FieldDef* TZerf2BooleanFieldDefinition::GetMainField() const {
    return fieldByID(BitsFieldID);
}

void TZerf2BitsFieldDefinition::readKey(const std::u16string& key, const TVariants& values) {
    if (key != u"BI")
        return;
    // A repeated BI parameter replaces the earlier list instead of extending it. The order
    // matters: entry i belongs to character i of the bits text.
    FBoolFields.clear();
    for (const TVariant& v : values)
        FBoolFields.push_back(v.AsInteger());
}

int32_t TZerf2BitsFieldDefinition::GetBoolFieldID(int32_t index) const {
    // Reading outside the list gives 0, which fieldByID treats as no field, so GetSubField answers
    // nullptr there. SetBoolFieldID throws for the same index.
    return index >= 0 && index < BoolFieldCount() ? FBoolFields[static_cast<size_t>(index)] : 0;
}

void TZerf2BitsFieldDefinition::SetBoolFieldID(int32_t index, int32_t id) {
    if (index < 0 || index >= BoolFieldCount())
        throw PolishError(u"Przekoczenie zakresu.");
    FBoolFields[static_cast<size_t>(index)] = id;
}

TZerf2BooleanFieldDefinition* TZerf2BitsFieldDefinition::GetSubField(int32_t index) const {
    return dynamic_cast<TZerf2BooleanFieldDefinition*>(fieldByID(GetBoolFieldID(index)));
}

int32_t TZerf2BitsFieldDefinition::IndexOfSubField(int32_t subFieldID) const {
    for (int32_t i = 0; i < BoolFieldCount(); ++i)
        if (FBoolFields[static_cast<size_t>(i)] == subFieldID)
            return i;
    return -1;
}

// ---- bits values

TVariant TZerf2BitsData::GetValue(int32_t index) const {
    const std::u16string text = heldValue().AsString();
    // Index 0 or below means the whole text; single boxes count from 1. With "101", index 2 gives
    // "0" and index 4 gives an empty string, not "0".
    if (index <= 0)
        return TVariant::String(text);
    const auto pos = static_cast<size_t>(index - 1);
    return TVariant::String(pos < text.size() ? text.substr(pos, 1) : std::u16string());
}

std::u16string TZerf2BitsData::GetValueVisible(int32_t index) const {
    // Visible text that was set explicitly wins and is cut by the same index rule as the value;
    // otherwise the value itself is shown.
    if (!HasState(ds_SetValueVisible))
        return GetValue(index).AsString();
    const std::u16string& text = heldVisible();
    if (index <= 0)
        return text;
    const auto pos = static_cast<size_t>(index - 1);
    return pos < text.size() ? text.substr(pos, 1) : std::u16string();
}

// Writes the whole text for index 0 or below, or one box for a 1-based index. The group rule
// applies only to single boxes; a whole text is stored as given. Equal values are not stored
// again, but the visible text is dropped either way.
void TZerf2BitsData::SetValue(int32_t index, const TVariant& value) {
    if (index <= 0) {
        if (!(value == heldValue()))
            storeValue(value);
        dropVisible();
        return;
    }
    std::u16string text = heldValue().AsString();
    const std::u16string given = value.AsString();
    const char16_t c = given.empty() ? u'0' : given[0];
    const auto pos = static_cast<size_t>(index - 1);
    if (text.size() <= pos) {
        // Boxes before the written one that have no character yet are filled with '0', so
        // positions keep matching the field list. Writing '1' at index 4 into "1" gives "1001".
        text.resize(pos, u'0');
        text += c;
    } else {
        text[pos] = c;
    }
    if (auto* bits = dynamic_cast<TZerf2BitsFieldDefinition*>(FieldDef())) {
        const TZerf2BooleanFieldDefinition* box = bits->GetSubField(index - 1);
        // Boxes sharing a non-zero group exclude each other, like radio buttons. With three boxes
        // in one group and "100", writing '1' at index 3 first gives "101" and then "001". Group 0
        // means independent, and boxes beyond the end of the text are skipped so it does not grow.
        if (box && box->Group != 0)
            for (int32_t i = 0; i < bits->SubFieldCount(); ++i) {
                const TZerf2BooleanFieldDefinition* other = bits->GetSubField(i);
                if (i != index - 1 && other && other->Group == box->Group &&
                    static_cast<size_t>(i) < text.size())
                    text[static_cast<size_t>(i)] = u'0';
            }
    }
    const TVariant next = TVariant::String(text);
    if (!(next == heldValue()))
        storeValue(next);
    dropVisible();
}

// ---- values printed through a format

std::u16string TZerf2FormattedData::GetValueVisible(int32_t) const {
    // The order of checks matters: explicitly set or cached text comes before the value, an empty
    // or null value prints nothing, and a value of a foreign kind is shown as plain text, so
    // FormatValueVisible sees only the class's own kinds.
    if (HasState(ds_SetValueVisible))
        return heldVisible();
    const TVariant& v = heldValue();
    if (v.Type == vtEmpty || v.Type == vtNull)
        return {};
    if (!isOwnKind(v))
        return v.AsString();
    const std::u16string text = FormatValueVisible(v);
    cacheVisible(text);
    return text;
}

TRDefaultParams TZerf2FormattedData::documentDefaults() const {
    TRDefaultParams p;
    if (FormulData())
        FormulData()->GetDefaultParams(p);
    return p;
}

// Asks the design for defaults by field ID and document ID. Without a definition or design the
// record stays blank, and the chain moves on to its caller's fallback.
TRDefaultParams TZerf2FormattedData::designDefaults() const {
    TZerf2BasicGraph* def = FieldDef();
    if (!def || !def->FormulDesign())
        return {};
    return def->FormulDesign()->GetDefaultParams(def->ID(), FormulData() ? FormulData()->DocID()
                                                                         : std::u16string());
}

std::u16string TZerf2FormattedData::ownParam(const char16_t* key) const {
    const TVariants* v = Param(*this, DataClassesRegister(), key);
    return v ? firstText(*v) : std::u16string();
}

// Common start of the setters; true means the value is already dealt with. The visible text is
// dropped before any type check, so even a value refused later clears it. An empty string is
// stored as integer 0 with empty visible text, so the field prints blank rather than "0".
bool TZerf2FormattedData::beginSetValue(const TVariant& value) {
    dropVisible();
    if (value.IsString() && value.Str.empty()) {
        storeValue(TVariant::Integer(0));
        cacheVisible({});
        return true;
    }
    return false;
}

std::u16string TZerf2NumericData::GetThousandChar() const {
    auto* def = dynamic_cast<TZerf2NumericFieldDefinition*>(FieldDef());
    // The first non-empty source wins: the value's own TC, the document, the definition, then the
    // design.
    return firstNonEmpty({ownParam(u"TC"), documentDefaults().ThousandChar,
                          def ? def->ThousandChar : std::u16string(),
                          designDefaults().ThousandChar});
}

// ---- integers

TVariant TZerf2OrdinalData::GetValue(int32_t) const {
    const TVariant& v = heldValue();
    if (v.Type == vtInteger)
        return v;
    if (isFloating(v))
        return TVariant::Integer(std::llrint(numberOf(v)));
    return TVariant::Integer(0);
}

void TZerf2OrdinalData::SetValue(int32_t, const TVariant& value) {
    if (beginSetValue(value) || !value.IsNumber())
        return;
    const long double n = numberOf(value);
    // llrint has no defined result outside the 64-bit range, so numbers from 9.2e18 up, infinities
    // and NaN are turned away first and the held value stays.
    if (!std::isfinite(n) || std::fabs(n) >= 9.2e18L)
        return;
    const TVariant next = TVariant::Integer(std::llrint(n));
    if (heldValue().Type != vtInteger || heldValue().Int != next.Int)
        storeValue(next);
}

std::u16string TZerf2OrdinalData::FormatValueVisible(const TVariant& value) const {
    if (!dynamic_cast<TZerf2OrdinalFieldDefinition*>(FieldDef()))
        return value.AsString();
    const int64_t n = value.Int;
    // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose positive
    // counterpart does not fit into int64_t.
    const uint64_t mag = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // Only the value's own TC is asked for here, then the process-wide separator. The decimal
    // character passed is not used, as there is no fraction.
    return dropTrailingBlank(
        GroupedNumber(n < 0, std::to_string(mag), {},
                      firstChar(ownParam(u"TC"), Zerf2NumberSettings().ThousandSeparator), u','));
}

// ---- floating-point and amounts

std::u16string TZerf2FloatData::GetDecimalChar() const {
    const TZerf2BasicGraph* def = FieldDef();
    // Amount definitions are skipped here: their separator is the document's or the default.
    auto* floatDef = dynamic_cast<const TZerf2FloatFieldDefinition*>(def);
    return firstNonEmpty({ownParam(u"DC"), documentDefaults().DecimalChar,
                          floatDef ? floatDef->DecimalChar : std::u16string(),
                          designDefaults().DecimalChar});
}

TVariant TZerf2FloatData::GetValue(int32_t) const {
    const TVariant& v = heldValue();
    return isFloating(v) || v.Type == vtDate ? v : TVariant::Integer(0);
}

void TZerf2FloatData::SetValue(int32_t, const TVariant& value) {
    if (beginSetValue(value) || !isFloating(value))
        return;
    long double v = numberOf(value);
    // Round 0 together with Dec 10 means the number is kept as given. Any other pair is turned
    // into one power of ten to round to.
    if (auto* def = dynamic_cast<TZerf2FloatFieldDefinition*>(FieldDef());
        def && (def->Round != 0 || def->Dec != 10)) {
        const int32_t p = GetDigitExponent(static_cast<uint8_t>(def->Dec), def->Round);
        // Tests the size counted in rounding steps, not the number itself. With p = -2, 1e17 makes
        // 1e19 hundredths and is refused, though 1e17 alone would pass. The held value stays and
        // an error is recorded.
        if (!std::isfinite(v) || std::fabs(v) * std::pow(10.0L, -p) >= 9.2e18L) {
            AddErr(u"Prawdopodobnie zbyt duża liczba.");
            return;
        }
        const auto digits = static_cast<int8_t>(p);
        v = def->RoundType == rt_Nearest ? RoundNumber(digits, v)
            : def->RoundType == rt_Up    ? RoundUpNumber(digits, v)
                                         : TruncNumber(digits, v);
    }
    // The result is kept as a double even when an amount was passed in, and is stored only if type
    // or number differs.
    const TVariant next = TVariant::Double(static_cast<double>(v));
    if (heldValue().Type != vtDouble || heldValue().Real != next.Real)
        storeValue(next);
}

std::u16string TZerf2FloatData::FormatValueVisible(const TVariant& value) const {
    auto* def = dynamic_cast<TZerf2CurrencyFieldDefinition*>(FieldDef());
    // Decimals, grouping and the separator chain apply only under an amount definition. Other
    // values print as plain text with the dot replaced by the process-wide decimal separator.
    if (!def) {
        std::u16string plain = value.AsString();
        for (char16_t& c : plain)
            if (c == u'.')
                c = Zerf2NumberSettings().DecimalSeparator;
        return plain;
    }
    const char16_t dec = firstChar(GetDecimalChar(), u',');
    char16_t thousand = firstChar(GetThousandChar(), Zerf2NumberSettings().ThousandSeparator);
    // Equal separators would make the number unreadable, so the thousands one gives way: a comma
    // for decimals brings a dot, as in 1.234,50, and any other decimal character brings a space.
    if (thousand == dec)
        thousand = dec == u',' ? u'.' : u' ';
    std::string integerPart, fraction;
    bool negative = false;
    if (value.Type == vtCurrency) {
        // Exact from the scaled amount.
        int64_t a =
            def->Dec < 4 ? RoundCurrency(static_cast<int8_t>(-def->Dec), value.Int) : value.Int;
        negative = a < 0;
        const uint64_t mag = negative ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
        integerPart = std::to_string(mag / 10000);
        std::string four = std::to_string(mag % 10000);
        // The remainder needs its leading zeros: 10005 units are 1 and 5, and without padding to
        // "0005" the amount 1.0005 would print as 1.5.
        four.insert(0, 4 - four.size(), '0');
        // An amount has only four stored decimals. Fewer are cut from the padded text, already
        // rounded above, and more are filled with zeros: six decimals of "5678" give "567800".
        fraction = def->Dec <= 4 ? four.substr(0, static_cast<size_t>(def->Dec))
                                 : four + std::string(static_cast<size_t>(def->Dec - 4), '0');
    } else {
        const long double v = numberOf(value);
        negative = v < 0;
        digitsOf(std::fabs(v), def->Dec, integerPart, fraction);
    }
    // A small negative number can round to zero, such as -0.001 with two decimals. The sign is
    // dropped so that it does not print as minus zero.
    if (negative && integerPart.find_first_not_of('0') == std::string::npos &&
        fraction.find_first_not_of('0') == std::string::npos)
        negative = false;
    std::u16string text =
        dropTrailingBlank(GroupedNumber(negative, integerPart, fraction, thousand, dec));
    // Ten decimals mean as many as needed. "1,5000000000" becomes "1,5" and "100,0000000000"
    // becomes "100": the decimal separator stops the zero removal before the integer digits, and
    // is then removed itself.
    if (def->Dec == 10) {
        while (!text.empty() && text.back() == u'0')
            text.pop_back();
        if (!text.empty() && text.back() == dec)
            text.pop_back();
    }
    return text;
}

void TZerf2CurrencyData::SetValue(int32_t, const TVariant& value) {
    if (beginSetValue(value) || !isFloating(value))
        return;
    int64_t amount = 0;
    // An amount is taken over exactly. Only a real number is scaled, with the limit checked before
    // it becomes an integer.
    if (value.Type == vtCurrency) {
        amount = value.Int;
    } else {
        const long double scaled = static_cast<long double>(value.Real) * 10000.0L;
        if (!std::isfinite(scaled) || std::fabs(scaled) >= kMaxScaledAmount) {
            AddErr(u"Prawdopodobnie zbyt duża kwota.");
            return;
        }
        amount = std::llrint(scaled);
    }
    if (auto* def = dynamic_cast<TZerf2CurrencyFieldDefinition*>(FieldDef());
        def && (def->Round != 0 || def->Dec != 10)) {
        const auto p =
            static_cast<int8_t>(GetDigitExponent(static_cast<uint8_t>(def->Dec), def->Round));
        // Rounding up at the last places could pass the largest amount.
        if (p > -4 && std::fabs(static_cast<long double>(amount)) >=
                          kMaxScaledAmount - std::pow(10.0L, 4 + p)) {
            AddErr(u"Prawdopodobnie zbyt duża kwota.");
            return;
        }
        amount = def->RoundType == rt_Nearest ? RoundCurrency(p, amount)
                 : def->RoundType == rt_Up    ? RoundUpCurrency(p, amount)
                                              : TruncCurrency(p, amount);
    }
    // Type and number are both compared, so a first amount of 0 still replaces an empty value or
    // the integer 0 left by an empty string.
    if (heldValue().Type != vtCurrency || heldValue().Int != amount)
        storeValue(TVariant{vtCurrency, amount, 0, {}});
}

// ---- dates

std::u16string TZerf2DateTimeData::GetDateChar() const {
    auto* def = dynamic_cast<TZerf2DateFieldDefinition*>(FieldDef());
    return firstNonEmpty({ownParam(u"DC"), documentDefaults().DateChar,
                          def ? def->DateChar : std::u16string(), designDefaults().DateChar});
}

std::u16string TZerf2DateTimeData::GetDateFormat() const {
    auto* def = dynamic_cast<TZerf2DateFieldDefinition*>(FieldDef());
    // The value's own format key is DF. The result may be empty when no source has a format, so
    // FormatValueVisible adds the process-wide one.
    return firstNonEmpty({ownParam(u"DF"), documentDefaults().DateFormat,
                          def ? def->DateFormat : std::u16string(), designDefaults().DateFormat});
}

TVariant TZerf2DateTimeData::GetValue(int32_t) const {
    const TVariant& v = heldValue();
    return isFloating(v) || v.Type == vtDate ? v : TVariant::Integer(0);
}

void TZerf2DateTimeData::SetValue(int32_t, const TVariant& value) {
    // Only real date variants are accepted; a plain number is ignored even though dates are held
    // as numbers too.
    if (beginSetValue(value) || value.Type != vtDate)
        return;
    if (heldValue().Type != vtDate || heldValue().Real != value.Real)
        storeValue(value);
}

std::u16string TZerf2DateTimeData::FormatValueVisible(const TVariant& value) const {
    auto* def = dynamic_cast<TZerf2DateFieldDefinition*>(FieldDef());
    if (!def)
        return value.AsString();
    // A definition read without a format (its defaults not completed) prints by the chain.
    const std::u16string format =
        def->DateFormat.empty()
            ? firstNonEmpty({GetDateFormat(), Zerf2NumberSettings().ShortDateFormat})
            : def->DateFormat;
    // If formatting throws, the value's plain text is printed instead, so one bad date does not
    // stop the output.
    try {
        return FormatZerf2Date(format, value.Real,
                               firstChar(def->DateChar, Zerf2NumberSettings().DateSeparator));
    } catch (const std::exception&) {
        return value.AsString();
    }
}

} // namespace vimo::zerf2
