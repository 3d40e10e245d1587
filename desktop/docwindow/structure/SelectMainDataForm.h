#pragma once

// The main-document choice: the open documents that may take the annex, and the free places
// of the chosen one's set table, of which at most one is ticked.

#include "desktop/docwindow/structure/MainDataChoice.h"
#include "desktop/widgets/ZOQForm.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace vimo::docwindow {

class TForm_SelectMainData : public widgets::TZOQForm {
public:
    explicit TForm_SelectMainData(QWidget* owner = nullptr);

    const std::vector<formdoc::TFormulData*>& MainDataList() const noexcept {
        return FMainDataList;
    }
    void SetMainDataList(const std::vector<formdoc::TFormulData*>& list);
    formdoc::TFormulData* SubData() const noexcept { return FSubData; }
    void SetSubData(formdoc::TFormulData* subData);
    // The chosen row's document; null when none is chosen.
    formdoc::TFormulData* MainData() const;
    // The alias of the ticked place; empty when no free place is ticked.
    std::u16string Alias() const;
    // Chooses a row of the main list (as a click does) and fills the places.
    void SelectMainRow(int32_t row);
    // Ticks a place (as a click on its box does); the other places lose their tick.
    void TickAlias(int32_t row, bool ticked);

    QLabel* Label2 = nullptr;
    QListWidget* MainDataListBox = nullptr;
    QWidget* AliasPanel = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* AliasListBox = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* PanelInfo1 = nullptr;
    // The aliases offered for the chosen main document.
    std::vector<std::u16string> AliasList;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillMainList();
    void fillAliases();

    std::vector<formdoc::TFormulData*> FMainDataList;
    formdoc::TFormulData* FSubData = nullptr;
    bool FTicking = false;
};

// Runs the window; tests answer in place of the modal loop.
using TSelectMainDataExec = std::function<int(TForm_SelectMainData&)>;

// The main document for the first document of `list` among the window's documents that have a
// set table, and in `alias` the chosen place; null (and an empty alias) when nothing was chosen.
formdoc::TFormulData* SelectMainData(QWidget* owner, const formdoc::TFormulDataList& documents,
                                     const std::vector<formdoc::TFormulData*>& list,
                                     std::u16string& alias, const TSelectMainDataExec& exec = {});

} // namespace vimo::docwindow
