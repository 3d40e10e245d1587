#pragma once

// The page-order dialog "Wybór metody sortowania stron": makes the pages text of booklets and
// of several document pages on one sheet side.

#include <QDialog>

#include <string>

class QRadioButton;
class QSpinBox;
class QLineEdit;

namespace vimo::formdoc {

class TForm_SelectPages : public QDialog {
public:
    explicit TForm_SelectPages(QWidget* parent = nullptr);

    int PageMin() const;
    void SetPageMin(int v); // also the first page
    int PageMax() const;
    void SetPageMax(int v); // also the last page
    int PageStart() const;
    void SetPageStart(int v);
    int PageStop() const;
    void SetPageStop(int v);
    int PagePerSheet() const;
    void SetPagePerSheet(int v);
    std::u16string Pages() const;
    // "-1" and "-2" (what the list builder answers for unusable counts) show as empty.
    void SetPages(std::u16string_view v);

    // Builds the result from the options now chosen.
    void UpdateResult();

private:
    void pagesPerSheetEdited(int v);

    QRadioButton* rb_BookletSingle;
    QRadioButton* rb_bookletDouble;
    QRadioButton* rb_SeqPage;
    QSpinBox* e_PagesPerSheet;
    QSpinBox* e_PageStart;
    QSpinBox* e_PageStop;
    QRadioButton* rb_Sequential;
    QRadioButton* rb_reSequential;
    QRadioButton* rb_SeqPrint;
    QRadioButton* rb_SeqRectoFirst;
    QRadioButton* rb_SeqRectoFirstRev;
    QLineEdit* e_Pages;
    bool FUpdating = false;
};

// Shows the dialog for the pages first..last with the current text; true (and the new text)
// when closed with "Zastosuj".
bool ShowSelectPages(int AFirst, int ALast, std::u16string& APages, QWidget* parent = nullptr);

} // namespace vimo::formdoc
