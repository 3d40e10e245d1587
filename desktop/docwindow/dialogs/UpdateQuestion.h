#pragma once

// The question before the program asks the update server: "Tak" lets it check, "Nie" does
// not; with "Zapamiętaj odpowiedź i nie pytaj więcej" ticked the answer is kept.

#include "desktop/widgets/TickTimer.h"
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

    // The question comes up by itself while a person may be typing into the window: keys
    // pressed this long after it shows were meant for the window, not an answer.
    static constexpr uint32_t kKeysIgnoredMs = 600;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    widgets::TTickTimer FKeysIgnored{kKeysIgnoredMs};
};

} // namespace vimo::docwindow
