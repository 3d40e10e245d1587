#pragma once

// The printer choice dialog "Wybór drukarki".

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

namespace vimo::formdoc {

class TPrinterSelectDialog : public QDialog {
public:
    TPrinterSelectDialog(const std::vector<std::u16string>& APrinters, std::u16string_view ACurrent,
                         QWidget* AOwner = nullptr);

    std::u16string Selected() const;
    // "Wybierz": refused without a selection.
    void accept() override;

    QComboBox* c_PrinterList = nullptr;
};

// Shows the dialog; true with the chosen printer in APrinter after "Wybierz".
bool SelectPrinterDialog(const std::vector<std::u16string>& APrinters, std::u16string& APrinter,
                         QWidget* AOwner = nullptr);

} // namespace vimo::formdoc
