/*
 * Computes the positions, tab-sequence keys and texts with which the sub-field panel shows a
 * layout. A control's column comes from TColumnTable and goes into a key built by TabKeyByNumber
 * or TabKeyByBit, whose text order is the tab order. Label texts pass through a chain of tag
 * expansions that starts in LabelText, with tax limits and field numbers fetched through the
 * callbacks of TLabelTagContext. Descriptions take only the position part of that chain before
 * they become help pages, and links inside such pages are resolved by LegalBasisLinkPage.
 */
#include "base/fmx/FMXLayoutRules.h"

#include "base/fmx/TextScan.h"
#include "base/text/HtmlList.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vimo::fmx {

namespace {

constexpr size_t npos = std::u16string_view::npos;

std::u16string padded(int64_t v, size_t width) {
    std::u16string t = utf8ToUtf16(std::to_string(v));
    if (t.size() < width)
        t.insert(0, width - t.size(), u'0');
    return t;
}

// Controls within the same ten units share a row, so small differences in height do not decide the
// order: 31 and 34 both give row 3.
int64_t rowOf(float y) {
    // Round to nearest, halves to even, as the panel rounds its coordinates.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(y))) / 10;
}

} // namespace

// A product that is not finite or exceeds 1e9 gives 0, which keeps the cast within int32_t. With
// kPositionScale 90 becomes 100, and with kSizeScale 22 becomes 24.
int32_t ScaleLayoutUnit(float v, float scale) {
    float r = v * scale;
    if (!std::isfinite(r) || std::fabs(r) > 1e9f)
        return 0;
    return static_cast<int32_t>(std::nearbyint(r));
}

// Returns the number of the first stored column that the control's span touches, bounds included,
// or else stores the span as a new column. After a control at 20 with width 100 (column 2, span 20
// to 120), one at 110 with width 50 also gets 2, while one at 130 opens column 13. Stored spans
// are never widened, so the result depends on the order in which controls are asked for.
uint8_t TColumnTable::ColumnOf(float x, float width) {
    const float right = x + width;
    for (const auto& [start, end] : FColumns) {
        bool inside = x >= start && x <= end;
        bool overlaps = (start >= x && start <= right) || (end >= x && end <= right) ||
                        (right >= start && right <= end);
        if (inside || overlaps)
            return static_cast<uint8_t>(std::clamp<int64_t>(
                static_cast<int64_t>(std::nearbyint(static_cast<double>(start))) / 10, 0, 255));
    }
    FColumns.emplace_back(x, right);
    return static_cast<uint8_t>(std::clamp<int64_t>(
        static_cast<int64_t>(std::nearbyint(static_cast<double>(x))) / 10, 0, 255));
}

// Fixed widths let the keys sort as text by column, then row, then number: column 2, y 34 and
// number 7 give "02_00003_00007".
std::u16string TabKeyByNumber(uint8_t column, float y, uint16_t nrPola) {
    return padded(column, 2) + u"_" + padded(rowOf(y), 5) + u"_" + padded(nrPola, 5);
}

// Extends the group's key with the member's number counted from 1, so a member sorts after the
// bare group key. The index is widened first so that adding 1 cannot overflow.
std::u16string TabKeyByBit(uint8_t column, float y, uint16_t groupNrPola, int32_t memberIndex) {
    return TabKeyByNumber(column, y, groupNrPola) + u"_" +
           utf8ToUtf16(std::to_string(static_cast<int64_t>(memberIndex) + 1));
}

std::u16string ReplaceFirstDollar(std::u16string_view text, std::u16string_view symbol) {
    std::u16string out(text);
    if (size_t at = out.find(u'$'); at != npos)
        out.replace(at, 1, symbol);
    return out;
}

std::u16string ExpandYearTags(std::u16string_view text) {
    std::u16string s(text);
    size_t from = 0;
    for (;;) {
        size_t open = FindNoCase(s, u"<ROK>", from);
        if (open == npos)
            return s;
        size_t close = FindNoCase(s, u"</ROK>", open + 5);
        if (close == npos)
            return s; // an unended tag stays as written
        int64_t year =
            EvaluateYearExpression(std::u16string_view(s).substr(open + 5, close - open - 5));
        // Zero means there is no usable year. The search must move past the tag left in place, or
        // the same tag would be found again without end.
        if (year == 0) {
            from = close + 6;
            continue;
        }
        std::u16string value = utf8ToUtf16(std::to_string(year));
        s.replace(open, close + 6 - open, value);
        // Continuing behind the inserted digits keeps the result from being scanned again.
        from = open + value.size();
    }
}

