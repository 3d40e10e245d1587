#pragma once

// "Wklej dane": the clipboard lines to choose from, and for lines without field symbols the
// field from which the values are placed, one line per field of the document's field list.

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace vimo::docwindow {

class TForm_PasteData : public QDialog {
public:
    explicit TForm_PasteData(QWidget* parent = nullptr);

    // Write: one row per line. Read: the selected rows in list order, each ended by CR LF.
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    // One field per line.
    void SetFieldList(std::u16string_view lines);
    // The chosen field line, empty when none; a value not in the list chooses none.
    std::u16string SelField() const;
    void SetSelField(std::u16string_view field);
    bool NoNum() const;
    void SetNoNum(bool value);

    // "Wklej": closes with OK only when some row is selected.
    void OKBtnClick();

    QLabel* Label1 = nullptr;
    QListWidget* lb_Text = nullptr;
    QToolButton* b_SelAll = nullptr;
    QCheckBox* c_NoNumFields = nullptr;
    QLabel* l_Field = nullptr;
    QComboBox* lb_Field = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace vimo::docwindow
