#pragma once

// The small service facade of the pre-filled return reader: making a data-transfer set of the
// calculation engine, the country names and the tax-office names.

#include "engine/transfer/include/DataTransferIntf.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::imports {

struct TKrajeRecord {
    std::u16string KodKraju;
    std::u16string NazwaKraju;
};

struct TUrzedySkarboweRecord {
    std::u16string KodUS;
    std::u16string Adres;
};

class TDictionaryModule {
public:
    // Built on first request and held (an empty office list is asked again next time).
    const std::vector<TKrajeRecord>& Kraje();
    const std::vector<TUrzedySkarboweRecord>& UrzedySkarbowe();
    // The name of a country code, empty when none (no regard to case).
    std::u16string CountryName(std::u16string_view code);
    // The description of an office code, empty when none (no regard to case).
    std::u16string OfficeName(std::u16string_view code);

    // Where the lists come from (the program's country table and the tax-office directory);
    // replaced by tests.
    std::function<std::vector<TKrajeRecord>()> ReadKraje;
    std::function<std::vector<TUrzedySkarboweRecord>()> ReadUrzedySkarbowe;

private:
    std::vector<TKrajeRecord> FKraje;
    bool FKrajeRead = false;
    std::vector<TUrzedySkarboweRecord> FUrzedySkarbowe;
};

class TCalcModule {
public:
    // A new, empty set of the settlement kind; null without an engine.
    ComPtr<dti::IDataTransferSet> CreateDataTransferSet(dti::TDataTransfer_RodzajRozliczenia kind);
    // The engine's entry (default: the one the calculation bridge bound at start-up).
    dti::CreateDataTransferSetFn Create = nullptr;
};

class TCore {
public:
    TDictionaryModule& DictionaryModule();
    TCalcModule& CalcModule();

private:
    std::unique_ptr<TDictionaryModule> FDictionaryModule;
    std::unique_ptr<TCalcModule> FCalcModule;
};

// The process-wide facade, made on first use.
TCore& CoreInstance();

} // namespace vimo::imports
