#pragma once

// The text elements: a label stretched over its rectangle, a text written one character per
// box, and a block of lines with alignment and margins (amounts aligned on their decimal
// character). Each lays its text out once per change against the recording's canvas.

#include "desktop/printlayout/Zerf2Design.h"

namespace vimo::zerf2 {

// The footer every label prints in place of the definitions' printed-by notices while it is
// on; the last footer set applies to every page printed afterwards.
struct TZerf2FooterSettings {
    bool IsFooterText = false;
    std::u16string FooterText;
};
TZerf2FooterSettings& Zerf2Footer();
// The fixed texts of the print definitions the footer replaces: the printed-by notice in its
// two spellings, and the web-address line, which is left out while a footer is printed.
extern const char16_t* const kZerf2PrintedByNotice1;
extern const char16_t* const kZerf2PrintedByNotice2;
extern const char16_t* const kZerf2WebAddressText;

// The 1-based position of the decimal character that separates an amount's fraction (0: none);
// two blanks in a row also separate it.
int32_t GetDecimalPosition(const std::u16string& text, char16_t decimalChar);
std::u16string GetDecimalFraction(const std::u16string& text, char16_t decimalChar);

class TZerf2TextElement : public TZerf2GraphicElement {
public:
    using TZerf2GraphicElement::TZerf2GraphicElement;
    // Hidden while the hide list holds the text (crossed-out values are not printed).
    void SetText(const std::u16string& text) override;
    bool CheckPaint(TPaintParams&) override { return !HasState(bgs_hide); }
    std::vector<std::u16string> HideFilters() const;
    int32_t Angle() const { return paramInt(u"AE"); }
    // The font the last layout selected (what painting selects).
    const TLogFont* LaidOutFont() const;

protected:
    // The element's font as a LOGFONT; false without a font attribute.
    bool baseLogFont(TLogFont& font, bool withCharset) const;
    void storeLaidOutFont(const TLogFont& font);
    void paintAttributes(TPaintParams& params);
    // Narrows the font until s fits into a; answers the last measured width.
    static int32_t fitWidth(TZerf2CustomCanvas& canvas, TLogFont& font, const std::u16string& s,
                            int32_t a);
    static int32_t averageWidth(TZerf2CustomCanvas& canvas);
    static int32_t measure(TZerf2CustomCanvas& canvas, const std::u16string& s);
};

class TZerf2LabelElement : public TZerf2TextElement {
public:
    using TZerf2TextElement::TZerf2TextElement;
    void SetText(const std::u16string& text) override;
    bool Transform(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
    const std::vector<int32_t>& TabPitch() const noexcept { return FTabPitch; }
    TPoint LinePosition() const noexcept { return PStart; }
    // The text the layout prints (the footer's in place of a printed-by notice).
    const std::u16string& LaidOutText() const noexcept { return FShown; }

private:
    std::vector<int32_t> FTabPitch;
    TPoint PStart{};
    std::u16string FShown;
    bool FFooterAtLayout = false;
};

struct TRCellPosition {
    TPoint XY{};
    char16_t Char = 0;
};

class TZerf2CellLabelElement : public TZerf2TextElement {
public:
    using TZerf2TextElement::TZerf2TextElement;
    void SetText(const std::u16string& text) override;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool Transform(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
    TZerf2TextAlign Align() const;
    bool Truncate() const;
    void SetTruncate(bool truncate);
    int32_t MaxChars() const;
    const std::vector<TRCellPosition>& Positions() const noexcept { return PStart; }
    const std::vector<int32_t>& TabPitch() const noexcept { return FTabPitch; }
    int32_t Pitch() const noexcept { return FPitch; }
    // The cells' rectangles (the size entry is no point of the element).
    void GetPoints(TPaintParams& params, bool useTransformate, TPoints& points,
                   bool onlyRect) override;
    void GetRect(TPaintParams& params, bool useTransformate, TRect& rect) override;
    void MovePosition(TPoint offset) override;
    void Rotate(TPoint rotatePoint, int32_t angle) override;

private:
    bool spreadOverRows() const;
    bool FTruncate = false;
    std::vector<int32_t> FTabPitch;
    std::vector<TRCellPosition> PStart;
    int32_t FPitch = 0;
};

class TZerf2MemoElement : public TZerf2TextElement {
public:
    using TZerf2TextElement::TZerf2TextElement;
    void SetText(const std::u16string& text) override;
    std::u16string GetText() const override;
    bool AddParamValues(const std::u16string& symbol, const TVariants& values) override;
    bool Transform(TPaintParams& params) override;
    void Paint(TPaintParams& params) override;
    TZerf2TextAlign Align() const;
    int32_t LineCount() const { return static_cast<int32_t>(FLines.size()); }
    TPoint GetLinePosition(int32_t line) const;
    std::vector<int32_t> GetArrayPitch(int32_t line) const;
    int32_t Margin(bool right) const { return FMargin[right ? 1 : 0]; }

private:
    std::vector<std::u16string> FLines;
    std::u16string FOrgText;
    std::vector<std::vector<int32_t>> FTabPitch;
    std::vector<TPoint> PStart;
    int32_t FMargin[2] = {0, 0};
};

} // namespace vimo::zerf2
