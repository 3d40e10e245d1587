#pragma once

// The registry of form modules: one entry per form version, keyed by its project symbol.

#include "desktop/calc/calculators/CalcTypes.h"
#include "desktop/formdoc/model/DocumentWindowSeams.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::calc {

// Info codes asked by the calculators and the registry.
namespace info {
inline constexpr uint8_t ProjectSymbol = 1;
inline constexpr uint8_t Name = 2;
inline constexpr uint8_t DocCaption = 4;
inline constexpr uint8_t TopicGroup = 9;
inline constexpr uint8_t DefCaption = 11;
inline constexpr uint8_t TopicSubgroup = 13;
inline constexpr uint8_t Aktualnosc = 14;
inline constexpr uint8_t CalcQueue = 15;
inline constexpr uint8_t TabOrder = 18;
inline constexpr uint8_t SelectList = 22;
inline constexpr uint8_t Subfields = 24;
inline constexpr uint8_t FieldFunction = 27;
inline constexpr uint8_t ValidTo = 35;
inline constexpr uint8_t ValidFrom = 36;
inline constexpr uint8_t RefreshVars = 40;
inline constexpr uint8_t FileName = 201;
inline constexpr uint8_t ShortCaption2 = 202;
} // namespace info

// Ranks at or above this are never the current version unless first of their name.
inline constexpr int64_t kAktualnoscLimit = 10000;

class TRPITUnitManager {
public:
    TRPITUnitManager(std::u16string projectSymbol, std::u16string fileName,
                     TObliczeniaProc obliczenia, TFormatowanieProc formatowanie, TInfoProcOld info,
                     TFormulCalcClass calcClass, bool autoWchodzenie, bool odstepPrzedGroszami);

    std::u16string Alias;
    std::u16string UserDocCaption;
    bool Actual = false;

    std::u16string ProjectSymbol() const;
    std::u16string FileName() const;
    std::u16string Name() const;
    std::u16string ShortCaption2() const;
    int64_t Aktualnosc() const;
    int64_t DataWaznocciOd() const;
    int64_t DataWaznocciDo() const;
    // The answer of the info procedure; none without one.
    TInfoAnswer Ask(uint8_t code, TPITFormulCalc* calc = nullptr, uint16_t nrPola = 0) const;

    TObliczeniaProc ObliczeniaProc;
    TFormatowanieProc FormatowanieProc;
    TInfoProcOld InfoProcOld;
    TFormulCalcClass FormulCalcClass;
    bool AutoWchodzenieWPodpola = false;
    bool OdstepPrzedGroszami = false;

private:
    std::u16string FFileName;
    std::u16string FProjectSymbol;
};

class TPITUnitManager {
public:
    // -1 when the symbol is registered already (the first registration stays).
    int32_t Add(std::u16string_view projectSymbol, std::u16string_view fileName,
                TObliczeniaProc obliczenia, TFormatowanieProc formatowanie, TInfoProcOld info,
                TFormulCalcClass calcClass, bool autoWchodzenie, bool odstepPrzedGroszami);
    TRPITUnitManager* GetRPIT(std::u16string_view projectSymbol) const;
    TRPITUnitManager* GetRPIT(int32_t index) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    std::u16string GetDocCaption(int32_t index) const;
    std::u16string GetDocGroup(int32_t index) const;
    std::u16string GetTopicGroup(int32_t index) const;
    std::u16string GetTopisSubgroup(int32_t index) const;
    std::u16string GetUserDocCaption(int32_t index) const;
    void AddUserDocCaption(std::u16string_view projectSymbol, std::u16string_view userCaption);
    void RefreshActual();
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TRPITUnitManager>> FItems; // sorted by symbol, no case
};

// The one registry, made by the first registration; null before it.
TPITUnitManager* PITUnitManager();
// Frees the registry (program end; tests start afresh with it).
void FreePITUnitManager();

// Flags a module sets just before it registers; registration takes and clears them.
extern bool RegAutoWchodzenieWPodpola;
extern bool RegOdstepPrzedGroszami;

// Where the window procedures of the modules are listed; the document window sets it before
// the modules register. Without one the window procedures are not kept.
void SetFormulInfoProcList(formdoc::TFormulInfoProcList* list);
// The list set above; null when none.
formdoc::TFormulInfoProcList* FormulInfoProcList();

void RegisterPITUnit(TObliczeniaProc obliczenia, TFormatowanieProc formatowanie,
                     TInfoProcOld infoOld, formdoc::TInfoProc infoProc, TFormulCalcClass calcClass);
void RegisterPITUnitWithSymbol(std::u16string_view symbol, TObliczeniaProc obliczenia,
                               TFormatowanieProc formatowanie, TInfoProcOld infoOld,
                               formdoc::TInfoProc infoProc, TFormulCalcClass calcClass);
void RegisterPITUnitWithPSymbol(const char16_t* symbol, TObliczeniaProc obliczenia,
                                TFormatowanieProc formatowanie, TInfoProcOld infoOld,
                                formdoc::TInfoProc infoProc, TFormulCalcClass calcClass);
// A module that only describes its form (no window procedure, no calculator class).
void RegisterPITInfoUnit(TObliczeniaProc obliczenia, TFormatowanieProc formatowanie,
                         TInfoProcOld infoOld);
void RegisterFormulInfoProc(std::u16string_view projectSymbol, formdoc::TInfoProc infoProc);

// The form modules of the program, registered in the order of the module table. The program
// calls the registration list once at start-up before its first window exists; the module
// directory fills it.
using TModuleRegistration = void (*)();
void SetModuleRegistrations(std::vector<TModuleRegistration> registrations);
void RegisterFormModules();

} // namespace vimo::calc
