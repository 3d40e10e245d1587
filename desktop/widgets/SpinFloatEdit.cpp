/*
 * An edit box for a floating-point number between a fixed prefix and suffix, with hand-drawn plus
 * and minus buttons. FValue holds the number and the inner edit shows it: SetValue and the format
 * setters write the text through rebuildText, while typing comes back through changeStep, which
 * parses the text into FValue. FIntChngCnt keeps the program's own text changes from being parsed.
 * Keys pass keyPressEvent and filterChar, which guard the prefix and suffix. A button press steps
 * once in ButtonDown and starts FTimer, whose onTimer repeats the step until ButtonUp.
 */
#include "desktop/widgets/SpinFloatEdit.h"

#include "base/program/OlderRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/SpinFloatText.h"
#include "platform/PolishError.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>

namespace vimo::widgets {

namespace {

// Both separators are read anew at each call, so a change of the process settings counts from the
// next formatting or parsing.
char16_t decimalSep() {
    return ProcessFormatSettings().DecimalSeparator;
}

char16_t thousandSep() {
    return ProcessFormatSettings().ThousandSeparator;
}

} // namespace

// The plus and minus buttons, drawn by hand so that they can stand on either side. The mouse
// goes on to the box, which knows the squares.
class TSFEButton : public QWidget {
public:
    explicit TSFEButton(TSpinFloatEdit* owner) : QWidget(owner), FOwner(owner) {
        setObjectName(QStringLiteral("FButton"));
        // Only a provisional size; LayoutButtons sets the real geometry.
        resize(10, owner->height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The squares are kept in the box's coordinates, while painting here starts at this
        // widget's own corner, so they are shifted back by its position.
        const QPoint origin = pos();
        drawButton(p, FOwner->FPlusRect.translated(-origin), true);
        drawButton(p, FOwner->FMinusRect.translated(-origin), false);
    }
    void mousePressEvent(QMouseEvent* e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent* e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }

private:
    void drawButton(QPainter& p, const QRect& r, bool plus) {
        if (r.width() < 2 || r.height() < 2)
            return;
        const TSpinPressState state = FOwner->FPressState;
        // A press dragged off its square is drawn raised again, which shows that the repeat is
        // paused.
        const bool pressed =
            !FOwner->FPressOut && (plus ? state == sbps_Plus || state == sbps_PlusPressed
                                        : state == sbps_Minus || state == sbps_MinusPressed);
        const QPalette& pal = palette();
        p.fillRect(r, pal.button());
        const QColor light = pressed ? pal.dark().color() : pal.light().color();
        const QColor dark = pressed ? pal.light().color() : pal.dark().color();
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        // The sign: a bar three fifths of the square long, and its upright for plus.
        const int shift = pressed ? 1 : 0;
        // A square of 20 gives a bar 12 long and 2 thick. The lower bound of 1 keeps the sign
        // visible on tiny buttons.
        const int side = std::max(1, std::min(r.width(), r.height()) * 3 / 5);
        const int thick = std::max(1, side / 5);
        const QPoint c = r.center() + QPoint(shift, shift);
        const QColor sign = isEnabled() ? pal.buttonText().color()
                                        : pal.color(QPalette::Disabled, QPalette::ButtonText);
        p.fillRect(QRect(c.x() - side / 2, c.y() - thick / 2, side, thick), sign);
        if (plus)
            p.fillRect(QRect(c.x() - thick / 2, c.y() - side / 2, thick, side), sign);
    }
    void forward(QMouseEvent* e) {
        // The box tests its squares in its own coordinates, so this widget's position is added.
        // The copy's accepted flag is carried back because Qt uses it to decide whether the event
        // goes on to the parent.
        const QPointF at = e->position() + QPointF(pos());
        QMouseEvent copy(e->type(), at, e->globalPosition(), e->button(), e->buttons(),
                         e->modifiers());
        QApplication::sendEvent(FOwner, &copy);
        e->setAccepted(copy.isAccepted());
    }

    TSpinFloatEdit* FOwner;
};

TSpinFloatEdit::TSpinFloatEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Must exist before LayoutButtons runs, which uses it without a check.
    FButton = new TSFEButton(this);
    resize(50, 22);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { changeStep(); });
    FTimer.OnTimer = [this] { onTimer(); };
    rebuildText();
    LayoutButtons();
}

