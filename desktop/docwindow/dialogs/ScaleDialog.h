#pragma once

// The zoom value dialog: one percentage between 10 and 1000 with one decimal.

#include "desktop/widgets/ZOQForm.h"

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace vimo::widgets {
class TSpinFloatEdit;
}

namespace vimo::docwindow {

class TForm_Scale : public widgets::TZOQForm {
public:
    explicit TForm_Scale(QWidget* owner = nullptr);
    double Scale() const;
    void SetScale(double v);

    QLabel* Label1 = nullptr;
    widgets::TSpinFloatEdit* e_Scale = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// Runs the dialog; tests answer in place of the modal loop.
using TScaleDialogExec = std::function<int(TForm_Scale&)>;

// Asks for a zoom starting at `scale`, placed under `box` when it has a parent. On OK the new
// zoom is in `scale` and the result is true; on cancel `scale` is untouched.
bool ChangeScale(double& scale, QWidget* box, const TScaleDialogExec& exec = {});
// The same dialog captioned "Dodaj skalę", starting at 0 and placed under `button`.
bool InputScale(double& scale, QWidget* button, const TScaleDialogExec& exec = {});

} // namespace vimo::docwindow
