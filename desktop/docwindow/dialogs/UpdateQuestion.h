#pragma once

// The question before the program asks the update server: "Tak" lets it check, "Nie" does
// not; with "Zapamiętaj odpowiedź i nie pytaj więcej" ticked the answer is kept.

#include "desktop/widgets/ZOQForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vimo::docwindow {

class TPytanieOAktualizacje : public widgets::TZOQForm {
public:
    explicit TPytanieOAktualizacje(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QCheckBox* cb_Save = nullptr;
    QPushButton* b_Tak = nullptr;
    QPushButton* b_Nie = nullptr;
};

} // namespace vimo::docwindow
