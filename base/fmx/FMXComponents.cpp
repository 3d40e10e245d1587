/*
 * Fills layout description objects from parsed property values and orders their children for
 * tabbing. CreateFMXComponent picks the class by name, and SetProperty then stores one dotted path
 * at a time: each override tries its own paths first and hands the others to its base class,
 * ending in TFMXComponent, which answers false. The as... helpers check the kind and range of a
 * value and write the target only when it fits, so a refused value leaves the default or earlier
 * one in place. RepareTabOrder works on a finished tree, since it reorders and renumbers the
 * children already attached.
 */
#include "base/fmx/FMXComponents.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimo::fmx {

namespace {

// The bound of 1e30 lies well inside the range of a float, so the narrowing cast below cannot
// overflow; infinities and NaN are refused before it.
bool asFloat(const TFMXValue& v, float& out) {
    if (v.kind != TFMXValue::Kind::Number || !std::isfinite(static_cast<double>(v.number)) ||
        std::fabs(static_cast<double>(v.number)) > 1e30)
        return false;
    out = static_cast<float>(v.number);
    return true;
}

// A number must be marked integral by the reader, so one written as a fraction is refused rather
// than cut. The range test comes before the cast because converting an out-of-range floating value
// to an integer is undefined.
bool asInt(const TFMXValue& v, int32_t& out) {
    if (v.kind != TFMXValue::Kind::Number || !v.integral ||
        v.number < std::numeric_limits<int32_t>::min() ||
        v.number > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v.number);
    return true;
}

bool asBool(const TFMXValue& v, bool& out) {
    if (v.kind != TFMXValue::Kind::Identifier)
        return false;
    if (sameTextPl(v.text, u"True"))
        out = true;
    else if (sameTextPl(v.text, u"False"))
        out = false;
    else
        return false;
    return true;
}

bool asString(const TFMXValue& v, std::u16string& out) {
    if (v.kind != TFMXValue::Kind::String)
        return false;
    out = v.text;
    return true;
}

struct NamedColor {
    const char16_t* name;
    TAlphaColor value;
};

// The alpha colours the layouts name; other names do not fit and are skipped.
constexpr NamedColor kColors[] = {
    {u"claBlack", 0xFF000000u},   {u"claBlue", 0xFF0000FFu},      {u"claGray", 0xFF808080u},
    {u"claGreen", 0xFF008000u},   {u"claMaroon", 0xFF800000u},    {u"claNavy", 0xFF000080u},
    {u"claNull", 0x00000000u},    {u"claRed", 0xFFFF0000u},       {u"claSilver", 0xFFC0C0C0u},
    {u"claWhite", 0xFFFFFFFFu},   {u"claLightgray", 0xFFD3D3D3u}, {u"claDarkgray", 0xFFA9A9A9u},
    {u"claTeal", 0xFF008080u},    {u"claPurple", 0xFF800080u},    {u"claOlive", 0xFF808000u},
    {u"claYellow", 0xFFFFFF00u},  {u"claLime", 0xFF00FF00u},      {u"claAqua", 0xFF00FFFFu},
    {u"claFuchsia", 0xFFFF00FFu},
};

// Accepts either a number or one of the names in kColors. Numbers may be given as signed or
// unsigned 32-bit values, which is why the range runs from the int32_t minimum to the uint32_t
// maximum.
bool asColor(const TFMXValue& v, TAlphaColor& out) {
    if (v.kind == TFMXValue::Kind::Number) {
        if (!v.integral || v.number < std::numeric_limits<int32_t>::min() ||
            v.number > std::numeric_limits<uint32_t>::max())
            return false;
        // Going through int64_t keeps negative numbers defined: they wrap to their 32-bit pattern,
        // so -16777216 becomes 0xFF000000, opaque black.
        out = static_cast<TAlphaColor>(static_cast<int64_t>(v.number));
        return true;
    }
    if (v.kind != TFMXValue::Kind::Identifier)
        return false;
    for (const NamedColor& c : kColors)
        if (sameTextPl(v.text, c.name)) {
            out = c.value;
            return true;
        }
    return false;
}

} // namespace