TSpinFloatEdit::~TSpinFloatEdit() {
    // The timer's callback holds this object, so it must not fire any more.
    FTimer.Stop();
}

std::u16string TSpinFloatEdit::Text() const {
    return FromQString(lineEdit()->text());
}

// Cuts by the lengths of the prefix and suffix without comparing their text. With a prefix of 1
// and a suffix of 3 characters, a text of 8 gives the 4 from index 1. A text with no room for a
// number gives an empty string.
std::u16string TSpinFloatEdit::NumberPart() const {
    const std::u16string t = Text();
    const auto len = static_cast<int32_t>(t.size());
    if (FLPref + FLSuff >= len)
        return {};
    return t.substr(static_cast<size_t>(FLPref), static_cast<size_t>(len - FLPref - FLSuff));
}

// Without a selection the caret is the start and SelLength is 0, so callers can treat both cases
// as one range.
int32_t TSpinFloatEdit::SelStart() const {
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                         : lineEdit()->cursorPosition();
}

int32_t TSpinFloatEdit::SelLength() const {
    return lineEdit()->hasSelectedText() ? static_cast<int32_t>(lineEdit()->selectedText().size())
                                         : 0;
}

void TSpinFloatEdit::SetSel(int32_t start, int32_t length) {
    if (length > 0)
        lineEdit()->setSelection(start, length);
    else
        lineEdit()->setCursorPosition(start);
}

void TSpinFloatEdit::SetValue(long double v) {
    if (v == FValue)
        return;
    // Stored before the text is rebuilt, because OnChange runs during the rebuild and its handler
    // should find the new number. The limits are not applied here but in Step, SetMin and SetMax.
    FValue = v;
    rebuildText();
}

void TSpinFloatEdit::SetMin(long double v) {
    if (v == FMin)
        return;
    FMin = v;
    if (limited() && FValue < FMin)
        SetValue(FMin);
}

void TSpinFloatEdit::SetMax(long double v) {
    if (v == FMax)
        return;
    FMax = v;
    if (limited() && FValue > FMax)
        SetValue(FMax);
}

void TSpinFloatEdit::SetDecimal(int32_t v) {
    // Clamped before the comparison, so asking for 9 when 6 is already set changes nothing.
    v = std::clamp(v, 0, 6);
    if (v == FDecimal)
        return;
    FDecimal = v;
    rebuildText();
}

void TSpinFloatEdit::SetThousandSep(bool v) {
    if (v == FThousandSep)
        return;
    FThousandSep = v;
    rebuildText();
}

void TSpinFloatEdit::SetPrefix(std::u16string_view v) {
    if (v == FPrefix)
        return;
    FPrefix = v;
    // The length must follow the prefix before the rebuild: the caret, the selection limits and
    // NumberPart all count from it.
    FLPref = static_cast<int32_t>(FPrefix.size());
    rebuildText();
}

void TSpinFloatEdit::SetSuffix(std::u16string_view v) {
    if (v == FSuffix)
        return;
    FSuffix = v;
    FLSuff = static_cast<int32_t>(FSuffix.size());
    rebuildText();
}

void TSpinFloatEdit::SetButtonAlign(TSpinButtonAlign v) {
    if (v == FButtonAlign)
        return;
    FButtonAlign = v;
    LayoutButtons();
}

void TSpinFloatEdit::SetButtonMinHeight(int32_t v) {
    FButtonMinHeight = v;
    LayoutButtons();
}

void TSpinFloatEdit::SetAutoSize(bool v) {
    if (v == FAutoSize)
        return;
    FAutoSize = v;
    LayoutButtons();
    updateGeometry();
}

