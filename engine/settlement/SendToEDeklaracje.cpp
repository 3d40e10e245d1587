/*
 * Gathers forms under numbered records, writes them out as one text of bracketed sections and
 * key=value lines, and passes that text to an e-filing library bound on first need. A main form
 * has to be added before its child forms, and it is accepted only if its definition loads. Sending
 * hands over the definitions first, then the callbacks and the text, and then shows the wizard.
 * Results come back into the main records, either through the library's callback during the wizard
 * or in one pass after it. Failures noted on the way are kept in a shared list that the host
 * empties through GetLastError.
 */
#include "engine/settlement/SendToEDeklaracje.h"

#include "engine/core/NumberFormat.h"
#include "engine/settlement/DIGXResources.h"
#include "engine/settlement/EngineAppLog.h"
#include "engine/settlement/HandOverText.h"
#include "platform/Bstr.h"
#include "platform/Export.h"
#include "platform/PolishError.h"
#include "platform/Registry.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <dlfcn.h>

#include <filesystem>

namespace vimo::efiling {

using namespace dti;

namespace {

// The texts that end in a colon and a space are completed with a file name, a path or a form
// symbol where the error is added; the other two stand alone.
const std::u16string kNoModule = u"Nie znaleziono modułu wysyłania do systemu E-Deklaracje: ";
const std::u16string kNoInterface = u"Nie znaleziono interfejsu wysyłki do systemu E-Deklaracje.";
const std::u16string kNoDefinition = u"Brak definicji wysyłki do e-Deklaracji dla symbolu: ";
const std::u16string kBadDefinition = u"Uszkodzona definicja wysyłki do e-Deklaracji dla symbolu: ";
const std::u16string kNoMainForm = u"Nie dodano formularza głównego.";
// Looked up by dlsym both in the engine and in the library on disk, so it must match the exported
// symbol exactly, without C++ name mangling.
constexpr const char* kEntryPoint = "GetEFormZOQLibMainExIntf";

// Any address inside the engine, to find the engine's own module.
void EngineAnchor() {}

// Makes a copy, so a record does not depend on the caller's buffer once the call has returned.
std::u16string Text(const char16_t* text) {
    return std::u16string(bstrView(text));
}

// The engine's own export of the entry point, when a build carries the library inside.
GetEFormZOQLibMainExIntfFn OwnEntryPoint() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&EngineAnchor), &info) || !info.dli_fname)
        return nullptr;
    // RTLD_NOLOAD gives a handle only to a module already in memory, so this lookup cannot load
    // anything by itself.
    void* own = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!own)
        return nullptr;
    auto* entry = reinterpret_cast<GetEFormZOQLibMainExIntfFn>(dlsym(own, kEntryPoint));
    // Gives back only the reference taken by dlopen above. The engine stays loaded, since this
    // code runs in it, and the entry address stays valid.
    dlclose(own);
    return entry;
}

// The error_code overload makes a missing or unreadable path a plain false instead of an
// exception. Links are followed, so a link to a regular file counts.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The folder the maker's installer stored, read without creating anything; only an absolute
// folder is taken, so the library is never looked up relative to the working folder.
std::string RegisteredFolder() {
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, u"SOFTWARE\\ZOQKT\\RODA", false);
    if (!key)
        return {};
    // A missing value becomes an empty text and is turned down like a relative one: "/opt/x" is
    // returned, "opt/x" gives an empty result.
    const std::string dir = utf16ToUtf8(key->ReadString(u"Dir").value_or(u""));
    return !dir.empty() && dir.front() == '/' ? dir : std::string();
}

void AppendLine(std::u16string& text, std::u16string_view line) {
    text += line;
    text += u"\r\n";
}

} // namespace

TEFormZOQ::TEFormZOQ(IDataTransferSet* ASet) : FSet(ASet) {}

