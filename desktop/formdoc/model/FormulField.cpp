#include "desktop/formdoc/model/FormulField.h"

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/SourceElement.h"
#include "platform/AmountRange.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <cmath>

#include <algorithm>
#include <new>

namespace vimo::formdoc {

void TRFF::Assign(const TRFF* source) {
    if (!source) {
        R = TRFF_R{};
        R2 = TRFF_R2{};
        return;
    }
    R = source->R;
    R2 = source->R2;
}

TFormulField::TFormulField() : FOwnRFF(std::make_unique<TRFF>()) {
    RFF = FOwnRFF.get();
}

TFormulField::~TFormulField() {
    Destroyed = true;
    for (TFormulField* mirror : FMirrors) {
        mirror->FOwnRFF = std::make_unique<TRFF>(*RFF);
        mirror->RFF = mirror->FOwnRFF.get();
        mirror->FSourceField = nullptr;
    }
    FMirrors.clear();
    if (FSourceField)
        std::erase(FSourceField->FMirrors, this);
    if (FBitsField)
        FBitsField->RemoveBoolField(this);
    for (TFormulField* member : FBitsMembers)
        member->BitsFieldDestroyed();
    FBitsMembers.clear();
    BoolFields.clear();
    if (FMainField)
        FMainField->RemoveSubField(this);
    for (TFormulField* sub : SubFields)
        sub->MainFieldDestroyed();
    SubFields.clear();
}

namespace {

// The mark of a negative amount read from a field that refuses one.
constexpr std::u16string_view kNegativeAmount = u"Kwota nie może być ujemna.";

// Whether the text is the label a field without one of its own is found by: its symbol, with
// the sub-symbol after "\\" when it has one.
bool isSymbolKey(std::u16string_view s, std::u16string_view symbol,
                 std::u16string_view subSymbol) noexcept {
    if (subSymbol.empty())
        return s == symbol;
    return s.size() == symbol.size() + 1 + subSymbol.size() && s.starts_with(symbol) &&
           s[symbol.size()] == u'\\' && s.ends_with(subSymbol);
}

} // namespace

void TFormulField::CopyStateFrom(const TFormulField& source) {
    FSymbol = source.FSymbol;
    FExtSymbol = source.FExtSymbol;
    FSubSymbol = source.FSubSymbol;
    Caption = source.Caption;
    TabIndex = source.TabIndex;
    SubTabIndex = source.SubTabIndex;
    DataType = source.DataType;
    DataSubType = source.DataSubType;
    TruncDec = source.TruncDec;
    Decimal = source.Decimal;
    FloatRound = source.FloatRound;
    RoundToUp = source.RoundToUp;
    DateFormat = source.DateFormat;
    DateFormatVisible = source.DateFormatVisible;
    NullVisible = source.NullVisible;
    NumNullVisible = source.NumNullVisible;
    NoNegativeCurrency = source.NoNegativeCurrency;
    FNoEdit = source.FNoEdit;
    NoTab = source.NoTab;
    NoSave = source.NoSave;
    Hidden = source.Hidden;
    NoCalc = source.NoCalc;
    FCalculate = source.FCalculate;
    FIsCalculated = source.FIsCalculated;
    FIsCalculatedFormatMode = source.FIsCalculatedFormatMode;
    FIsResultField = source.FIsResultField;
    FOnlyTestErrors = source.FOnlyTestErrors;
    FNoErrorValue = source.FNoErrorValue;
    SaveAll = source.SaveAll;
    NoUpperCase = source.NoUpperCase;
    Changed = source.Changed;
    IsValueChanged = source.IsValueChanged;
    FError = source.FError;
    FErrorText = source.FErrorText;
    FErrorSender = source.FErrorSender;
    FStrikeOutType = source.FStrikeOutType;
    FStrikeOut = source.FStrikeOut;
    StrikeOutChar = source.StrikeOutChar;
    Source = source.Source;
    FormulData = source.FormulData;
    OnChange = source.OnChange;
    FHelpLink = source.FHelpLink;
    LinkSymbols = source.LinkSymbols;
    FAddendsString = source.FAddendsString;
    Note = source.Note;
    LinkSection = source.LinkSection;
    LinkType = source.LinkType;
    LinkVariantId = source.LinkVariantId;
    if (FSourceField)
        SetSourceField(nullptr);
    RFF->R = source.RFF->R;
    RFF->R2 = source.RFF->R2;
    ExtErrors = source.ExtErrors;
    DynamicLockValue = source.DynamicLockValue;
    OrgValue = source.OrgValue;
    IsValueVisible = source.IsValueVisible;
    Destroyed = source.Destroyed;
    HintList = source.HintList;
    SetValueTime = source.SetValueTime;
    IsUpdateFormat = source.IsUpdateFormat;
}

std::u16string TFormulField::ExtSymbol() const {
    if (!FExtSymbol.empty())
        return FExtSymbol;
    if (FSubSymbol.empty())
        return FSymbol;
    return FSymbol + u"\\" + FSubSymbol;
}

void TFormulField::SetExtSymbol(std::u16string_view s) {
    if (s == FExtSymbol)
        return;
    if (!FormulData) {
        FExtSymbol = s;
        return;
    }
    // Binding gives most fields their own symbol as their label: a field found first under
    // that very key already would be keyed again to the same place.
    if (FExtSymbol.empty() && !s.empty() && isSymbolKey(s, FSymbol, FSubSymbol) &&
        FormulData->FieldList.FieldByExtSymbol(s) == this) {
        FExtSymbol = s;
        return;
    }
    const std::u16string oldKey = ExtSymbol();
    FExtSymbol = s;
    FormulData->FieldList.ExtSymbolChanged(this, oldKey);
}

std::u16string TFormulField::LongSymbol() const {
    if (FSubSymbol.empty())
        return FSymbol;
    return FSymbol + u"/" + FSubSymbol;
}

std::u16string TFormulField::MessagePosition() const {
    return FSubSymbol.empty() ? ExtSymbol() : FSymbol;
}

void TFormulField::SetLongSymbol(std::u16string_view s) {
    const size_t slash = s.find(u'/');
    if (slash == std::u16string_view::npos) {
        FSymbol = s;
        FSubSymbol.clear();
        return;
    }
    FSymbol = s.substr(0, slash);
    FSubSymbol = s.substr(slash + 1);
}

int32_t TFormulField::SymbolAsInteger() const {
    int32_t v = 0;
    return TryTextToInt(FSymbol, v) ? v : 0;
}

bool TFormulField::NoEdit() const {
    return FNoEdit || (FormulData && FormulData->NoEdit);
}

void TFormulField::SetCalculate(bool v) {
    if (v == FCalculate)
        return;
    FCalculate = v;
    OrgValue = RFF->R.FValue;
}

namespace {

// Group flags written on a member go to the whole group and its bits field.
template <typename Setter> void forGroup(TFormulField* self, Setter set) {
    TFormulField* bits = self->BitsField();
    if (self->DataType != dt_Boolean || !bits) {
        set(self);
        return;
    }
    set(bits);
    for (int32_t i = 0; i < bits->BoolFieldCount(); ++i)
        set(bits->BoolField(i));
}

} // namespace

void TFormulField::SetIsCalculated(bool v) {
    forGroup(this, [v](TFormulField* f) { f->FIsCalculated = v; });
}

void TFormulField::SetIsCalculatedFormatMode(bool v) {
    forGroup(this, [v](TFormulField* f) { f->FIsCalculatedFormatMode = v; });
}

void TFormulField::SetOnlyTestErrors(bool v) {
    forGroup(this, [v](TFormulField* f) { f->FOnlyTestErrors = v; });
}

void TFormulField::SetIsResultField(bool v) {
    FIsResultField = v;
    if (v && FErrorText == kNegativeAmount) {
        FError = fe_none;
        FErrorText.clear();
    }
}

void TFormulField::SetNoErrorValue(bool v) {
    FNoErrorValue = v;
    if (v && !(FError >= fe_ValueNoComp && FError <= fe_UserTextError3))
        FError = fe_none;
}

TFormulError TFormulField::Error() const {
    return FSourceField ? FSourceField->Error() : FError;
}

void TFormulField::SetError(TFormulError e) {
    if (FNoErrorValue && !(e >= fe_ValueNoComp && e <= fe_UserTextError3))
        return;
    FError = e;
}

std::u16string TFormulField::ErrorText() const {
    if (FSourceField)
        return FSourceField->ErrorText();
    // A reading that says why the text does not fit the field ("W tym polu kwotę podaje się z
    // dokładnością do grosza.", what the boxes take) is told in those words.
    switch (FError) {
    case fe_none:
        return {};
    case fe_TextNotValid:
        return !FErrorText.empty() ? FErrorText
                                   : u16("Wprowadzony tekst nie jest prawidłową liczbą ani "
                                         "wyrażeniem matematycznym.");
    case fe_DateNotValid:
        return !FErrorText.empty() ? FErrorText : u16("Wprowadzona data nie jest prawidłowa.");
    case fe_FloatNotValid:
        return !FErrorText.empty() ? FErrorText : u16("Liczba jest nieprawidłowa (zbyt duża ?).");
    case fe_CurrNotValid:
        return !FErrorText.empty() ? FErrorText : u16("Kwota jest nieprawidłowa (zbyt duża ?).");
    case fe_ValueNoComp:
        return FErrorText.empty() ? u16("Zawartość pola jest niezgodna z obliczoną wartością!")
                                  : FErrorText;
    case fe_UserTextError0:
    case fe_UserTextError1:
    case fe_UserTextError2:
    case fe_UserTextError3:
        return FErrorText;
    case fe_TextToLong:
        return FErrorText.empty() ? u16("Tekst jest zbyt długi.") : FErrorText;
    default:
        return {};
    }
}

const void* TFormulField::ErrorSender() const {
    return FSourceField ? FSourceField->ErrorSender() : FErrorSender;
}

void TFormulField::SetStrikeOutType(TStrikeOutType v) {
    if (v == FStrikeOutType)
        return;
    FStrikeOutType = v;
    DoChanged();
}

void TFormulField::SetStrikeOut(TStrikeOutField v) {
    if (v == FStrikeOut)
        return;
    FStrikeOut = v;
    DoChanged();
}

void TFormulField::SetMainField(TFormulField* f) {
    if (f == FMainField)
        return;
    if (FMainField)
        FMainField->RemoveSubField(this);
    FMainField = f;
    if (f)
        f->AddSubField(this);
}

void TFormulField::SetBitsField(TFormulField* f) {
    if (f == FBitsField)
        return;
    if (FBitsField)
        FBitsField->RemoveBoolField(this);
    FBitsField = nullptr;
    if (f)
        f->AddBoolField(this);
}

void TFormulField::SetSourceField(TFormulField* f) {
    if (f == FSourceField || f == this)
        return;
    // What can fail is done before anything changes: the source knows its mirror before the
    // mirror shares its record, and a field that leaves its source has its own record first.
    // A mirror its source does not know would keep the record after the source went.
    std::unique_ptr<TRFF> own = f ? nullptr : std::make_unique<TRFF>();
    if (f)
        f->FMirrors.push_back(this);
    if (FSourceField)
        std::erase(FSourceField->FMirrors, this);
    FSourceField = f;
    if (f) {
        FOwnRFF.reset();
        RFF = f->RFF;
        NoSave = true;
        return;
    }
    FOwnRFF = std::move(own);
    RFF = FOwnRFF.get();
}

void TFormulField::SetHelpLink(std::u16string_view v) {
    FHelpLink = v;
    for (TFormulField* sub : SubFields)
        if (sub != this && sub->FHelpLink.empty())
            sub->FHelpLink = v;
}

void TFormulField::SetAddendsString(std::u16string_view v) {
    if (v == FAddendsString)
        return;
    const bool had = !FAddendsString.empty();
    FAddendsString = v;
    const bool has = !FAddendsString.empty();
    if (has && !had)
        ++DynamicLockValue;
    else if (!has && had && DynamicLockValue > 0)
        --DynamicLockValue;
}

// ---- value writes ----

void TFormulField::notifyWrite(bool forced) {
    SetValueTime = false;
    if (FormulData)
        FormulData->JestZapisDoPola(this, forced);
}

void TFormulField::afterStore(bool changed, bool forced) {
    if (changed) {
        RFF->R.FFormula.clear();
        IsValueVisible = false;
        RFF->R.FValueVisible.clear();
        IsValueChanged = true;
        DoChanged();
    } else if (forced) {
        IsValueChanged = true;
        DoChanged();
    }
}

void TFormulField::storeValue(const TVariant& v, bool& changed) {
    TVariant old = RFF->R.FValue;
    const TRFF_R2 before = RFF->R2;
    RFF->R.FValue = v;
    // Memory running out before the figures are the value's gives the record back as it was:
    // a value with another value's figures would show one and be calculated as the other.
    try {
        storeFigures(v, old, before, changed);
    } catch (const std::bad_alloc&) {
        RFF->R.FValue = std::move(old);
        RFF->R2 = before;
        throw;
    }
}

void TFormulField::storeFigures(const TVariant& v, const TVariant& old, const TRFF_R2& before,
                                bool& changed) {
    TRFF_R2& c = RFF->R2;
    const std::u16string text = VarToText(v);
    const bool emptyBool = DataType == dt_Boolean && text.empty();
    if (!emptyBool) {
        c.FCurrency = 0;
        c.FFloat = 0;
        c.FNumber = 0;
        c.FDate = 0;
        c.FBits.reset();
        c.FBool = 0;
    }
    switch (DataType) {
    case dt_Currency:
        c.FCurrency = TextToCurrency(text, false);
        c.FFloat = static_cast<long double>(c.FCurrency) / 10000;
        changed = c.FCurrency != before.FCurrency;
        break;
    case dt_Percent:
    case dt_Float: {
        c.FFloat = TextToFloat(text, false);
        const long double scaled = c.FFloat * 10000;
        c.FCurrency = (scaled > 9.2e18L || scaled < -9.2e18L) ? 0 : std::llroundl(scaled);
        changed = c.FFloat != before.FFloat;
        break;
    }
    case dt_Number:
        c.FNumber = TextToNumber(text);
        changed = c.FNumber != before.FNumber;
        break;
    case dt_Date:
        if (!text.empty()) {
            c.FDate = TextToDate(text);
            if (c.FDate != 0 && FError == fe_none)
                RFF->R.FValue = TextVar(DateToText(c.FDate));
        } else {
            c.FDate = 0;
            SetError(fe_none);
        }
        changed = c.FDate != before.FDate;
        break;
    case dt_Bits: {
        c.FBits = TextToBits(text);
        for (auto& [key, member] : BoolFields) {
            const int32_t bit = member->SubTabIndex;
            member->SetValue(TVariant(bit >= 0 && bit <= 255 && c.FBits.test(bit)));
        }
        // A bit that no box of the group has, or two answers where the boxes exclude each
        // other, would be shown as boxes other than written: kept as written, with the error
        // (after the boxes, whose writes read the group's text again).
        if (FError == fe_TextNotValid || (FError == fe_none && !boxesTake(c.FBits)))
            setConversionError(fe_TextNotValid, BoxesText());
        changed = c.FBits != before.FBits;
        break;
    }
    case dt_Boolean: {
        if (text.empty()) {
            changed = !VarSame(old, v);
            break;
        }
        bool b = false;
        if (const auto* pb = std::get_if<bool>(&v)) {
            b = *pb;
        } else if (SameText(text, u"True")) {
            b = true;
        } else if (SameText(text, u"False")) {
            b = false;
        } else {
            int32_t n = 0;
            if (!TryTextToInt(text, n))
                throw PolishError(u"\"" + text + u16("\" nie jest prawidłową wartością logiczną."));
            b = n != 0;
        }
        c.FBool = b ? 2 : 1;
        // A box read again for its format is no new answer: its group keeps what it holds
        // (a value kept as written with its error, two answers among them, stays so).
        if (!IsUpdateFormat)
            writeBoolIntoBits(b);
        changed = c.FBool != before.FBool;
        break;
    }
    default:
        changed = !VarSame(old, v);
        break;
    }
    // A number with digits below the last place the field keeps would be shown and written
    // otherwise than it reads ("600,001" where grosze are kept): kept as written, with the
    // error of why, also when it is read again for its format.
    if (FError == fe_none && !text.empty() &&
        (DataType == dt_Currency || DataType == dt_Percent || DataType == dt_Float ||
         DataType == dt_Number))
        if (const std::u16string why = PrecisionRefusal(text, false); !why.empty())
            setConversionError(fe_TextNotValid, why);
}

void TFormulField::writeBoolIntoBits(bool b) {
    if (!FBitsField)
        return;
    TBits bits = FBitsField->AsBits();
    const bool inRange = SubTabIndex >= 0 && SubTabIndex <= 255;
    if (!b) {
        if (inRange)
            bits.reset(static_cast<size_t>(SubTabIndex));
    } else if (DataSubType == dst_BoolDepend) {
        bits.reset();
        if (inRange)
            bits.set(static_cast<size_t>(SubTabIndex));
    } else if (inRange) {
        bits.set(static_cast<size_t>(SubTabIndex));
    }
    FBitsField->SetAsBits(bits);
}

void TFormulField::SetValue(const TVariant& v) {
    if (SetValueTime || DynamicLockValue >= 1)
        return;
    SetValueTime = true;
    bool forced = IsUpdateFormat;
    auto notify = ScopeGuard([&] { notifyWrite(forced); });
    bool store = false;
    if (IsUpdateFormat && !VarIsEmpty(v)) {
        store = true;
    } else if (!VarSame(RFF->R.FValue, v)) {
        forced = true;
        store = true;
    }
    if (store) {
        bool changed = false;
        storeValue(v, changed);
        afterStore(changed, forced);
    }
}

namespace {

std::u16string fixedText(long double x, int32_t decimals) {
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed,
                           decimals >= 10 ? 10 : decimals);
    // A figure whose digits do not fit ("1e4000" in a decimal field) is written with its
    // exponent, which reads back as the same figure, never as what the buffer held.
    if (r.ec != std::errc())
        r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    return std::u16string(buf, r.ptr);
}

} // namespace

