/*
 * Connects the program to the tax-office library at run time. A look-up passes its slot to bind,
 * which loads the library through LoadLib when needed and keeps the export's address in the record
 * for later calls. Without the library or the export the slot stays null, and the look-up answers
 * with empty text, null or 0. TTaxOfficeDirectory puts the interface of the form modules over the
 * record, and InstallTaxOfficeDirectory makes it the current one.
 */
#include "desktop/imports/URVADLoad.h"

#include "base/program/UiServices.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "platform/TextCodec.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace vimo::imports {

namespace fs = std::filesystem;

namespace {

std::string executableFile() {
    // On failure the result is an empty string, which defaultPlaces skips.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

// The file of the module that holds this binding (the program's library, or the program).
std::string programModuleFile() {
    // dladdr finds the module that contains this function's own address. A relative name would
    // depend on the current folder, so only an absolute one is taken, with the executable as the
    // fallback.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&programModuleFile), &info) && info.dli_fname &&
        info.dli_fname[0] == '/')
        return info.dli_fname;
    return executableFile();
}

std::vector<std::string> defaultPlaces() {
    std::vector<std::string> places;
    for (const std::string& folder : {fs::path(programModuleFile()).parent_path().string(),
                                      fs::path(executableFile()).parent_path().string()}) {
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string place = folder + "/" + kURVADFileName;
        // There are at most two folders, so comparing with the first place is enough. If both are
        // /opt/app, one place remains: /opt/app/libURVAD.so.
        if (places.empty() || places.front() != place)
            places.push_back(place);
    }
    return places;
}

} // namespace

TGlobalRec::TGlobalRec(std::vector<std::string> places, std::string moduleFile)
    : places_(std::move(places)), moduleFile_(std::move(moduleFile)) {}

TGlobalRec::TGlobalRec() : TGlobalRec(defaultPlaces(), programModuleFile()) {}

// The kept lists were made by the library: they go before it does.
TGlobalRec::~TGlobalRec() {
    // Members are destroyed in reverse order, so URVADLib, declared after the lists, would go
    // first; hence the explicit resets.
    vListaUS_.reset();
    vListaKodowUS_.reset();
    vListaKodowNaczelnikowUS_.reset();
    URVADLib.unload();
}

bool TGlobalRec::LoadLib() {
    if (URVADLib.isLoaded())
        return true;
    if (vByloLadowanie)
        return false;
    // Set before the attempts, so a failure is final: later calls return false without trying
    // again or repeating the message.
    vByloLadowanie = true;
    std::u16string message;
    for (const std::string& place : places_) {
        // A success at a later place drops the lines gathered for earlier ones, so the user sees
        // no warning.
        if (URVADLib.tryLoad(place))
            return true;
        std::error_code ec;
        // Tells a library that is present but does not load from one that is absent. An error
        // while checking counts as absent and does not throw.
        const bool exists = fs::exists(place, ec);
        const std::u16string line = utf8ToUtf16(moduleFile_) + u": " +
                                    (exists ? u16("Błąd ładowania biblioteki urzędów skarbowych: ")
                                            : u16("Brak biblioteki urzędów skarbowych: ")) +
                                    utf8ToUtf16(place);
        if (message.find(line) != std::u16string::npos)
            continue;
        // Lines are joined by a comma and a line break, and the full stop is added when the
        // message is shown.
        if (!message.empty())
            message += u",\r\n";
        message += line;
    }
    uiServices().message(u"UWAGA!", message + u".", UiServices::Icon::Error);
    return false;
}

template <typename F> F TGlobalRec::bind(F& slot, const char* name) {
    // LoadLib is reached only while the slot is empty, so a resolved export costs one test per
    // call.
    if (!slot && LoadLib())
        slot = URVADLib.find<F>(name);
    return slot;
}

std::u16string TGlobalRec::callText(BSTR (*fn)(const char16_t*), std::u16string_view arg) {
    if (!fn)
        return {};
    // Both strings stay in holders until the result, a u16string of its own, has been made.
    BstrHolder in(arg);
    BstrHolder out(fn(in.get()));
    return out.str();
}

