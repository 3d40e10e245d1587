/*
 * Adjusts single elements in place once their layout lines have been read: the date format a field
 * shows, its edges and margins, its place after a turn and the mask of its character cells. The
 * steps on fields read settings kept in the R() record, so they must run before that record is
 * dropped. buildMask uses the date format that cutDateFormat leaves. Two helpers build the lines
 * and conditions of check-box marks.
 */
#include "desktop/formdoc/model/DigElementPasses.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace vimo::formdoc::dig {

namespace {

// Removes the first occurrence of one of the texts (tried in order), ignoring case.
void removeFirstOf(std::u16string& format, std::initializer_list<std::u16string_view> texts) {
    // A position found in the upper-case copy is used on the original text, so UpperText has to
    // keep the length.
    const std::u16string upper = UpperText(format);
    for (auto t : texts) {
        const size_t at = upper.find(UpperText(t));
        if (at != std::u16string::npos) {
            format.erase(at, t.size());
            return;
        }
    }
}

void replaceFirst(std::u16string& format, std::u16string_view what, std::u16string_view with) {
    const size_t at = UpperText(format).find(UpperText(what));
    if (at != std::u16string::npos)
        format.replace(at, what.size(), with);
}

bool hasComb(const TSourceElement& e) {
    return e.FrameWidth > 0 || e.EqualSpansChar;
}

} // namespace

// DateMember holds one bit per part: 1 year, 2 month, 4 day; 0 keeps the whole format. From
// dd-MM-yyyy, 3 drops "dd-" and gives MM-yyyy, and 4 gives dd.
void cutDateFormat(TSourceElement& e) {
    const int32_t member = e.R().DateMember;
    if (member == 0)
        return;
    std::u16string f = e.DateFormatVisible;
    if (member & 1) {
        if (e.R().YearLen == 1)
            removeFirstOf(f, {u"yyy"});
        else if (e.R().YearLen == 2)
            removeFirstOf(f, {u"yy"});
    } else if (UpperText(f).find(u"YYYY") == std::u16string::npos) {
        // A four-letter year must not come here: "-yy" would cut dd-MM-yyyy to dd-MMyy.
        removeFirstOf(f, {u"yy-", u"-yy", u"yy"});
    } else {
        removeFirstOf(f, {u"yyyy-", u"-yyyy", u"yyyy"});
    }
    if (member & 2)
        replaceFirst(f, u"mm", u"MM");
    else
        removeFirstOf(f, {u"MM-", u"-MM", u"MM"});
    if (!(member & 4))
        removeFirstOf(f, {u"dd-", u"-dd", u"dd"});
    if (f != e.DateFormatVisible.view())
        e.DateFormatVisible = std::move(f);
}

void fieldInsets(TSourceElement& e) {
    int32_t left = 10, right = 10;
    const int32_t maskType = e.R().MaskType;
    if (hasComb(e) && e.MaxChars > 0) {
        // Comb cells use the full width of the field; with MaskType 2 it even grows by 5 on both
        // sides.
        left = right = maskType == 2 ? -5 : 0;
    }
    e.Fp1.X += left;
    e.Fp2.X -= right;
    if (!(e.EqualSpansChar && e.FrameWidth != 0))
        e.Fp1.Y += 2;
    int32_t marg = 0;
    if (e.Align == 2) {
        marg = e.Width() / 2;
    } else {
        marg = e.R().MargValue;
        if (maskType == 2) {
            if (e.Align == 0)
                marg -= 5;
            else if (e.Align == 1)
                marg += 5;
        } else if (e.Align == 1 && (e.FieldType() == dt_Currency || e.FieldType() == dt_Percent) &&
                   e.Decimal == 0) {
            // A MargValue of 20 becomes a right margin of 6 here.
            marg -= 14;
        }
    }
    e.LeftMargin = e.Align == 0 ? marg : 0;
    e.RightMargin = e.Align == 1 ? marg : 0;
    if (e.R().WhiteFill && e.FrameWidth > 0) {
        e.BrushColor = clWhite;
        e.BrushStyle = bsSolid;
    }
}