std::u16string AmountSysText(int64_t amount, int32_t decimals) {
    // An amount that its decimals show whole is written digit by digit: the same text as the
    // amount divided as a long double and printed fixed (whose error is far below the last
    // decimal at these sizes), at a tenth of the cost. Others are rounded by that printing.
    constexpr int64_t kDropped[] = {10000, 1000, 100, 10, 1};
    constexpr int64_t kExactBelow = 100'000'000'000'000'000;
    if (decimals < 0 || decimals > 4 || amount % kDropped[decimals] != 0 ||
        amount <= -kExactBelow || amount >= kExactBelow)
        return fixedText(static_cast<long double>(amount) / 10000, decimals);
    const uint64_t a = amount < 0 ? static_cast<uint64_t>(-amount) : static_cast<uint64_t>(amount);
    char16_t buf[32];
    char16_t* p = buf + sizeof buf / sizeof buf[0];
    uint64_t fraction = a % 10000 / static_cast<uint64_t>(kDropped[decimals]);
    for (int32_t i = 0; i < decimals; ++i, fraction /= 10)
        *--p = static_cast<char16_t>(u'0' + fraction % 10);
    if (decimals > 0)
        *--p = u'.';
    uint64_t whole = a / 10000;
    do {
        *--p = static_cast<char16_t>(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (amount < 0)
        *--p = u'-';
    return std::u16string(p, buf + sizeof buf / sizeof buf[0]);
}

std::u16string TFormulField::ValueSys() const {
    const TRFF_R2& c = RFF->R2;
    switch (DataType) {
    // An empty number has no system form, as an empty date has none: a "0.00" in its place
    // would be read back as a figure given (a typed 0 in the spouse's column of a return of one
    // person, a figure in a position the calculation leaves empty).
    case dt_Currency:
        return VarIsEmpty(RFF->R.FValue) ? std::u16string() : AmountSysText(c.FCurrency, Decimal);
    case dt_Percent:
    case dt_Float:
        return VarIsEmpty(RFF->R.FValue) ? std::u16string() : fixedText(c.FFloat, Decimal);
    case dt_Date: {
        if (c.FDate == 0)
            return {};
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, c.FDate, std::chars_format::scientific);
        return std::u16string(buf, r.ptr);
    }
    default:
        return ValueText();
    }
}

bool ReadPlainNumber(std::u16string_view text, long double& x, bool noBreakSpaces) {
    std::string ascii;
    for (char16_t ch : text) {
        if (ch == u' ' || (noBreakSpaces && (ch == u'\u00A0' || ch == u'\u202F')))
            continue;
        if (ch > 127)
            return false;
        ascii += static_cast<char>(ch == u',' ? '.' : ch);
    }
    const char* b = ascii.data();
    if (!ascii.empty() && ascii[0] == '+')
        ++b;
    const auto r = std::from_chars(b, ascii.data() + ascii.size(), x);
    return !ascii.empty() && r.ec == std::errc() && r.ptr == ascii.data() + ascii.size() &&
           std::isfinite(x);
}

namespace {

// Digits (after an optional sign) that name a whole number beyond 32 bits.
bool integerTooLarge(std::u16string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int64_t v = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i] - u'0');
        if (v > INT32_MAX)
            return true;
    }
    return false;
}

