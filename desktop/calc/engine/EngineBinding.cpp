/*
 * Holds the process-wide table of entry points into the calculation engine and the legal-basis
 * texts, and wraps the calls through it. StartVimoUtils fills the table from the program's own
 * lookup first and from shared libraries in the program folder where needed; FinishVimoUtils drops
 * it. The dictionary is bound before the engine, which may be handed its interface. The Engine
 * functions can be called at any time: where an entry is not bound they answer with null, false,
 * zero or an empty text.
 */
#include "desktop/calc/engine/EngineBinding.h"

#include "base/program/UiServices.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <new>

namespace vimo::calc {

namespace {

// rec is null exactly while nothing is started; VimoUtilsStarted tests just that.
struct VimoUtilsState {
    std::unique_ptr<TVimoUtilsGlobalRec> rec;
    std::unique_ptr<TQelmareModule> qelmar;
};

VimoUtilsState& state() {
    static VimoUtilsState s;
    return s;
}

// An empty folder gives the bare file name, without a leading slash.
std::string inFolder(const std::string& folder, const char* file) {
    return folder.empty() ? std::string(file) : folder + "/" + file;
}

// A null address leaves the entry as it was, so a failed lookup does not erase an earlier binding.
template <class F> void take(F& entry, void* address) {
    if (address)
        entry = reinterpret_cast<F>(address);
}

template <class F> void lookupOwn(F& entry, const TOwnModuleLookup& own, const char* name) {
    if (own)
        take(entry, own(name));
}

void bindQelmar(TQelmareModule& q, const std::string& folder) {
    // A missing dictionary library is silent: the engine then gets no dictionary.
    if (!q.lib.isLoaded() && !q.lib.tryLoad(inFolder(folder, kDictionaryLibraryName)))
        return;
    // A library without this export stays loaded, but the dictionary interface remains empty.
    auto get = q.lib.find<TGetDictionaryIntf>("GetDictionaryIntf");
    if (get)
        q.AdrDictIntf = ComPtr<IAdrDictIntf>::attach(get());
}

std::u16string bstrResult(BSTR b) {
    return BstrHolder(b).str();
}

// Shared by both text calls. The middle argument of the export is passed as null each time, and
// arg keeps the identifier alive during the call.
std::u16string callTexts(TPodstawaPrawna f, std::u16string_view id, IInterface* form) {
    if (!f)
        return {};
    BstrHolder arg(id);
    return bstrResult(f(arg.get(), nullptr, form));
}

} // namespace

// Before the start, callers get a shared table with no entries instead of a null pointer, so they
// need to test only the entry they use. It must not be filled, since it would then look bound
// after a finish.
TVimoUtilsGlobalRec& VimoUtilsGlobalRec() {
    static TVimoUtilsGlobalRec none;
    return state().rec ? *state().rec : none;
}

TQelmareModule* QelmareModule() {
    return state().qelmar.get();
}

bool VimoUtilsStarted() {
    return state().rec != nullptr;
}

// CreateDataTransferSet decides the source: if the program's own lookup supplies it, the library
// is not opened, and other entries the lookup lacks stay empty.
void BindEngineLibrary(TVimoUtilsGlobalRec& rec, const std::string& programFolder,
                       const TOwnModuleLookup& ownModule, TQelmareModule* qelmar) {
    const std::string path = inFolder(programFolder, kEngineLibraryName);
    lookupOwn(rec.CreateDataTransferSet, ownModule, "CreateDataTransferSet");
    lookupOwn(rec.ConvertAnalyticToFieldNumber, ownModule, "ConvertAnalyticToFieldNumber");
    lookupOwn(rec.CheckConvertRodzajRozliczenia, ownModule, "CheckConvertRodzajRozliczenia");
    lookupOwn(rec.TransformZestawToRodzajRozliczenia, ownModule,
              "TransformZestawToRodzajRozliczenia");
    lookupOwn(rec.GetSendToEDeklaracje, ownModule, "GetSendToEDeklaracje");
    lookupOwn(rec.LimitPodatkowy, ownModule, "LimitPodatkowy");
    lookupOwn(rec.LimitPodatkowyAsText, ownModule, "LimitPodatkowyAsText");
    lookupOwn(rec.ExportsOutOfMemory, ownModule, "ExportsOutOfMemory");
    if (!rec.CreateDataTransferSet) {
        // An already loaded library is used again. Its exports replace entries found in the
        // program, while those it does not export keep their earlier value.
        if (rec.lib.isLoaded() || rec.lib.tryLoad(path)) {
            const DynamicLibrary& l = rec.lib;
            take(rec.CreateDataTransferSet, l.findSymbol("CreateDataTransferSet"));
            take(rec.ConvertAnalyticToFieldNumber, l.findSymbol("ConvertAnalyticToFieldNumber"));
            take(rec.CheckConvertRodzajRozliczenia, l.findSymbol("CheckConvertRodzajRozliczenia"));
            take(rec.TransformZestawToRodzajRozliczenia,
                 l.findSymbol("TransformZestawToRodzajRozliczenia"));
            take(rec.GetSendToEDeklaracje, l.findSymbol("GetSendToEDeklaracje"));
            take(rec.LimitPodatkowy, l.findSymbol("LimitPodatkowy"));
            take(rec.LimitPodatkowyAsText, l.findSymbol("LimitPodatkowyAsText"));
            take(rec.ExternalTables, l.findSymbol("ExternalTables"));
            take(rec.ExportsOutOfMemory, l.findSymbol("ExportsOutOfMemory"));
        }
        // ExternalTables is looked up only in the library, so an engine inside the program is not
        // handed the dictionary here. Without a dictionary library the argument is null.
        if (rec.ExternalTables && qelmar)
            rec.ExternalTables(qelmar->AdrDictIntf.get());
    }
    // This is the one entry the engine cannot start without; the others may be missing, and their
    // wrappers check for that.
    if (!rec.CreateDataTransferSet)
        throw PolishError(u"Nie znaleziono modułu obliczeń \"" + utf8ToUtf16(path) + u"\"!");
}

void BindLegalBasisLibrary(TVimoUtilsGlobalRec& rec, const std::string& programFolder,
                           const TOwnModuleLookup& ownModule) {
    const std::string path = inFolder(programFolder, kLegalBasisLibraryName);
    lookupOwn(rec.GetPodstawaPrawna, ownModule, "GetPodstawaPrawna");
    lookupOwn(rec.GetPlikiPomocy, ownModule, "GetPlikiPomocy");
    // One missing entry is enough to try the library, which then replaces the other entry too if
    // it exports it.
    if (!rec.GetPodstawaPrawna || !rec.GetPlikiPomocy) {
        if (rec.libPP.isLoaded() || rec.libPP.tryLoad(path)) {
            take(rec.GetPodstawaPrawna, rec.libPP.findSymbol("GetPodstawaPrawna"));
            take(rec.GetPlikiPomocy, rec.libPP.findSymbol("GetPlikiPomocy"));
        }
    }
    // Fails only if both entries are missing. With just one bound the start succeeds, and the
    // other text is simply empty.
    if (!rec.GetPodstawaPrawna && !rec.GetPlikiPomocy)
        throw PolishError(u"Nie znaleziono modułu podstawy prawnej i plików pomocy \"" +
                          utf8ToUtf16(path) + u"\"!");
}

void StartVimoUtils(const std::string& programFolder, const TOwnModuleLookup& ownModule) {
    // Drops an earlier binding first, so a repeated start begins with empty tables.
    FinishVimoUtils();
    VimoUtilsState& s = state();
    s.rec = std::make_unique<TVimoUtilsGlobalRec>();
    s.qelmar = std::make_unique<TQelmareModule>();
    // If a step below throws, the guard undoes the partial binding, so VimoUtilsStarted does not
    // answer true after a failed start. Dismiss at the end keeps the finished one.
    auto unbind = ScopeGuard([] { FinishVimoUtils(); });
    // Has to run before BindEngineLibrary, which passes the dictionary interface on to the engine.
    bindQelmar(*s.qelmar, programFolder);
    BindEngineLibrary(*s.rec, programFolder, ownModule, s.qelmar.get());
    BindLegalBasisLibrary(*s.rec, programFolder, ownModule);
    unbind.Dismiss();
}

// Only a PolishError becomes a message and false; other exceptions, such as std::bad_alloc, reach
// the caller.
bool StartVimoUtilsReporting(const std::string& programFolder, const TOwnModuleLookup& ownModule) {
    try {
        StartVimoUtils(programFolder, ownModule);
        return true;
    } catch (const PolishError& e) {
        uiServices().message(kApplicationTitle, e.text());
        return false;
    }
}

void FinishVimoUtils() {
    // The kept form tables are forgotten while the engine is still bound. The engine table then
    // goes before the dictionary it may have been given. With nothing started the resets do
    // nothing.
    TPolaFormulVimoCalc::ForgetKeptFormTables();
    VimoUtilsState& s = state();
    s.rec.reset();
    s.qelmar.reset();
}

// 0 can also mean that the engine exports no such counter.
uint32_t EngineOutOfMemoryCount() {
    const TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    return rec.ExportsOutOfMemory ? rec.ExportsOutOfMemory() : 0;
}

ComPtr<dti::IDataTransferSet> EngineCreateDataTransferSet(dti::TDataTransfer_RodzajRozliczenia rr) {
    TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    // Null here means that no engine is bound; a bound engine that fails on a known kind ends in
    // bad_alloc below.
    if (!rec.CreateDataTransferSet)
        return nullptr;
    auto set = ComPtr<dti::IDataTransferSet>::attach(rec.CreateDataTransferSet(rr));
    // The export lets no exception out and answers a set it could not make with nothing; a set
    // of a kind it knows fails only for lack of memory, which is told as such (a set without
    // its engine would open with none of its figures calculated, without a word).
    if (!set && rr >= dti::rrPodatnika && rr <= dti::rrMalzonkowOsobno)
        throw std::bad_alloc();
    return set;
}

// The message is copied whatever the result, so it may be filled on success too. False with an
// empty message is also the answer when the entry is not bound.
bool EngineCheckConvertRodzajRozliczenia(dti::IDataTransferSet* set,
                                         dti::TDataTransfer_RodzajRozliczenia rr,
                                         std::u16string& message) {
    message.clear();
    TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    if (!rec.CheckConvertRodzajRozliczenia)
        return false;
    BstrHolder out;
    bool ok = rec.CheckConvertRodzajRozliczenia(set, rr, out.put()) != 0;
    message = out.str();
    return ok;
}

ComPtr<dti::IDataTransferSet>
EngineTransformZestawToRodzajRozliczenia(dti::IDataTransferSet* set,
                                         dti::TDataTransfer_RodzajRozliczenia rr) {
    TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    // Both entries must be bound although only the second is called, so a transformation is not
    // offered where the check is unavailable.
    if (!rec.CheckConvertRodzajRozliczenia || !rec.TransformZestawToRodzajRozliczenia)
        return nullptr;
    return ComPtr<dti::IDataTransferSet>::attach(rec.TransformZestawToRodzajRozliczenia(set, rr));
}

std::u16string EngineGetPodstawaPrawna(std::u16string_view analytic, IInterface* form) {
    return callTexts(VimoUtilsGlobalRec().GetPodstawaPrawna, analytic, form);
}

std::u16string EngineGetPlikiPomocy(std::u16string_view analytic, IInterface* form) {
    return callTexts(VimoUtilsGlobalRec().GetPlikiPomocy, analytic, form);
}

std::u16string EngineConvertAnalyticToFieldNumber(std::u16string_view analytic) {
    TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    if (!rec.ConvertAnalyticToFieldNumber)
        return {};
    BstrHolder arg(analytic);
    return bstrResult(rec.ConvertAnalyticToFieldNumber(arg.get()));
}

std::u16string EngineLimitPodatkowyAsText(std::u16string_view name) {
    TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    if (!rec.LimitPodatkowyAsText)
        return {};
    BstrHolder arg(name);
    // The year is fixed to kRokPodatkowy; callers choose only the name of the limit.
    return bstrResult(rec.LimitPodatkowyAsText(arg.get(), kRokPodatkowy));
}

} // namespace vimo::calc
