#pragma once

// "Właściwości dokumentu": how the field values of one document are drawn (data font, colour,
// upper case) and how its empty fields are struck out.

#include "desktop/widgets/ZOQForm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vimo::formdoc {
class TFormulData;
}

namespace vimo::widgets {
class TFontComboBox;
}

namespace vimo::docwindow {

class TForm_FontDoc : public widgets::TZOQForm {
public:
    explicit TForm_FontDoc(QWidget* owner = nullptr);

    formdoc::TFormulData* FormulData() const noexcept { return FFormulData; }
    // Shows the document's properties.
    void SetFormulData(formdoc::TFormulData* data);
    // Writes the dialog's choices into the document ("Akceptuj").
    void Apply();

    // The colour rows of `rg_color`.
    enum TColorRow { cr_None = -1, cr_Default = 0, cr_Black = 1, cr_Blue = 2 };
    TColorRow ColorRow() const;
    void SetColorRow(TColorRow row);

    QLabel* Label1 = nullptr;
    widgets::TFontComboBox* e_FontsDoc = nullptr;
    QPushButton* b_FontsIDoc = nullptr;
    QPushButton* b_FontsBDoc = nullptr;
    QCheckBox* c_FontDefault = nullptr;
    QGroupBox* rg_color = nullptr;
    QButtonGroup* FColorGroup = nullptr;
    QCheckBox* c_UpperCase = nullptr;
    QGroupBox* g_StrikeOut = nullptr;
    QCheckBox* c_StrikeOutDoc = nullptr;
    QRadioButton* c_Line = nullptr;
    QRadioButton* c_Cross = nullptr;
    QCheckBox* c_StrikeOutNoScreen = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    void fontDefaultClick();
    void updateFontEnabled();
    formdoc::TFormulData* FFormulData = nullptr;
};

} // namespace vimo::docwindow
