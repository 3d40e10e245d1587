#pragma once

// The import dialogs of the tax-return window: the previous-year import and the two kinds
// derived from it for the accounting-office program's returns and the TaxPro/Puzzle exports
// (with the income-book import derived from the last). Here is what the window and the help
// contexts know of a dialog: its class, the settlement kinds, the person check boxes and the
// results it hands over. Showing the dialog and reading its source come with the imports, which
// install a runner; until they do, a dialog imports nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::calc::modules {

enum TTypRozliczenia : uint8_t {
    trNieznany = 0,
    trPodatnika = 1,
    trSamotne = 2,
    trWspolne = 3,
    trMalzonkow = 4,
    trSeparacja = 5,
    trWspolneWdow = 6,
};

// The previous year's housing amounts still to be deducted, in 1/10,000 zł, and the sum of
// every amount read.
struct TRKwoty {
    int64_t P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych = 0;
    int64_t P28_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych = 0;
    int64_t P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 0;
    int64_t P28_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 0;
    int64_t P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych = 0;
    int64_t P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych = 0;
    int64_t P36_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 0;
    int64_t P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 0;
    int64_t P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych = 0;
    int64_t P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych = 0;
    int64_t P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 0;
    int64_t P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 0;
    int64_t Suma = 0;
};

// A check box of the dialog as the window reads it.
struct TImportCheckBox {
    bool Checked = false;
    bool Enabled = true;
};

class TForm_Import2015;

// What the imports install to show a dialog and read its source.
class IImportDialogRunner {
public:
    // The folder first offered for the source file.
    virtual std::u16string PreviousYearFolder() = 0;
    // Shows the dialog modally; true when the user confirmed it.
    virtual bool ShowModal(TForm_Import2015& dialog) = 0;
    // Reads the chosen source into the dialog's results; true when it was read.
    virtual bool ReadSource(TForm_Import2015& dialog) = 0;

protected:
    ~IImportDialogRunner() = default;
};

// Installs a runner the caller keeps alive; null removes it.
void SetImportDialogRunner(IImportDialogRunner* runner);

class TForm_Import2015 {
public:
    TForm_Import2015();
    virtual ~TForm_Import2015();
    TForm_Import2015(const TForm_Import2015&) = delete;
    TForm_Import2015& operator=(const TForm_Import2015&) = delete;

    // Reads the source named by DanePath; false without a runner or without a source.
    virtual bool CzytajDane2015();
    // Offers the folder, shows the dialog and reads the source; true exactly when the user
    // confirmed and the source was read.
    virtual bool ImportujZVimo2015();

    bool WyborDanych2015();

    TTypRozliczenia TypRozliczenia() const noexcept { return FTypRozliczenia; }
    // The settlement kind of the set open in the window: the person check boxes follow it.
    void SetTypRozliczenia(TTypRozliczenia kind);

    TImportCheckBox c_NewFormul;
    TImportCheckBox c_DaneZony;
    TImportCheckBox c_ZamienDane;
    TImportCheckBox c_ZDanychMal;

    std::u16string VimoPath;
    std::u16string DanePath;
    // Link-data lines "<key>=<value>", keys "1_…" for the taxpayer and "2_…" for the spouse.
    std::vector<std::u16string> LinkSymbolData;
    // The data text of the new documents; none until the first document is made.
    std::optional<std::vector<std::u16string>> Docs;
    // The number of the last PIT/B made, taxpayer then spouse.
    std::array<int32_t, 2> nrPITB{};
    TRKwoty RKwoty;
    // The settlement kind found in the imported data.
    TTypRozliczenia SposRozlicz = trNieznany;
    // Lines for the window's operation report (values the reading skipped).
    std::vector<std::u16string> Raport;

private:
    TTypRozliczenia FTypRozliczenia = trNieznany;
};

class TForm_Import2015GV : public TForm_Import2015 {};
class TForm_ImportPUZZLE : public TForm_Import2015 {};
class TForm_ImportPIT5zGV : public TForm_ImportPUZZLE {};

enum class TImportDialogClass { Import2015, Import2015GV, ImportPUZZLE, ImportPIT5zGV };

// A new dialog of the class the window's command names.
std::unique_ptr<TForm_Import2015> CreateImportDialog(TImportDialogClass cls);

// The help context of a dialog: the accounting-office import 1046, the TaxPro/Puzzle import
// and its kinds 1047, any other previous-year import 1013.
int32_t ImportDialogHelpContext(const TForm_Import2015& dialog);

// The link data the window writes into its open documents after an import: the check boxes
// move the persons ("1_" the taxpayer, "2_" the spouse) and a single person's set keeps no
// spouse.
std::vector<std::u16string> LinkDataForOpenSet(const TForm_Import2015& dialog, bool openSetJoint);

// The settlement kind the window gives a set made by the import (none found counts as the
// taxpayer's own).
TTypRozliczenia ImportedSettlement(const TForm_Import2015& dialog);

} // namespace vimo::calc::modules