// Leaves FSet null, which together with a non-empty FData makes SendToEDeklaracje pass this text
// on instead of building one from the forms.
TEFormZOQ::TEFormZOQ(std::u16string AData) : FData(std::move(AData)) {}

// The cast matters: the class has several bases, and a void pointer must hold the address of the
// interface part, not of the whole object. Unknown identifiers give null.
void* TEFormZOQ::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_ICustomSendToEDeklaracje ||
        iid == IID_ISendToEDeklaracje)
        return static_cast<ISendToEDeklaracje*>(this);
    return nullptr;
}

void TEFormZOQ::AddError(int32_t pId, std::u16string pText) {
    FErrors.emplace_back(pId, std::move(pText));
}

// ---- the library ---------------------------------------------------------------------------

IEFormZOQLibMainExIntf* TEFormZOQ::bind() {
    // Success is remembered, failure is not: after a failed attempt the next call searches again
    // and may add another error.
    if (FIntf)
        return FIntf.get();
    GetEFormZOQLibMainExIntfFn entry = OwnEntryPoint();
    std::unique_ptr<DynamicLibrary> lib;
    if (!entry) {
        std::string candidate =
            moduleFolderOf(reinterpret_cast<const void*>(&EngineAnchor)) + "/" + kEFormZOQLibFile;
        if (!IsFile(candidate)) {
            // An empty candidate means "not found yet", so the path beside the engine is cleared
            // before the registered folder is tried.
            candidate.clear();
            std::string dir = RegisteredFolder();
            if (!dir.empty()) {
                if (dir.back() != '/')
                    dir += '/';
                if (IsFile(dir + kEFormZOQLibFile))
                    candidate = dir + kEFormZOQLibFile;
            }
        }
        if (candidate.empty()) {
            AddError(1, kNoModule + utf8ToUtf16(kEFormZOQLibFile));
            return nullptr;
        }
        lib = std::make_unique<DynamicLibrary>();
        if (!lib->tryLoad(candidate)) {
            AddError(1, kNoModule + utf8ToUtf16(candidate));
            return nullptr;
        }
        entry = lib->find<GetEFormZOQLibMainExIntfFn>(kEntryPoint);
    }
    // attach takes over the reference that the entry point returns, without adding one. A missing
    // entry point and one that returns null both end in error 2 below.
    if (entry)
        FIntf = ComPtr<IEFormZOQLibMainExIntf>::attach(entry());
    if (!FIntf) {
        AddError(2, kNoInterface);
        return nullptr;
    }
    // The library moves into the member only once an interface exists; on an earlier return the
    // local pointer drops it. Flib stays empty when the entry point came from the engine itself.
    if (lib)
        Flib = std::move(lib);
    return FIntf.get();
}

IEFormZOQLibMainExIntf* TEFormZOQ::Intf() {
    return guardExport(static_cast<IEFormZOQLibMainExIntf*>(nullptr),
                       [&] { return transfer::referenced(bind()); });
}

TReadStatus TEFormZOQ::GetReadStatusProc() {
    return guardExport(TReadStatus(nullptr), [&]() -> TReadStatus {
        // Called only to fill Flib. The result is null when binding failed, and also when the
        // engine itself supplied the entry point, because then there is no separate library to
        // search.
        bind();
        return Flib ? Flib->find<TReadStatus>("ReadStatus") : nullptr;
    });
}

// ---- definitions ---------------------------------------------------------------------------

const TEFormZOQ::TRDIGXList* TEFormZOQ::FindDIGX(std::u16string_view pSymbol) const {
    // The pointer returned points into FDIGXList, so it must not be kept across a LoadDIGX call
    // that may add an entry.
    for (const auto& d : FDIGXList)
        if (sameTextPl(d.FormSymbol, pSymbol))
            return &d;
    return nullptr;
}