// [sign] digits and nothing else.
bool wholeDigits(std::u16string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

} // namespace

void TFormulField::SetValueSys(std::u16string_view text) {
    if (SetValueTime || DynamicLockValue >= 1)
        return;
    const TVariant nv = TextVar(text);
    if ((!IsUpdateFormat || text.empty()) && VarSame(RFF->R.FValue, nv))
        return;
    if (DataType != dt_Currency && DataType != dt_Percent && DataType != dt_Float &&
        DataType != dt_Number && DataType != dt_Date) {
        SetValue(nv);
        return;
    }
    SetValueTime = true;
    // Whatever ends the write, the field takes the next one.
    auto unlock = ScopeGuard([this] { SetValueTime = false; });
    TVariant old = RFF->R.FValue;
    TRFF_R2& c = RFF->R2;
    const TRFF_R2 before = c;
    // Memory running out before the figures are the value's gives the record back as it was.
    auto restore = ScopeGuard([this, &old, &before] {
        RFF->R.FValue = std::move(old);
        RFF->R2 = before;
    });
    RFF->R.FValue = nv;
    c.FCurrency = 0;
    c.FFloat = 0;
    c.FNumber = 0;
    long double x = 0;
    // Read as the data text's check reads it: grouped by blanks of either kind.
    const bool ok = ReadPlainNumber(text, x, true);
    std::u16string dateRefusal;
    // An amount or number beyond what the field keeps is an error of the field, never a
    // quiet zero.
    bool tooLarge = false;
    // A whole number's text that is no number.
    bool numberRefused = false;
    std::u16string numberWhy;
    switch (DataType) {
    case dt_Currency:
        if (const std::optional<int64_t> a = ok ? SystemAmountOf(text, x) : std::nullopt)
            c.FCurrency = *a;
        else if (ok)
            tooLarge = true;
        c.FFloat = static_cast<long double>(c.FCurrency) / 10000;
        break;
    case dt_Percent:
    case dt_Float:
        c.FFloat = ok ? x : 0;
        if (ok && x * 10000 < 9.2e18L && x * 10000 > -9.2e18L)
            c.FCurrency = std::llroundl(x * 10000);
        break;
    case dt_Number: {
        // The value text of a whole number is in display form, grouped ("9 999 999"), and is
        // written so as the system text: the grouping is not where the number stops.
        const char16_t th = ThSeparator();
        std::u16string digits(text);
        std::erase_if(digits, [th](char16_t ch) {
            return ch == u' ' || ch == u'\u00A0' || ch == u'\u202F' ||
                   (th != 0 && ch == th && ch != u'-' && ch != u'+');
        });
        // The whole text is the number: its digits, or a number as amounts are written among
        // system values ("6e3" is 6000, "12.0" is 12; a fraction is cut, its line said by the
        // reading). Anything else ("12ab") is kept as written with the field's error; its
        // leading digits were taken without a word.
        int32_t whole = 0;
        if (digits.empty()) {
            c.FNumber = 0;
        } else if (TryTextToInt(digits, whole)) {
            c.FNumber = whole;
        } else if (integerTooLarge(digits) && wholeDigits(digits)) {
            tooLarge = true;
        } else if (ok && x != std::trunc(x) &&
                   text.find_first_of(u"eE") != std::u16string_view::npos) {
            // A fraction in exponent form ("6e-3") is refused as a whole number's: cut, it
            // would be a figure no one wrote (0, which the window shows as nothing).
            numberRefused = true;
            numberWhy = PrecisionText();
        } else if (ok && std::trunc(x) <= 2147483647.0L && std::trunc(x) >= -2147483648.0L) {
            c.FNumber = static_cast<int32_t>(std::trunc(x));
        } else {
            tooLarge = ok;
            numberRefused = !ok;
        }
        break;
    }
    default:
        // A number that is no whole day the field shows keeps its text, refused with why; it
        // was taken as a day of the year 57 000 or without its fraction.
        if (ok)
            dateRefusal = SystemDateRefusal(text, x);
        c.FDate = ok && dateRefusal.empty() ? static_cast<double>(x) : 0;
        if (dateRefusal.empty())
            RFF->R.FValue =
                c.FDate == 0 ? TVariant(std::u16string()) : TextVar(DateToText(c.FDate));
        break;
    }
    restore.Dismiss();
    if (tooLarge)
        SetError(DataType == dt_Currency ? fe_CurrNotValid : fe_FloatNotValid);
    else
        SetError((ok || DataType == dt_Number) && !numberRefused ? fe_none : fe_TextNotValid);
    // The words of an earlier reading's error are not this one's.
    if (FError >= fe_TextNotValid && FError <= fe_CurrNotValid)
        FErrorText.clear();
    if (!VarSame(old, RFF->R.FValue)) {
        RFF->R.FFormula.clear();
        IsValueVisible = false;
        RFF->R.FValueVisible.clear();
        IsValueChanged = !(FCalculate && VarSame(RFF->R.FValue, OrgValue));
        DoChanged();
    }
    notifyWrite(false);
    // A refused date or whole number keeps its text as written: formatting its empty day or
    // its zero would clear it, and the error with it.
    if (dateRefusal.empty() && !numberRefused)
        UpdateVisibleFormat();
    // Formatting the kept zero again clears the field's error; the refusal stays.
    if (tooLarge)
        SetError(DataType == dt_Currency ? fe_CurrNotValid : fe_FloatNotValid);
    if (numberRefused)
        setConversionError(fe_TextNotValid, numberWhy);
    if (!dateRefusal.empty())
        setConversionError(fe_DateNotValid, dateRefusal);
}

