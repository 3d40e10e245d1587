#pragma once

// The TaxPro/Puzzle import: the monthly advance forms PIT-5 and PIT-5L that TaxPro/Puzzle
// exports for the accounting-office program (one file a person) become a 2016 PIT-36 or
// PIT-36L with its PIT/B, PIT/O and PIT/D annexes; the amounts are gathered over the forms and
// written at the end, and what needs the user's attention goes to the report.

#include "desktop/imports/previous/PreviousYearData.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo::zoq {
class TIniFile;
}

namespace vimo::imports {

using TLines = std::vector<std::u16string>;

// One listed export file: its full name and the text shown for it.
struct TExportFile {
    std::u16string FileName;
    std::u16string Display;
};

// The export files of the data folder (its "PUZZLE" folder, names "1*.DTA") that hold a
// November or December 2016 form and name their person.
std::vector<TExportFile> UpdateDataList(const std::u16string& gravetDataDir);

// "podatnik"/"małżonek"/"małżeństwo" in any case form of the table as the person's word
// (person 0 the taxpayer, 1 the spouse), keeping the word's case pattern.
std::u16string ReplacePersonWords(std::u16string_view text, int person);

// Appends an export file to "archiwum.txt" of its folder under a dated header and deletes it;
// the file stays when the archive cannot be written (false, with the reason in problem).
bool ArchiveExportFile(const std::u16string& fileName, std::u16string_view stamp,
                       std::u16string& problem);

class TPuzzleImport {
public:
    TPuzzleImport(TForm_Import2015& dialog, TPreviousYearReader& reader);
    ~TPuzzleImport();

    bool c_CzyWspolne = false;
    bool c_CzyOsobne = false;
    bool c_CzySamotne = false;
    std::u16string GravetDataDir;
    std::array<std::u16string, 2> FFileName;

    // The source of a person (1 the taxpayer, 2 the spouse); default: the chosen export file.
    std::function<std::unique_ptr<zoq::TIniFile>(int person)> TworzIniFile;
    // A yes/no question (caption, text); answered No without it.
    std::function<bool(std::u16string_view, std::u16string_view)> AskYesNo;
    // The user picks one of the variant lines (caption, lines); none when cancelled.
    std::function<std::optional<std::u16string>(std::u16string_view, const TLines&)> PickVariant;

    // Reads both persons' sources, maps their forms and writes the totals; false when the
    // person cancels waiting for a locked file.
    bool CzytajDane2015();
    void MapImportedData(const TFormulDataList& list, std::u16string_view symbol,
                         std::u16string_view alias);
    void FinishImport();

    // Lines for the operation report (HTML).
    TLines Report;
    // The files read (the ones the import may archive).
    std::vector<std::u16string> FilesRead;

    struct TTotals;

private:
    bool readSources();
    app::TDoc* make(std::u16string_view symbol, std::u16string_view alias,
                    const std::vector<std::u16string>& links);
    void box(app::TDoc* doc, int n);
    void personKeys(const TFormulDataList& list, int p);
    void accumulate(const TFormulDataList& list, int p, bool pit5);
    void activityBlock(const TFormulDataList& list, int p, int b);
    app::TDoc* pitb(int p, int n);
    app::TDoc* pito(int p, int n);
    app::TDoc* pitd();
    bool spouseOwnLinks() const;
    void monthly(zoq::TIniFile& source, int p, std::u16string_view lastSymbol);
    void rentalWriter(int p);
    void jointRentalWriter();
    void advanceWriter(int p);
    void jointAdvanceWriter();
    void personWriter(int p);
    void jointSpouseWriter();
    void pit36LWriter(int p);
    void warnings(int p, bool pit36L);
    void pitdWriter(int p, bool joint);
    void pitoWriter(int p, bool joint);
    void report(int p, std::u16string text);

    TForm_Import2015& FDialog;
    TPreviousYearReader& FReader;
    std::array<app::TDoc*, 2> DocPIT36{};
    std::array<app::TDoc*, 2> DocPIT36L{};
    std::array<std::vector<app::TDoc*>, 2> DocPITB;
    app::TDoc* DocPITD = nullptr;
    std::array<std::vector<app::TDoc*>, 2> DocPITO;
    std::unique_ptr<std::array<TTotals, 2>> FTotals;
};

} // namespace vimo::imports