bool TEFormZOQ::LoadDIGX(const std::u16string& pSymbol) {
    // Keeps one definition per symbol, however many forms share it, so the library is not given
    // the same one twice.
    if (FindDIGX(pSymbol))
        return true;
    std::u16string name = pSymbol + u".DIGX";
    // Replaces the first dot only. "ABC" becomes "ABC_DIGX", while a symbol with its own dot,
    // "A.1", becomes "A_1.DIGX". The added suffix guarantees that find succeeds.
    name[name.find(u'.')] = u'_';
    auto stored = FindDIGXResource(name);
    if (!stored || stored->empty()) {
        name = DIGXAlternativeSymbol(name);
        stored = FindDIGXResource(name);
    }
    std::vector<std::u16string> lines;
    if (stored && !stored->empty()) {
        try {
            lines = DIGXLines(*stored);
        } catch (const PolishError&) {
            // A damaged definition must not take the host down; the form is just not sent.
            AddError(11, kBadDefinition + pSymbol);
            return false;
        }
    }
    // Covers both a resource found under neither name and one that yields no lines.
    if (lines.empty()) {
        AddError(11, kNoDefinition + pSymbol);
        return false;
    }
    // Stores the name that finally matched, possibly the alternative one, so that DigXName in the
    // hand-over text agrees with the name given to AddDIGX.
    FDIGXList.push_back({pSymbol, name, std::move(lines)});
    return true;
}

BSTR TEFormZOQ::GetDIGX(void* Instance, const char16_t* FormSymbol) {
    return guardExport(BSTR(nullptr), [&]() -> BSTR {
        const std::u16string symbol = Text(FormSymbol);
        // Definitions are compiled into the engine; another module offers none.
        if (Instance) {
            Dl_info mine{}, theirs{};
            // Instance may be the engine's load address or any address inside the engine; dladdr
            // brings the second case back to the load address.
            const bool own = dladdr(reinterpret_cast<const void*>(&EngineAnchor), &mine) &&
                             (Instance == mine.dli_fbase ||
                              (dladdr(Instance, &theirs) && theirs.dli_fbase == mine.dli_fbase));
            if (!own) {
                AddError(11, kNoDefinition + symbol);
                return allocBstr(u"");
            }
        }
        // Loading here also adds the definition to the list handed over by a later send, even if
        // no form uses it.
        if (!LoadDIGX(symbol))
            return allocBstr(u"");
        return allocBstr(joinLinesCrLf(FindDIGX(symbol)->DIGX));
    });
}

// ---- forms ---------------------------------------------------------------------------------

TEFormZOQ::TRForms* TEFormZOQ::FindByForm(IDataTransferForm* AForm) const {
    if (!AForm)
        return nullptr;
    // Wrappers stand one to one for the calculation forms, so the wrapper's identity is the
    // calculation form's.
    void* wanted = nullptr;
    if (AForm->QueryInterface(IID_IDataTransferForm, &wanted) != S_OK || !wanted)
        return nullptr;
    // The reference is dropped at once because the pointer is only compared; AForm, held by the
    // caller, keeps the object alive meanwhile.
    static_cast<IDataTransferForm*>(wanted)->_Release();
    // Only main records are searched. A child form is therefore not found, cannot get children of
    // its own, and has empty rOda results.
    for (const auto& r : FForms) {
        void* p = nullptr;
        if (r->Form && r->Form->QueryInterface(IID_IDataTransferForm, &p) == S_OK && p) {
            static_cast<IDataTransferForm*>(p)->_Release();
            if (p == wanted)
                return r.get();
        }
    }
    return nullptr;
}

