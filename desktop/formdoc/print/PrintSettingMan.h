#pragma once

// Print profiles: named sets of print settings kept in the settings store, per profile, per
// printer and per form symbol: the whole arrangement of the print frame (pages text, range,
// copies, orientation, layers, corrections, every sheet's scales, actions and wait mark,
// every placed page's angle and positions) and the printer's own settings.

#include "desktop/formdoc/print/LogPages.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {
class TApliParams;
}

namespace vimo::formdoc {

using TStrings = std::vector<std::u16string>;

// What a profile stores of the print frame and gives back to it.
class IPrintProfileFrame {
public:
    virtual bool HasDocument() const = 0;
    // The current printer's name; empty when the system has no printer.
    virtual std::u16string CurrentPrinterName() const = 0;
    virtual bool PrinterInstalled(std::u16string_view AName) const = 0;
    // The current printer's own settings as text (its printer data).
    virtual std::u16string CurrentDevModeText() const = 0;
    virtual void ApplyDevModeText(std::u16string_view AText) = 0;

    virtual TLogPagesList& Sheets() = 0;
    // An empty text: one document page per sheet.
    virtual void SetPagesText(std::u16string_view AText) = 0;
    virtual int32_t Orientation() const = 0; // 0 portrait, 1 landscape
    virtual void SetOrientation(int32_t AValue) = 0;
    virtual int32_t RangeStart() const = 0;
    virtual int32_t RangeStop() const = 0;
    virtual void SetRange(int32_t AStart, int32_t AStop) = 0;
    virtual int32_t Copies() const = 0;
    virtual void SetCopies(int32_t AValue) = 0;
    // "id=0" for each hidden layer among all; empty when every layer is shown.
    virtual std::u16string LayersText() const = 0;
    virtual void SetLayersText(std::u16string_view AText) = 0;

    // The simplified view and its choices.
    virtual bool SimpleView() const = 0;
    virtual void SetSimpleView(bool AValue) = 0;
    enum TSimpleChoice { scFitMargins, scKeepRatio, scTwoPages, scOddFirst, scEvenReversed };
    virtual bool SimpleChoice(TSimpleChoice AChoice) const = 0;
    virtual void SetSimpleChoice(TSimpleChoice AChoice, bool AValue) = 0;

protected:
    ~IPrintProfileFrame() = default;
};

class TPrintSettingMan {
public:
    TPrintSettingMan(TApliParams& AStore, IPrintProfileFrame& AFrame);

    void LoadProfiles();
    int32_t ProfileCount() const { return static_cast<int32_t>(Profiles.size()); }
    std::u16string GetProfileID(int32_t AIndex) const;
    std::u16string GetProfileName(int32_t AIndex) const;

    const std::u16string& Caption() const noexcept { return FCaption; }
    // With a profile, the list entry is renamed in the store at once.
    void SetCaption(std::u16string_view AValue);
    const std::u16string& IdProfile() const noexcept { return FIdProfile; }
    void SetIdProfile(std::u16string_view AValue) { FIdProfile = AValue; }
    const std::u16string& PrinterName() const noexcept { return FPrinterName; }
    void SetPrinterName(std::u16string_view AValue) { FPrinterName = AValue; }
    const std::u16string& FormulSymbol() const noexcept { return FFormulSymbol; }
    void SetFormulSymbol(std::u16string_view AValue) { FFormulSymbol = AValue; }
    const std::u16string& DevHex() const noexcept { return FDevHex; }
    void SetDevHex(std::u16string_view AValue) { FDevHex = AValue; }
    bool devModeFormul = false;

    // A new profile: a new id and the name made unique.
    void New(std::u16string_view AProfileName);
    void Save();
    TStrings SaveToStrings();
    // True when a stored, non-empty settings list was applied; without a profile or a printer
    // the frame is switched to its simplified view.
    bool Load();
    void LoadFromStrings(const TStrings& AList);
    void LoadDevMode();
    void SaveDevMode();
    void Delete();

    bool Modified() const;
    void SetModified(bool AValue);
    bool ModifiedDevMode() const;
    void SetModifiedDevMode(bool AValue);

    void AddCorrectName(std::u16string_view ACorrection, std::u16string_view ALayers);
    std::u16string GetCorrectForLayers(std::u16string_view ALayers) const;
    const std::u16string& CorrectsString() const noexcept { return FCorrectsString; }

    std::u16string GetDef(std::u16string_view AKey) const;
    void SetDef(std::u16string_view AKey, std::u16string_view AValue);

    std::u16string MakeUniqueCaption(std::u16string_view AName) const;
    // "PrintProfiles\<id>\<printer with "/" for "\">".
    std::u16string PrinterSection() const;

private:
    void deleteStoredKeys();
    TStrings buildList() const;
    std::u16string settingsText() const;

    TApliParams& FStore;
    IPrintProfileFrame& FFrame;
    std::u16string FPrinterName;
    std::u16string FIdProfile;
    std::u16string FFormulSymbol;
    std::u16string FCaption;
    std::u16string FDevHex;
    std::map<std::u16string, std::u16string> DefList;
    TStrings Profiles; // "id=caption"
    std::u16string OrgString;
    std::u16string OrgDevHex;
    std::u16string FCorrectsString;
};

} // namespace vimo::formdoc
