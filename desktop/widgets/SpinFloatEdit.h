#pragma once

// An edit box for one decimal number: fixed decimals, an optional text before and after the
// number, thousands grouping while it is not being edited, plus and minus buttons with
// auto-repeat, the mouse wheel and limits. Keys are filtered one by one so that the text always
// stays a number; cut and paste follow the same rule.

#include "desktop/widgets/TickTimer.h"

#include <QAbstractSpinBox>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>

namespace vimo::widgets {

enum TSpinButtonAlign { sba_Left, sba_Right };
enum TSpinPressState { sbps_None, sbps_Plus, sbps_PlusPressed, sbps_Minus, sbps_MinusPressed };

class TSpinFloatEdit : public QAbstractSpinBox {
public:
    explicit TSpinFloatEdit(QWidget* parent = nullptr);
    ~TSpinFloatEdit() override;

    long double Value() const noexcept { return FValue; }
    // No limit is applied here.
    void SetValue(long double v);
    long double Increment = 1;
    long double MaxIncrement = 5;
    long double Min() const noexcept { return FMin; }
    long double Max() const noexcept { return FMax; }
    void SetMin(long double v);
    void SetMax(long double v);
    int32_t Decimal() const noexcept { return FDecimal; }
    void SetDecimal(int32_t v);
    bool ThousandSep() const noexcept { return FThousandSep; }
    void SetThousandSep(bool v);
    const std::u16string& Prefix() const noexcept { return FPrefix; }
    void SetPrefix(std::u16string_view v);
    const std::u16string& Suffix() const noexcept { return FSuffix; }
    void SetSuffix(std::u16string_view v);
    bool AutoSelect = true;
    // The side of the plus and minus buttons.
    TSpinButtonAlign ButtonAlign() const noexcept { return FButtonAlign; }
    void SetButtonAlign(TSpinButtonAlign v);
    // The least height of one button when they are stacked; lower boxes put them side by side.
    int32_t ButtonMinHeight() const noexcept { return FButtonMinHeight; }
    void SetButtonMinHeight(int32_t v);
    // On: the inner edit keeps to the side of the buttons; off: it fills the box and the
    // buttons lie over it (its text keeps clear of them).
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool v);
    // The buttons' squares in the box's coordinates, and whether they are stacked.
    QRect PlusRect() const noexcept { return FPlusRect; }
    QRect MinusRect() const noexcept { return FMinusRect; }
    bool VerticalAlign() const noexcept { return FVerticalAlign; }
    // The button pair's place and the inner edit's, after a change of size or of the above.
    void LayoutButtons();
    void SetRepeatStartTime(int32_t ms) { FRepeatStartTime = ms; }
    void SetRepeatTime(int32_t ms) { FRepeatTime = ms; }
    TSpinPressState PressState() const noexcept { return FPressState; }
    // Called after every change of the text, also the control's own.
    std::function<void(TSpinFloatEdit*)> OnChange;

    std::u16string Text() const;
    // The text without the prefix and the suffix.
    std::u16string NumberPart() const;
    int32_t SelStart() const;
    int32_t SelLength() const;
    void SetSel(int32_t start, int32_t length);

    // Steps by d within the limits that apply.
    void Step(long double d);
    void CutToClipboard();
    void PasteFromClipboard();
    // The plus (true) or minus button pressed and released, as the mouse does it.
    void ButtonDown(bool plus);
    void ButtonUp();

    // QAbstractSpinBox
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    friend class TSFEButton;
    bool limited() const noexcept { return FMin != 0 || FMax != 0; }
    void rebuildText();
    void setTextInternal(const std::u16string& text, int32_t caret);
    void changeStep();
    void trimSelection();
    void refuse();
    bool filterChar(char16_t c);
    void onTimer();

    long double FValue = 0;
    long double FMin = 0;
    long double FMax = 0;
    int32_t FDecimal = 2;
    bool FThousandSep = false;
    std::u16string FPrefix, FSuffix;
    int32_t FLPref = 0;
    int32_t FLSuff = 0;
    int32_t FRepeatStartTime = 500;
    int32_t FRepeatTime = 100;
    TSpinPressState FPressState = sbps_None;
    // The pressed button's square, and whether the mouse has left it.
    QRect FPressRect;
    bool FPressOut = false;

public:
    bool PressOut() const noexcept { return FPressOut; }

private:
    int32_t FIntChngCnt = 0;
    bool FFocused = false;
    TSpinButtonAlign FButtonAlign = sba_Right;
    int32_t FButtonMinHeight = 7;
    bool FAutoSize = true;
    QRect FPlusRect, FMinusRect;
    bool FVerticalAlign = true;
    QWidget* FButton = nullptr;
    TTickTimer FTimer{500};
};

} // namespace vimo::widgets
