/*
 * Turns the accounting-office program's INI files into lists and into link lines for a chosen
 * person. ReadGravetClients gives the clients, ReadEmployees and ReadVariants what a client's
 * sub-folder holds, and TakeTaxpayer or TakeEmployee fill a result with folder, caption and
 * translated data. ApplyPersonChoice merges such data into linked lines under a person's prefix. A
 * file lookup that fails travels on as an empty path and ends as an empty list. Function-local
 * statics keep the linked lines and the two choices between calls.
 */
#include "desktop/imports/office/GravetFiles.h"

#include "base/fastini/FastMemIniFile.h"
#include "base/ini/IniFile.h"
#include "desktop/imports/office/GravetFolders.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::imports {

namespace {

struct KeyPair {
    const char16_t* gravet;
    const char16_t* link;
};

// Several source spellings share one link key, such as "nrDomu" and "nrDomu_f" for "nr_domu", so
// data holding both yield two lines with the same key.
constexpr KeyPair kKeys[] = {
    {u"NIP_f", u"nip"},        {u"miejsc_f", u"miejsc"},  {u"dataUr", u"data_ur"},
    {u"kraj_f", u"kraj"},      {u"powiat_f", u"powiat"},  {u"woj_f", u"woj"},
    {u"poczta_F", u"poczta"},  {u"kodPoczt_f", u"kod_p"}, {u"kodPoczt", u"kod_p"},
    {u"nrDomu_f", u"nr_domu"}, {u"nrLok_f", u"nr_lok"},   {u"nrDomu", u"nr_domu"},
    {u"nrLok", u"nr_lok"},     {u"gmina_f", u"gmina"},    {u"ulica_f", u"ulica"},
    {u"US_f", u"urzadSkarb"},  {u"US", u"urzadSkarb"},    {u"konto_bank_us_f", u"konto_bank_us"},
    {u"telefon_f", u"telefon"}};

TLines readSection(const std::u16string& file, std::u16string_view section) {
    TLines lines;
    // FindFileNoCase answers an empty path when it finds nothing, so a missing file ends here as
    // an empty section.
    if (file.empty())
        return lines;
    try {
        zoq::TIniFile ini(file);
        ini.ReadSectionValues(section, lines);
    } catch (const zoq::TIniAbort&) {
        // The person gave up waiting for a file that could not be read: nothing from it.
        lines.clear();
    }
    return lines;
}

} // namespace

void TResultWyborPodatLubPrac::Clear() {
    Caption.clear();
    PodatPath.clear();
    SubFolder.clear();
    DataList.clear();
    IdPrac.clear();
    IdWariant.clear();
    NameWariant.clear();
    Index1 = Index2 = -1;
}

void TResultWyborFormularzaGV::Clear() {
    Caption.clear();
    PodatPath.clear();
    SubFolder.clear();
    DataList.clear();
    Index1 = Index2 = -1;
}

std::u16string TranslateGravetKey(std::u16string_view key) {
    // Whole keys are compared in upper case: "nip_F" becomes "nip", while a key outside the table,
    // such as "pesel", keeps its own spelling.
    const std::u16string upper = toUpperPl(key);
    for (const KeyPair& k : kKeys)
        if (toUpperPl(k.gravet) == upper)
            return k.link;
    return std::u16string(key);
}

bool GravetDate(std::u16string_view t, double& serial) {
    // The office program writes its dates as the fast INI file does.
    const auto date = fastini::ReadDateText(t);
    if (date)
        serial = *date;
    return date.has_value();
}

