#pragma once

// The adding machine of one currency or number field ("Sumator kwot dla pola"): up to 99
// amounts with descriptions kept with the field as its adder items; the sum becomes the field's
// value when the opener takes it. The list can be printed as a small HTML page.

#include "desktop/docwindow/edit/AdderItems.h"
#include "desktop/widgets/ZOQForm.h"

#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vimo::formdoc {
class TFormulField;
}
namespace vimo::widgets {
class TFormStorage;
}

namespace vimo::docwindow {

class TFormulEditor;

// The amount column shows the evaluated amount, right-aligned, a negative one in red, nothing
// for an empty row; the cell editor keeps the typed text.
class TAdderAmountDelegate : public QStyledItemDelegate {
public:
    TAdderAmountDelegate(QObject* parent, std::function<int()> decimals);
    // What a cell of the column is drawn with.
    void StyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
        initStyleOption(option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<int()> FDecimals;
};

class TForm_AdderGrid : public widgets::TZOQForm {
public:
    enum Column { colLp = 0, colOpis = 1, colKwota = 2 };

    explicit TForm_AdderGrid(QWidget* parent = nullptr);
    ~TForm_AdderGrid() override;

    formdoc::TFormulField* Field() const noexcept { return FField; }
    // The caption gains the field's extended symbol and the grid its adder items.
    void SetField(formdoc::TFormulField* field);
    TFormulEditor* Editor() const noexcept { return FEditor; }
    void SetEditor(TFormulEditor* editor) { FEditor = editor; }
    // The item text built from the grid: "amount=description" of each row that is not empty.
    std::u16string Addends() const;
    void SetAddends(std::u16string_view text);
    // The heading name of the printed list.
    std::u16string FormulName;
    bool ReadOnly() const noexcept { return FReadOnly; }
    // Read-only when asked or when the editor's edit manager is.
    void SetReadOnly(bool value);
    // The sum of every row's amount.
    long double Sum() const noexcept { return suma; }

    // The buttons.
    void OKBtnClick();
    void b_zerujClick();
    void b_PrintClick();

    // Shows the printed list; by default a window that shows the page and prints it.
    std::function<void(const std::u16string& html)> OnShowHTML;

    QTableWidget* tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* l = nullptr;
    QLabel* l_suma = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* b_zeruj = nullptr;
    QPushButton* b_Print = nullptr;
    QPushButton* HelpBtn = nullptr;
    std::unique_ptr<widgets::TFormStorage> FormPlacement1;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<TAdderRow> rows() const;
    // The current cell is an amount whose text does not evaluate: says so and keeps the focus.
    bool refuseCurrentAmount();
    bool amountError(int row) const;
    // "Kwota: ... jest nieprawidłowa." for the amount of that row.
    void showAmountMessage(int row);
    void recalc();
    void closeWith(int result);
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);
    int decimals() const;

    std::u16string memCaption;
    formdoc::TFormulField* FField = nullptr;
    TFormulEditor* FEditor = nullptr;
    bool FReadOnly = false;
    bool noQuery = false;
    bool FRefusing = false;
    std::u16string oryginalValue;
    long double suma = 0;
};

} // namespace vimo::docwindow
