#pragma once

// A line edit for a folder or file path whose size hints are counted in characters of its own
// font: a path stays readable at any font size, and a window laid out around it grows with a
// larger font instead of cutting the path to a few letters.

#include <QLineEdit>

namespace vimo::widgets {

class TPathEdit : public QLineEdit {
public:
    explicit TPathEdit(QWidget* parent = nullptr);

    // Characters the edit asks room for, and the least it is squeezed to.
    static constexpr int kShownChars = 48;
    static constexpr int kLeastChars = 30;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int widthFor(int chars) const;
};

} // namespace vimo::widgets
