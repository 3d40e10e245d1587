/*
 * Forwards calls from the form modules to two services installed at run time, an OPP chooser and a
 * tax-office directory. Their raw pointers are shared by the whole process and not owned here, and
 * no lock guards them. Without a service the callers get false, empty text, null or zero.
 */
#include "desktop/calc/modules/OutsideLinks.h"

namespace vimo::calc::modules {

namespace {
IOPPChooser*& chooser() {
    static IOPPChooser* c = nullptr;
    return c;
}
ITaxOfficeDirectory*& directory() {
    static ITaxOfficeDirectory* d = nullptr;
    return d;
}
} // namespace

void SetOPPChooser(IOPPChooser* c) {
    chooser() = c;
}
void SetTaxOfficeDirectory(ITaxOfficeDirectory* d) {
    directory() = d;
}

bool ChooseOPP(void* owner, std::u16string& name, std::u16string& krs) {
    // Cleared before the chooser is looked for, so without one the caller gets false and two empty
    // strings, not its old values.
    name.clear();
    krs.clear();
    return chooser() && chooser()->ChooseOPP(owner, name, krs);
}

std::u16string TaxOfficeAccountByName(std::u16string_view name) {
    return directory() ? directory()->TaxOfficeAccountByName(name) : std::u16string();
}
std::u16string TaxOfficeHeadByAccount(std::u16string_view account) {
    return directory() ? directory()->TaxOfficeHeadByAccount(account) : std::u16string();
}
std::u16string TaxOfficeHeadByCode(std::u16string_view code) {
    return directory() ? directory()->TaxOfficeHeadByCode(code) : std::u16string();
}
std::u16string TaxOfficeCodeByHeadName(std::u16string_view headName) {
    return directory() ? directory()->TaxOfficeCodeByHeadName(headName) : std::u16string();
}

std::u16string TaxOfficeCodeByName(std::u16string_view name) {
    return directory() ? directory()->TaxOfficeCodeByName(name) : std::u16string();
}

const TTabWyboruDyn* TaxOfficeNameTable() {
    if (!directory())
        return nullptr;
    // The result points into the directory's own table, so it must not be used after that table is
    // gone. An empty table is reported as null, like a missing directory.
    const TTabWyboruDyn& t = directory()->TaxOfficeNameTable();
    return t.empty() ? nullptr : &t;
}

int32_t TaxOfficeNameCount() {
    const TTabWyboruDyn* t = TaxOfficeNameTable();
    // The header is subtracted: 17 entries give 16 offices. Null for an empty table keeps this
    // from giving -1.
    return t ? static_cast<int32_t>(t->size()) - 1 : 0;
}

} // namespace vimo::calc::modules
