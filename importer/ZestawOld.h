#pragma once

// The previous-year reader: a data file of the 2015 desktop program (a W7Q container, one
// block per document) rebuilt as a set of the 2015 engine.

#include "engine/transfer/include/DataTransferIntf2015.h"
#include "importer/ImportSections.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::importer {

class TConvertDefFile;

// One document of the file: its keys and its field lines ("<number>=<values>").
struct TPITData {
    std::u16string FSymbol, FID, FAlias, FMDID;
    std::vector<std::u16string> lines;
    // The block held no line at all.
    bool FEmpty = false;
    ComPtr<IDataTransferForm> FDataTransferForm;

    // The value of a key; only the first element of its comma text.
    std::u16string GetValues(std::u16string_view key) const;
};

class TCustomZestawOld {
public:
    TCustomZestawOld() = default;
    virtual ~TCustomZestawOld() = default;
    TCustomZestawOld(const TCustomZestawOld&) = delete;
    TCustomZestawOld& operator=(const TCustomZestawOld&) = delete;

    virtual bool LoadZestaw(const std::u16string& fileName,
                            ComPtr<dti2015::IDataTransferSet>& set) = 0;
    // All messages, one per line.
    std::u16string Errors() const;
    const std::vector<std::u16string>& ErrorList() const noexcept { return FErrors; }
    // True when reading stopped at a damaged block (documents before it were kept).
    bool Truncated() const noexcept { return FTruncated; }
    // One message per field line left out because its field number is not one (the reading
    // goes on without the line).
    const std::vector<std::u16string>& RefusedLines() const noexcept { return FRefusedLines; }
    const ComPtr<dti2015::IDataTransferSet>& Zestaw() const noexcept { return FZestaw; }
    // The forms made while reading: the engine keeps a form only while it is referenced, so
    // whoever keeps the set keeps these with it.
    const std::vector<ComPtr<IDataTransferForm>>& Forms() const noexcept { return FForms; }
    void OpenDefinitions(const std::string& fileName);
    // The tree of the set read; the root is stored into rootOut before the forms are placed.
    void LoadImportDataFromZestaw(ComPtr<TCustomFormSection>& rootOut);

protected:
    void AddError(std::u16string text) { FErrors.push_back(std::move(text)); }
    void addRefusedLine(std::u16string_view alias, std::u16string_view key);

    std::vector<std::u16string> FErrors;
    ComPtr<dti2015::IDataTransferSet> FZestaw;
    std::unique_ptr<TConvertDefFile> ConvertDefFile;
    bool FTruncated = false;
    std::vector<std::u16string> FRefusedLines;
    std::vector<ComPtr<IDataTransferForm>> FForms;
};

class TZestawOldVimoZOQ final : public TCustomZestawOld {
public:
    // createSet: the 2015 engine's CreateDataTransferSet.
    explicit TZestawOldVimoZOQ(dti2015::CreateDataTransferSetFn createSet)
        : FCreateSet(createSet) {}

    bool LoadZestaw(const std::u16string& fileName,
                    ComPtr<dti2015::IDataTransferSet>& set) override;

private:
    ComPtr<IDataTransferForm> createMainForm(const std::u16string& alias);
    ComPtr<IDataTransferForm> createAnnex(const std::u16string& alias, const TPITData& main);

    dti2015::CreateDataTransferSetFn FCreateSet;
    std::vector<std::unique_ptr<TPITData>> vPITDataList;
};

// Alias pattern match: "%n" after "Z" stands for the run of digits at its place in the alias;
// number gets that run (1 when there is none).
bool MatchAliasPattern(std::u16string_view alias, std::u16string_view pattern, int& number);
// A field number as a field line's key: decimal digits only, no leading zero, 1 to 65535;
// false for anything else (a sign, letters after the digits, a number that would wrap round).
bool ParseFieldNumber(std::u16string_view text, int& number);
// Day number (days since 30 December 1899) of a "dd-MM-yyyy" text; false when not a date.
bool ParseDayMonthYear(std::u16string_view text, double& days);
// A number with a decimal comma; false when not a number.
bool ParseCommaNumber(std::u16string_view text, long double& value);

} // namespace vimo::importer