// Places the two squares and fits the inner edit beside them. It runs again whenever the size,
// style, font, alignment or least button height changes.
void TSpinFloatEdit::LayoutButtons() {
    // The area inside the box's frame, as the style gives it without buttons.
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    opt.buttonSymbols = QAbstractSpinBox::NoButtons;
    QRect area =
        style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this);
    if (!area.isValid())
        area = rect();
    const int h = area.height();
    // The squares stand one above the other when two of the least height fit, else side by side.
    // At height 22 and a least height of 8 each is 11 and the pair is 11 wide; at a least height
    // of 12 each is 22 and the pair is 44 wide.
    FVerticalAlign = h >= 2 * FButtonMinHeight;
    const int pair = FVerticalAlign ? h / 2 : 2 * h;
    // QRect's right() is the last column inside, hence the 1 added before the pair's width is
    // taken off.
    const int x = FButtonAlign == sba_Left ? area.left() : area.right() + 1 - pair;
    if (FVerticalAlign) {
        FPlusRect = QRect(x, area.top(), pair, pair);
        // Measured from the bottom, so an odd height leaves its spare row between the squares:
        // height 23 gives two of 11 with one row free.
        FMinusRect = QRect(x, area.bottom() + 1 - pair, pair, pair);
    } else {
        const QRect first(x, area.top(), h, h);
        const QRect second(x + h, area.top(), h, h);
        // Side by side, plus takes the outer place on either side of the box.
        FPlusRect = FButtonAlign == sba_Left ? first : second;
        FMinusRect = FButtonAlign == sba_Left ? second : first;
    }
    FButton->setGeometry(FPlusRect.united(FMinusRect));
    // Without FAutoSize the edit spans the whole area, so the buttons have to lie above it.
    FButton->raise();
    FButton->update();
    QLineEdit* edit = lineEdit();
    if (FAutoSize) {
        edit->setTextMargins(0, 0, 0, 0);
        edit->setGeometry(FButtonAlign == sba_Left ? area.left() + pair : area.left(), area.top(),
                          std::max(0, area.width() - pair), h);
    } else {
        // Here the edit keeps the full width and its text margin holds the text clear of the
        // buttons.
        edit->setTextMargins(FButtonAlign == sba_Left ? pair : 0, 0,
                             FButtonAlign == sba_Left ? 0 : pair, 0);
        edit->setGeometry(area);
    }
}

QSize TSpinFloatEdit::sizeHint() const {
    QSize s = QAbstractSpinBox::sizeHint();
    const int h = s.height();
    // Widens the hint by the pair's width, by the same rule as LayoutButtons but taken from the
    // hinted height.
    s.rwidth() += h >= 2 * FButtonMinHeight ? h / 2 : 2 * h;
    return s;
}

QSize TSpinFloatEdit::minimumSizeHint() const {
    QSize s = QAbstractSpinBox::minimumSizeHint();
    // The least size makes room only for squares standing one above the other.
    s.rwidth() += s.height() / 2;
    return s;
}

void TSpinFloatEdit::resizeEvent(QResizeEvent* e) {
    // The base class places the inner edit itself on a resize, so LayoutButtons has to come after
    // it.
    QAbstractSpinBox::resizeEvent(e);
    LayoutButtons();
}

void TSpinFloatEdit::changeEvent(QEvent* e) {
    QAbstractSpinBox::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
        LayoutButtons();
}

void TSpinFloatEdit::showEvent(QShowEvent* e) {
    QAbstractSpinBox::showEvent(e);
    LayoutButtons();
}

// Writes the text anew from FValue, dropping whatever was typed but not taken as a number.
// Thousand separators appear only without focus, so they are not in the way while editing. With
// focus the caret goes to the start of the number.
void TSpinFloatEdit::rebuildText() {
    const std::u16string number =
        FormatSpinNumber(FValue, FDecimal, FThousandSep && !FFocused, decimalSep(), thousandSep());
    setTextInternal(FPrefix + number + FSuffix, FFocused ? FLPref : -1);
}

void TSpinFloatEdit::setTextInternal(const std::u16string& text, int32_t caret) {
    // The edit emits textChanged inside setText, so changeStep sees the raised counter and does
    // not parse. Otherwise the text, cut to FDecimal places, would overwrite the more exact
    // FValue.
    ++FIntChngCnt;
    lineEdit()->setText(ToQString(text));
    --FIntChngCnt;
    // Placed after setText, which moves the caret to the end; a negative caret leaves it there.
    if (caret >= 0)
        lineEdit()->setCursorPosition(caret);
}

void TSpinFloatEdit::changeStep() {
    if (FIntChngCnt == 0) {
        try {
            FValue = ParseSpinNumber(NumberPart(), decimalSep(), thousandSep());
        } catch (const PolishError&) {
            // The key filter keeps the text a number; a text set from outside keeps the number.
        }
    }
    // Called for the program's own text changes too, such as the separators coming and going with
    // the focus, so a call does not mean that FValue differs.
    if (OnChange)
        OnChange(this);
}

