#pragma once

// The top-level document window: one document-window frame filling it, its caption, its
// stored place, keyboard shortcuts, the first-show check, closing, and the program-wide list
// of open document windows. The tax-return window derives from it.

#include "desktop/app/screen/MainForm.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/widgets/FormPlacement.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace vimo::app {

class TForm_FormWindow;

// Every open document window, in creation order.
std::vector<TForm_FormWindow*>& FormWindows();
// Renews the caption of every document window (their numbers change when one closes).
void UpdateAllCaptions();
// Set by a host that embeds the program before it makes a window: the window becomes a child of
// PendingParentWindow (a child control with PendingAsChild, else a window it owns); the next
// window takes the value and clears it.
extern QWidget* PendingParentWindow;
extern bool PendingAsChild;
// The product name of the program's version data ("Vimo2016 ZOQ").
std::u16string ProgramProductName();
// Places a window made after another below and beside it, by the height and width of the
// other's frame, so that it does not hide the other.
void PlaceBesideWindow(QWidget* window, const QWidget* other);

class TForm_FormWindow : public QWidget {
public:
    explicit TForm_FormWindow(QWidget* AOwner = nullptr);
    ~TForm_FormWindow() override;

    docwindow::TFrame_FormulWindow* FormulWindowFrame = nullptr;
    widgets::TFormStorage FormStorage1{this};
    std::u16string DefFormCaption = u"Okno formularza";
    bool NextShow = false;
    bool NoSaveQuery = false;
    std::function<void(TForm_FormWindow*, std::u16string& Caption)> OnGetCaption;
    std::function<void(TForm_FormWindow*, bool SaveAs)> OnSaveData;
    // The host window given when the window was made; null otherwise.
    QWidget* MemParentWindow = nullptr;

    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool Value);
    formdoc::TFormulDataList& FormulDataList() { return FormulWindowFrame->FormulDataList; }

    virtual void ChangeFormuls();
    virtual void UpdateCaption();
    virtual void RecoverCaptions() {}
    // Opens a file named on the command line; the plain window does nothing.
    virtual void LoadFormul(std::u16string_view FileName) { (void)FileName; }
    // Whether the window may close: no save question, or the frame's own.
    bool FormCloseQuery();

protected:
    // "Nowe okno": a new window of this window's class, neither placed nor shown.
    virtual TForm_FormWindow* NewWindowOfClass();
    // Work that must not run inside the event that asks for it, by code (0: show the current
    // document again).
    void PostCommand(int32_t code);
    virtual void HandleCommand(int32_t code);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void firstShow();
    void formDestroy();
    // What the window holds besides its frame (the start panel of the tax-return window) takes
    // the font the frame took from the settings.
    void followFrameFont();

    bool FReadOnly = false;
    bool FDestroying = false;
};

} // namespace vimo::app
