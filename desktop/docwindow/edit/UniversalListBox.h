#pragma once

// The program's two small modal pop-ups: the pick list, narrowed by typing, and the calendar.
// Each opens for one call, next to the cursor or under a control, kept on the monitor.

#include "base/text/DateText.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;

namespace vimo::widgets {
class TTickTimer;
}

namespace vimo::docwindow {

class TForm_UniversalListBox : public QDialog {
public:
    explicit TForm_UniversalListBox(QWidget* parent = nullptr);
    ~TForm_UniversalListBox() override;

    // A copy of the given list becomes the full list (none empties it); the shown list follows.
    void SetStrings(const QStringList* list);
    const QStringList& Strings() const noexcept { return FStrings; }
    // The selected line's position in the full list; -1 when none.
    int SelectIndex() const;
    // Selects that row of the shown list.
    void SetSelectIndex(int row);
    QString SelectString() const;
    // Refills the shown list from the search text (what the filter timer does).
    void ApplyFilter();
    // "Wybierz": OK with a selected row, else Cancel.
    void BitBtn1Click();

    QListWidget* ListBox = nullptr;
    QFrame* SearchPanel = nullptr;
    QLabel* l_Szukaj = nullptr;
    QLineEdit* e_Szukaj = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    std::unique_ptr<widgets::TTickTimer> Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList FStrings;
};

class TForm_Calendar : public QDialog {
public:
    explicit TForm_Calendar(QWidget* parent = nullptr);

    // The spin edit's date.
    TDateTime Date() const;
    // A non-zero date goes to both controls; zero puts today there.
    void SetDate(TDateTime d);

    QCalendarWidget* Calendar = nullptr;
    QFrame* Panel1 = nullptr;
    QDateEdit* e_DateEdit = nullptr;
    QPushButton* b_OK = nullptr;
    QPushButton* b_Cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CalDatechange = false;
    bool EditDatechange = false;
};

// The chosen line's position in `items` (-1 on cancel or without items), at the cursor.
int SelectFromListAtCursor(const QString& caption, const QStringList* items);
int SelectStringFromListAtCursor(const QString& caption, const QStringList* items, QString& text);
// Under `control` (at the cursor without one); `preselect` >= 0 selects that row first.
int SelectStringFromListUnderControl(QWidget* control, const QString& caption,
                                     const QStringList* items, int preselect, QString& text);
int SelectFromListUnderControl(QWidget* control, const QString& caption, const QStringList* items,
                               int preselect);
// The calendar under `control`, starting at `date` (0: today); true and the date on OK.
bool SelectDateUnderControl(QWidget* control, TDateTime& date);

} // namespace vimo::docwindow