void turn(TSourceElement& e) {
    const int32_t w = e.Width();
    const int32_t h = e.Height();
    if (e.angle == 90) {
        e.Fp1.Y += h;
        e.Fp2.Y += h;
    } else if (e.angle == 180) {
        const TPoint old = e.Fp1;
        e.Fp2 = old;
        // Corners are inclusive, hence the + 1: with w 30, h 10 and the old corner at 100,50 the
        // box runs from 71,41 to 100,50.
        e.Fp1 = {old.X - w + 1, old.Y - h + 1};
    }
}

std::unique_ptr<TSourceElement> markLine(const TSourceElement& box, TPoint a, TPoint b,
                                         TColor colour) {
    auto line = std::make_unique<TSourceElement>(TSourceKind::Line);
    line->Fp1 = a;
    line->Fp2 = b;
    line->PenWidth = 3;
    line->PenStyle = psSolid;
    line->PenColor = colour;
    line->PageNum = box.PageNum;
    return line;
}

void onlyWhenTrue(TSourceElement& mark, const TSourceElement& box) {
    mark.VisibleCondition = TVariant(true);
    mark.FieldConditionSymbol = box.Symbol();
    mark.FieldConditionSubSymbol = box.SubSymbol;
    mark.FieldConditionPosition = true;
    mark.IsFieldValue = true;
}

// Up to three masks are made in turn and a later one replaces an earlier one. A MaskType other
// than 1 or 2 keeps just the grouping mask, if there is one.
void buildMask(TSourceElement& e) {
    const std::u16string& podz = e.R().CharMask;
    if (podz.find_first_of(u"-/") != std::u16string::npos && e.MaxChars > 0 && e.MaxChars <= 4096) {
        // The text "3-2" with MaxChars 6 gives three filled cells, the "-" and two filled cells;
        // cells past the last group stay blank.
        std::u16string mask(static_cast<size_t>(e.MaxChars), u' ');
        size_t cell = 0;
        int32_t group = 0;
        bool inGroup = false;
        auto flush = [&] {
            for (int32_t k = 0; k < group && cell < mask.size(); ++k)
                mask[cell++] = u'\x01';
            group = 0;
            inGroup = false;
        };
        for (char16_t c : podz) {
            if (c >= u'0' && c <= u'9') {
                // The cap keeps a long run of digits from overflowing.
                group = std::min(group * 10 + (c - u'0'), 100000);
                inGroup = true;
            } else if (c == u'-' || c == u'/') {
                if (inGroup)
                    flush();
                // The separator cell names its separator; the page shows it blank.
                if (cell < mask.size())
                    mask[cell] = c;
                ++cell;
            }
        }
        if (inGroup)
            flush();
        e.Mask = mask;
    }
    const int32_t maskType = e.R().MaskType;
    if (maskType != 1 && maskType != 2)
        return;
    if (podz.find(u'~') != std::u16string::npos || e.FieldType() == dt_Date) {
        std::u16string mask;
        for (char16_t c : e.DateFormatVisible) {
            const char16_t u = toUpperPl(c);
            mask += (u == u'D' || u == u'M' || u == u'Y') ? u'\x01' : u'\0';
        }
        e.Mask = mask;
    }
    if (e.Align == 1 && (e.FieldType() == dt_Currency || e.FieldType() == dt_Percent)) {
        std::u16string mask(30, u'\x01');
        // Decimal 2 empties the 28th of the 30 cells and leaves two filled cells after it.
        const int32_t pos = 30 - e.Decimal;
        if (pos >= 1 && pos <= 30)
            mask[static_cast<size_t>(pos - 1)] = u'\0';
        e.Mask = mask;
    }
}

} // namespace vimo::formdoc::dig
