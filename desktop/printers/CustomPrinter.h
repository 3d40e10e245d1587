#pragma once

// One printer type for the print code, with a printer of the system and the PDF printer behind
// it. Both describe the sheet and its margins in 0.01 mm, carry their whole configuration as
// one text (the printer data, which print profiles store) and are shared by counting holders.

#include <cstdint>
#include <memory>
#include <string>

class QPainter;

namespace vimo::print {

// All lengths in 0.01 mm (2540 to the inch); the area lies between the margins; lpx and lpy
// are device pixels per inch.
struct TPrinterMargins {
    int32_t LeftMarg = 0;
    int32_t TopMarg = 0;
    int32_t RightMarg = 0;
    int32_t BottomMarg = 0;
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t sheetAreaW = 0;
    int32_t sheetAreaH = 0;
    int32_t lpx = 0;
    int32_t lpy = 0;

    bool IsZero() const { return *this == TPrinterMargins{}; }
    bool operator==(const TPrinterMargins&) const = default;
};

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

enum TPrinterCapability : uint8_t { pcCopies = 1, pcOrientation = 2, pcCollation = 4 };

class TKUVOLIBCustomPrinter {
public:
    TKUVOLIBCustomPrinter(const TKUVOLIBCustomPrinter&) = delete;
    TKUVOLIBCustomPrinter& operator=(const TKUVOLIBCustomPrinter&) = delete;
    virtual ~TKUVOLIBCustomPrinter() = default;

    // Holders take a printer with AddRef and drop it with ReleaseRef; the last one frees it.
    void AddRef() noexcept { ++RefCount; }
    void ReleaseRef() noexcept;
    int32_t RefCountValue() const noexcept { return RefCount; }

    // Dest takes this printer's data, copies, collation and orientation, in that order.
    virtual void AssignTo(TKUVOLIBCustomPrinter& Dest) const;

    // The painter of the running document (null outside BeginDoc/EndDoc); coordinates are in
    // device pixels from the top-left margin corner.
    virtual QPainter* GetCanvas() = 0;
    virtual uint8_t GetCapabilities() const = 0;
    virtual bool GetCollate() const = 0;
    virtual int32_t GetCopies() const = 0;
    virtual std::u16string GetID() const = 0;
    virtual TPrinterOrientation GetOrientation() const = 0;
    virtual std::string GetPrinterData() const = 0;
    virtual TPrinterMargins GetPrinterMargins() = 0;
    virtual void SetCollate(bool Value) = 0;
    virtual void SetCopies(int32_t Value) = 0;
    virtual void SetID(std::u16string_view Value) = 0;
    virtual void SetOrientation(TPrinterOrientation Value) = 0;
    virtual void SetPrinterData(std::string_view Value) = 0;
    // False when the document could not be started (the printer or the file refused).
    virtual bool BeginDoc() = 0;
    virtual std::u16string DriverID() const = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    // Whether the print code may stop between pages to wait for the user.
    virtual bool PauseInclude() const = 0;
    virtual bool Printing() const = 0;

    bool ICMode = false;
    std::u16string Title;

protected:
    TKUVOLIBCustomPrinter() = default;

private:
    int32_t RefCount = 0;
};

// A printer of this family by its class name ("TKUVOLIBPrinter", "TKUVOLIBPDFPrinter");
// null for another name.
std::unique_ptr<TKUVOLIBCustomPrinter> CreatePrinterByClassName(std::u16string_view AName);

} // namespace vimo::print
