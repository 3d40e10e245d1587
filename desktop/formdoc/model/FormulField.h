#pragma once

// One field of a form document with its shareable value record.

#include "desktop/formdoc/model/ElementText.h"
#include "desktop/formdoc/model/ErrorList.h"
#include "desktop/formdoc/model/FormulTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo::formdoc {

class TFormulData;
class TFormulField;
class TFormulFieldList;
class TSourceElement;
struct TFieldIndexEntry;

struct TRFF_R {
    TVariant FValue;
    std::u16string FFormula;
    std::u16string FValueVisible;
    int32_t FPageNum = 0;
};

struct TRFF_R2 {
    int64_t FCurrency = 0; // 1/10,000
    long double FFloat = 0;
    int32_t FNumber = 0;
    TDateTime FDate = 0;
    TBits FBits;
    uint8_t FBool = 0; // 0 unknown, 1 false, 2 true
};

// Value record; an object so that a mirror field can share it.
class TRFF {
public:
    void Assign(const TRFF* source);
    void Clear() { R = TRFF_R{}; }
    TRFF_R R;
    TRFF_R2 R2;
};

using TFieldNotify = std::function<void(TFormulField*)>;

// A plain number as a field's system text or a data text holds it: digits with an optional
// sign, a decimal point or comma, spaces between groups (with noBreakSpaces also no-break
// spaces, as a person types a grouped amount). False for anything else, or a number beyond range.
bool ReadPlainNumber(std::u16string_view text, long double& x, bool noBreakSpaces = false);
// An amount (scaled by 10,000) in the system form of a field with the given decimals (10 at
// most): "-1234.50", no grouping, "." before the decimals.
std::u16string AmountSysText(int64_t amount, int32_t decimals);

class TFormulField {
public:
    TFormulField();
    virtual ~TFormulField();
    TFormulField(const TFormulField&) = delete;
    TFormulField& operator=(const TFormulField&) = delete;

    // Identity.
    const std::u16string& Symbol() const noexcept { return FSymbol; }
    void SetSymbol(std::u16string_view s) { FSymbol = s; }
    const std::u16string& SubSymbol() const noexcept { return FSubSymbol; }
    void SetSubSymbol(std::u16string_view s) { FSubSymbol = s; }
    std::u16string ExtSymbol() const;
    const std::u16string& OwnExtSymbol() const noexcept { return FExtSymbol; }
    void SetExtSymbol(std::u16string_view s);
    std::u16string LongSymbol() const;
    void SetLongSymbol(std::u16string_view s);
    // The position a message of the field is named by wherever a person reads it (the error
    // list and the batch road's lines, the checks before printing and sending): a square of a
    // choice ("10" with its boxes) by its position's number, not by the box's own label
    // ("10_2").
    std::u16string MessagePosition() const;
    int32_t SymbolAsInteger() const;
    void SetSymbolAsInteger(int32_t v) { FSymbol = IntToText(v); }
    std::u16string Caption;
    int32_t TabIndex = 0;
    int32_t SubTabIndex = 0;

    // Type and format.
    TDataType DataType = dt_Text;
    TDataSubType DataSubType = dst_BoolInd;
    bool TruncDec = false;
    uint8_t Decimal = 2;
    double FloatRound = 0;
    bool RoundToUp = false;
    // Shared with the layout element's, from which the field takes them.
    TElementText DateFormat;
    TElementText DateFormatVisible;
    bool NullVisible = false;
    bool NumNullVisible = false;
    bool NoNegativeCurrency = false;

