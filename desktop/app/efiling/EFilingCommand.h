#pragma once

// "Zeznania do Urzędu": hands the tax-return window's set to the e-filing library through the
// engine's sender, and the three callbacks the library calls while its wizard runs (receipt
// printing, the previous year's amount, each form's result).

#include "desktop/app/efiling/EFilingTarget.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::app {

// The alias with every run of decimal digits left-padded with "0" to three digits, so that
// annexes sort by their numbers ("PITZG_5B" -> "PITZG_005B").
std::u16string MakeAliasSortKey(std::u16string_view alias);

inline constexpr std::u16string_view kEFilingCaption = u"Wysyłanie zeznań do systemu e-Deklaracje.";
// Added to the sender's error when its sending library cannot be used.
inline constexpr std::u16string_view kEFilingElsewhere =
    u"\n\nZeznań nie wysłano. Wydrukuj je i złóż w urzędzie skarbowym na papierze (osobiście "
    u"lub pocztą) albo wyślij je w inny sposób.";

class TEFilingCommand final : public efiling::IEFormZOQLibUPOPrint,
                              public efiling::IEFormZOQLibGetKwotaPop,
                              public efiling::ISendToEdeklaracje_OnSaveData {
public:
    explicit TEFilingCommand(IEFilingTarget& target) : FTarget(target) {}
    TEFilingCommand(const TEFilingCommand&) = delete;
    TEFilingCommand& operator=(const TEFilingCommand&) = delete;
    ~TEFilingCommand() = default;

    // The command (m_DataToUSClick).
    void Run();

    // The receipt printing: given the sent document's XML and the receipt's text, for a
    // status "200" only. Without a handler nothing is printed.
    std::function<void(std::u16string_view xml, std::u16string_view upo)> OnPrintReceipt;
    // The previous year's amount (1/10,000 zł) the user picked; nothing when none was.
    std::function<std::optional<int64_t>()> OnChooseAmount;
    // The program's title, the caption of the question after a refused form.
    std::u16string ApplicationTitle = u"Vimo2016NG";

    // IInterface: the command lives with its window; the sender's references only borrow it.
    HRESULT QueryInterface(const TGUID& iid, void** obj) override;
    int32_t _AddRef() override { return ++FRefs; }
    int32_t _Release() override { return --FRefs; }
    int32_t References() const noexcept { return FRefs; }

    // IEFormZOQLibUPOPrint
    void UPOPrint(uint64_t ParentWindowHandle, const char16_t* Status, const char16_t* XML,
                  const char16_t* UPO) override;
    // IEFormZOQLibGetKwotaPop
    void GetKwota(uint64_t ParentWindowHandle, int64_t* Kwota) override;
    // ISendToEdeklaracje_OnSaveData
    void OnSaveData(efiling::ICustomSendToEDeklaracje* Sender, dti::IDataTransferForm* Form,
                    const char16_t* Data) override;

private:
    bool checkAnnexLimits(int32_t mainIndex);
    bool saveFirst();
    // Adds the main documents with their annexes; false when the user stopped.
    bool addForms(efiling::ICustomSendToEDeklaracje& sender);
    struct TSenderError {
        int32_t code;
        std::u16string text;
    };
    std::optional<TSenderError> lastError(efiling::ICustomSendToEDeklaracje& sender);

    IEFilingTarget& FTarget;
    int32_t FRefs = 0;
};

} // namespace vimo::app
