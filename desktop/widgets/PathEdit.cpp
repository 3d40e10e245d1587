#include "desktop/widgets/PathEdit.h"

namespace vimo::widgets {

TPathEdit::TPathEdit(QWidget* parent) : QLineEdit(parent) {}

int TPathEdit::widthFor(int chars) const {
    // The edit's own hint counts 17 average letters with its frame and margins: only the
    // letters change.
    constexpr int kLineEditChars = 17;
    const int letter = fontMetrics().horizontalAdvance(QLatin1Char('x'));
    return QLineEdit::sizeHint().width() + (chars - kLineEditChars) * letter;
}

QSize TPathEdit::sizeHint() const {
    return {widthFor(kShownChars), QLineEdit::sizeHint().height()};
}

QSize TPathEdit::minimumSizeHint() const {
    return {widthFor(kLeastChars), QLineEdit::minimumSizeHint().height()};
}

} // namespace vimo::widgets