    // Behaviour.
    bool NoEdit() const;
    bool OwnNoEdit() const noexcept { return FNoEdit; }
    void SetNoEdit(bool v) { FNoEdit = v; }
    bool NoTab = false;
    bool NoSave = false;
    bool Hidden = false;
    bool NoCalc = false;
    bool Calculate() const noexcept { return FCalculate; }
    void SetCalculate(bool v);
    bool IsCalculated() const noexcept { return FIsCalculated; }
    void SetIsCalculated(bool v);
    bool IsCalculatedFormatMode() const noexcept { return FIsCalculatedFormatMode; }
    void SetIsCalculatedFormatMode(bool v);
    bool IsResultField() const noexcept { return FIsResultField; }
    void SetIsResultField(bool v);
    bool OnlyTestErrors() const noexcept { return FOnlyTestErrors; }
    void SetOnlyTestErrors(bool v);
    bool NoErrorValue() const noexcept { return FNoErrorValue; }
    void SetNoErrorValue(bool v);
    bool SaveAll = false;
    bool NoUpperCase = false;

    // State.
    bool Changed = false;
    bool IsValueChanged = false;
    TFormulError Error() const;
    void SetError(TFormulError e);
    std::u16string ErrorText() const;
    void SetErrorText(std::u16string_view t) { FErrorText = t; }
    const void* ErrorSender() const;
    void SetErrorSender(const void* s) { FErrorSender = s; }
    // The field's own reading keeps its value as written, with an error of its kind ("60.000",
    // "600,001" among grosze, a box value no box shows): a calculation leaves it for the person
    // to mend.
    bool KeepsReadingError() const;
    TStrikeOutType StrikeOutType() const noexcept { return FStrikeOutType; }
    void SetStrikeOutType(TStrikeOutType v);
    TStrikeOutField StrikeOut() const noexcept { return FStrikeOut; }
    void SetStrikeOut(TStrikeOutField v);
    char16_t StrikeOutChar = u'X';

    // Links.
    TSourceElement* Source = nullptr;
    TFormulData* FormulData = nullptr;
    TFieldNotify OnChange;
    TFormulField* MainField() const noexcept { return FMainField; }
    void SetMainField(TFormulField* f);
    TFormulField* BitsField() const noexcept { return FBitsField; }
    void SetBitsField(TFormulField* f);
    TFormulField* SourceField() const noexcept { return FSourceField; }
    void SetSourceField(TFormulField* f);

    // Extra texts.
    const std::u16string& HelpLink() const noexcept { return FHelpLink; }
    void SetHelpLink(std::u16string_view v);
    std::u16string LinkSymbols;
    const std::u16string& AddendsString() const noexcept { return FAddendsString; }
    void SetAddendsString(std::u16string_view v);
    std::u16string Note;
    std::u16string LinkSection;
    int32_t LinkType = 0;
    std::u16string LinkVariantId;

    // Value.
    TVariant Value() const { return RFF->R.FValue; }
    virtual void SetValue(const TVariant& v);
    void SetValueText(std::u16string_view text) { SetValue(TextVar(text)); }
    std::u16string ValueText() const { return VarToText(RFF->R.FValue); }
    std::u16string ValueSys() const;
    void SetValueSys(std::u16string_view text);
    std::u16string ValueVisible() const;
    void SetValueVisible(std::u16string_view text);
    bool HasValueVisible() const noexcept { return IsValueVisible; }
    const std::u16string& Formula() const noexcept { return RFF->R.FFormula; }
    void SetFormula(std::u16string_view f) { RFF->R.FFormula = f; }
    std::u16string FormulaText() const;
    int32_t PageNum() const noexcept { return RFF->R.FPageNum; }
    void SetPageNum(int32_t p) { RFF->R.FPageNum = p; }

    int64_t AsCurrency();
    void SetAsCurrency(int64_t c);
    long double AsFloat() const { return RFF->R2.FFloat; }
    void SetAsFloat(long double x);
    int32_t AsNumber();
    void SetAsNumber(int32_t n);
    TDateTime AsDate() const { return RFF->R2.FDate; }
    void SetAsDate(TDateTime d);
    TBits AsBits();
    void SetAsBits(const TBits& s);
    TBits AsBitsVisible();
    virtual bool GetAsBoolean();
    virtual void SetAsBoolean(bool b);
    bool AsBooleanVisible();