std::u16string TFormulField::ValueVisible() const {
    return IsValueVisible ? RFF->R.FValueVisible : ValueText();
}

void TFormulField::SetValueVisible(std::u16string_view text) {
    const bool hold = text != ValueText();
    const bool wasHeld = IsValueVisible;
    const std::u16string before = RFF->R.FValueVisible;
    IsValueVisible = hold;
    RFF->R.FValueVisible = hold ? std::u16string(text) : std::u16string();
    if (hold != wasHeld || before != RFF->R.FValueVisible)
        DoChanged();
}

std::u16string TFormulField::FormulaText() const {
    return RFF->R.FFormula.empty() ? ValueText() : RFF->R.FFormula;
}

// ---- typed reads and writes ----

int64_t TFormulField::AsCurrency() {
    const int64_t c = RFF->R2.FCurrency;
    if (c < 0 && NoNegativeCurrency && !FIsResultField) {
        SetError(fe_UserTextError2);
        FErrorText = kNegativeAmount;
        FErrorSender = this;
    }
    return c;
}

bool TFormulField::KeepsReadingError() const {
    return ErrorSender() == this && Error() >= fe_TextNotValid && Error() <= fe_CurrNotValid;
}

// A field that keeps its value as written with an error ("600,001" among grosze) takes the same
// figure written anew: it is rounded and shown as the field keeps it.
void TFormulField::SetAsCurrency(int64_t c) {
    if (IsUpdateFormat ? VarIsEmpty(RFF->R.FValue)
                       : (c == RFF->R2.FCurrency && c != 0 && !KeepsReadingError()))
        return;
    RFF->R.FFormula.clear();
    if (!RoundCurrency(c))
        return;
    if (c != 0 || NullVisible)
        SetValue(TextVar(FloatToText(static_cast<long double>(c) / 10000)));
    else
        SetValue(TextVar(u""));
}