uint8_t TEFormZOQ::AddForm(IDataTransferForm* MainForm, const char16_t* FormSymbol,
                           const char16_t* FormAlias, const char16_t* Caption,
                           const char16_t* UPOData) {
    return guardExport(uint8_t{0}, [&]() -> uint8_t {
        if (!MainForm)
            return 0;
        auto record = std::make_unique<TRForms>();
        // Numbers start at 1 and follow the list, which shrinks only in Clear, so they stay unique
        // among the main forms.
        record->ID = utf8ToUtf16(std::to_string(FForms.size() + 1));
        record->Form = ComPtr<IDataTransferForm>(MainForm);
        record->Formsymbol = Text(FormSymbol);
        record->FormAlias = Text(FormAlias);
        record->FormCaption = Text(Caption);
        record->UPOData = Text(UPOData);
        // Loaded before the record is stored: on failure the list is unchanged and the next form
        // gets the same number.
        if (!LoadDIGX(record->Formsymbol))
            return 0;
        FForms.push_back(std::move(record));
        return 1;
    });
}

uint8_t TEFormZOQ::AddChildForm(IDataTransferForm* MainForm, IDataTransferForm* Childform,
                                const char16_t* ChildFormSymbol, const char16_t* ChildFormAlias,
                                const char16_t* Caption) {
    return guardExport(uint8_t{0}, [&]() -> uint8_t {
        if (!Childform)
            return 0;
        // A null or never added main form ends in error 12, so AddForm has to succeed first.
        TRForms* main = FindByForm(MainForm);
        if (!main) {
            AddError(12, kNoMainForm);
            return 0;
        }
        auto record = std::make_unique<TRForms>();
        // The second child of main form 1 gets "1_2". No definition is loaded for a child's
        // symbol.
        record->ID = main->ID + u"_" + utf8ToUtf16(std::to_string(main->ChildForms.size() + 1));
        record->Form = ComPtr<IDataTransferForm>(Childform);
        record->Formsymbol = Text(ChildFormSymbol);
        record->FormAlias = Text(ChildFormAlias);
        record->FormCaption = Text(Caption);
        main->ChildForms.push_back(std::move(record));
        return 1;
    });
}

// One reader for three result fields, picked by member pointer. An unknown form and a form without
// a result yet both give an empty text, and no error is added.
BSTR TEFormZOQ::OutOf(IDataTransferForm* Form, std::u16string TRForms::*pField) {
    return guardExport(BSTR(nullptr), [&] {
        TRForms* r = FindByForm(Form);
        return allocBstr(r ? r->*pField : std::u16string());
    });
}

BSTR TEFormZOQ::rOdaStatus(IDataTransferForm* Form) {
    return OutOf(Form, &TRForms::OutStatus);
}

BSTR TEFormZOQ::rOdaNrRef(IDataTransferForm* Form) {
    return OutOf(Form, &TRForms::OutNrRef);
}

BSTR TEFormZOQ::rOdaUPOData(IDataTransferForm* Form) {
    return OutOf(Form, &TRForms::OutData);
}

uint8_t TEFormZOQ::GetLastError(int32_t* errID, BSTR* errText) {
    if (errID)
        *errID = 0;
    if (errText)
        *errText = nullptr;
    return guardExport(uint8_t{0}, [&]() -> uint8_t {
        if (FErrors.empty()) {
            if (errText)
                *errText = allocBstr(u"");
            return 0;
        }
        // Takes the newest error first and removes it, so a host can call until 0 comes back. The
        // text is moved out before pop_back destroys the entry.
        auto [id, text] = std::move(FErrors.back());
        FErrors.pop_back();
        if (errID)
            *errID = id;
        if (errText)
            *errText = allocBstr(text);
        return 1;
    });
}

void TEFormZOQ::Clear() {
    guardExportVoid([&] {
        // Definitions, the bound library, the callbacks and the set are kept. Numbering starts
        // again at 1.
        FForms.clear();
        FErrors.clear();
    });
}

// Only stored here; the library receives it in SendToEDeklaracje, so a change made while the
// wizard runs reaches it at the next send.
void TEFormZOQ::SetUPOPrint(IEFormZOQLibUPOPrint* UPOPrint) {
    FUPOPrint = ComPtr<IEFormZOQLibUPOPrint>(UPOPrint);
}