    // Conversions with the field's formats; they set Error as they go.
    int64_t TextToCurrency(std::u16string_view value, bool sysValues);
    long double TextToFloat(std::u16string_view value, bool sysValues);
    int32_t TextToNumber(std::u16string_view value);
    TDateTime TextToDate(std::u16string_view value);
    TBits TextToBits(std::u16string_view value);
    TBits TextToBitsFrom0(std::u16string_view value);
    std::u16string FloatToText(long double x) const;
    std::u16string NumberToText(int64_t n) const;
    std::u16string DateToText(TDateTime d) const;
    static std::u16string BitsToText(const TBits& bits);
    static std::u16string BitsToTextFrom0(const TBits& bits) { return BitsToText(bits); }
    // False when the rounding overflows (Error is set then).
    bool RoundCurrency(int64_t& curr);
    bool RoundFloat(long double& x);
    // What the field's position holds, as the editor tells a rounded amount: "W tym polu kwotę
    // podaje się z dokładnością do grosza." (its rounding: the layout's decimals and step, the
    // calculation's step once it gave one).
    std::u16string PrecisionText() const;
    // PrecisionText when the number text gives a digit below the last place the field keeps
    // ("600,001" where grosze are kept, "12,5" in a whole number), which the field would round
    // or drop; empty when it gives none or is no number. sysValues: the text is a system value
    // ("600.001", the decimal point or comma, no grouping).
    std::u16string PrecisionRefusal(std::u16string_view value, bool sysValues) const;
    // Whether an amount position that rounds to the step (the calculation's: 1 for whole złoty)
    // keeps fewer places than this amount field does.
    bool KeepsMorePlacesThan(double step) const;
    // Why a system value of a date (the number of its day, 42430 for 01-03-2016) is no date the
    // field can hold: a fraction of a day, or a day outside the years a date shows ("20160301",
    // a date written as digits, would be a day of the year 57 000). Empty for a whole day within
    // them.
    static std::u16string SystemDateRefusal(std::u16string_view text, long double days);
    // The amount of a system number's text (x its figure) as this field keeps it: where the
    // field keeps fewer places than an amount's four and the text gives digits below them, its
    // digits as given rounded once to the field's places as the field rounds (to the nearest, up
    // or cut down); else the nearest 1/10,000 zł of x. Nothing when it does not fit an amount.
    std::optional<int64_t> SystemAmountOf(std::u16string_view text, long double x) const;
    // A system number's text as a person reads an amount, with every digit it gives
    // ("1.23449996e3": "1 234,49996"); empty when it is no such number or has more digits than a
    // message shows.
    static std::u16string AmountAsGiven(std::u16string_view text, char16_t decSep);
    // What a group of boxes takes, in the words of a refusal that is right for this field: the
    // characters, where its first box is and what its boxes are ("01" the first, "001" the
    // second), and whether one or several may be ticked.
    std::u16string BoxesText() const;
    // The text stored with the error, as set (ErrorText gives the kind's own words without one).
    const std::u16string& OwnErrorText() const noexcept { return FErrorText; }

    void UpdateFormat();
    void UpdateVisibleFormat();
    void Clear();
    void AssignParams(const TFormulField& source);
    // Every member of the source but the lists that hold a field and its links to other
    // fields (main and sub-fields, bits group, a shown value record): the value record's
    // contents are copied into this field's own.
    void CopyStateFrom(const TFormulField& source);
    // Every member as text, fields and elements named by pos (their place in the document).
    void DumpState(std::u16string& out,
                   const std::function<std::u16string(const void*)>& pos) const;

    // Sub-fields.
    void AddSubField(TFormulField* sub);
    void RemoveSubField(TFormulField* sub);
    int32_t SubFieldCount() const noexcept { return static_cast<int32_t>(SubFields.size()); }
    TFormulField* SubField(int32_t i) const;
    int32_t SubFieldIndexOf(const TFormulField* sub) const;
    void MainFieldDestroyed() { FMainField = nullptr; }
    bool IsResultFieldAll() const;

