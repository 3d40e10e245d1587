#pragma once

// Keeps a window's size, place and state between runs, per storage section ("MainForm\"), in a
// registry key of the settings store or in an INI file; and the font combo box of the forms.

#include "base/settings/SettingsStorage.h"

#include <QFontComboBox>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace vimo::widgets {

enum TPlacementRegRoot : uint8_t {
    prCurrentUser,
    prLocalMachine,
    prCurrentConfig,
    prClassesRoot,
    prUsers,
    prDynData
};

enum TPlacementOption : uint8_t { fpState = 1, fpPosition = 2, fpActiveControl = 4 };
using TPlacementOptions = uint8_t;

// The storage sections of the program's placed windows: settings dialog, document window, form
// chooser, print window, HTML help window, notes window and adder grid.
inline constexpr std::u16string_view kParamsFormSection = u"ParamsForm\\";
inline constexpr std::u16string_view kMainFormSection = u"MainForm\\";
inline constexpr std::u16string_view kOpenFormSection = u"OpenForm\\";
inline constexpr std::u16string_view kPrintFormSection = u"PrintForm\\";
inline constexpr std::u16string_view kHTMLFormSection = u"HTMLForm\\";
inline constexpr std::u16string_view kNotesFormSection = u"NotesForm";
inline constexpr std::u16string_view kAdderGridSection = u"AdderGrid";

// The registry root of a placement: the name with a trailing "\" added, unless it ends in "\"
// or ":"; a single letter gets ":\".
std::u16string PlacementRootPath(std::u16string_view iniFileName);
// The hive a placement's registry root maps to; hives this system does not keep go to the
// user's.
RegistryRoot PlacementHive(TPlacementRegRoot root);

class TFormPlacement {
public:
    explicit TFormPlacement(QWidget* form);
    virtual ~TFormPlacement();
    TFormPlacement(const TFormPlacement&) = delete;
    TFormPlacement& operator=(const TFormPlacement&) = delete;

    // After the form's properties were set: makes the storage unless one was assigned.
    virtual void Loaded();

    const std::u16string& IniFileName() const noexcept { return FIniFileName; }
    void SetIniFileName(std::u16string_view value);
    const std::u16string& IniSection() const noexcept { return FIniSection; }
    void SetIniSection(std::u16string_view value);
    TPlacementRegRoot RegistryRoot() const noexcept { return FRegistyRoot; }
    void SetRegistryRoot(TPlacementRegRoot value);
    // True for a registry storage, false for an INI storage, else the stored choice.
    bool UseRegistry() const;
    void SetUseRegistry(bool value) { FUseRegistry = value; }
    TPlacementOptions Options() const noexcept { return FOptions; }
    void SetOptions(TPlacementOptions value) { FOptions = value; }
    // A storage given from outside (not owned); null while the placement uses its own.
    SettingsStorage* AppStorage() const noexcept { return FAssigned; }
    void SetAppStorage(SettingsStorage* storage);
    // Where the values go inside the storage (the section without its trailing "\").
    const std::u16string& StoragePath() const noexcept { return FStoragePath; }
    // Switched off, the placement neither restores nor saves (a window placed inside another).
    bool Active = true;

    // Writes the form's place and state; false when the storage could not be written.
    bool SaveFormPlacement();
    // Puts the form back where it was saved; false when nothing was stored.
    bool RestoreFormPlacement();

protected:
    // The storage path is set from the section even when the storage was assigned.
    bool FApplySectionAlways = false;

private:
    enum class StorageKind : uint8_t { None, Ini, Registry };
    SettingsStorage* storage() const;
    void applySection();
    void makeStorage();

    QWidget* FForm;
    std::unique_ptr<SettingsStorage> AppIni;
    std::unique_ptr<SettingsStorage> AppReg;
    SettingsStorage* FAssigned = nullptr;
    StorageKind FKind = StorageKind::None;
    std::u16string FIniFileName;
    std::u16string FIniSection;
    std::u16string FStoragePath;
    TPlacementRegRoot FRegistyRoot = prCurrentUser;
    bool FUseRegistry = false;
    bool FLoading = true;
    TPlacementOptions FOptions = fpState | fpPosition;
};

// Also keeps chosen properties of the form's controls; the section always becomes the path.
class TFormStorage : public TFormPlacement {
public:
    explicit TFormStorage(QWidget* form) : TFormPlacement(form) { FApplySectionAlways = true; }
};

// The placement of a program window in a section of the program's settings key.
std::unique_ptr<TFormStorage> NewProgramFormStorage(QWidget* form, std::u16string_view section);

class TFontComboBox : public QFontComboBox {
public:
    explicit TFontComboBox(QWidget* parent = nullptr);
    // The selected font's name, else the typed text.
    std::u16string Text() const;
    // Selects the font of that name; none when the list has no such font.
    void SetText(std::u16string_view text);
};

} // namespace vimo::widgets
