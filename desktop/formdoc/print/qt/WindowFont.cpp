/*
 * Overlays up to three stored settings on a font passed in by value. Each is read and applied on
 * its own, so an unusable size does not keep the family or the style from being taken.
 */
#include "desktop/formdoc/print/qt/WindowFont.h"

#include "base/settings/ApliParams.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/ScreenFont.h"

#include <charconv>
#include <optional>
#include <string>

namespace vimo::formdoc {

namespace {

// The whole setting as a number; none when it is missing or not a number.
std::optional<int> intParam(const TApliParams& params, std::u16string_view key) {
    const TParamValue value = params.GetParam(key);
    if (!value || value->empty())
        return std::nullopt;
    std::string text;
    for (const char16_t c : *value) {
        // Only ASCII may be narrowed to char; anything above it makes the whole value no number.
        if (c > 0x7f)
            return std::nullopt;
        text.push_back(static_cast<char>(c));
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check refuses trailing text: "12pt" gives none although 12 was read. A number too
    // large for int fails through ec.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

} // namespace

QFont WindowFontFromParams(QFont AFont, const TApliParams& AParams) {
    if (const TParamValue name = AParams.GetParam(u"FontName"); name && !name->empty())
        AFont.setFamily(widgets::ScreenFontFamily(ToQString(*name)));
    if (const std::optional<int> points = intParam(AParams, u"FontSize"); points && *points > 0)
        AFont.setPointSize(*points);
    // Zero counts here, unlike for the size: it clears all four attributes, while 3 gives bold and
    // italic.
    if (const std::optional<int> bits = intParam(AParams, u"FontStyle")) {
        AFont.setBold(*bits & 1);
        AFont.setItalic(*bits & 2);
        AFont.setUnderline(*bits & 4);
        AFont.setStrikeOut(*bits & 8);
    }
    return AFont;
}

} // namespace vimo::formdoc
