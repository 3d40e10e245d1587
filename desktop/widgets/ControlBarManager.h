#pragma once

// Remembers where every tool bar of a tool-bar area stood, how big it was and whether it was
// shown or floating; stores that in the settings store when the window closes and restores it
// when the window opens. Each tool bar, and the whole area, can float in its own window; a menu
// of check items shows the tool bars, and "Przywróć ustawienia standardowe" makes the next start
// ignore the stored layout.

#include "desktop/widgets/UniversalForm.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace vimo {
class TApliParams;
}

namespace vimo::widgets {

class TControlBarManager;

// One menu entry; UF is the host it controls (none for separators and the restore entry).
struct TRMenuItemList {
    QAction* MenuItem = nullptr;
    TUniversalForm* UF = nullptr;
};

class TControlBarManager : public QObject {
public:
    explicit TControlBarManager(QObject* owner = nullptr);
    ~TControlBarManager() override;

    QWidget* ControlBar() const noexcept { return FControlBar; }
    void SetControlBar(QWidget* bar);
    QMenu* ParentMenu() const noexcept { return FParentMenu; }
    void SetParentMenu(QMenu* menu);
    QWidget* ParentForm = nullptr;
    TApliParams* ApliParams = nullptr;
    std::u16string SectionName;
    std::u16string Caption;
    std::function<void(TControlBarManager*)> OnSaveParams;
    std::function<void(TControlBarManager*)> OnLoadParams;
    bool Active() const noexcept { return FActive; }
    void SetActive(bool v);
    bool ParamLoaded = false;

    void LoadParams();
    void SaveParams();
    // Packs the controls of a tool-bar area into tidy rows.
    static void ArrangeControlBar(QWidget* bar);
    void OpenForm(QWidget* control);
    void ConnectForForm(QWidget* control);
    void DisconnectFromForm(QWidget* control);
    QWidget* GetForm(QWidget* control) const;
    // The host of a control; null when none.
    TUniversalForm* ItemByChildControl(const QWidget* control) const;
    const std::vector<std::unique_ptr<TUniversalForm>>& Hosts() const noexcept { return UFList; }
    const std::vector<TRMenuItemList>& MenuItems() const noexcept { return MenuItemList; }
    // The entry "Przywróć ustawienia standardowe".
    QAction* RestoreItem() const;
    void RefreshChecks();

private:
    void build();
    void clear();
    void insertMenu();
    void restoreClicked(QAction* item);
    int32_t readInt(std::u16string_view key, int32_t def) const;
    bool readBool(std::u16string_view key, bool def) const;
    bool stored(std::u16string_view key) const;
    void writeInt(std::u16string_view key, int32_t v);
    void writeBool(std::u16string_view key, bool v);

    QPointer<QWidget> FControlBar;
    QPointer<QMenu> FParentMenu;
    bool FActive = false;
    std::vector<std::unique_ptr<TUniversalForm>> UFList;
    std::vector<TRMenuItemList> MenuItemList;
};

} // namespace vimo::widgets
