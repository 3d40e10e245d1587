#pragma once

// "Edycja profilu drukowania": the name of a print profile and the printer it prints on.

#include "desktop/printlayout/dialog/PrintProfiles.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;

namespace vimo::zerf2 {

class TZerf2VCLProfileEditorForm : public QDialog {
public:
    // printers: the basic profiles offered, in list order.
    TZerf2VCLProfileEditorForm(const std::vector<const TRProfileInfo*>& printers,
                               QWidget* parent = nullptr);
    QLineEdit* e_ProfileName = nullptr;
    QComboBox* c_Printers = nullptr;
    // Refuses an empty name, then a missing printer, keeping the dialog open.
    void accept() override;
};

// Runs the dialog over the name and printer item given; false when cancelled.
bool ExecProfileEditor(std::u16string& name, int32_t& printerItem,
                       const std::vector<const TRProfileInfo*>& printers, bool newProfile,
                       QWidget* parent);

} // namespace vimo::zerf2