TLines TranslateGravetData(const TLines& lines) {
    TLines out;
    for (const auto& line : lines) {
        // Splits at the first '=', so a value may hold further ones; a line without any passes
        // through untouched.
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos) {
            out.push_back(line);
            continue;
        }
        const std::u16string key = line.substr(0, eq);
        std::u16string value = line.substr(eq + 1);
        double serial = 0;
        // Tests the key before translation. "dataUr=01-01-2000" gives serial 36526 and the line
        // "data_ur=36526", as %.15g writes a whole number without a decimal part.
        if (toUpperPl(key).starts_with(u"DATA") && GravetDate(value, serial)) {
            char buf[64];
            FormatC(buf, sizeof buf, "%.15g", serial);
            value = utf8ToUtf16(buf);
        }
        out.push_back(TranslateGravetKey(key) + u"=" + value);
    }
    return out;
}

// For "DANE0001.OBS" the length is 12, first is 5, last is 8 and the code is "0001". For "A1.OBS"
// from is -1, first is raised to 1, last is 2 and the code is "A1". Four characters or fewer give
// an empty code. The signed length lets from fall below zero instead of wrapping.
std::u16string TGravetClient::Code() const {
    const int len = static_cast<int>(SubFolder.size());
    // Positions length-7 to length-4 (1-based); a short name gives fewer characters.
    const int from = len - 7; // 1-based start
    const int first = std::max(from, 1);
    const int last = len - 4;
    if (last < first)
        return {};
    return SubFolder.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

std::u16string TGravetClient::Display() const {
    return Code() + u". " + Text;
}

std::vector<TGravetClient> ReadGravetClients(const std::u16string& dataDir, bool formDefault) {
    std::vector<TGravetClient> clients;
    // Without a data folder the list stays empty, and formDefault adds nothing either.
    if (dataDir.empty())
        return clients;
    for (const auto& line : readSection(FindFileNoCase(dataDir, u"sPodat.ini"), u"nazwy")) {
        const size_t eq = line.find(u'=');
        if (eq != std::u16string::npos)
            clients.push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    if (clients.empty() && formDefault)
        clients.push_back({u"DANE0001.OBS", u"Katalog danych programu Formularze ZOQ"});
    return clients;
}

bool MatchesSearch(std::u16string_view search, std::u16string_view code, std::u16string_view text) {
    if (search.empty())
        return true;
    // The code goes in as it is and joins the text without a gap: "0001" and "Jan Kowalski" give
    // "0001JANKOWALSKI", so "1jan" matches across the join.
    std::u16string hay(code);
    for (char16_t c : toUpperPl(text))
        if (std::u16string_view(u" \",./`").find(c) == std::u16string_view::npos)
            hay += c;
    return hay.find(toUpperPl(search)) != std::u16string::npos;
}

// With prefix "1_" the data "nip=5", "miejsc=X" are appended in reverse order as "1_miejsc=X",
// "1_NIP_PESEL=5". An empty dataList only removes the lines with that prefix.
void ApplyPersonChoice(TLines& linked, std::u16string_view prefix, const TLines& dataList) {
    std::erase_if(linked, [&](const std::u16string& l) { return l.starts_with(prefix); });
    TLines data = dataList;
    auto valueOf = [&](std::u16string_view key) {
        for (const auto& l : data)
            if (toUpperPl(std::u16string_view(l).substr(0, l.find(u'='))) == toUpperPl(key))
                return l.substr(std::min(l.size(), l.find(u'=') + 1));
        return std::u16string();
    };
    // At most one key is renamed: a filled nip wins and leaves a pesel line under its own name.
    // The '=' in the text keeps longer keys that begin alike from matching.
    std::u16string rename;
    if (!valueOf(u"nip").empty())
        rename = u"NIP=";
    else if (!valueOf(u"pesel").empty())
        rename = u"PESEL=";
    if (!rename.empty())
        for (auto& l : data)
            if (toUpperPl(std::u16string_view(l).substr(0, rename.size())) == rename)
                l = u"NIP_PESEL=" + l.substr(rename.size());
    for (auto it = data.rbegin(); it != data.rend(); ++it)
        linked.push_back(std::u16string(prefix) + *it);
}

namespace {

std::u16string slash(std::u16string s) {
    // An empty path stays empty; a slash added to it would name the root folder.
    if (!s.empty() && s.back() != u'/' && s.back() != u'\\')
        s += u'/';
    return s;
}

// A client's folder inside the data folder; a sub-folder name from the client list that is no
// plain name (a separator, "." or "..", a character zero) names no folder.
std::u16string clientFolder(const std::u16string& dataDir, const std::u16string& subFolder) {
    const std::u16string found = FindFileNoCase(dataDir, subFolder);
    if (!found.empty())
        return slash(found);
    // The explicit length 3 keeps the zero character in the set, which a plain literal would end
    // at.
    if (subFolder.empty() || subFolder == u"." || subFolder == u".." ||
        subFolder.find_first_of(std::u16string_view(u"/\\\0", 3)) != std::u16string::npos)
        return {};
    // Joined without a separator, so dataDir must already end in a slash.
    return slash(dataDir + subFolder);
}

} // namespace

// An unusable sub-folder name makes clientFolder empty, and the two outer calls turn that into an
// empty list.
TLines ReadEmployees(const std::u16string& dataDir, const std::u16string& subFolder) {
    return readSection(FindFileNoCase(clientFolder(dataDir, subFolder), u"sPra.dta"), u"nazwy");
}

TLines ReadVariants(const std::u16string& dataDir, const std::u16string& subFolder) {
    return readSection(FindFileNoCase(clientFolder(dataDir, subFolder), u"danest.dta"),
                       u"warianty");
}

// The variant arguments must not be views into r, whose strings are emptied before the views are
// copied. With noVariants the data stay empty and the caption names the client alone.
void TakeTaxpayer(TResultWyborPodatLubPrac& r, const std::u16string& dataDir,
                  const TGravetClient& client, bool noVariants, std::u16string_view idWariant,
                  std::u16string_view nameWariant) {
    r.SubFolder = client.SubFolder;
    r.PodatPath = clientFolder(dataDir, client.SubFolder);
    r.DataList.clear();
    r.IdPrac.clear();
    r.Caption = client.Display();
    r.IdWariant.clear();
    r.NameWariant.clear();
    if (noVariants)
        return;
    r.IdWariant = idWariant;
    r.NameWariant = nameWariant;
    if (!r.NameWariant.empty())
        r.Caption += u" / " + r.NameWariant;
    r.DataList = ReadClientVariant(r.PodatPath, r.IdWariant);
}

void TakeEmployee(TResultWyborPodatLubPrac& r, const std::u16string& dataDir,
                  const TGravetClient& client, std::u16string_view idPrac,
                  std::u16string_view employee) {
    r.SubFolder = client.SubFolder;
    r.PodatPath = clientFolder(dataDir, client.SubFolder);
    r.Caption = client.Display() + u" / " + std::u16string(employee);
    r.IdPrac = idPrac;
    r.DataList = ReadEmployee(r.PodatPath, r.IdPrac);
}

// One list for the whole process, created at the first call; changes made through the reference
// are there for the next caller.
TLines& LinkedDataList() {
    static TLines lines;
    return lines;
}

TResultWyborPodatLubPrac& SelectedTaxpayerData() {
    static TResultWyborPodatLubPrac r;
    return r;
}

TResultWyborPodatLubPrac& SelectedSpouseData() {
    static TResultWyborPodatLubPrac r;
    return r;
}

TLines ReadClientVariant(const std::u16string& podatPath, std::u16string_view idWariant) {
    return TranslateGravetData(readSection(FindFileNoCase(podatPath, u"danest.dta"),
                                           u"wariant-" + std::u16string(idWariant)));
}

// Id "12" reads section "prac_12" of "prac.dta", while the names that ReadEmployees lists come
// from "sPra.dta".
TLines ReadEmployee(const std::u16string& podatPath, std::u16string_view idPrac) {
    return TranslateGravetData(
        readSection(FindFileNoCase(podatPath, u"prac.dta"), u"prac_" + std::u16string(idPrac)));
}

} // namespace vimo::imports
