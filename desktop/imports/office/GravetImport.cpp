/*
 * Finds the data of a chosen form, or of the forms in its set, and hands it to the previous-year
 * reader; separately builds the text of a PIT-5 data file in memory. ReadGravetReturn works out
 * the client, year and file of a member, reads the section named by the member's id and passes it
 * through GravetFieldList. The small helpers give an empty result for what is absent, so a missing
 * file leads to an empty field list and not to an error.
 */
#include "desktop/imports/office/GravetImport.h"
#include "desktop/imports/office/GravetFiles.h"

#include "base/ini/IniFile.h"
#include "desktop/imports/office/GravetFolders.h"
#include "platform/TextCodec.h"

#include <charconv>

namespace vimo::imports {

namespace {

// An empty path gives no lines, so callers can pass on what FindFileNoCase returned without a
// check.
TLines sectionOf(const std::u16string& file, std::u16string_view section) {
    TLines lines;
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

// The first matching key wins, whatever its case. A missing key and a key with an empty value look
// the same to the caller.
std::u16string lookup(const TLines& lines, std::u16string_view key) {
    const std::u16string k = toUpperPl(key);
    for (const auto& l : lines)
        if (toUpperPl(keyOf(l)) == k)
            return valueOf(l);
    return {};
}

// Accepts the text only when it is a number from end to end: "0007" gives 7, while "7a", " 7" and
// an empty or overflowing text give nothing.
std::optional<int> integer(std::u16string_view text) {
    const std::string s = utf16ToUtf8(text);
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

} // namespace

// For example P12=a"b becomes 12="a""b". Only the first letter and the presence of "=" are tested;
// the rest of the key passes unchecked.
TFormulDataList GravetFieldList(const TLines& lines) {
    TFormulDataList list;
    for (const auto& l : lines) {
        if (l.empty() || (l.front() != u'P' && l.front() != u'p'))
            continue;
        const size_t eq = l.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        std::u16string value = l.substr(eq + 1);
        // Doubled quotes keep a quote inside the quoted value.
        std::u16string quoted;
        for (char16_t c : value)
            quoted += c == u'"' ? std::u16string(u"\"\"") : std::u16string(1, c);
        // The line starts with P, so "=" stands at position 1 or later and eq - 1 cannot wrap
        // below zero.
        list.Add(l.substr(1, eq - 1) + u"=\"" + quoted + u"\"");
    }
    return list;
}

// The members are mapped between one Begin and one Finish, so a set arrives as a single import.
// False means only that nothing was chosen; files that are not found still end in true.
bool ReadGravetReturn(TPreviousYearReader& reader, const TResultWyborFormularzaGV* rec,
                      const std::u16string& dataDir) {
    if (!rec)
        return false;
    reader.Begin();
    const std::u16string folder = withSlash(rec->FormulPath);
    const std::u16string zestawFile = FindFileNoCase(folder, u"ZESTFORM.DTA");
    const std::u16string formsFile = FindFileNoCase(folder, u"DANEFORM.FRI");
    TLines clients;
    for (const auto& l : sectionOf(FindFileNoCase(dataDir, u"sPodat.ini"), u"nazwy"))
        clients.push_back(keyOf(l));
    const std::u16string section = u"zestaw_" + rec->IdFormul;
    const TLines all = sectionOf(zestawFile, section);
    TLines members;
    // With no lines for the id the form stands alone and becomes the sole member. In a set, lines
    // starting with "!" hold settings of the members and are not members themselves.
    const bool isSet = !all.empty();
    if (!isSet)
        members.push_back(rec->IdFormul + u"=" + rec->SymbolFormul);
    else
        for (const auto& l : all)
            if (!l.empty() && l.front() != u'!')
                members.push_back(l);
    const TLines spis = sectionOf(formsFile, u"spis");
    for (const auto& member : members) {
        const std::u16string id = keyOf(member);
        const std::u16string symbol = toUpperPl(valueOf(member));
        int year = 2015;
        std::u16string client = rec->SubFolder;
        // The member's own alias makes the spouse's returns and the annexes arrive too.
        std::u16string alias = symbol;
        if (isSet) {
            if (const auto y = integer(lookup(all, u"!rok_" + id)))
                year = *y;
            const std::u16string storedAlias = toUpperPl(lookup(all, u"!alias_" + id));
            if (!storedAlias.empty())
                alias = storedAlias;
            // An absent number counts as client 1. The text is padded to four digits, so "7" gives
            // DANE0007.OBS, and the first listed client containing that name replaces it; with no
            // match the built name stays. A number below 1, or a text that is not a number, keeps
            // the chosen client's folder.
            std::u16string podat = lookup(all, u"!podat_" + id);
            if (podat.empty())
                podat = u"1";
            const auto n = integer(podat);
            if (n && *n >= 1) {
                std::u16string digits = podat;
                while (digits.size() < 4)
                    digits = u"0" + digits;
                client = u"DANE" + digits + u".OBS";
                const std::u16string upper = toUpperPl(client);
                for (const auto& c : clients)
                    if (toUpperPl(c).find(upper) != std::u16string::npos) {
                        client = c;
                        break;
                    }
            }
        }
        // The file names come from the chosen form's year folder, also for members of another year
        // or client. A symbol not listed there gives no file, and the member is mapped with no
        // fields.
        const std::u16string fileName = lookup(spis, symbol);
        const std::u16string yearFolder = FindFileNoCase(
            withSlash(FindFileNoCase(dataDir, client)), u"ROK" + utf8ToUtf16(std::to_string(year)));
        const std::u16string dataFile =
            fileName.empty() ? std::u16string() : FindFileNoCase(withSlash(yearFolder), fileName);
        reader.MapImportedData(GravetFieldList(sectionOf(dataFile, id)), symbol, alias);
    }
    reader.Finish();
    return true;
}

// December becomes Form_1 and November Form_2; with December alone, Count is 1.
TLines MakePIT5DataFile(const TResultWyborFormularzaGV* december,
                        const TResultWyborFormularzaGV* november) {
    TLines out;
    if (!december)
        return out;
    int k = 0;
    const std::pair<const TResultWyborFormularzaGV*, const char16_t*> forms[] = {{december, u"12"},
                                                                                 {november, u"11"}};
    for (const auto& [form, month] : forms) {
        if (!form)
            continue;
        const std::u16string yearFolder = FindFileNoCase(withSlash(form->PodatPath), u"ROK2016");
        const TLines lines = sectionOf(
            FindFileNoCase(withSlash(yearFolder), form->SymbolFormul + u".FRI"), form->IdFormul);
        // A form whose file is not found is still counted, with only its symbol and date.
        ++k;
        out.push_back(u"[Form_" + utf8ToUtf16(std::to_string(k)) + u"]");
        out.insert(out.end(), lines.begin(), lines.end());
        out.push_back(u"symbol=" + form->SymbolFormul);
        // Day, month and year run together: 01122016 for December.
        out.push_back(u"date=01" + std::u16string(month) + u"2016");
    }
    out.push_back(u"[Formularze]");
    out.push_back(u"Count=" + utf8ToUtf16(std::to_string(k)));
    out.push_back(u"[podatnik]");
    out.push_back(u"subfolder=" + december->SubFolder);
    return out;
}

} // namespace vimo::imports
