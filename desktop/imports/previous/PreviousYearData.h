#pragma once

// Reading a previous-year data file into the import dialog's results: each 2015 document (its
// field lines, project symbol and alias) gives the persons' link data, the housing amounts
// still to be deducted and, when asked, the matching 2016 documents, linked to their main
// returns. No screen: the dialog window hands its dialog object over.

#include "base/setdocs/SetDocs.h"
#include "desktop/calc/modules/ImportDialogs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::imports {

using calc::modules::TForm_Import2015;
using calc::modules::TRKwoty;
using calc::modules::TTypRozliczenia;

// The field lines ("<number>=<value>") of one imported document.
class TFormulDataList {
public:
    void Add(std::u16string line) { FLines.push_back(std::move(line)); }
    const std::vector<std::u16string>& Lines() const noexcept { return FLines; }
    // The value of the key; a value that is a comma text gives its first element only.
    std::u16string GetValues(std::u16string_view key) const;

private:
    std::vector<std::u16string> FLines;
};

// An amount as the previous year wrote it: spaces removed, a decimal comma or point, two
// decimals; none when the text is no number.
std::optional<int64_t> ParseAmount(std::u16string_view text);

// The mapping of one import run into a dialog's results.
class TPreviousYearReader {
public:
    explicit TPreviousYearReader(TForm_Import2015& dialog);
    ~TPreviousYearReader();
    TPreviousYearReader(const TPreviousYearReader&) = delete;
    TPreviousYearReader& operator=(const TPreviousYearReader&) = delete;

    // The start of a reading: the way is the taxpayer's own and no amount is read yet.
    void Begin();
    void MapImportedData(const TFormulDataList& list, std::u16string_view symbol,
                         std::u16string_view alias);
    // A new document, linked to every earlier document whose alias is one of links.
    app::TDoc* AddImportedDoc(std::u16string_view symbol, std::u16string_view alias,
                              const std::vector<std::u16string>& links,
                              std::u16string_view projectFile);
    // The same with the project file of the form module registered under the symbol.
    app::TDoc* AddImportedDocOfForm(std::u16string_view symbol, std::u16string_view alias,
                                    const std::vector<std::u16string>& links);
    // Writes the documents made as the dialog's data text (none when nothing was made).
    void Finish();

    // Reads a 2015 data file block by block; throws PolishError when it cannot be read, and
    // when it is not a 2015 set (then nothing of it is taken).
    bool ReadFile(const std::u16string& fileName);

    // Lines for the operation report (HTML; values that could not be read, escaped).
    std::vector<std::u16string> Report;
    const app::TSetDocs* Docs() const noexcept { return FDocs.Count() ? &FDocs : nullptr; }

private:
    void addLinkValue(const TFormulDataList& list, std::u16string_view key, int field);
    void readAmount(const TFormulDataList& list, int field, int64_t& into,
                    std::u16string_view alias);
    void personKeys(const TFormulDataList& list, std::u16string_view alias);
    void repeatingParts(const TFormulDataList& list, std::u16string_view alias);
    void amounts(const TFormulDataList& list, std::u16string_view alias);
    void newDocuments(std::u16string_view symbol, std::u16string_view alias);

    TForm_Import2015& FDialog;
    app::TSetDocs FDocs;
};

} // namespace vimo::imports