// Red and blue change places: 0xFF000080 (claNavy) becomes 0x00800000.
uint32_t AlphaColorToRgb(TAlphaColor c) noexcept {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r | (g << 8) | (b << 16);
}

bool TFMXComponent::SetProperty(std::u16string_view path, const TFMXValue& value) {
    // A name may come quoted or as a bare identifier. The comma expression stores the identifier
    // and yields true, and it is reached only when asString has refused the value.
    if (sameTextPl(path, u"Name"))
        return asString(value, Name) ||
               (value.kind == TFMXValue::Kind::Identifier && (Name = value.text, true));
    if (sameTextPl(path, u"AnalysisClassName"))
        return asString(value, AnalysisClassName);
    if (sameTextPl(path, u"Title"))
        return asString(value, Title);
    if (sameTextPl(path, u"StyleLookup"))
        return asString(value, StyleLookup);
    return false;
}

// A path that matches here returns the converter's answer directly, so a value of the wrong kind
// gives false without the base class being asked.
bool TFMXControl::SetProperty(std::u16string_view path, const TFMXValue& value) {
    if (sameTextPl(path, u"Position.X"))
        return asFloat(value, Position.X);
    if (sameTextPl(path, u"Position.Y"))
        return asFloat(value, Position.Y);
    if (sameTextPl(path, u"Size.Width"))
        return asFloat(value, Size.Width);
    if (sameTextPl(path, u"Size.Height"))
        return asFloat(value, Size.Height);
    if (sameTextPl(path, u"Size.PlatformDefault"))
        return asBool(value, Size.PlatformDefault);
    if (sameTextPl(path, u"TabOrder"))
        return asInt(value, TabOrder);
    if (sameTextPl(path, u"Text"))
        return asString(value, Text);
    if (sameTextPl(path, u"Description"))
        return asString(value, Description);
    if (sameTextPl(path, u"GUID"))
        return asString(value, GUID);
    if (sameTextPl(path, u"TextSettings.Font.Family"))
        return asString(value, TextSettings.Font.Family);
    if (sameTextPl(path, u"TextSettings.Font.Size"))
        return asFloat(value, TextSettings.Font.Size);
    // The set is kept as text and its members are not checked here.
    if (sameTextPl(path, u"TextSettings.Font.Style")) {
        if (value.kind != TFMXValue::Kind::Set)
            return false;
        TextSettings.Font.Style = value.text;
        return true;
    }
    if (sameTextPl(path, u"TextSettings.FontColor"))
        return asColor(value, TextSettings.FontColor);
    if (sameTextPl(path, u"TextSettings.WordWrap"))
        return asBool(value, TextSettings.WordWrap);
    return TFMXComponent::SetProperty(path, value);
}

bool TFMXEditorLabel::SetProperty(std::u16string_view path, const TFMXValue& value) {
    if (sameTextPl(path, u"IsLink"))
        return asBool(value, IsLink);
    return TFMXControl::SetProperty(path, value);
}

bool TFMXEditorComboBox::SetProperty(std::u16string_view path, const TFMXValue& value) {
    // Both spellings of the path lead to the same list, and a later value replaces the earlier
    // items instead of adding to them.
    if (sameTextPl(path, u"Items.Strings") || sameTextPl(path, u"Items")) {
        if (value.kind != TFMXValue::Kind::List)
            return false;
        Items = value.list;
        return true;
    }
    if (sameTextPl(path, u"ItemIndex"))
        return asInt(value, ItemIndex);
    return TFMXControl::SetProperty(path, value);
}

