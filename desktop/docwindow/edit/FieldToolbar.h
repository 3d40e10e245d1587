#pragma once

// The row of small buttons beside the field being edited: what the field offers (its special
// function, help, the calendar, a pick list, unlocking, the adder, the note). The host decides
// the set per field; a click reports the button's number to whoever placed the bar.

#include <QFrame>

#include <cstdint>
#include <functional>
#include <vector>

class QToolButton;

namespace vimo::formdoc {
class TFormulField;
}

namespace vimo::docwindow {

// A set of button numbers 0..15; number n is the bit 1 << n.
using TToolbarButtons = uint16_t;

enum TToolbarButton : int {
    tb_FieldFunction = 1,
    tb_Help = 2,
    tb_Calendar = 3,
    tb_SelectList = 4,
    tb_FieldLock = 5,
    tb_Adder = 6,
    tb_Note = 7,
};

constexpr TToolbarButtons ToolbarButtonBit(int n) {
    return n >= 0 && n < 16 ? static_cast<TToolbarButtons>(1u << n) : TToolbarButtons{0};
}
constexpr bool HasToolbarButton(TToolbarButtons set, int n) {
    return (set & ToolbarButtonBit(n)) != 0;
}

class TFrame_FieldToolbar : public QFrame {
public:
    explicit TFrame_FieldToolbar(QWidget* owner = nullptr);

    TToolbarButtons Buttons() const noexcept { return FButtons; }
    // A different set is stored and laid out; the same set again changes nothing.
    void SetButtons(TToolbarButtons set);
    // Lays the shown buttons side by side from x = 1 and sizes the bar to them.
    void UpdateFrame();
    // How many times the bar was laid out (a set given twice lays it out once).
    int LayoutCount() const noexcept { return FLayoutCount; }
    void b_Click(QToolButton* sender);

    struct TRButton {
        int index;
        QToolButton* Button;
    };
    const std::vector<TRButton>& ButtonList() const noexcept { return FButtonList; }

    std::function<void(TFrame_FieldToolbar*, int buttonIndex)> OnButtonClick;
    QWidget* EditControl = nullptr;
    formdoc::TFormulField* Field = nullptr;

    QToolButton* b_Help = nullptr;
    QToolButton* b_Calendar = nullptr;
    QToolButton* b_SelectList = nullptr;
    QToolButton* b_FieldLock = nullptr;
    QToolButton* b_AdderField = nullptr;
    QToolButton* b_NoteField = nullptr;
    QToolButton* b_Exclamation = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QToolButton* addButton(const char* name, int tag, const QString& glyph, const QString& hint);
    TToolbarButtons FButtons = 0;
    std::vector<TRButton> FButtonList;
    int FLayoutCount = 0;
};

} // namespace vimo::docwindow