void TFormulField::SetAsFloat(long double x) {
    if (IsUpdateFormat ? VarIsEmpty(RFF->R.FValue)
                       : (x == RFF->R2.FFloat && x != 0 && !KeepsReadingError()))
        return;
    RFF->R.FFormula.clear();
    // An overflow keeps the value and the error, as amounts do; the caller goes on.
    if (!RoundFloat(x))
        return;
    if (x != 0 || NullVisible)
        SetValue(TextVar(FloatToText(x)));
    else
        SetValue(TextVar(u""));
}

int32_t TFormulField::AsNumber() {
    if (RFF->R2.FNumber == 0 && !ValueText().empty()) {
        const TFormulError e = FError;
        const std::u16string t = FErrorText;
        const void* s = FErrorSender;
        const int32_t n = TextToNumber(ValueText());
        FError = e;
        FErrorText = t;
        FErrorSender = s;
        return n;
    }
    return RFF->R2.FNumber;
}

void TFormulField::SetAsNumber(int32_t n) {
    if (IsUpdateFormat ? VarIsEmpty(RFF->R.FValue)
                       : (n == RFF->R2.FNumber && n != 0 && !KeepsReadingError()))
        return;
    RFF->R.FFormula.clear();
    if (n != 0 || NumNullVisible)
        SetValue(TextVar(NumberToText(n)));
    else
        SetValue(TextVar(u""));
}