void TEFormZOQ::SetGetKwotaPop(IEFormZOQLibGetKwotaPop* GetKwotaPop) {
    FGetKwotaPop = ComPtr<IEFormZOQLibGetKwotaPop>(GetKwotaPop);
}

// Whether this is set also decides how results are gathered: with it they are left to the
// library's callback, without it they are read after the wizard.
void TEFormZOQ::SetOnSaveData(ISendToEdeklaracje_OnSaveData* OnSaveData) {
    FOnSaveData = ComPtr<ISendToEdeklaracje_OnSaveData>(OnSaveData);
}

// ---- the hand-over -------------------------------------------------------------------------

void TEFormZOQ::WriteBlock(std::u16string& pText, const TRForms& pRecord,
                           const std::u16string& pMainID) {
    AppendLine(pText, u"[Form_" + pRecord.ID + u"]");
    AppendLine(pText, u"symbol=" + pRecord.Formsymbol);
    AppendLine(pText, u"ID=" + pRecord.ID);
    AppendLine(pText, u"Alias=" + pRecord.FormAlias);
    // An empty pMainID marks a main form, which names its definition; a child names its main form
    // through MDID instead.
    if (pMainID.empty())
        if (const TRDIGXList* d = FindDIGX(pRecord.Formsymbol); d && !d->DIGXName.empty())
            AppendLine(pText, u"DigXName=" + d->DIGXName);
    AppendLine(pText, u"name=" + pRecord.FormCaption);
    AppendLine(pText, u"Type=01");
    if (!pMainID.empty())
        AppendLine(pText, u"MDID=" + pMainID);
    IDataTransferForm* form = pRecord.Form.get();
    if (!form)
        return;
    if (form->IsKorekta())
        AppendLine(pText, u"Korekta=1");
    const char16_t separator = EngineFormatSettings().DecimalSeparator;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = ComPtr<IDataTransferItem>::attach(form->GetItem(i));
        if (!item)
            continue;
        // FieldLine may give nothing for an item, and then the item leaves no trace in the text.
        if (auto line = FieldLine(FieldValueOf(item.get()), separator))
            AppendLine(pText, *line);
    }
}

std::u16string TEFormZOQ::HandOverText() {
    std::u16string text;
    int count = 0;
    for (const auto& main : FForms) {
        WriteBlock(text, *main, u"");
        ++count;
        for (const auto& child : main->ChildForms) {
            WriteBlock(text, *child, main->ID);
            ++count;
        }
        // Stored result data goes into a section named by the bare number, such as [1], after the
        // children. Splitting and joining again gives it the same line ends as the rest.
        if (!main->UPOData.empty()) {
            AppendLine(text, u"[" + main->ID + u"]");
            text += joinLinesCrLf(splitLines(StoredResultText(main->UPOData)));
        }
    }
    AppendLine(text, u"[Formularze]");
    // Counts main and child blocks but not the stored-result sections: one main form with two
    // children gives Count=3. It can be written only after the loop.
    AppendLine(text, u"Count=" + utf8ToUtf16(std::to_string(count)));
    return text;
}

void TEFormZOQ::ReadFormResult(TRForms& pRecord) {
    BstrHolder data;
    // When nothing is bound or the library reports no result, the values of an earlier read stay
    // as they were.
    if (!FIntf || !FIntf->GetFormResult(pRecord.ID.c_str(), data.put(), 1))
        return;
    pRecord.OutData = data.str();
    const auto states = SplitCommaList(ValueOfLine(pRecord.OutData, u"States").value_or(u""));
    const auto refs = SplitCommaList(ValueOfLine(pRecord.OutData, u"IdRefs").value_or(u""));
    // The last entry of the list wins: "a,b,c" gives "c". An empty list leaves the old value in
    // place.
    if (!states.empty())
        pRecord.OutStatus = states.back();
    if (!refs.empty())
        pRecord.OutNrRef = refs.back();
    if (FOnSaveData) {
        BstrHolder out(pRecord.OutData);
        FOnSaveData->OnSaveData(static_cast<ICustomSendToEDeklaracje*>(this), pRecord.Form.get(),
                                out.get());
    }
}

