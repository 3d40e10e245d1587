#pragma once

// Putting a text into a box of fixed size: squeezing the font, breaking lines, spreading the
// characters, one character per cell, and smoothed (supersampled) drawing.

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

class QPainter;
class QFontMetrics;

namespace vimo::formdoc {

using TPitchArray = std::vector<int32_t>;

// Text-format flags with the meaning of the platform's text-drawing flags.
enum TTextFormat : uint32_t {
    tf_Left = 0,
    tf_Center = 0x1,
    tf_Right = 0x2,
    tf_VCenter = 0x4,
    tf_WordBreak = 0x10,
    tf_NoClip = 0x100,
    tf_CalcRect = 0x400,
    tf_NoPrefix = 0x800,
};

// What fitting found for one label, kept until the label moves, resizes or changes its text
// or font.
struct TLabelMemValues {
    TPitchArray Arr;
    bool FontSet = false; // the font below was chosen by fitting
    QFont LogFont;
    QRect Rect; // empty (left and right 0) until computed
    bool RectSet = false;
    bool MultiLine = false;
    QString Tx;
    void Clear() { *this = TLabelMemValues{}; }
};

// Sets the font's cell height (ascent + descent) in pixels.
void SetFontCellHeight(QFont& font, int32_t cellHeight);

// The font a layout asks for a text: its family, made bold or not bold first when bold is 1 or
// 0 (-1 leaves the weight alone), the cell height in pixels (SetFontCellHeight) and italic.
enum class TLayoutBold : int8_t { Unset = -1, No = 0, Yes = 1 };
QFont LayoutFont(std::u16string_view family, TLayoutBold bold, int32_t cellHeight, bool italic);

// Fits a text into a box: grows the box into its margins, breaks lines and narrows the font;
// leaves the fitted font selected in the painter.
void FitTextToBox(QPainter& canvas, QString& text, bool& multiLine, TLabelMemValues& memo,
                  int32_t textWidth, uint32_t format, int32_t rightMargin, int32_t leftMargin,
                  QRect& rect, bool allowSqueeze, bool allowBreak);

// Forgets the fitting results kept for texts already fitted, the cell heights kept for fonts,
// the layouts' fonts made and which families have faces of one width only (they are kept by
// everything that decides them, so this is never needed for the right result).
void ClearTextFitCache();

void DrawFittedText(QPainter& canvas, const QString& text, QRect& rect, TLabelMemValues& memo,
                    int32_t level, int32_t rightMargin, int32_t leftMargin, bool squeeze,
                    bool justify, bool allowBreak, bool allowMultiLine, uint32_t format);

// The text laid out one character per cell: the padded text and the cell of each character.
struct TCombLayout {
    QString Text;
    std::vector<QRect> Cells;
};
TCombLayout CombLayout(const QString& text, const QRect& rect, int32_t cells, uint32_t format);
void DrawCombText(QPainter& canvas, const QString& text, const QRect& rect, int32_t cells,
                  uint32_t format);

// Advances (one per character plus one) that spread the text over the width.
void ComputeCharSpacing(const QFontMetrics& fm, const QString& text, int32_t targetWidth,
                        TPitchArray& advances);

// The smoothing level used for a requested level and the pixel height of "A" in the font,
// and its factor (2 to that power).
struct TSmoothing {
    int32_t Level;
    int32_t Factor;
};
TSmoothing SmoothingFor(int32_t level, int32_t heightOfA);

// Draws the text with the given advances from the top-left corner.
void DrawSpacedText(QPainter& canvas, const QPoint& topLeft, const QString& text,
                    const TPitchArray& advances);

} // namespace vimo::formdoc
