#pragma once

// A printer of the system (QPrinter). Its printer data is our own record of the settings that
// matter to a print (printer name, paper, orientation, copies, collation, duplex, colour) in
// the hexadecimal envelope the profiles store.

#include "desktop/printers/CustomPrinter.h"

#include <memory>

class QPrinter;

namespace vimo::print {

class TKUVOLIBPrinter final : public TKUVOLIBCustomPrinter {
public:
    TKUVOLIBPrinter();
    ~TKUVOLIBPrinter() override;

    void AssignTo(TKUVOLIBCustomPrinter& Dest) const override;

    QPainter* GetCanvas() override;
    uint8_t GetCapabilities() const override { return pcCopies | pcOrientation | pcCollation; }
    bool GetCollate() const override;
    int32_t GetCopies() const override;
    std::u16string GetID() const override;
    TPrinterOrientation GetOrientation() const override;
    std::string GetPrinterData() const override;
    TPrinterMargins GetPrinterMargins() override;
    void SetCollate(bool Value) override;
    void SetCopies(int32_t Value) override;
    void SetID(std::u16string_view Value) override;
    void SetOrientation(TPrinterOrientation Value) override;
    // Data of another record version or unreadable data changes nothing.
    void SetPrinterData(std::string_view Value) override;
    bool BeginDoc() override;
    std::u16string DriverID() const override { return u"QPrinter_1"; }
    void EndDoc() override;
    void NewPage() override;
    bool PauseInclude() const override { return true; }
    bool Printing() const override;

    QPrinter& Printer() noexcept { return *FPrinter; }
    // The printer's place in the system's list; -1 for none.
    int32_t GetPrinterIndex() const;
    void SetPrinterIndex(int32_t Value);

private:
    void changed();

    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    TPrinterMargins FPrinterMargins; // cache; all zero = not computed
};

} // namespace vimo::print