ComPtr<IStringList> TGlobalRec::TaxOfficeCodeList() {
    // The export is called once a run; later calls share the list it gave.
    if (!codeListAsked_) {
        // Set before the call, so a null list is remembered as well and the export is not asked
        // again.
        codeListAsked_ = true;
        // The export is looked up under a second spelling, but only if the library is loaded;
        // otherwise there is nothing to search.
        if (!bind(vListaKodowUS, "listaKodowUS") && URVADLib.isLoaded())
            vListaKodowUS = URVADLib.find<TlistaKodowUS>("ListaKodowUS");
        if (vListaKodowUS)
            vListaKodowUS_ = ComPtr<IStringList>::attach(vListaKodowUS());
    }
    return vListaKodowUS_;
}

const TRTabWyboruWS* TGlobalRec::TaxOfficeNameTable() {
    auto fn = bind(vTabWyboru_USNazwaWS, "TabWyboru_USNazwaWS");
    return fn ? fn() : nullptr;
}

int32_t TGlobalRec::TaxOfficeNameCount() {
    auto fn = bind(vileRek_USNazwaWS, "ileRek_USNazwaWS");
    return fn ? fn() : 0;
}

std::u16string TGlobalRec::TaxOfficeHeadByAccount(std::u16string_view account) {
    return callText(bind(vDajNaczelnikaUSWgKontaWS, "DajNaczelnikaUSWgKontaWS"), account);
}

std::u16string TGlobalRec::TaxOfficeHeadByCode(std::u16string_view code) {
    return callText(bind(vDajNaczelnikaUSWgKoduWS, "DajNaczelnikaUSWgKoduWS"), code);
}

std::u16string TGlobalRec::TaxOfficeAccountByName(std::u16string_view name) {
    return callText(bind(vDajKontoUSWgNazwyWS, "DajKontoUSWgNazwyWS"), name);
}

std::u16string TGlobalRec::TaxOfficeCodeByHeadName(std::u16string_view headName) {
    return callText(bind(vDajKodUSWgNazwyNaczelnikaUSWS, "DajKodUSWgNazwyNaczelnikaUSWS"),
                    headName);
}

std::u16string TGlobalRec::TaxOfficeCodeByName(std::u16string_view name) {
    return callText(bind(vDajKodUSWgNazwyUSWS, "DajKodUSWgNazwyUSWS"), name);
}

TGlobalRec& TaxOfficeLibrary() {
    static TGlobalRec library;
    return library;
}

namespace {

// The form modules' look-ups over the binding; the choice table is copied once.
class TTaxOfficeDirectory final : public calc::modules::ITaxOfficeDirectory {
public:
    explicit TTaxOfficeDirectory(TGlobalRec& library) : library_(library) {}

    std::u16string TaxOfficeAccountByName(std::u16string_view name) override {
        return library_.TaxOfficeAccountByName(name);
    }
    std::u16string TaxOfficeHeadByAccount(std::u16string_view account) override {
        return library_.TaxOfficeHeadByAccount(account);
    }
    std::u16string TaxOfficeHeadByCode(std::u16string_view code) override {
        return library_.TaxOfficeHeadByCode(code);
    }
    std::u16string TaxOfficeCodeByHeadName(std::u16string_view headName) override {
        return library_.TaxOfficeCodeByHeadName(headName);
    }
    std::u16string TaxOfficeCodeByName(std::u16string_view name) override {
        return library_.TaxOfficeCodeByName(name);
    }
    const calc::TTabWyboruDyn& TaxOfficeNameTable() override {
        if (!copied_) {
            // Set first, so an empty table is kept too when the library is missing. The copy does
            // not change afterwards, so the returned reference stays valid as long as this object.
            copied_ = true;
            const TRTabWyboruWS* table = library_.TaxOfficeNameTable();
            // The count is asked for only when there is a table to read. Null texts in a record
            // become empty strings below.
            const int32_t count = table ? library_.TaxOfficeNameCount() : 0;
            for (int32_t i = 0; i < count; ++i)
                names_.push_back(
                    {table[i].w ? table[i].w : u"", table[i].o ? table[i].o : u"", table[i].d});
        }
        return names_;
    }

private:
    TGlobalRec& library_;
    bool copied_ = false;
    calc::TTabWyboruDyn names_;
};

} // namespace

void InstallTaxOfficeDirectory(TGlobalRec& library) {
    static std::unique_ptr<TTaxOfficeDirectory> installed;
    // The form modules are detached first because the assignment below destroys the previous
    // directory, and they would otherwise hold a dangling pointer.
    calc::modules::SetTaxOfficeDirectory(nullptr);
    installed = std::make_unique<TTaxOfficeDirectory>(library);
    calc::modules::SetTaxOfficeDirectory(installed.get());
}

} // namespace vimo::imports
