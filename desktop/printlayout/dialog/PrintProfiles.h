#pragma once

// Print profiles: one basic profile per installed printer, one for the PDF "printer" and any
// number the user makes; each a named set of print settings bound to one printer. The list,
// its stored text, the profile text and the stored per-form setups of a profile, in plain C++
// for the printer frame to drive.

#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::zerf2 {

inline constexpr std::u16string_view kPDFProfileName = u"=> Do pliku PDF";
inline constexpr std::u16string_view kPDFPrinterID = u"WPPDFPrinter";
inline constexpr std::u16string_view kPrinterClassName = u"TKUVOLIBPrinter";
inline constexpr std::u16string_view kPDFPrinterClassName = u"TKUVOLIBPDFPrinter";
inline constexpr std::u16string_view kProfileListDataID = u"ProfileList";

struct TRProfileInfo {
    std::string Data; // carries nothing
    bool Hide = false;
    std::u16string ID;
    std::u16string PrinterClass; // the printer kind by class name
    std::u16string PrinterID;
    bool Simple = false; // basic: fixed name, printer and existence
    std::u16string Name;
};

// The settings a profile text carries besides its printer.
struct TProfileSettings {
    bool DualPageMode = false;
    bool OddFirstPrint = false;
    bool FormulsSeparate = true;
    bool StopAllPages = false;
    bool EvenInReverseOrderPrint = false;
    int32_t CopiesNum = 1;
    bool CopiesCollate = false;
    bool PDFAutoLaunch = false;
    bool PDFOpenFolder = true;
    // Every layer of the shown forms, symbol and visibility; empty: all visible.
    std::vector<std::pair<std::u16string, bool>> Layers;
};

// A stored profile as read: the settings, and the printer it names with its data.
struct TStoredProfile {
    TProfileSettings Settings;
    bool HasLines = false;
    std::u16string PrinterID; // "PID"
    std::u16string DriverID;  // "PDID"
    bool HasPrinterData = false;
    std::string PrinterData; // after the first ","
};

// The hex-coded profile text, "," and the printer's data.
std::string WriteProfileData(const TProfileSettings& settings, std::u16string_view printerID,
                             std::u16string_view driverID, std::string_view printerData);
// Missing keys take their defaults; an empty text gives every default.
TStoredProfile ReadProfileData(std::string_view data);

// The stored per-form page setup of a profile: "#" single pages, "#DM#" two pages a sheet.
std::u16string FormulSetupDataID(std::u16string_view profileID, bool dualPageMode,
                                 std::u16string_view formulSymbol);

class TPrintProfileList {
public:
    std::vector<TRProfileInfo> Profiles;
    int32_t ProfileIndex = -1;
    TDataTransferEvent OnDataTransfer;

    int32_t Count() const noexcept { return static_cast<int32_t>(Profiles.size()); }
    // The profile at index, null outside the list.
    const TRProfileInfo* GetRProfileInfo(int32_t index) const;
    const TRProfileInfo* Current() const { return GetRProfileInfo(ProfileIndex); }
    std::u16string ProfileID() const;
    // Selects the first profile with that ID; no change when there is none.
    void SetProfileID(std::u16string_view id);
    // False (no change) for the current index, a negative one or one beyond the list.
    bool SetProfileIndex(int32_t index);

    // Makes the list anew: the PDF profile, the installed printers sorted by name, then the
    // stored user profiles; the current profile is kept, else the stored one, else the
    // default printer's, else the first.
    void UpdatePrinters(std::vector<std::u16string> printers, const std::u16string& defaultPrinter);

    std::string ProfileListData() const;
    void SetProfileListData(std::string_view hex);
    void SaveProfileList() const;

    // "Nowy%s %s" with "", "(1)", "(2)", ... until no profile has that name.
    std::u16string ProposeNewProfileName(std::u16string_view printerName) const;
    // The message the profile dialog refuses an entry with; empty when it is right.
    static std::u16string CheckProfileEntry(std::u16string_view name, bool printerChosen);
    // A user profile on the printer of a basic profile, under a new unique ID; answers its ID.
    std::u16string AddUserProfile(std::u16string_view name, const TRProfileInfo& printer);
    // A user profile may be edited and deleted; a basic one may not.
    bool CanEdit(int32_t index) const;
    // Renames the current user profile and moves it to another printer.
    bool EditCurrentProfile(std::u16string_view name, const TRProfileInfo& printer);
    // Removes a user profile and its stored texts (its profile text and its per-form setups
    // of both page modes for the forms named), keeping the current profile current or, when
    // it was the current one, choosing its neighbour. False for a basic or missing profile.
    bool DeleteProfile(int32_t index, const std::vector<std::u16string>& formulSymbols);
    // Deletes the current profile's per-form setups of both page modes.
    void DeleteFormulSetups(const std::vector<std::u16string>& formulSymbols) const;
    void DeleteFormulSetups(std::u16string_view profileID,
                            const std::vector<std::u16string>& formulSymbols) const;

private:
    int32_t indexOfID(std::u16string_view id) const;
    int32_t indexOfName(std::u16string_view name) const;
};

} // namespace vimo::zerf2