std::u16string ExpandLimitTags(std::u16string_view text, const TLabelTagContext& ctx) {
    std::u16string s(text);
    // Without the callback the text is returned as it came, including any doubled "zł".
    if (!ctx.LimitText)
        return s;
    size_t from = 0;
    for (;;) {
        size_t open = FindNoCase(s, u"<LIMIT>", from);
        if (open == npos)
            break;
        size_t close = FindNoCase(s, u"</LIMIT>", open + 7);
        if (close == npos)
            break;
        std::u16string value =
            ctx.LimitText(std::u16string_view(s).substr(open + 7, close - open - 7));
        if (value.empty()) {
            from = close + 8;
            continue;
        }
        s.replace(open, close + 8 - open, value);
        from = open + value.size();
    }
    // A limit text that ends in "zł" may stand before a "zł" already written in the label; the
    // pair is joined here, before the short form below is handled.
    s = ReplaceAllNoCase(s, u"zł zł", u"zł");
    for (size_t lt = s.find(u'<'); lt != npos; lt = s.find(u'<', lt + 1)) {
        // The form followed by "zł" is tried first, so that the currency word is replaced together
        // with the tag instead of being left behind the limit text.
        size_t zl = s.find(u"> zł", lt + 1);
        size_t nameEnd, stretchEnd;
        if (zl != npos) {
            nameEnd = zl;
            stretchEnd = zl + 4;
        } else {
            nameEnd = s.find(u'>', lt + 1);
            if (nameEnd == npos)
                break;
            stretchEnd = nameEnd + 1;
        }
        std::u16string value =
            ctx.LimitText(std::u16string_view(s).substr(lt + 1, nameEnd - lt - 1));
        // Any "<" in the text gets this far, ordinary HTML included; an unknown name leaves the
        // markup untouched and the search goes on with the next "<".
        if (value.empty())
            continue;
        s.replace(lt, stretchEnd - lt, value);
        // The loop searches from lt + 1, so this lands just behind the inserted value. The value
        // is not empty here, so subtracting 1 cannot wrap.
        lt += value.size() - 1;
    }
    return s;
}

namespace {

// <a href="T">{code}</a> becomes <a href="{code}T">T</a>.
std::u16string rewriteBraceLinks(std::u16string s) {
    constexpr std::u16string_view kOpen = u"<a href=\"";
    size_t from = 0;
    for (;;) {
        size_t a = FindNoCase(s, kOpen, from);
        if (a == npos)
            return s;
        size_t tStart = a + kOpen.size();
        size_t q = s.find(u'"', tStart);
        if (q == npos)
            return s;
        from = q + 1;
        // Only a link whose whole caption is one braced code is rewritten. Others are passed over,
        // with the search already moved behind their target.
        if (s.compare(q + 1, 2, u">{") != 0)
            continue;
        size_t close = s.find(u'}', q + 3);
        if (close == npos || FindNoCase(s, u"</a>", close + 1) != close + 1)
            continue;
        std::u16string target = s.substr(tStart, q - tStart);
        // The code keeps both braces, because the new target must have the "{code}caption" shape
        // that LegalBasisLinkPage takes apart: target "Art. 5" with caption "{K1}" becomes target
        // "{K1}Art. 5" with caption "Art. 5".
        std::u16string code = s.substr(q + 2, close - q - 1);
        std::u16string link = std::u16string(kOpen) + code + target + u"\">" + target + u"</a>";
        s.replace(a, close + 5 - a, link);
        from = a + link.size();
    }
}

// Replaces both spellings of a field-number tag. Unlike an unknown limit, an unknown path or a
// missing callback does not leave the tag standing but shows "?".
std::u16string fieldNumberTags(std::u16string s, const TLabelTagContext& ctx) {
    auto number = [&](std::u16string_view analytic) {
        std::u16string n = ctx.FieldNumber ? ctx.FieldNumber(analytic) : std::u16string{};
        return n.empty() ? std::u16string(u"?") : n;
    };
    size_t from = 0;
    for (;;) {
        size_t open = FindNoCase(s, u"<nr_pola>", from);
        if (open == npos)
            break;
        size_t close = FindNoCase(s, u"</nr_pola>", open + 9);
        if (close == npos)
            break;
        std::u16string value = number(std::u16string_view(s).substr(open + 9, close - open - 9));
        s.replace(open, close + 10 - open, value);
        from = open + value.size();
    }
    from = 0;
    for (;;) {
        size_t open = s.find(u"<{", from);
        if (open == npos)
            break;
        size_t close = s.find(u'>', open + 2);
        if (close == npos)
            break;
        std::u16string_view inner = std::u16string_view(s).substr(open + 2, close - open - 2);
        if (!inner.empty() && inner.back() == u'}')
            inner.remove_suffix(1);
        // The number is fetched before the replacement because inner is a view into s, which the
        // replacement changes.
        std::u16string value = number(inner);
        s.replace(open, close + 1 - open, value);
        from = open + value.size();
    }
    return s;
}

} // namespace

