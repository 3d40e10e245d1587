/*
 * Keeps the form modules in one registry sorted by project symbol and picks the current version of
 * each form. The RegisterPIT functions all end in registerUnit, which creates the registry when
 * needed, settles symbol and file name with the module's info procedure and adds the entry.
 * Lookups are binary searches, and an entry answers most questions by calling its info procedure
 * again. The list for window procedures has to be set before modules register, and RefreshActual
 * has to run after them, since a new entry starts as not current.
 */
#include "desktop/calc/calculators/PITUnitManager.h"

#include <algorithm>
#include <map>

namespace vimo::calc {

using formdoc::CompareNoCase;

bool RegAutoWchodzenieWPodpola = false;
bool RegOdstepPrzedGroszami = false;

namespace {

std::unique_ptr<TPITUnitManager>& registry() {
    static std::unique_ptr<TPITUnitManager> r;
    return r;
}

// The list belongs to whoever set it; only the pointer is kept here, so it must be cleared or
// replaced before the list is destroyed.
formdoc::TFormulInfoProcList*& infoProcList() {
    static formdoc::TFormulInfoProcList* list = nullptr;
    return list;
}

// A static inside a function is built on first use, so the table can be filled whatever the order
// of static initialisation.
std::vector<TModuleRegistration>& moduleRegistrations() {
    static std::vector<TModuleRegistration> list;
    return list;
}

void registerUnit(std::u16string symbol, bool symbolGiven, TObliczeniaProc obliczenia,
                  TFormatowanieProc formatowanie, TInfoProcOld infoOld, formdoc::TInfoProc infoProc,
                  TFormulCalcClass calcClass) {
    if (!registry())
        registry() = std::make_unique<TPITUnitManager>();
    std::u16string fileName = symbolGiven ? symbol : std::u16string();
    // The module's own symbol replaces a given one, while the given one stays as file name unless
    // the module answers info::FileName. Given "A", with a module that answers "B" and no file
    // name, the entry is "B" with file name "A".
    if (infoOld) {
        symbol = infoOld(info::ProjectSymbol, nullptr, 0).AsText();
        if (!symbolGiven)
            fileName = symbol;
        const TInfoAnswer f = infoOld(info::FileName, nullptr, 0);
        if (!f.IsNil())
            fileName = f.AsText();
    }
    // The flags are taken and cleared before Add, so they cannot leak into the next module even
    // when this one is turned away as a duplicate.
    const bool autoW = RegAutoWchodzenieWPodpola;
    const bool odstep = RegOdstepPrzedGroszami;
    RegAutoWchodzenieWPodpola = false;
    RegOdstepPrzedGroszami = false;
    registry()->Add(symbol, fileName, std::move(obliczenia), std::move(formatowanie),
                    std::move(infoOld), std::move(calcClass), autoW, odstep);
    if (infoProc)
        RegisterFormulInfoProc(symbol, std::move(infoProc));
}

} // namespace

TRPITUnitManager::TRPITUnitManager(std::u16string projectSymbol, std::u16string fileName,
                                   TObliczeniaProc obliczenia, TFormatowanieProc formatowanie,
                                   TInfoProcOld info, TFormulCalcClass calcClass,
                                   bool autoWchodzenie, bool odstepPrzedGroszami)
    : ObliczeniaProc(std::move(obliczenia)), FormatowanieProc(std::move(formatowanie)),
      InfoProcOld(std::move(info)), FormulCalcClass(std::move(calcClass)),
      AutoWchodzenieWPodpola(autoWchodzenie), OdstepPrzedGroszami(odstepPrzedGroszami),
      FFileName(std::move(fileName)), FProjectSymbol(std::move(projectSymbol)) {}

TInfoAnswer TRPITUnitManager::Ask(uint8_t code, TPITFormulCalc* calc, uint16_t nrPola) const {
    return InfoProcOld ? InfoProcOld(code, calc, nrPola) : TInfoAnswer{};
}

// The stored symbol comes first and the procedure is asked only when it is empty. The sort order
// of the registry rests on this value, so it must not change while the entry is listed.
std::u16string TRPITUnitManager::ProjectSymbol() const {
    return FProjectSymbol.empty() ? Ask(info::ProjectSymbol).AsText() : FProjectSymbol;
}

// Here the module's answer comes before the stored name, the reverse of ProjectSymbol. An answer
// that is present but empty skips the stored name and leads straight to the symbol.
std::u16string TRPITUnitManager::FileName() const {
    const TInfoAnswer a = Ask(info::FileName);
    std::u16string name = a.IsNil() ? FFileName : a.AsText();
    return name.empty() ? ProjectSymbol() : name;
}

std::u16string TRPITUnitManager::Name() const {
    return Ask(info::Name).AsText();
}

std::u16string TRPITUnitManager::ShortCaption2() const {
    return Ask(info::ShortCaption2).AsText();
}

int64_t TRPITUnitManager::Aktualnosc() const {
    return Ask(info::Aktualnosc).AsNumber();
}

int64_t TRPITUnitManager::DataWaznocciOd() const {
    return Ask(info::ValidFrom).AsNumber();
}

int64_t TRPITUnitManager::DataWaznocciDo() const {
    return Ask(info::ValidTo).AsNumber();
}

// Inserts at the sorted place, so the returned index holds only until another entry goes in before
// it. Pointers to entries stay valid as the list grows, because the vector holds unique_ptrs.
int32_t TPITUnitManager::Add(std::u16string_view projectSymbol, std::u16string_view fileName,
                             TObliczeniaProc obliczenia, TFormatowanieProc formatowanie,
                             TInfoProcOld info, TFormulCalcClass calcClass, bool autoWchodzenie,
                             bool odstepPrzedGroszami) {
    auto at = std::lower_bound(FItems.begin(), FItems.end(), projectSymbol,
                               [](const auto& u, std::u16string_view s) {
                                   return CompareNoCase(u->ProjectSymbol(), s) < 0;
                               });
    if (at != FItems.end() && CompareNoCase((*at)->ProjectSymbol(), projectSymbol) == 0)
        return -1;
    at = FItems.insert(at, std::make_unique<TRPITUnitManager>(
                               std::u16string(projectSymbol), std::u16string(fileName),
                               std::move(obliczenia), std::move(formatowanie), std::move(info),
                               std::move(calcClass), autoWchodzenie, odstepPrzedGroszami));
    return static_cast<int32_t>(at - FItems.begin());
}

TRPITUnitManager* TPITUnitManager::GetRPIT(std::u16string_view projectSymbol) const {
    // The search must compare exactly as Add does, or entries would be missed. The registry keeps
    // ownership of the result, which lives until Clear or FreePITUnitManager.
    auto at = std::lower_bound(FItems.begin(), FItems.end(), projectSymbol,
                               [](const auto& u, std::u16string_view s) {
                                   return CompareNoCase(u->ProjectSymbol(), s) < 0;
                               });
    if (at != FItems.end() && CompareNoCase((*at)->ProjectSymbol(), projectSymbol) == 0)
        return at->get();
    return nullptr;
}

// Null for an index out of range lets the caption and group getters below return an empty text
// instead of failing.
TRPITUnitManager* TPITUnitManager::GetRPIT(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[size_t(index)].get();
}

std::u16string TPITUnitManager::GetDocCaption(int32_t index) const {
    auto* u = GetRPIT(index);
    return u ? u->Ask(info::DocCaption).AsText() : std::u16string();
}

// Asks info::Name, the same text by which RefreshActual groups the versions of a form.
std::u16string TPITUnitManager::GetDocGroup(int32_t index) const {
    auto* u = GetRPIT(index);
    return u ? u->Ask(info::Name).AsText() : std::u16string();
}

std::u16string TPITUnitManager::GetTopicGroup(int32_t index) const {
    auto* u = GetRPIT(index);
    return u ? u->Ask(info::TopicGroup).AsText() : std::u16string();
}

std::u16string TPITUnitManager::GetTopisSubgroup(int32_t index) const {
    auto* u = GetRPIT(index);
    return u ? u->Ask(info::TopicSubgroup).AsText() : std::u16string();
}

std::u16string TPITUnitManager::GetUserDocCaption(int32_t index) const {
    auto* u = GetRPIT(index);
    return u ? u->UserDocCaption : std::u16string();
}

// An unknown symbol is ignored. The caption lives in the entry, so it is lost when the registry is
// cleared.
void TPITUnitManager::AddUserDocCaption(std::u16string_view projectSymbol,
                                        std::u16string_view userCaption) {
    if (auto* u = GetRPIT(projectSymbol))
        u->UserDocCaption = userCaption;
}

// Walks the entries in symbol order and keeps one leader for each name, compared without case.
// Ranks 3, 5, 4 under one name make the first current, then pass that to the second, and the third
// stays out.
void TPITUnitManager::RefreshActual() {
    auto inRange = [](int64_t rank) { return rank > 0 && rank < kAktualnoscLimit; };
    std::vector<std::pair<std::u16string, TRPITUnitManager*>> chosen;
    for (auto& item : FItems) {
        TRPITUnitManager* u = item.get();
        const std::u16string name = u->Name();
        auto at = std::find_if(chosen.begin(), chosen.end(),
                               [&](const auto& c) { return CompareNoCase(c.first, name) == 0; });
        if (at == chosen.end()) {
            // The first entry of a name becomes current whatever its rank, so a form with a single
            // version is always current.
            chosen.emplace_back(name, u);
            u->Actual = true;
            continue;
        }
        TRPITUnitManager* p = at->second;
        const int64_t pr = p->Aktualnosc(), ur = u->Aktualnosc();
        if (pr < ur) {
            p->Actual = false;
            // A higher rank takes the lead even outside 1 to 9999, but is then not marked current
            // itself; later entries are measured against it all the same.
            u->Actual = inRange(ur);
            at->second = u;
        } else if (pr == ur) {
            // On a tie the earlier entry keeps its mark, so two versions of equal valid rank can
            // both be current.
            u->Actual = inRange(ur);
            at->second = u;
        } else {
            u->Actual = false;
        }
    }
}

TPITUnitManager* PITUnitManager() {
    return registry().get();
}

void FreePITUnitManager() {
    registry().reset();
}

void SetFormulInfoProcList(formdoc::TFormulInfoProcList* list) {
    infoProcList() = list;
}

formdoc::TFormulInfoProcList* FormulInfoProcList() {
    return infoProcList();
}

void RegisterFormulInfoProc(std::u16string_view projectSymbol, formdoc::TInfoProc infoProc) {
    if (infoProcList())
        infoProcList()->Add(projectSymbol, std::move(infoProc));
}

void RegisterPITUnit(TObliczeniaProc obliczenia, TFormatowanieProc formatowanie,
                     TInfoProcOld infoOld, formdoc::TInfoProc infoProc,
                     TFormulCalcClass calcClass) {
    registerUnit({}, false, std::move(obliczenia), std::move(formatowanie), std::move(infoOld),
                 std::move(infoProc), std::move(calcClass));
}

void RegisterPITUnitWithSymbol(std::u16string_view symbol, TObliczeniaProc obliczenia,
                               TFormatowanieProc formatowanie, TInfoProcOld infoOld,
                               formdoc::TInfoProc infoProc, TFormulCalcClass calcClass) {
    registerUnit(std::u16string(symbol), true, std::move(obliczenia), std::move(formatowanie),
                 std::move(infoOld), std::move(infoProc), std::move(calcClass));
}

void RegisterPITUnitWithPSymbol(const char16_t* symbol, TObliczeniaProc obliczenia,
                                TFormatowanieProc formatowanie, TInfoProcOld infoOld,
                                formdoc::TInfoProc infoProc, TFormulCalcClass calcClass) {
    // A null symbol becomes an empty one but still counts as given, so without a file name from
    // the module, FileName falls back to the project symbol.
    RegisterPITUnitWithSymbol(symbol ? std::u16string_view(symbol) : std::u16string_view(),
                              std::move(obliczenia), std::move(formatowanie), std::move(infoOld),
                              std::move(infoProc), std::move(calcClass));
}

void RegisterPITInfoUnit(TObliczeniaProc obliczenia, TFormatowanieProc formatowanie,
                         TInfoProcOld infoOld) {
    // The symbol is read before infoOld is moved into the call below.
    const std::u16string symbol =
        infoOld ? infoOld(info::ProjectSymbol, nullptr, 0).AsText() : std::u16string();
    RegisterPITUnitWithSymbol(symbol, std::move(obliczenia), std::move(formatowanie),
                              std::move(infoOld), nullptr, nullptr);
}

void SetModuleRegistrations(std::vector<TModuleRegistration> registrations) {
    moduleRegistrations() = std::move(registrations);
}

void RegisterFormModules() {
    // Null entries are skipped. A registration must not call SetModuleRegistrations, since that
    // would replace the vector during this loop.
    for (TModuleRegistration r : moduleRegistrations())
        if (r)
            r();
}

} // namespace vimo::calc
