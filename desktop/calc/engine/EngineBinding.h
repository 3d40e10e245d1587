#pragma once

// The binding of the engine library, the legal-basis library and the dictionary library by
// file name and export name. The program never links them; every other part reaches the
// engine's exports through the process-wide record below or the wrappers.

#include "base/resources/AppConstants.h"
#include "engine/exports/include/EngineExports.h"
#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/Interface.h"

#include <functional>
#include <memory>
#include <string>

namespace vimo::calc {

// The outside dictionary interface handed to the engine: the engine's own declaration of what
// it uses, so the program calls ExternalTables through a pointer of the export's exact type.
using IAdrDictIntf = ::vimo::IQelmarDictionary;

// The engine's entries as its library declares them.
using engine_exports::TCheckConvertRodzajRozliczenia;
using engine_exports::TConvertAnalyticToFieldNumber;
using engine_exports::TCreateDataTransferSet;
using engine_exports::TExportsOutOfMemory;
using engine_exports::TExternalTables;
using engine_exports::TGetSendToEDeklaracje;
using engine_exports::TLimitPodatkowy;
using engine_exports::TLimitPodatkowyAsText;
using engine_exports::TTransformZestawToRodzajRozliczenia;
// The legal-basis library's entries (an outside library).
using TPodstawaPrawna = BSTR (*)(const char16_t* pElemId, const char16_t* pPodstawaId,
                                 IInterface* pObject);
using TPlikiPomocy = TPodstawaPrawna;
using TGetDictionaryIntf = IAdrDictIntf* (*)();

inline constexpr int32_t kRokPodatkowy = 2016;
using ::vimo::kApplicationTitle;
// The files beside the program.
inline constexpr const char* kEngineLibraryName = "libVimoCalc2016ZOQ.so";
inline constexpr const char* kLegalBasisLibraryName = "libLegvo2016.so";
inline constexpr const char* kDictionaryLibraryName = "libQelmar.so";

class TVimoUtilsGlobalRec {
public:
    DynamicLibrary lib;   // not loaded when the engine was found in the program itself
    DynamicLibrary libPP; // the legal-basis library, when loaded
    TCreateDataTransferSet CreateDataTransferSet = nullptr;
    TConvertAnalyticToFieldNumber ConvertAnalyticToFieldNumber = nullptr;
    TCheckConvertRodzajRozliczenia CheckConvertRodzajRozliczenia = nullptr;
    TTransformZestawToRodzajRozliczenia TransformZestawToRodzajRozliczenia = nullptr;
    TGetSendToEDeklaracje GetSendToEDeklaracje = nullptr;
    TLimitPodatkowy LimitPodatkowy = nullptr;
    TLimitPodatkowyAsText LimitPodatkowyAsText = nullptr;
    TPodstawaPrawna GetPodstawaPrawna = nullptr;
    TPlikiPomocy GetPlikiPomocy = nullptr;
    TExternalTables ExternalTables = nullptr;
    // Null with an engine that does not count (it then never tells memory running out).
    TExportsOutOfMemory ExportsOutOfMemory = nullptr;
};

class TQelmareModule {
public:
    DynamicLibrary lib;
    ComPtr<IAdrDictIntf> AdrDictIntf;
    ~TQelmareModule() { AdrDictIntf.reset(); } // released before the library goes
};

// What the binding finds in the program's own module by export name.
using TOwnModuleLookup = std::function<void*(const char* name)>;
// The program's own exports: the built-in legal-basis and help texts (empty), no engine.
void* ProgramOwnExport(const char* name);

// The unit's start: creates the record, binds Qelmar, the engine and the legal-basis library
// from programFolder. Throws PolishError when the engine or both legal-basis entries are
// missing (the program must not start then).
void StartVimoUtils(const std::string& programFolder,
                    const TOwnModuleLookup& ownModule = ProgramOwnExport);
// The same, telling the user (UI services; stderr in batch runs) and answering false.
bool StartVimoUtilsReporting(const std::string& programFolder,
                             const TOwnModuleLookup& ownModule = ProgramOwnExport);
// The unit's end: frees the libraries.
void FinishVimoUtils();
bool VimoUtilsStarted();

// The record; an empty one (nothing bound) before the start.
TVimoUtilsGlobalRec& VimoUtilsGlobalRec();
TQelmareModule* QelmareModule();

void BindEngineLibrary(TVimoUtilsGlobalRec& rec, const std::string& programFolder,
                       const TOwnModuleLookup& ownModule, TQelmareModule* qelmar);
void BindLegalBasisLibrary(TVimoUtilsGlobalRec& rec, const std::string& programFolder,
                           const TOwnModuleLookup& ownModule);

// Wrappers.
// A new engine set of the kind; std::bad_alloc when the engine could not make one of a kind it
// knows (its export answers nothing when memory ran out).
ComPtr<dti::IDataTransferSet> EngineCreateDataTransferSet(dti::TDataTransfer_RodzajRozliczenia rr);
// How many times the engine answered something with nothing because memory ran out (0 with an
// engine that does not count): a work that calls the engine compares it before and after.
uint32_t EngineOutOfMemoryCount();
bool EngineCheckConvertRodzajRozliczenia(dti::IDataTransferSet* set,
                                         dti::TDataTransfer_RodzajRozliczenia rr,
                                         std::u16string& message);
ComPtr<dti::IDataTransferSet>
EngineTransformZestawToRodzajRozliczenia(dti::IDataTransferSet* set,
                                         dti::TDataTransfer_RodzajRozliczenia rr);
std::u16string EngineGetPodstawaPrawna(std::u16string_view analytic, IInterface* form);
std::u16string EngineGetPlikiPomocy(std::u16string_view analytic, IInterface* form);
std::u16string EngineConvertAnalyticToFieldNumber(std::u16string_view analytic);
// Empty when the export is missing or the limit unknown.
std::u16string EngineLimitPodatkowyAsText(std::u16string_view name);

} // namespace vimo::calc
