/*
 * Writes a list of source elements as text, one line for each element: the kind first, then
 * name=value pairs in a fixed order. The list is only read and its order is kept, so two lists can
 * be compared line by line. Small helpers turn kinds, decimals and points into text.
 */
#include "desktop/formdoc/model/DigLayout.h"

#include <charconv>

namespace vimo::formdoc {

namespace {

const char16_t* kindName(TSourceKind k) {
    switch (k) {
    case TSourceKind::Data:
        return u"Data";
    case TSourceKind::Colors:
        return u"Colors";
    case TSourceKind::Sheet:
        return u"Sheet";
    case TSourceKind::Line:
        return u"Line";
    case TSourceKind::Rectangle:
        return u"Rectangle";
    case TSourceKind::Ellipse:
        return u"Ellipse";
    case TSourceKind::Background:
        return u"Background";
    case TSourceKind::Text:
        return u"Text";
    case TSourceKind::Field:
        return u"Field";
    case TSourceKind::CheckBox:
        return u"CheckBox";
    case TSourceKind::Picture:
        return u"Picture";
    }
    return u"?";
}

// std::to_chars writes the shortest digits that read back as the same double and ignores the
// locale, so 0.5 gives "0.5" everywhere. 64 characters hold any double in this form.
std::u16string number(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::u16string(buf, r.ptr);
}

std::u16string point(TPoint p) {
    return IntToText(p.X) + u"," + IntToText(p.Y);
}

} // namespace

std::u16string DumpElementList(const TSourceElementList& list) {
    std::u16string out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TSourceElement& e = *list.Source(i);
        std::u16string symbol = e.Symbol();
        if (!e.SubSymbol.empty())
            symbol += u"/" + e.SubSymbol;
        std::u16string mask;
        // Only the character 1 counts as a filled cell; blanks, zeros and separators print alike
        // as 0.
        for (char16_t c : e.Mask)
            mask += c == u'\x01' ? u'1' : u'0';
        out += kindName(e.Kind());
        out += u" symbol=" + symbol;
        out += u" page=" + IntToText(e.PageNum);
        out += u" p1=" + point(e.p1()) + u" p2=" + point(e.p2());
        out += u" type=" + IntToText(e.FieldType());
        out += u" dec=" + IntToText(e.Decimal);
        out += u" round=" + number(e.Round);
        out += u" align=" + IntToText(e.Align);
        out += u" margins=" + IntToText(e.LeftMargin) + u"," + IntToText(e.RightMargin);
        out += u" layer=" + IntToText(e.LayerId);
        out += u" mask=" + mask;
        out += u"\n";
    }
    return out;
}

} // namespace vimo::formdoc