// Narrows the selection to the number, so that the edit following it cannot take away the prefix
// or suffix. With a prefix of 1, a suffix of 3 and a text of 7 all selected, 0 to 7 becomes 1 to
// 4. A selection that misses the number shrinks to a caret.
void TSpinFloatEdit::trimSelection() {
    if (!lineEdit()->hasSelectedText())
        return;
    const int32_t len = static_cast<int32_t>(lineEdit()->text().size());
    int32_t s = SelStart();
    int32_t e = s + SelLength();
    s = std::max(s, FLPref);
    e = std::min(e, len - FLSuff);
    if (e <= s)
        lineEdit()->setCursorPosition(std::max(s, FLPref));
    else
        lineEdit()->setSelection(s, e - s);
}

void TSpinFloatEdit::refuse() {
    QApplication::beep();
}

void TSpinFloatEdit::Step(long double d) {
    long double n = FValue + d;
    // Only the limit in the direction of the step is applied: from 9.5 with FMax 10 a step of 1
    // stops at 10.
    if (limited())
        n = d >= 0 ? std::min(n, FMax) : std::max(n, FMin);
    if (n != FValue)
        SetValue(n);
}

void TSpinFloatEdit::stepBy(int steps) {
    Step(Increment * steps);
}

QValidator::State TSpinFloatEdit::validate(QString&, int&) const {
    // The key filter keeps the text valid; the base class must never correct it.
    return QValidator::Acceptable;
}

// Applies one typed character and returns false when it must be refused, which the caller answers
// with a beep. The comma and the dot both stand for the decimal separator in use.
bool TSpinFloatEdit::filterChar(char16_t c) {
    if (c == u',' || c == u'.')
        c = decimalSep();
    const int32_t s = SelStart();
    const int32_t e = s + SelLength();
    const int32_t t = static_cast<int32_t>(lineEdit()->text().size());
    const bool backspace = c == u'\b';
    const bool digit = c >= u'0' && c <= u'9';
    const bool sign = c == u'+' || c == u'-';
    const bool enter = c == u'\r';
    const bool separator = c == decimalSep();
    if (!backspace && !digit && !sign && !enter && !separator)
        return false;
    if (enter) {
        // Enter shows the number in its regular form, wherever the caret stands.
        rebuildText();
        return true;
    }
    // Refuses an edit that lies wholly in the prefix or suffix, and a backspace at the start of
    // the number, which would take the last character of the prefix.
    if (e < FLPref || (e == FLPref && backspace) || s > t - FLSuff)
        return false;
    if (backspace) {
        trimSelection();
        lineEdit()->backspace();
        return true;
    }
    if (digit) {
        trimSelection();
        lineEdit()->insert(QString(QChar(c)));
        return true;
    }
    const std::u16string number = NumberPart();
    if (sign) {
        const size_t at = number.find_first_of(u"+-");
        // d is the sign's place in the number counted from 1, with 0 for none, so FLPref + d is
        // the text position just after it. A sign is taken at the start of an unsigned number, or
        // in place of a selected one: with -12 wholly selected, + replaces it.
        const int32_t d = at == std::u16string::npos ? 0 : static_cast<int32_t>(at) + 1;
        if (!((s == FLPref && d == 0) || (d > 0 && s < FLPref + d && FLPref + d < e)))
            return false;
        trimSelection();
        lineEdit()->insert(QString(QChar(c)));
        return true;
    }
    // The decimal separator: a second one moves the first.
    const size_t at = number.find(c);
    if (at != std::u16string::npos) {
        const int32_t d = static_cast<int32_t>(at) + 1;
        // A selection reaching over the old separator replaces it anyway; otherwise it is taken
        // out first. With 1,25 and the caret at 4, d is 2, the text becomes 125 with the caret at
        // 3, and the insertion gives 125, with the separator last.
        if (!(s < FLPref + d && FLPref + d < e)) {
            std::u16string rest = number;
            rest.erase(std::remove(rest.begin(), rest.end(), c), rest.end());
            const int32_t length = e - s;
            // The caret stood after the removed separator: it moves one left with the text.
            const int32_t start = FLPref + d <= s ? s - 1 : s;
            setTextInternal(FPrefix + rest + FSuffix, -1);
            SetSel(start, length);
        }
    }
    trimSelection();
    // This insertion is a user edit for changeStep, so FValue is parsed from the finished text and
    // not from the step without a separator.
    lineEdit()->insert(QString(QChar(c)));
    return true;
}

void TSpinFloatEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        Step(key == Qt::Key_Up ? Increment : -Increment);
        return;
    }
    if (key == Qt::Key_Delete) {
        const int32_t s = SelStart();
        const int32_t end = s + SelLength();
        const int32_t t = static_cast<int32_t>(lineEdit()->text().size());
        // Delete works to the right of the caret, so the end of the number is refused already: in
        // a text of 5 with a suffix of 3 the caret at 2 has only the suffix after it. A bare caret
        // at the start of the number is allowed.
        if (isReadOnly() || end < FLPref || (end == FLPref && end > s) || s > t - FLSuff - 1) {
            refuse();
            return;
        }
        if (!(e->modifiers() & Qt::ShiftModifier))
            trimSelection();
        lineEdit()->del();
        return;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        if (key == Qt::Key_C) {
            // Copying changes nothing, so it is allowed in a read-only box as well.
            lineEdit()->copy();
            return;
        }
        if (key == Qt::Key_V || key == Qt::Key_X) {
            if (isReadOnly())
                refuse();
            else if (key == Qt::Key_V)
                PasteFromClipboard();
            else
                CutToClipboard();
            return;
        }
    }
    // Control codes below 0x20 leave c at 0, so those keys go to the inner edit and are not
    // refused with a beep.
    char16_t c = 0;
    if (key == Qt::Key_Backspace)
        c = u'\b';
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        c = u'\r';
    else if (e->text().size() == 1 && e->text()[0].unicode() >= 0x20)
        c = e->text()[0].unicode();
    if (c == 0) {
        // Moving keys and the like are the inner edit's. Handed to it directly: one it does not
        // take stays unaccepted and goes on to the window, instead of coming back here from the
        // inner edit as its parent's (which went round until the stack ran out).
        static_cast<QObject*>(lineEdit())->event(e);
        return;
    }
    if (isReadOnly() || !filterChar(c))
        refuse();
}

void TSpinFloatEdit::CutToClipboard() {
    if (!lineEdit()->hasSelectedText())
        return;
    // The clipboard gets the selection as the person made it, including parts of the prefix or
    // suffix; only the removal is narrowed to the number.
    QApplication::clipboard()->setText(lineEdit()->selectedText());
    trimSelection();
    const int32_t s = SelStart();
    std::u16string text = Text();
    text.erase(static_cast<size_t>(s), static_cast<size_t>(SelLength()));
    const auto len = static_cast<int32_t>(text.size());
    const std::u16string number =
        text.substr(static_cast<size_t>(FLPref), static_cast<size_t>(len - FLPref - FLSuff));
    try {
        // Parsed here because setTextInternal keeps changeStep from doing it, and before the text
        // is set so that OnChange finds the new number. If the rest is not a number, the earlier
        // FValue stays.
        FValue = ParseSpinNumber(number, decimalSep(), thousandSep());
    } catch (const PolishError&) {
    }
    setTextInternal(text, s);
}

// Tries the clipboard's text one character at a time and keeps those with which the number still
// parses. If the a in 1a2 makes ParseSpinNumber throw, 12 is inserted.
void TSpinFloatEdit::PasteFromClipboard() {
    trimSelection();
    int32_t caret = SelStart();
    std::u16string text = Text();
    text.erase(static_cast<size_t>(caret), static_cast<size_t>(SelLength()));
    long double value = FValue;
    for (const QChar qc : QApplication::clipboard()->text()) {
        std::u16string tried = text;
        tried.insert(static_cast<size_t>(caret), 1, qc.unicode());
        const auto len = static_cast<int32_t>(tried.size());
        try {
            value = ParseSpinNumber(tried.substr(static_cast<size_t>(FLPref),
                                                 static_cast<size_t>(len - FLPref - FLSuff)),
                                    decimalSep(), thousandSep());
        } catch (const PolishError&) {
            continue;
        }
        text = std::move(tried);
        ++caret;
    }
    // Holds the result of the last accepted character, or the earlier number when none was
    // accepted. It is set before the text for the sake of OnChange.
    FValue = value;
    setTextInternal(text, caret);
}

