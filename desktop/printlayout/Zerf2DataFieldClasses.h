#pragma once

// The typed fields of FIELDSDEF (text, amount, floating-point, integer, date, yes/no box and
// bits) and the value classes of a document's fields: their keys, the separators and formats in
// effect, the definition's rounding and the text printed in a field's boxes.

#include "desktop/printlayout/Zerf2Formuls.h"

namespace vimo::zerf2 {

// The number and date settings every separator chain ends with. Printing follows the official
// Polish forms, so these are fixed rather than taken from the desktop's locale.
struct TZerf2NumberSettings {
    char16_t DecimalSeparator;
    char16_t ThousandSeparator;
    char16_t DateSeparator;
    std::u16string ShortDateFormat;
};
const TZerf2NumberSettings& Zerf2NumberSettings();

// A date (day count since 30 December 1899) after a pattern of d, m and y runs; "/" stands for
// the date separator and quoted text is copied.
std::u16string FormatZerf2Date(const std::u16string& pattern, double date, char16_t dateSeparator);
// A number with thousands grouping: the digits of an integer part and an optional fraction.
std::u16string GroupedNumber(bool negative, const std::string& integerDigits,
                             const std::string& fractionDigits, char16_t thousandSeparator,
                             char16_t decimalSeparator);

class TZerf2FieldDef : public TZerf2FieldDefinition {
public:
    using TZerf2FieldDefinition::TZerf2FieldDefinition;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    // A new value of this field's kind for a document (its symbol and definition set); a yes/no
    // box makes none, its state is one position of its bits field.
    virtual TZerf2Data* CreateDataField(TZerf2CustomFormulData* formulData);
    std::u16string Caption() const;
    std::u16string SymbolVisible() const;
    bool NoEdit() const;

protected:
    // A key of this class by its shortest name, with at least one value.
    virtual void readKey(const std::u16string&, const TVariants&) {}
    virtual const char16_t* valueKindKey() const { return nullptr; }
    TZerf2FieldDef* fieldByID(int32_t id) const;
};

class TZerf2StringFieldDefinition : public TZerf2FieldDef {
public:
    using TZerf2FieldDef::TZerf2FieldDef;
    std::u16string Mask;
    int32_t MaxLength = 0;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
    const char16_t* valueKindKey() const override { return u"S"; }
};

class TZerf2NumericFieldDefinition : public TZerf2FieldDef {
public:
    using TZerf2FieldDef::TZerf2FieldDef;
    std::u16string ThousandChar;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
};

class TZerf2RealFieldDefinition : public TZerf2NumericFieldDefinition {
public:
    using TZerf2NumericFieldDefinition::TZerf2NumericFieldDefinition;
    std::u16string DecimalChar;
    void UpdateDefaultParams(const std::u16string& documentID) override;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
};

// Amount and floating-point fields share their keys; they differ in the types of the limits.
class TZerf2FloatFieldDefinition : public TZerf2RealFieldDefinition {
public:
    using TZerf2RealFieldDefinition::TZerf2RealFieldDefinition;
    int32_t Dec = 0;
    long double Max = 0, Min = 0;
    float Round = 0;
    TZerf2RoundType RoundType = rt_Nearest;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
    const char16_t* valueKindKey() const override { return u"F"; }
};

class TZerf2CurrencyFieldDefinition : public TZerf2RealFieldDefinition {
public:
    using TZerf2RealFieldDefinition::TZerf2RealFieldDefinition;
    int32_t Dec = 0;
    int64_t Max = 0, Min = 0; // scaled by 10,000
    double Round = 0;
    TZerf2RoundType RoundType = rt_Nearest;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
    const char16_t* valueKindKey() const override { return u"C"; }
};

class TZerf2OrdinalFieldDefinition : public TZerf2NumericFieldDefinition {
public:
    using TZerf2NumericFieldDefinition::TZerf2NumericFieldDefinition;
    int32_t Max = 0, Min = 0;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
    const char16_t* valueKindKey() const override { return u"O"; }
};

class TZerf2DateFieldDefinition : public TZerf2FieldDef {
public:
    using TZerf2FieldDef::TZerf2FieldDef;
    std::u16string DateChar, DateFormat;
    double Max = 0, Min = 0;
    void UpdateDefaultParams(const std::u16string& documentID) override;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
    const char16_t* valueKindKey() const override { return u"D"; }
};

class TZerf2BitsFieldDefinition;

class TZerf2BooleanFieldDefinition : public TZerf2FieldDef {
public:
    using TZerf2FieldDef::TZerf2FieldDef;
    int32_t BitsFieldID = 0;
    // Boxes of one non-zero group exclude each other.
    int32_t Group = 0;
    int32_t MainFieldID() const override { return BitsFieldID; }
    TZerf2FieldDef* GetMainField() const;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
};

class TZerf2BitsFieldDefinition : public TZerf2FieldDef {
public:
    using TZerf2FieldDef::TZerf2FieldDef;
    // Positions are 0-based here; a value's sub-field index n is position n - 1.
    int32_t GetBoolFieldID(int32_t index) const;
    void SetBoolFieldID(int32_t index, int32_t id);
    int32_t BoolFieldCount() const noexcept { return static_cast<int32_t>(FBoolFields.size()); }
    int32_t SubFieldCount() const override { return BoolFieldCount(); }
    int32_t GetSubFieldID(int32_t index) const override { return GetBoolFieldID(index); }
    TZerf2BooleanFieldDefinition* GetSubField(int32_t index) const;
    int32_t IndexOfSubField(int32_t subFieldID) const override;

protected:
    void readKey(const std::u16string& key, const TVariants& values) override;
    const char16_t* valueKindKey() const override { return u"B"; }

private:
    std::vector<int32_t> FBoolFields;
};

// ---- values

class TZerf2StringData : public TZerf2Data {
public:
    using TZerf2Data::TZerf2Data;
};

class TZerf2BitsData : public TZerf2Data {
public:
    using TZerf2Data::TZerf2Data;
    TVariant GetValue(int32_t index) const override;
    std::u16string GetValueVisible(int32_t index) const override;
    void SetValue(int32_t index, const TVariant& value) override;
};

// The integer, floating-point, amount and date values: their printed text is made once and
// kept until the value changes; an emptied value prints nothing.
class TZerf2FormattedData : public TZerf2Data {
public:
    using TZerf2Data::TZerf2Data;
    std::u16string GetValueVisible(int32_t index) const override;

protected:
    virtual bool isOwnKind(const TVariant& v) const = 0;
    // The separators of the document and of the definition's graphics.
    TRDefaultParams documentDefaults() const;
    TRDefaultParams designDefaults() const;
    std::u16string ownParam(const char16_t* key) const;
    // Clears the printed text; an empty text empties the value and answers true.
    bool beginSetValue(const TVariant& value);
};

class TZerf2NumericData : public TZerf2FormattedData {
public:
    using TZerf2FormattedData::TZerf2FormattedData;
    virtual std::u16string GetThousandChar() const;
};

class TZerf2OrdinalData : public TZerf2NumericData {
public:
    using TZerf2NumericData::TZerf2NumericData;
    TVariant GetValue(int32_t index) const override;
    void SetValue(int32_t index, const TVariant& value) override;
    std::u16string FormatValueVisible(const TVariant& value) const override;

protected:
    bool isOwnKind(const TVariant& v) const override { return v.Type == vtInteger; }
};

class TZerf2FloatData : public TZerf2NumericData {
public:
    using TZerf2NumericData::TZerf2NumericData;
    virtual std::u16string GetDecimalChar() const;
    TVariant GetValue(int32_t index) const override;
    void SetValue(int32_t index, const TVariant& value) override;
    std::u16string FormatValueVisible(const TVariant& value) const override;

protected:
    bool isOwnKind(const TVariant& v) const override {
        return v.Type == vtSingle || v.Type == vtDouble || v.Type == vtCurrency;
    }
};

class TZerf2CurrencyData : public TZerf2FloatData {
public:
    using TZerf2FloatData::TZerf2FloatData;
    void SetValue(int32_t index, const TVariant& value) override;
};

class TZerf2DateTimeData : public TZerf2FormattedData {
public:
    using TZerf2FormattedData::TZerf2FormattedData;
    virtual std::u16string GetDateChar() const;
    virtual std::u16string GetDateFormat() const;
    TVariant GetValue(int32_t index) const override;
    void SetValue(int32_t index, const TVariant& value) override;
    std::u16string FormatValueVisible(const TVariant& value) const override;

protected:
    bool isOwnKind(const TVariant& v) const override { return v.Type == vtDate; }
};

class TZerf2DateData : public TZerf2DateTimeData {
public:
    using TZerf2DateTimeData::TZerf2DateTimeData;
};

} // namespace vimo::zerf2
