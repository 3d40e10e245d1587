#pragma once

// The program's binding of the tax-office directory library. The library is loaded on the
// first use of any look-up, at most once a run, only from the program's own folders; when it
// cannot be loaded the user is told once and every look-up answers nothing, so the returns,
// the payment orders and the imports go on without the directory.

#include "platform/DynamicLibrary.h"
#include "taxoffices/StringListIntf.h"
#include "taxoffices/TaxOfficeTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimo::imports {

using taxoffices::IStringList;
using taxoffices::TRTabWyboruWS;

// The declared forms of the library's wide-string exports.
using TlistaUS = IStringList* (*)();
using TlistaKodowUS = IStringList* (*)();
using TlistaKodowNaczelnikowUS = IStringList* (*)();
using TTabWyboru_USNazwaWS = const TRTabWyboruWS* (*)();
using TTabWyboru_USNaczelnikWS = const TRTabWyboruWS* (*)();
using TTabWyboru_USKontoWS = const TRTabWyboruWS* (*)();
using TileRek_USNazwaWS = int32_t (*)();
using TileRek_USKontoWS = int32_t (*)();
using TileRek_USNaczelnikWS = int32_t (*)();
using TileRek_USKontoNaczelnikaWS = int32_t (*)();
using TDajNazweUSWgKontaWS = BSTR (*)(const char16_t* konto);
using TDajNazweUSWgKoduWS = BSTR (*)(const char16_t* kod);
using TDajNaczelnikaUSWgKontaWS = BSTR (*)(const char16_t* konto);
using TDajNaczelnikaUSWgKoduWS = BSTR (*)(const char16_t* kod);
using TDajKontoUSWgNazwyWS = BSTR (*)(const char16_t* nazwa);
using TDajKontaUSWgNazwyWS = BSTR (*)(const char16_t* nazwa);
using TDajKontoUSWgNaczelnikaWS = BSTR (*)(const char16_t* nazwa);
using TDajKodUSWgNazwyUSWS = BSTR (*)(const char16_t* nazwa);
using TDajKodUSWgNazwyNaczelnikaUSWS = BSTR (*)(const char16_t* nazwa);

inline constexpr const char* kURVADFileName = "libURVAD.so";

class TGlobalRec {
public:
    // The places tried, in order, each an absolute file path; the module file names the
    // program in the warning.
    TGlobalRec(std::vector<std::string> places, std::string moduleFile);
    // The program's module folder, then the executable's folder (one place when they are the
    // same folder); never the current folder.
    TGlobalRec();
    ~TGlobalRec();
    TGlobalRec(const TGlobalRec&) = delete;
    TGlobalRec& operator=(const TGlobalRec&) = delete;

    // Whether the library is loaded; the first call tries to load it.
    bool LoadLib();
    const std::vector<std::string>& Places() const noexcept { return places_; }

    // A new reference to the office-code list (the export is called once a run), or null.
    ComPtr<IStringList> TaxOfficeCodeList();
    // The office-name choice table and its record count (header included); null and 0
    // without the library.
    const TRTabWyboruWS* TaxOfficeNameTable();
    int32_t TaxOfficeNameCount();
    std::u16string TaxOfficeHeadByAccount(std::u16string_view account);
    std::u16string TaxOfficeHeadByCode(std::u16string_view code);
    std::u16string TaxOfficeAccountByName(std::u16string_view name);
    std::u16string TaxOfficeCodeByHeadName(std::u16string_view headName);
    // The code of an office by its name; the public office list has no accounts, so a name
    // chosen from the list reaches its head through its code.
    std::u16string TaxOfficeCodeByName(std::u16string_view name);

private:
    template <typename F> F bind(F& slot, const char* name);
    std::u16string callText(BSTR (*fn)(const char16_t*), std::u16string_view arg);

    std::vector<std::string> places_;
    std::string moduleFile_;

    TlistaUS vListaUS = nullptr;
    TlistaKodowUS vListaKodowUS = nullptr;
    TlistaKodowNaczelnikowUS vListaKodowNaczelnikowUS = nullptr;
    TTabWyboru_USNazwaWS vTabWyboru_USNazwaWS = nullptr;
    TTabWyboru_USNaczelnikWS vTabWyboru_USNaczelnikWS = nullptr;
    TTabWyboru_USKontoWS vTabWyboru_USKontoWS = nullptr;
    TileRek_USNazwaWS vileRek_USNazwaWS = nullptr;
    TileRek_USKontoWS vileRek_USKontoWS = nullptr;
    TileRek_USNaczelnikWS vileRek_USNaczelnikWS = nullptr;
    TileRek_USKontoNaczelnikaWS vileRek_USKontoNaczelnikaWS = nullptr;
    TDajNazweUSWgKontaWS vDajNazweUSWgKontaWS = nullptr;
    TDajNazweUSWgKoduWS vDajNazweUSWgKoduWS = nullptr;
    TDajNaczelnikaUSWgKontaWS vDajNaczelnikaUSWgKontaWS = nullptr;
    TDajNaczelnikaUSWgKoduWS vDajNaczelnikaUSWgKoduWS = nullptr;
    TDajKontoUSWgNazwyWS vDajKontoUSWgNazwyWS = nullptr;
    TDajKontaUSWgNazwyWS vDajKontaUSWgNazwyWS = nullptr;
    TDajKontoUSWgNaczelnikaWS vDajKontoUSWgNaczelnikaWS = nullptr;
    TDajKodUSWgNazwyUSWS vDajKodUSWgNazwyUSWS = nullptr;
    TDajKodUSWgNazwyNaczelnikaUSWS vDajKodUSWgNazwyNaczelnikaUSWS = nullptr;

    // Kept lists, released before the library is unloaded; only the office codes are kept.
    ComPtr<IStringList> vListaUS_;
    ComPtr<IStringList> vListaKodowUS_;
    ComPtr<IStringList> vListaKodowNaczelnikowUS_;

    DynamicLibrary URVADLib;
    bool vByloLadowanie = false;
    bool codeListAsked_ = false;
};

// The program's one binding record, made on first use.
TGlobalRec& TaxOfficeLibrary();

// Hands the form modules their tax-office look-ups over the record (which outlives them).
void InstallTaxOfficeDirectory(TGlobalRec& library = TaxOfficeLibrary());

} // namespace vimo::imports
