#pragma once

// A read-only combo box whose drop-down is a list of check boxes; the edit shows the checked
// texts joined by commas, in the order they were checked. And the bare 13 x 13 check square of
// the field editor.

#include "desktop/widgets/CheckedTextList.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QToolButton;

namespace vimo::widgets {

class TCheckedComboBox : public QFrame {
public:
    explicit TCheckedComboBox(QWidget* parent = nullptr);
    ~TCheckedComboBox() override;

    // The checked texts, quoted as QuoteStyle asks.
    QString Text() const;
    const QStringList& Items() const noexcept { return FItems; }
    // Any change of the items clears every check and the edit.
    void SetItems(const QStringList& items);
    bool Sorted() const noexcept { return FSorted; }
    void SetSorted(bool v);
    void SetChecked(int index, bool checked);
    bool IsChecked(int index) const;
    bool GetChecked(int index) const { return index < FItems.size() && IsChecked(index); }
    void SetCheckedAll();
    void SetUnCheckedAll();
    void Clear();
    int CheckedCount() const noexcept { return FCheckedCount; }
    int DropDownLines() const noexcept { return FDropDownLines; }
    // Only 6 to 50 lines are taken.
    void SetDropDownLines(int v);
    int Columns() const noexcept { return FColumns; }
    void SetColumns(int v) { FColumns = v; }
    QColor NotFocusColor() const { return FNotFocusColor; }
    void SetNotFocusColor(const QColor& c);
    // Opens the drop-down under (or above) the control.
    void DropDown();

    TQuoteStyle QuoteStyle = qsNone;
    QString CapSelectAll = QStringLiteral("Zaznacz wszystkie");
    QString CapDeSelectAll = QStringLiteral("Odznacz wszystkie");
    std::function<void(TCheckedComboBox*)> OnChange;
    std::function<void(TCheckedComboBox*)> OnEnter;
    std::function<void(TCheckedComboBox*)> OnExit;

    QLineEdit* FEdit = nullptr;
    QToolButton* FButton = nullptr;
    QFrame* FPrivForm = nullptr;
    QListWidget* FListBox = nullptr;
    QMenu* FPopup = nullptr;
    QAction* FSelectAll = nullptr;
    QAction* FDeSelectAll = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fillList();
    // A check box of the list changed by the user.
    void itemChanged(QListWidgetItem* item);
    void showText();

    QStringList FItems;
    std::u16string FChecked;
    bool FSorted = false;
    int FCheckedCount = 0;
    int FColumns = 0;
    int FDropDownLines = 6;
    QColor FNotFocusColor = Qt::white;
    bool FUpdating = false;
};

// The same control with the captions of the program's own forms.
class TZOQCheckedComboBox : public TCheckedComboBox {
public:
    explicit TZOQCheckedComboBox(QWidget* parent = nullptr);
};

// A check square alone, 13 x 13. Disabled it ignores the mouse but still takes Space.
class TSizeCheckBox : public QWidget {
public:
    explicit TSizeCheckBox(QWidget* parent = nullptr);

    bool isChecked() const noexcept { return FChecked; }
    void setChecked(bool v);
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool v);
    QSize sizeHint() const override { return {13, 13}; }
    // The click: toggles when enabled, then reports.
    void Click();

    std::function<void(TSizeCheckBox*)> OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool FChecked = false;
    bool FEnabled = true;
};

} // namespace vimo::widgets