void TEFormZOQ::OnSaveDataFace::OnSaveData(const char16_t* FormID, const char16_t*) {
    guardExportVoid([&] {
        const std::u16string_view id = bstrView(FormID);
        // Searches main forms only and ignores an unknown number. The result itself is fetched by
        // ReadFormResult, not taken from the arguments.
        for (auto& r : owner_.FForms)
            if (r->ID == id) {
                owner_.ReadFormResult(*r);
                return;
            }
    });
}

uint8_t TEFormZOQ::SendToEDeklaracje(uint64_t ParentWindow) {
    return guardExport(uint8_t{0}, [&]() -> uint8_t {
        // Errors from AddForm or AddChildForm that the host has not yet read are dropped here.
        FErrors.clear();
        IEFormZOQLibMainExIntf* intf = bind();
        if (!intf)
            return 0;
        // Hold the sender: a host may let go of it while the wizard runs.
        ComPtr<ISendToEDeklaracje> self(static_cast<ISendToEDeklaracje*>(this));
        ComPtr<IEFormZOQLibMainExIntf> library(intf);
        // The definitions go in before any data, since the text refers to them by DigXName.
        for (const auto& d : FDIGXList) {
            BstrHolder name(d.DIGXName), text(joinLinesCrLf(d.DIGX));
            library->AddDIGX(name.get(), text.get());
        }
        ComPtr<IEFormZOQLibMainExIntf> ex;
        {
            void* p = nullptr;
            if (library->QueryInterface(IID_IEFormZOQLibMainExIntf, &p) == S_OK && p)
                ex =
                    ComPtr<IEFormZOQLibMainExIntf>::attach(static_cast<IEFormZOQLibMainExIntf*>(p));
        }
        // The library must hold nothing of the host or of the sender once the hand-over is
        // over, however it ends.
        auto callbacks = ScopeGuard([library = ex.get()] {
            if (library) {
                library->SetUPOPrint(nullptr);
                library->SetGetKwotaPop(nullptr);
                library->SetOnSaveData(nullptr);
            }
        });
        if (ex) {
            ex->SetUPOPrint(FUPOPrint.get());
            ex->SetGetKwotaPop(FGetKwotaPop.get());
            // The face is a member of this object, so the object must outlive its use. The guard
            // is declared after self and is therefore destroyed first, detaching the callbacks
            // before the sender's own reference is released.
            ex->SetOnSaveData(&FOnSaveDataFace);
        }
        // Added forms are ignored on this path and no results are read after the wizard. Without a
        // set but with an empty text, the forms are used as usual.
        if (!FSet && !FData.empty()) {
            SendToAppLog(u"SendToEDeklaracje: (FSet=nil) and (FData<>')");
            BstrHolder data(FData);
            library->AddData(data.get());
            return library->ShowWizard(ParentWindow, -1, 0, 0) != 0 ? 1 : 0;
        }
        SendToAppLog(u"SendToEDeklaracje: przed Addform");
        BstrHolder data(HandOverText());
        SendToAppLog(u"SendToEDeklaracje: przed Intf.AddData(vData.Text)");
        library->AddData(data.get());
        SendToAppLog(u"SendToEDeklaracje: przed Intf.ShowWizard");
        const bool result = library->ShowWizard(ParentWindow, -1, 0, 0) != 0;
        // With a host callback this pass is skipped, because ReadFormResult would notify the host
        // again for forms already reported. It runs even when the wizard returned 0.
        if (!FOnSaveData)
            for (auto& r : FForms)
                ReadFormResult(*r);
        return result ? 1 : 0;
    });
}

} // namespace vimo::efiling
