#pragma once

// The accounting-office program's client and person files as this program reads them: the
// client list, the person keys translated to link keys, the list texts and their search, and
// the link lines the new-set wizard takes from a chosen person.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::imports {

using TLines = std::vector<std::u16string>;

// The result of the taxpayer/employee picker.
struct TResultWyborPodatLubPrac {
    TResultWyborPodatLubPrac() { Clear(); }
    void Clear();
    std::u16string Caption, PodatPath, SubFolder;
    TLines DataList;
    std::u16string IdPrac, IdWariant, NameWariant;
    int32_t Index1 = -1, Index2 = -1;
};

// The result of the form picker.
struct TResultWyborFormularzaGV {
    TResultWyborFormularzaGV() { Clear(); }
    void Clear();
    std::u16string Caption, PodatPath, SubFolder;
    TLines DataList;
    int32_t Index1 = -1, Index2 = -1;
    std::u16string FormulCaption, SymbolFormul, IdFormul, FormulPath;
};

// A person key of the office program as a link key (no regard to case; others unchanged).
std::u16string TranslateGravetKey(std::u16string_view key);
// Person data lines as link lines: keys translated, "data…" values from "dd-MM-yyyy" to the
// date's day number in general format (a value that is no such date stays).
TLines TranslateGravetData(const TLines& lines);
// The day number (from 30 Dec 1899) of a "dd-MM-yyyy" date; false when it is no such date.
bool GravetDate(std::u16string_view text, double& serial);

// One client of the list: its sub-folder and display text.
struct TGravetClient {
    std::u16string SubFolder;
    std::u16string Text;
    // What the list shows: four characters of the sub-folder seven before its end, ". ", text.
    std::u16string Display() const;
    std::u16string Code() const;
};
// The clients of the data folder (section "nazwy" of "sPodat.ini"); with formDefault the
// program's own data folder when the list is empty.
std::vector<TGravetClient> ReadGravetClients(const std::u16string& dataDir, bool formDefault);
// Whether an item shows for a search text (upper case, spaces and punctuation of the text
// ignored; a search holding a blank never matches; an empty search shows all).
bool MatchesSearch(std::u16string_view search, std::u16string_view code, std::u16string_view text);

// The person chosen in the new-set wizard's frame replaces that person's link lines (prefix
// "1_" or "2_"); "nip" (else "pesel") becomes "NIP_PESEL".
void ApplyPersonChoice(TLines& linkedData, std::u16string_view prefix, const TLines& dataList);

// The employees of a client (section "nazwy" of "sPra.dta": id = name).
TLines ReadEmployees(const std::u16string& dataDir, const std::u16string& subFolder);
// A client's data variants (section "warianty" of "danest.dta": id = name).
TLines ReadVariants(const std::u16string& dataDir, const std::u16string& subFolder);
// The result of a chosen client (with a variant unless noVariants) or employee.
void TakeTaxpayer(TResultWyborPodatLubPrac& r, const std::u16string& dataDir,
                  const TGravetClient& client, bool noVariants, std::u16string_view idWariant,
                  std::u16string_view nameWariant);
void TakeEmployee(TResultWyborPodatLubPrac& r, const std::u16string& dataDir,
                  const TGravetClient& client, std::u16string_view idPrac,
                  std::u16string_view employee);

// The link lines of the persons chosen for a new set ("1_" taxpayer, "2_" spouse) and the two
// choices, kept for the run.
TLines& LinkedDataList();
TResultWyborPodatLubPrac& SelectedTaxpayerData();
TResultWyborPodatLubPrac& SelectedSpouseData();

// The data of a chosen client or employee (sections of "danest.dta" and "prac.dta").
TLines ReadClientVariant(const std::u16string& podatPath, std::u16string_view idWariant);
TLines ReadEmployee(const std::u16string& podatPath, std::u16string_view idPrac);

// A folder with its closing slash.
inline std::u16string withSlash(std::u16string s) {
    if (!s.empty() && s.back() != u'/' && s.back() != u'\\')
        s += u'/';
    return s;
}

// The key and the value of a "key=value" line.
inline std::u16string keyOf(const std::u16string& line) {
    return line.substr(0, line.find(u'='));
}
inline std::u16string valueOf(const std::u16string& line) {
    const size_t eq = line.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1);
}

} // namespace vimo::imports
