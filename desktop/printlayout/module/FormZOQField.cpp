/*
 * Gives the host one form field through versioned interfaces: its value, date, visible text,
 * colour and font. The data lives in FFieldData, on which the object holds a use count from
 * constructor to destructor without owning it; values are read and written at index 0. Variants
 * are converted by fromOle and toOle, while the AsDateTime pair works with day-month-year text. A
 * field without data is allowed: its getters answer neutral values and its setters do nothing.
 */
#include "base/text/DateText.h"
#include "desktop/printlayout/Zerf2GraphicClasses.h"
#include "desktop/printlayout/module/FormZOQModule.h"
#include "desktop/printlayout/module/ModuleCalls.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <cstdio>

namespace vimo::formzoq {

using zerf2::TVariant;

namespace {

// A null pointer and a type not listed both give the default variant. VT_I4 and VT_I8 become the
// same integer type, so the width is lost: toOle writes an integer as VT_I8.
TVariant fromOle(const TOleVariant* v) {
    if (!v)
        return {};
    switch (v->vt) {
    case VT_BSTR:
        return TVariant::String(std::u16string(OleVariantText(*v)));
    case VT_I4:
        return TVariant::Integer(v->lVal);
    case VT_I8:
        return TVariant::Integer(v->llVal);
    case VT_BOOL:
        return TVariant::Boolean(v->boolVal != 0);
    case VT_R8:
        return TVariant::Double(v->dblVal);
    case VT_DATE:
        return TVariant{zerf2::vtDate, 0, v->dblVal, {}};
    default:
        return {};
    }
}

void toOle(const TVariant& value, TOleVariant& out) {
    // Cleared first, so a type without a case below leaves the result empty rather than with its
    // old content.
    OleVariantClear(out);
    switch (value.Type) {
    case zerf2::vtString:
        SetVariantText(out, value.Str);
        return;
    case zerf2::vtInteger:
    case zerf2::vtCurrency:
        // Currency is held as a whole number of ten-thousandths: 125000 is handed out as 12.5.
        if (value.Type == zerf2::vtCurrency) {
            out.vt = VT_R8;
            out.dblVal = static_cast<double>(value.Int) / 10000.0;
            return;
        }
        out.vt = VT_I8;
        out.llVal = value.Int;
        return;
    case zerf2::vtBoolean:
        out.vt = VT_BOOL;
        out.boolVal = value.Int ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    case zerf2::vtSingle:
    case zerf2::vtDouble:
        out.vt = VT_R8;
        out.dblVal = value.Real;
        return;
    case zerf2::vtDate:
        out.vt = VT_DATE;
        out.dblVal = value.Real;
        return;
    default:
        return;
    }
}

// Digits of text from at, at least 1 and at most maxDigits; false when none.
bool readNumber(std::u16string_view text, size_t& at, size_t maxDigits, int32_t& value) {
    // The limit, at most four digits here, keeps value well inside int32_t and leaves further
    // digits unread: "123" with a limit of 2 gives 12 and stops at "3", where the caller's expect
    // then fails.
    size_t n = 0;
    value = 0;
    while (at < text.size() && n < maxDigits && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at] - u'0');
        ++at;
        ++n;
    }
    return n > 0;
}

bool expect(std::u16string_view text, size_t& at, char16_t c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

} // namespace