    // Bits groups.
    void AddBoolField(TFormulField* f);
    void RemoveBoolField(TFormulField* f);
    int32_t BoolFieldCount() const noexcept { return static_cast<int32_t>(BoolFields.size()); }
    TFormulField* BoolField(int32_t i) const {
        return BoolFields.at(static_cast<size_t>(i)).second;
    }
    void BitsFieldDestroyed() { FBitsField = nullptr; }

    bool GetMaxErrorWeight(TErrorMsgType& weight, bool useSubfields) const;
    bool SevereError() const;

    void AddHint(std::u16string_view tx, std::u16string_view idAkapitu, std::u16string_view idGR,
                 bool isLabelField);
    std::u16string Hint() const;

    virtual void DoChanged();

    // Separators and formats the field reads and writes with.
    char16_t DecSeparator() const;
    char16_t ThSeparator() const;

    TRFF* RFF = nullptr;
    TErrorList ExtErrors;
    int32_t DynamicLockValue = 0;
    TVariant OrgValue;
    bool IsValueVisible = false;
    bool Destroyed = false;

private:
    friend class TFormulFieldList;

    void storeValue(const TVariant& v, bool& changed);
    void storeFigures(const TVariant& v, const TVariant& old, const TRFF_R2& before, bool& changed);
    void afterStore(bool changed, bool forced);
    void notifyWrite(bool forced);
    // A conversion error with the words of why (none: the kind's own words).
    void setConversionError(TFormulError e, std::u16string_view why = {});
    // The set holds only bits of the group's boxes, and one where they exclude each other.
    bool boxesTake(const TBits& bits) const;
    // The lowest decimal place the field keeps (-2: grosze, 0: whole); false when it keeps
    // every digit it can hold.
    bool keptPlace(int32_t& place) const;
    TDateTime readDate(std::u16string text, std::u16string format, char16_t sep, bool& ok) const;
    char16_t dateSeparator() const;
    void writeBoolIntoBits(bool b);
    std::u16string numberText(std::u16string_view value, bool sysValues, bool amount, bool whole,
                              char16_t& decSep) const;

    std::u16string FSymbol, FExtSymbol, FSubSymbol;
    bool FNoEdit = false;
    bool FCalculate = false;
    bool FIsCalculated = false;
    bool FIsCalculatedFormatMode = false;
    bool FIsResultField = false;
    bool FOnlyTestErrors = false;
    bool FNoErrorValue = false;
    TFormulError FError = fe_none;
    std::u16string FErrorText;
    const void* FErrorSender = nullptr;
    TStrikeOutType FStrikeOutType = sot_Cross;
    TStrikeOutField FStrikeOut = sof_ByChar;
    TFormulField* FMainField = nullptr;
    TFormulField* FBitsField = nullptr;
    TFormulField* FSourceField = nullptr;
    std::u16string FHelpLink;
    std::u16string FAddendsString;
    std::unique_ptr<TRFF> FOwnRFF;
    std::vector<TFormulField*> SubFields;
    std::vector<std::pair<std::u16string, TFormulField*>> BoolFields; // sorted by key
    // Every field whose BitsField is this one, listed in BoolFields or not (a second box
    // with the same position points here too and must hear when this field goes).
    std::vector<TFormulField*> FBitsMembers;
    // Fields that show this field's value record; they keep a copy when this field goes.
    std::vector<TFormulField*> FMirrors;
    std::vector<std::u16string> HintList;
    bool SetValueTime = false;
    bool IsUpdateFormat = false;
    // The list that keeps this field's index entries (by symbol, by symbol and sub-symbol,
    // by external symbol, by Tab position), set and cleared by that list.
    const TFormulFieldList* FListedIn = nullptr;
    TFieldIndexEntry* FListEntries[4] = {};
    uint32_t FListCount = 0; // how many times field lists hold this field
};

} // namespace vimo::formdoc