void TSpinFloatEdit::focusInEvent(QFocusEvent* e) {
    QAbstractSpinBox::focusInEvent(e);
    // Set before the rebuild, which reads it to drop the thousand separators and place the caret.
    FFocused = true;
    rebuildText();
    // Selects the number alone, so that typing replaces it and leaves the prefix and suffix.
    if (AutoSelect)
        SetSel(FLPref, static_cast<int32_t>(NumberPart().size()));
}

void TSpinFloatEdit::focusOutEvent(QFocusEvent* e) {
    QAbstractSpinBox::focusOutEvent(e);
    FFocused = false;
    // Losing the focus ends a held button, so the repeat does not run on in a box the person has
    // left.
    ButtonUp();
    rebuildText();
}

void TSpinFloatEdit::ButtonDown(bool plus) {
    if (!hasFocus())
        setFocus();
    // The first step comes at once; the timer then waits FRepeatStartTime before the repeat
    // begins, so a short click makes a single step.
    Step(plus ? Increment : -Increment);
    FPressState = plus ? sbps_Plus : sbps_Minus;
    FButton->update();
    FTimer.SetInterval(static_cast<uint32_t>(std::max(FRepeatStartTime, 1)));
    FTimer.Start();
}

void TSpinFloatEdit::ButtonUp() {
    FPressState = sbps_None;
    FPressOut = false;
    FTimer.Stop();
    if (FButton)
        FButton->update();
}

void TSpinFloatEdit::onTimer() {
    switch (FPressState) {
    case sbps_Plus:
    case sbps_Minus:
        // The first tick turns the press into a repeat: the interval changes to FRepeatTime and
        // the steps from Increment to MaxIncrement.
        FPressState = FPressState == sbps_Plus ? sbps_PlusPressed : sbps_MinusPressed;
        FTimer.SetInterval(static_cast<uint32_t>(std::max(FRepeatTime, 1)));
        FTimer.Start();
        Step(FPressState == sbps_PlusPressed ? MaxIncrement : -MaxIncrement);
        break;
    case sbps_PlusPressed:
        Step(MaxIncrement);
        break;
    case sbps_MinusPressed:
        Step(-MaxIncrement);
        break;
    case sbps_None:
        FTimer.Stop();
        break;
    }
}

void TSpinFloatEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QAbstractSpinBox::mousePressEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint();
    for (const bool plus : {true, false}) {
        const QRect& r = plus ? FPlusRect : FMinusRect;
        if (r.contains(p)) {
            // Kept so that mouseMoveEvent can tell whether the pointer is still over the pressed
            // square.
            FPressRect = r;
            FPressOut = false;
            ButtonDown(plus);
            return;
        }
    }
    QAbstractSpinBox::mousePressEvent(e);
}

void TSpinFloatEdit::mouseMoveEvent(QMouseEvent* e) {
    if (FPressState == sbps_None) {
        QAbstractSpinBox::mouseMoveEvent(e);
        return;
    }
    // Leaving the pressed button pauses the repeat; coming back goes on with it.
    const bool out = !FPressRect.contains(e->position().toPoint());
    // Acts only on crossing the edge; restarting the timer at each move inside the square would
    // keep putting off the next repeat.
    if (out == FPressOut)
        return;
    FPressOut = out;
    FButton->update();
    if (out)
        FTimer.Stop();
    else
        FTimer.Start();
}

void TSpinFloatEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        ButtonUp();
    QAbstractSpinBox::mouseReleaseEvent(e);
}

void TSpinFloatEdit::wheelEvent(QWheelEvent* e) {
    // Qt counts 120 for one notch of a usual wheel: 240 makes two steps up, -120 one step down,
    // and less than a notch gives 0 and no change.
    const int notches = e->angleDelta().y() / 120;
    if (notches == 0)
        return;
    const long double step = (e->modifiers() & Qt::ControlModifier) ? MaxIncrement : Increment;
    Step(step * notches);
    e->accept();
}

} // namespace vimo::widgets