std::u16string ExpandPositionTags(std::u16string_view text, const TLabelTagContext& ctx) {
    std::u16string s(text);
    const std::u16string poz = u"poz. " + ctx.FieldSymbol;
    const std::u16string dash = u"- " + ctx.FieldSymbol;
    // Each pass replaces the leftmost "poz." marker and then at most one dash marker, so a dash
    // marker is expanded only along with a "poz." one. With symbol P, "poz.$-$" becomes "poz. P-
    // P", while "-$" alone stays.
    for (;;) {
        size_t a = s.find(u"poz.$"), b = s.find(u"poz. $");
        if (a == npos && b == npos)
            break;
        if (a != npos && (b == npos || a < b))
            s.replace(a, 5, poz);
        else
            s.replace(b, 6, poz);
        if (size_t d = s.find(u"-$"); d != npos)
            s.replace(d, 2, dash);
        else if (size_t e = s.find(u"- $"); e != npos)
            s.replace(e, 3, dash);
    }
    s = rewriteBraceLinks(std::move(s));
    s = fieldNumberTags(std::move(s), ctx);
    return ExpandLimitTags(s, ctx);
}

// The order shows in the result: the first "$" is replaced before the position tags are looked
// for, so with symbol P "poz.$ i poz.$" becomes "poz.P i poz. P", the added space appearing only
// in the second.
std::u16string LabelText(std::u16string_view text, const TLabelTagContext& ctx) {
    std::u16string s = ReplaceFirstDollar(text, ctx.FieldSymbol);
    s = ExpandYearTags(s);
    s = ExpandLimitTags(s, ctx);
    return ExpandPositionTags(s, ctx);
}

// The title line must start the text, in lower case, and end with a carriage return; otherwise the
// description is returned unchanged. One line feed after the return is dropped, so "title=A", CR,
// LF, "B" gives title "A" and body "B".
std::u16string DescriptionPage(std::u16string_view description) {
    constexpr std::u16string_view kTitle = u"title=";
    if (description.substr(0, kTitle.size()) != kTitle)
        return std::u16string(description);
    size_t cr = description.find(u'\r');
    if (cr == npos)
        return std::u16string(description);
    std::u16string_view title = description.substr(kTitle.size(), cr - kTitle.size());
    std::u16string_view body = description.substr(cr + 1);
    if (!body.empty() && body.front() == u'\n')
        body.remove_prefix(1);
    return u"<head><title>" + std::u16string(title) + u"</title></head><html>" +
           std::u16string(body) + u"</html>";
}

// A description takes precedence, and the code is then not looked at. With a code but no
// legal-basis text the page still has its title and an empty body, whereas LegalBasisLinkPage
// reports false in that case.
std::u16string LabelHelpPage(std::u16string_view description, std::u16string_view guid,
                             std::u16string_view labelText, const TLabelTagContext& ctx,
                             const std::function<std::u16string(std::u16string_view)>& legalBasis) {
    if (!description.empty())
        return TextToHtmlList(DescriptionPage(ExpandPositionTags(description, ctx)));
    if (guid.empty())
        return {};
    std::u16string text = legalBasis ? legalBasis(guid) : std::u16string();
    return u"<head><title>Podstawa prawna \"" + std::u16string(labelText) +
           u"\"</title></head><html>" + text + u"</html>";
}

// The page is written only when the result is true. For "{K1}Art. 5" the text of K1 is looked up
// and "Art. 5" goes into the title; a link without a caption gives empty quotes there.
bool LegalBasisLinkPage(std::u16string_view link,
                        const std::function<std::u16string(std::u16string_view)>& legalBasis,
                        std::u16string& page) {
    if (link.empty() || link.front() != u'{')
        return false;
    size_t close = link.find(u'}');
    if (close == npos || !legalBasis)
        return false;
    std::u16string text = legalBasis(link.substr(1, close - 1));
    if (text.empty())
        return false;
    page = u"<head><title>Podstawa prawna \"" + std::u16string(link.substr(close + 1)) +
           u"\"</title></head><html>" + text + u"</html>";
    return true;
}

} // namespace vimo::fmx