// Accepts day-month-year, optionally followed by a space and hour:minute or hour:minute:second,
// with nothing after it. Leading zeros are not required, and a short year is passed on as written,
// so "24" means 24 and not 2024. On failure value stays untouched.
bool ModuleTextToDateTime(std::u16string_view text, double& value) {
    size_t at = 0;
    int32_t d = 0, m = 0, y = 0;
    if (!readNumber(text, at, 2, d) || !expect(text, at, u'-') || !readNumber(text, at, 2, m) ||
        !expect(text, at, u'-') || !readNumber(text, at, 4, y))
        return false;
    double time = 0;
    if (at < text.size()) {
        int32_t h = 0, mi = 0, s = 0;
        if (!expect(text, at, u' ') || !readNumber(text, at, 2, h) || !expect(text, at, u':') ||
            !readNumber(text, at, 2, mi))
            return false;
        if (at < text.size() && (!expect(text, at, u':') || !readNumber(text, at, 2, s)))
            return false;
        if (at != text.size() || h > 23 || mi > 59 || s > 59)
            return false;
        // The time becomes a fraction of a day: 06:00 is 21600 seconds, which gives 0.25.
        time = (h * 3600 + mi * 60 + s) / 86400.0;
    }
    // Day and month were not range-checked above; an exception from EncodeDate becomes a plain
    // false.
    try {
        value = EncodeDate(y, m, d) + time;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The floor drops the time of day, so 45356.75 prints the same date as 45356.
std::u16string ModuleDateText(double value) {
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(std::floor(value), y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d, m, y);
    return utf8ToUtf16(buf);
}

// Takes a use count on the data, which the destructor gives back. The form is kept as a plain
// pointer, and Get_MainForm uses it without a null check.
TField::TField(TForm* form, zerf2::TZerf2CustomFieldData* data, int32_t version)
    : TKuvoMainObjectNOCOM(form), FFieldData(data), FForm(form), FVersion(version) {
    if (FFieldData)
        zerf2::Zerf2AddRef(FFieldData);
}

TField::~TField() {
    // The document's value list owns its values; the field only counts its use.
    if (FFieldData)
        zerf2::Zerf2ReleaseRef(FFieldData, false);
}

void* TField::interfaceFor(const TGUID& iid) {
    if (iid == IID_IField_ver1_0)
        return static_cast<IField_ver1_0*>(this);
    if (iid == IID_IField_ver1_1 && FVersion >= 1)
        return static_cast<IField_ver1_1*>(this);
    return TKuvoMainObjectNOCOM::interfaceFor(iid);
}

HRESULT TField::Get_FieldValue(TOleVariant* Value) {
    return StatusCall([&] {
        TOleVariant& out = OutParam(Value);
        if (!FFieldData) {
            // Without data the answer is the number 0, not an empty variant.
            toOle(TVariant::Integer(0), out);
            return;
        }
        toOle(FFieldData->GetValue(0), out);
    });
}

HRESULT TField::Set_FieldValue(const TOleVariant* Value) {
    return StatusCall([&] {
        if (FFieldData)
            FFieldData->SetValue(0, fromOle(Value));
    });
}

HRESULT TField::Get_AsDateTime(TOleVariant* Value) {
    return StatusCall([&] {
        TOleVariant& out = OutParam(Value);
        // Set before the checks, so missing data and an unreadable value both leave an empty text.
        SetVariantText(out, u"");
        if (!FFieldData)
            return;
        const TVariant v = FFieldData->GetValue(0);
        double days = 0;
        // Dates and plain numbers alike count as days. A string must pass ModuleTextToDateTime,
        // and other types, such as a boolean, are reported through AddError.
        if (v.Type == zerf2::vtDate || v.Type == zerf2::vtDouble || v.Type == zerf2::vtSingle)
            days = v.Real;
        else if (v.Type == zerf2::vtInteger)
            days = static_cast<double>(v.Int);
        else if (!(v.Type == zerf2::vtString && ModuleTextToDateTime(v.Str, days))) {
            AddError(1, {v.AsString()});
            return;
        }
        SetVariantText(out, ModuleDateText(days));
    });
}

HRESULT TField::Set_AsDateTime(const TOleVariant* Value) {
    return StatusCall([&] {
        if (!FFieldData)
            return;
        const std::u16string text = VariantAsText(Value);
        double days = 0;
        if (!ModuleTextToDateTime(text, days)) {
            AddError(1, {text});
            return;
        }
        // Goes through fromOle so that the field is given a date and not a text. A time of day in
        // the text is passed on too, although Get_AsDateTime shows only the day.
        TOleVariant date;
        date.vt = VT_DATE;
        date.dblVal = days;
        FFieldData->SetValue(0, fromOle(&date));
    });
}

HRESULT TField::Get_VisibleText(TOleVariant* Value) {
    return StatusCall([&] {
        TOleVariant& out = OutParam(Value);
        SetVariantText(out, FFieldData ? FFieldData->GetValueVisible(0) : std::u16string());
    });
}

HRESULT TField::Set_VisibleText(const TOleVariant* Value) {
    return StatusCall([&] {
        if (FFieldData)
            FFieldData->SetValueVisible(0, VariantAsText(Value));
    });
}

HRESULT TField::Get_Color(int32_t* Value) {
    return StatusCall([&] {
        OutParam(Value) =
            FFieldData ? static_cast<int32_t>(FFieldData->ParamForFieldData.DataColor) : 0;
    });
}

HRESULT TField::Set_Color(int32_t Value) {
    return StatusCall([&] {
        if (FFieldData)
            FFieldData->ParamForFieldData.DataColor = static_cast<zerf2::TColor>(Value);
    });
}

HRESULT TField::Get_FontName(TOleVariant* Value) {
    return StatusCall([&] {
        SetVariantText(OutParam(Value),
                       FFieldData ? FFieldData->ParamForFieldData.FontName : std::u16string());
    });
}

HRESULT TField::Set_FontName(const TOleVariant* Value) {
    return StatusCall([&] {
        if (FFieldData)
            FFieldData->ParamForFieldData.FontName = VariantAsText(Value);
    });
}

void TField::Symbol(TOleVariant* Result) {
    try {
        if (Result)
            SetVariantText(*Result, FFieldData ? FFieldData->Symbol() : std::u16string());
    } catch (...) {
        // A direct operation answers its empty value.
    }
}

void TField::setFontBit(uint8_t bit, int16_t on) {
    if (!FFieldData)
        return;
    uint8_t& styles = FFieldData->ParamForFieldData.FontStyles;
    // The other style bits are kept: from 3, bold and italic, clearing italic (2) leaves 1. A
    // non-zero value switches the bit on, which covers VARIANT_TRUE being -1.
    styles = on ? static_cast<uint8_t>(styles | bit) : static_cast<uint8_t>(styles & ~bit);
}

HRESULT TField::Get_FontItalic(int16_t* Value) {
    return StatusCall([&] {
        OutParam(Value) = FFieldData && (FFieldData->ParamForFieldData.FontStyles & 2)
                              ? VARIANT_TRUE
                              : VARIANT_FALSE;
    });
}

HRESULT TField::Set_FontItalic(int16_t Value) {
    return StatusCall([&] { setFontBit(2, Value); });
}

HRESULT TField::Get_FontBold(int16_t* Value) {
    return StatusCall([&] {
        OutParam(Value) = FFieldData && (FFieldData->ParamForFieldData.FontStyles & 1)
                              ? VARIANT_TRUE
                              : VARIANT_FALSE;
    });
}

HRESULT TField::Set_FontBold(int16_t Value) {
    return StatusCall([&] { setFontBit(1, Value); });
}

HRESULT TField::Get_MainForm(IForm_ver1_1** Value) {
    return StatusCall([&] {
        IForm_ver1_1*& out = OutParam(Value);
        out = nullptr;
        // This reference belongs to the caller, who has to release the form when done.
        FForm->_AddRef();
        out = static_cast<IForm_ver1_1*>(FForm);
    });
}

} // namespace vimo::formzoq
