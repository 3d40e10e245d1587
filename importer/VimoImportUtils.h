#pragma once

// TVimoZOQUtils: the holder of one year's calculation engine (libVimoCalc2015ZOQ.so or
// libVimoCalc2016ZOQ.so), found beside the importer or in the folder that the desktop program
// of that year keeps in its settings, and loaded privately (its names stay its own).

#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vimo::importer {

class TVimoZOQUtils {
public:
    // fileName: the engine's file name; empty means the default name of the year.
    TVimoZOQUtils(uint16_t year, std::string fileName);

    // Binds the engine once; throws PolishError "Nie znaleziono modułu obliczeń "<path>"!"
    // when CreateDataTransferSet stays unbound.
    void LoadVIMOCalcLib();
    bool IsLoad() const noexcept { return FIsLoad; }
    uint16_t Year() const noexcept { return FYear; }
    // The bound CreateDataTransferSet (its set type is the year's own).
    void* CreateDataTransferSetEntry() const noexcept { return FCreateDataTransferSet; }
    // Paths tried by the last binding, in order (for diagnostics and tests).
    const std::string& LastPathTried() const noexcept { return FLastPath; }

    // The single holder of the year (2015 or 2016), created and bound on first use. A holder
    // whose binding failed is dropped with FreeHolder so that the next call searches again.
    static TVimoZOQUtils& Holder(uint16_t year);
    static void FreeHolder(uint16_t year) noexcept;
    static bool HasHolder(uint16_t year) noexcept;

private:
    std::string enginePath() const;

    uint16_t FYear;
    std::string FVimoCalcLibFileName;
    bool FIsLoad = false;
    DynamicLibrary FLib;
    void* FCreateDataTransferSet = nullptr;
    void* FConvertAnalyticToFieldNumber = nullptr;
    void* FCheckConvertRodzajRozliczenia = nullptr;
    void* FTransformZestawToRodzajRozliczenia = nullptr;
    void* FLimitPodatkowy = nullptr;
    void* FLimitPodatkowyAsText = nullptr;
    std::string FLastPath;
};

// The folder of the importer library itself, without a trailing slash.
std::string ImporterFolder();

} // namespace vimo::importer
