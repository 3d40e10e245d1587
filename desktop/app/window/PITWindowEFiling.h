#pragma once

// "Zeznania do Urzędu" of the tax-return window: the e-filing command over the window's frame,
// the amount page and the receipt printing through the print module.

#include "desktop/app/efiling/EFilingTarget.h"

#include <memory>

namespace vimo::app {

class TForm_PITWindow;
class TEFilingCommand;

// The window's documents, calculators, saving and the engine's sender as the command sees them.
class TFrameEFilingTarget final : public IEFilingTarget {
public:
    explicit TFrameEFilingTarget(TForm_PITWindow& window) : FWindow(window) {}

    bool StopEdit() override;
    int32_t DocumentCount() override;
    bool IsMain(int32_t index) override;
    std::u16string ID(int32_t index) override;
    std::u16string FirstMainID(int32_t index) override;
    std::u16string ProjectSymbol(int32_t index) override;
    std::u16string ShortCaption(int32_t index) override;
    std::u16string UserCaption(int32_t index) override;
    bool HasFormCalculator(int32_t index) override;
    std::u16string AliasSymbol(int32_t index) override;
    dti::IDataTransferForm* EngineForm(int32_t index) override;
    void SaveAnyValues(int32_t index) override;
    uint16_t TagOf(dti::IDataTransferForm* form) override;
    void SetTag(dti::IDataTransferForm* form, uint16_t tag) override;
    std::optional<std::u16string> FieldValue(int32_t index, std::u16string_view name) override;
    void SetHiddenField(int32_t index, std::u16string_view name,
                        std::u16string_view value) override;
    void SetReferenceNumber(int32_t index, std::u16string_view value) override;
    std::optional<std::u16string> RecalculateForSending(int32_t index) override;
    void RecalculateAfterSending() override;
    bool Modified() override;
    void SetModified(bool value) override;
    bool HasDataFileName() override;
    bool Save() override;
    ComPtr<efiling::ICustomSendToEDeklaracje> Sender() override;
    uint64_t WindowHandle() override;

private:
    TForm_PITWindow& FWindow;
};

// The command of one window with its callbacks wired to the amount page and the receipt print.
std::unique_ptr<TEFilingCommand> MakeEFilingCommand(TForm_PITWindow& window,
                                                    TFrameEFilingTarget& target);

// Installs the command as the window's "Zeznania do Urzędu".
void InstallPITWindowEFiling();

} // namespace vimo::app