void TFormulField::SetAsDate(TDateTime d) {
    if (IsUpdateFormat ? VarIsEmpty(RFF->R.FValue) : (d == RFF->R2.FDate && d != 0))
        return;
    RFF->R.FFormula.clear();
    if (d != 0 || NullVisible)
        SetValue(TextVar(DateToText(d)));
    else
        SetValue(TextVar(u""));
}

TBits TFormulField::AsBits() {
    if (RFF->R2.FBits.none() && !ValueText().empty())
        RFF->R2.FBits = TextToBits(ValueText());
    return RFF->R2.FBits;
}

void TFormulField::SetAsBits(const TBits& s) {
    if (s == RFF->R2.FBits && s.any())
        return;
    RFF->R.FFormula.clear();
    SetValue(TextVar(BitsToText(s)));
}

TBits TFormulField::AsBitsVisible() {
    if (RFF->R2.FBits.none() || !IsValueVisible)
        return {};
    return TextToBits(RFF->R.FValueVisible);
}

bool TFormulField::GetAsBoolean() {
    if (RFF->R2.FBool == 0 && !ValueText().empty()) {
        const TVariant& v = RFF->R.FValue;
        bool b = false;
        if (const auto* pb = std::get_if<bool>(&v)) {
            b = *pb;
        } else {
            const std::u16string t = ValueText();
            int32_t n = 0;
            b = SameText(t, u"True") || (TryTextToInt(t, n) && n != 0);
        }
        RFF->R2.FBool = b ? 2 : 1;
    }
    return RFF->R2.FBool == 2;
}

