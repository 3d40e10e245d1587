#pragma once

// What the form modules use of the OPP chooser and of the tax-office directory. The chooser's
// register and the directory library install their services here; until they do, every
// look-up answers empty and the chooser chooses nothing.

#include "desktop/calc/calculators/CalcTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::calc::modules {

class IOPPChooser {
public:
    // Shows the chooser over the owner control (null: no owner); true with a choice.
    virtual bool ChooseOPP(void* owner, std::u16string& name, std::u16string& krs) = 0;

protected:
    ~IOPPChooser() = default;
};

class ITaxOfficeDirectory {
public:
    virtual std::u16string TaxOfficeAccountByName(std::u16string_view name) = 0;
    virtual std::u16string TaxOfficeHeadByAccount(std::u16string_view account) = 0;
    virtual std::u16string TaxOfficeHeadByCode(std::u16string_view code) = 0;
    virtual std::u16string TaxOfficeCodeByHeadName(std::u16string_view headName) = 0;
    // The code of the office with that name (as the choice table shows it); a directory that
    // cannot tell answers empty.
    virtual std::u16string TaxOfficeCodeByName(std::u16string_view name) {
        static_cast<void>(name);
        return {};
    }
    // The selection table of office names (header first); empty when unavailable.
    virtual const TTabWyboruDyn& TaxOfficeNameTable() = 0;

protected:
    ~ITaxOfficeDirectory() = default;
};

// Installs services the caller keeps alive; null removes them.
void SetOPPChooser(IOPPChooser* chooser);
void SetTaxOfficeDirectory(ITaxOfficeDirectory* directory);

bool ChooseOPP(void* owner, std::u16string& name, std::u16string& krs);
std::u16string TaxOfficeAccountByName(std::u16string_view name);
std::u16string TaxOfficeHeadByAccount(std::u16string_view account);
std::u16string TaxOfficeHeadByCode(std::u16string_view code);
std::u16string TaxOfficeCodeByHeadName(std::u16string_view headName);
std::u16string TaxOfficeCodeByName(std::u16string_view name);
// Null without a directory.
const TTabWyboruDyn* TaxOfficeNameTable();
// 0 without a directory (the header entry not counted).
int32_t TaxOfficeNameCount();

} // namespace vimo::calc::modules