bool TFMXEditorLine::SetProperty(std::u16string_view path, const TFMXValue& value) {
    if (sameTextPl(path, u"Stroke.Color"))
        return asColor(value, Stroke.Color);
    if (sameTextPl(path, u"LineType")) {
        // The order must match the TLineType enumerators, because the index is cast to the enum:
        // "Left" is found at 2 and becomes Left.
        static constexpr const char16_t* kNames[] = {u"Top", u"Bottom", u"Left", u"Right"};
        for (uint8_t i = 0; i < 4; ++i)
            if (value.kind == TFMXValue::Kind::Identifier && sameTextPl(value.text, kNames[i])) {
                LineType = static_cast<TLineType>(i);
                return true;
            }
        return false;
    }
    if (sameTextPl(path, u"FMXEditorLineType")) {
        if (value.kind != TFMXValue::Kind::Identifier)
            return false;
        if (sameTextPl(value.text, u"ltHorizontal"))
            FMXEditorLineType = ltHorizontal;
        else if (sameTextPl(value.text, u"ltVertical"))
            FMXEditorLineType = ltVertical;
        else
            return false;
        return true;
    }
    return TFMXControl::SetProperty(path, value);
}

// Sorts the children with a positive TabOrder and numbers them 1, 2, 3 without gaps; those with
// zero or less follow in reverse reading order and keep their number. For A(2), B(0), C(2), D(1),
// E(0) the result is D(1), C(2), A(3), E(0), B(0). A second call would reverse the unnumbered ones
// again, so the outcome depends on how often it runs.
void TFMXControl::RepareTabOrder() {
    // Keys are the tab orders as four-digit texts; among equal keys the later child comes
    // first, as the designer's sorted list put them.
    struct Keyed {
        std::u16string key;
        size_t reading;
        std::unique_ptr<TFMXControl> child;
    };
    std::vector<Keyed> numbered, rest;
    for (size_t i = 0; i < FChildControls.size(); ++i) {
        auto& c = FChildControls[i];
        if (c->TabOrder > 0) {
            // Padding with zeros makes text order agree with number order up to 9999: "0009" comes
            // before "0010", where the bare "10" would come before "9".
            std::u16string key = utf8ToUtf16(std::to_string(c->TabOrder));
            if (key.size() < 4)
                key.insert(0, 4 - key.size(), u'0');
            numbered.push_back({std::move(key), i, std::move(c)});
        } else {
            rest.push_back({{}, i, std::move(c)});
        }
    }
    std::sort(numbered.begin(), numbered.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        // The reading index makes the order total, so equal keys come out the same way each time
        // although std::sort is not stable.
        return a.reading > b.reading;
    });
    std::reverse(rest.begin(), rest.end());
    // The vector holds only moved-from null pointers by now; they must go before the children are
    // put back.
    FChildControls.clear();
    int32_t n = 0;
    for (auto& k : numbered) {
        k.child->TabOrder = ++n;
        FChildControls.push_back(std::move(k.child));
    }
    for (auto& k : rest)
        FChildControls.push_back(std::move(k.child));
    // Each level is numbered on its own, starting again from 1. This runs last because the
    // pointers are back in place only now.
    for (auto& c : FChildControls)
        c->RepareTabOrder();
}

// A class that layouts may use needs an entry here as well as its declaration. The base names
// TFMXControl and TFMXComponent have none and give null.
std::unique_ptr<TFMXComponent> CreateFMXComponent(std::u16string_view className) {
    if (sameTextPl(className, u"TFMXEditorScheme"))
        return std::make_unique<TFMXEditorScheme>();
    if (sameTextPl(className, u"TFMXEditorEdit"))
        return std::make_unique<TFMXEditorEdit>();
    if (sameTextPl(className, u"TFMXEditorLabel"))
        return std::make_unique<TFMXEditorLabel>();
    if (sameTextPl(className, u"TFMXEditorComboBox"))
        return std::make_unique<TFMXEditorComboBox>();
    if (sameTextPl(className, u"TFMXEditorCheckBox"))
        return std::make_unique<TFMXEditorCheckBox>();
    if (sameTextPl(className, u"TFMXEditorRadioButton"))
        return std::make_unique<TFMXEditorRadioButton>();
    if (sameTextPl(className, u"TFMXEditorLine"))
        return std::make_unique<TFMXEditorLine>();
    return nullptr;
}

} // namespace vimo::fmx