void TFormulField::SetAsBoolean(bool b) {
    if (RFF->R2.FBool == (b ? 2 : 1))
        return;
    RFF->R.FFormula.clear();
    RFF->R2.FBool = b ? 2 : 1;
    SetValue(TVariant(b));
}

bool TFormulField::AsBooleanVisible() {
    if (FBitsField && FBitsField->IsValueVisible &&
        FBitsField->RFF->R.FValueVisible != FBitsField->ValueText()) {
        const TBits bits = FBitsField->AsBitsVisible();
        return SubTabIndex >= 0 && SubTabIndex <= 255 &&
               bits.test(static_cast<size_t>(SubTabIndex));
    }
    return GetAsBoolean();
}

// ---- formats ----

void TFormulField::UpdateFormat() {
    IsUpdateFormat = true;
    auto done = ScopeGuard([this] { IsUpdateFormat = false; });
    SetValue(RFF->R.FValue);
}

void TFormulField::UpdateVisibleFormat() {
    IsUpdateFormat = true;
    auto done = ScopeGuard([this] { IsUpdateFormat = false; });
    switch (DataType) {
    case dt_Currency:
        SetAsCurrency(RFF->R2.FCurrency);
        break;
    case dt_Percent:
    case dt_Float:
        SetAsFloat(RFF->R2.FFloat);
        break;
    case dt_Number:
        SetAsNumber(RFF->R2.FNumber);
        break;
    case dt_Date:
        SetAsDate(RFF->R2.FDate);
        break;
    default:
        break;
    }
}

