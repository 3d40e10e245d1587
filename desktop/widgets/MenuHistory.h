#pragma once

// The recent-files menu: the newest entries of the settings store's file history as numbered
// items at the end of a menu, then "Więcej ..." when there are more, and the whole history in a
// pick list titled "Więcej plików...". An entry holding "=" shows the text after its first "="
// and is handed back whole; default folders are cut off the front of the shown texts.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace vimo {
class TApliParams;
}

namespace vimo::widgets {

// One created item and the history entry it stands for (empty while it shows none).
struct TRMiList {
    QAction* MenuItem = nullptr;
    std::u16string FileName;
};

class TMiList {
public:
    int32_t IndexOfMenuItem(const QAction* item) const;
    // Compared without regard to case; the last match wins.
    QAction* GetMenuItemByName(std::u16string_view name) const;
    std::vector<TRMiList> Items;
};

class TMenuHistory : public QObject {
public:
    explicit TMenuHistory(QObject* owner = nullptr);
    ~TMenuHistory() override;

    QMenu* Menu() const noexcept { return FParentMenu; }
    // Stores the menu and makes its items anew.
    void SetMenu(QMenu* menu);
    TApliParams* ApliParams() const noexcept { return FApliParams; }
    void SetApliParams(TApliParams* params) { FApliParams = params; }
    int32_t HistoryMaxMenu() const noexcept { return FHistoryMaxMenu; }
    void SetHistoryMaxMenu(int32_t n) { FHistoryMaxMenu = n; }
    // The character of the first item's number; 0 numbers the items in decimal.
    char16_t FirstLpChar() const noexcept { return FFirstLpChar; }
    void SetFirstLpChar(char16_t c) { FFirstLpChar = c; }
    bool Active() const noexcept { return FActive; }
    void SetActive(bool v) { FActive = v; }
    std::function<void(QObject* Sender, const std::u16string& FileName)> OnHistClick;
    std::function<void(QObject* Sender)> OnAllHistClick;

    void CreateHistoryMenuItems();
    void DeleteHistoryMenuItems();
    // Shows the newest entries (only with a menu, a settings store and Active on).
    void Update();
    // The chosen entry of the whole history; false when nothing was chosen.
    bool OpenAllHistory(std::u16string& caption);
    // Offers lines titled `title`; the chosen line's index, or -1. Tests answer here.
    std::function<int32_t(const std::vector<std::u16string>& lines, std::u16string_view title)>
        PickFromList;

    void AddDefaultPath(std::u16string_view folder);
    std::u16string GetDefaultPath(int32_t index) const;
    void SetDefaultPath(int32_t index, std::u16string_view folder);
    int32_t DefaultPathCount() const noexcept { return static_cast<int32_t>(DPList.size()); }
    // What the menu shows of a history entry.
    std::u16string ShownText(const std::u16string& entry) const;

    QAction* SeparateMi = nullptr;
    QAction* AllMi = nullptr;
    TMiList MiList;

private:
    std::u16string stem();
    void itemClicked(QAction* item);

    QMenu* FParentMenu = nullptr;
    TApliParams* FApliParams = nullptr;
    int32_t FHistoryMaxMenu = 5;
    char16_t FFirstLpChar = u'1';
    bool FActive = true;
    std::u16string FDefName;
    std::vector<std::u16string> DPList;
    QMetaObject::Connection FMenuGone;
};

} // namespace vimo::widgets
