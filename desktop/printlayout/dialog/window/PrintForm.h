#pragma once

// The print window: the top-level window that hosts the printer frame, with its caption, its
// window style and placement. The settings below are shared by every print window of the
// process: a print window object sets them just before it makes its form.

#include "desktop/printlayout/dialog/PrintWindowPlacement.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

namespace vimo::zerf2 {

class TZerf2VCLPrinterFrame;

enum class TPrintFormBorderStyle : uint8_t { Sizeable, None };

struct TPrintFormSettings {
    uint64_t PrintFormParentWnd = 0;
    uint32_t PrintFormStyleAdd = 0;
    uint32_t PrintFormStyleRemove = 0;
    TPrintFormBorderStyle PrintFormBorderStyle = TPrintFormBorderStyle::Sizeable;
    TPrintFormPlacement PrintFormPlacement;
};
TPrintFormSettings& PrintFormSettings();

inline constexpr uint32_t kWS_CHILD = 0x40000000;
inline constexpr uint32_t kWS_POPUP = 0x80000000;
inline constexpr char16_t kPrintFormCaption[] = u"Drukowanie, tworzenie PDF, wysyłanie e-mail";

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;

    TZerf2VCLPrinterFrame* PrinterFrame = nullptr;
    std::u16string PrintTitle() const;
    void SetPrintTitle(const std::u16string& title);
    bool IsCancel() const;
    // The designed caption, kept when the form is made.
    const std::u16string& CaptionOrg() const noexcept { return FCaptionOrg; }

    // Asked before the window closes (false keeps it open); told once when the form goes.
    std::function<bool()> OnCloseQuery;
    std::function<void()> OnDestroy;

    // Shows the window as the shared settings say (parent window, style, placement).
    void ShowPlaced();
    // The placement of the window now.
    TPrintFormPlacement Placement() const;
    // A form inside the host's window: embedded in it at 0,0 without border.
    void EmbedInto(uint64_t parentWindow);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::u16string FCaptionOrg;
    bool FPlaced = false;
};

} // namespace vimo::zerf2