void TFormulField::Clear() {
    RFF->R.FValue = TVariant{};
    FAddendsString.clear();
    RFF->R.FFormula.clear();
    RFF->R.FValueVisible.clear();
    IsValueVisible = false;
    FErrorText.clear();
    DynamicLockValue = 0;
    RFF->R2 = TRFF_R2{};
    FError = fe_none;
    Changed = false;
    IsValueChanged = false;
    FOnlyTestErrors = false;
}

void TFormulField::AssignParams(const TFormulField& s) {
    DataType = s.DataType;
    TruncDec = s.TruncDec;
    Decimal = s.Decimal;
    FloatRound = s.FloatRound;
    IsValueVisible = s.IsValueVisible;
    FNoEdit = s.FNoEdit;
    DateFormat = s.DateFormat;
    Source = s.Source;
    OnChange = s.OnChange;
    FormulData = s.FormulData;
    DataSubType = s.DataSubType;
    TabIndex = s.TabIndex;
    SubTabIndex = s.SubTabIndex;
    NullVisible = s.NullVisible;
    NumNullVisible = s.NumNullVisible;
    FStrikeOutType = s.FStrikeOutType;
    FStrikeOut = s.FStrikeOut;
    StrikeOutChar = s.StrikeOutChar;
    DateFormatVisible = s.DateFormatVisible;
    NoTab = s.NoTab;
    Hidden = s.Hidden;
    FHelpLink = s.FHelpLink;
    SetPageNum(s.PageNum());
}

} // namespace vimo::formdoc
