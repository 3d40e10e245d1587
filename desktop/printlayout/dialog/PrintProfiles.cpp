/*
 * Keeps the list of print profiles in memory and turns it, and the settings of a single profile,
 * into stored text and back. UpdatePrinters first makes the basic profiles and then lays the
 * stored list over them through SetProfileListData, which tells user profiles from basic ones by
 * the IDs already in the list. Profiles and ProfileIndex are shared by the methods and must change
 * together; an index of -1 means no current profile. Adding, editing or selecting changes memory
 * only, until SaveProfileList is called, while DeleteProfile also removes the profile's own stored
 * texts at once.
 */
#include "desktop/printlayout/dialog/PrintProfiles.h"

#include "base/containers/SortedList.h"
#include "base/containers/UniqueId.h"
#include "base/text/HexText.h"

#include <algorithm>
#include <cwctype>

namespace vimo::zerf2 {

namespace {

std::u16string flag(bool on) {
    return on ? u"1" : u"0";
}

// Names sort without regard to case, as the profile list shows them.
bool nameLess(const TRProfileInfo& a, const TRProfileInfo& b) {
    // Compares one code unit at a time, so the order follows character codes and the C locale of
    // towlower, not dictionary rules. It serves sorting only: indexOfName compares exactly, so
    // "Abc" and "abc" count as two names.
    return std::lexicographical_compare(
        a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(), [](char16_t x, char16_t y) {
            return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
        });
}

// A stored user profile of another class is dropped on reading, and so is absent from the list
// text saved next.
bool registeredPrinterClass(std::u16string_view name) {
    return name == kPrinterClassName || name == kPDFPrinterClassName;
}

} // namespace

std::string WriteProfileData(const TProfileSettings& s, std::u16string_view printerID,
                             std::u16string_view driverID, std::string_view printerData) {
    TKeyValueLines lines = {
        {u"PID", std::u16string(printerID)},
        {u"PDID", std::u16string(driverID)},
        {u"DM", flag(s.DualPageMode)},
        {u"OF", flag(s.OddFirstPrint)},
        {u"FS", flag(s.FormulsSeparate)},
        {u"SP", flag(s.StopAllPages)},
        {u"RO", flag(s.EvenInReverseOrderPrint)},
        {u"CN", Int32Text(s.CopiesNum)},
        {u"CC", flag(s.CopiesCollate)},
        {u"PDFAL", flag(s.PDFAutoLaunch)},
        {u"PDFOF", flag(s.PDFOpenFolder)},
    };
    // Written as symbol=1 or symbol=0, for example LS=A=1,B=0. Without layers the key is left out,
    // and reading gives an empty list again.
    if (!s.Layers.empty()) {
        std::vector<std::u16string> items;
        for (const auto& [symbol, visible] : s.Layers)
            items.push_back(symbol + u"=" + flag(visible));
        lines.emplace_back(u"LS", JoinCommaItems(items));
    }
    // Hex digits hold no comma, so the first comma surely ends the settings, and printerData may
    // hold commas of its own.
    std::string data = KeyValueLinesToHex(lines);
    data += ',';
    data += printerData;
    return data;
}

TStoredProfile ReadProfileData(std::string_view data) {
    TStoredProfile out;
    const size_t comma = data.find(',');
    // Without a comma the length is npos and the whole text is taken as settings.
    const TKeyValueLines lines = HexToKeyValueLines(data.substr(0, comma));
    out.HasLines = !lines.empty();
    if (comma != std::string_view::npos) {
        out.HasPrinterData = true;
        out.PrinterData = std::string(data.substr(comma + 1));
    }
    TProfileSettings& s = out.Settings;
    std::u16string v;
    // The test of v comes after a successful find, because a missing key leaves in v the value of
    // an earlier one.
    auto isOne = [&](std::u16string_view key) { return FindKeyValue(lines, key, v) && v == u"1"; };
    FindKeyValue(lines, u"PID", out.PrinterID);
    FindKeyValue(lines, u"PDID", out.DriverID);
    s.DualPageMode = isOne(u"DM");
    s.OddFirstPrint = isOne(u"OF");
    // A missing FS counts as on, like the default in TProfileSettings; PDFOF below works the same
    // way. The keys read with isOne count as off when missing.
    s.FormulsSeparate = !FindKeyValue(lines, u"FS", v) || v == u"1";
    s.StopAllPages = isOne(u"SP");
    s.EvenInReverseOrderPrint = isOne(u"RO");
    s.CopiesNum = 1;
    // The reset is needed: with "2x" the 2 is already in CopiesNum when the read answers false.
    if (FindKeyValue(lines, u"CN", v) && !ReadInt32(v, s.CopiesNum))
        s.CopiesNum = 1;
    s.CopiesCollate = isOne(u"CC");
    s.PDFAutoLaunch = isOne(u"PDFAL");
    s.PDFOpenFolder = !FindKeyValue(lines, u"PDFOF", v) || v == u"1";
    if (FindKeyValue(lines, u"LS", v)) {
        for (const std::u16string& item : SplitCommaText(v)) {
            const size_t eq = item.find(u'=');
            // A layer without "=" is taken as hidden.
            if (eq == std::u16string::npos)
                s.Layers.emplace_back(item, false);
            else
                s.Layers.emplace_back(item.substr(0, eq), item.substr(eq + 1) == u"1");
        }
    }
    return out;
}

// Profile P1 and form F give "P1#F" for single pages and "P1#DM#F" for two pages a sheet.
// DeleteFormulSetups finds the entries by this same key, so a changed format would leave setups
// stored under the old one behind.
std::u16string FormulSetupDataID(std::u16string_view profileID, bool dualPageMode,
                                 std::u16string_view formulSymbol) {
    std::u16string id(profileID);
    id += dualPageMode ? u"#DM#" : u"#";
    id += formulSymbol;
    return id;
}

const TRProfileInfo* TPrintProfileList::GetRProfileInfo(int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    // The pointer goes into Profiles and is good only until the list is next changed.
    return &Profiles[static_cast<size_t>(index)];
}

std::u16string TPrintProfileList::ProfileID() const {
    const TRProfileInfo* p = Current();
    return p ? p->ID : std::u16string();
}

int32_t TPrintProfileList::indexOfID(std::u16string_view id) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (Profiles[static_cast<size_t>(i)].ID == id)
            return i;
    return -1;
}

int32_t TPrintProfileList::indexOfName(std::u16string_view name) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (Profiles[static_cast<size_t>(i)].Name == name)
            return i;
    return -1;
}

void TPrintProfileList::SetProfileID(std::u16string_view id) {
    const int32_t index = indexOfID(id);
    if (index >= 0)
        ProfileIndex = index;
}

bool TPrintProfileList::SetProfileIndex(int32_t index) {
    if (index == ProfileIndex || index < 0 || index >= Count())
        return false;
    ProfileIndex = index;
    return true;
}

void TPrintProfileList::UpdatePrinters(std::vector<std::u16string> printers,
                                       const std::u16string& defaultPrinter) {
    // Read before the list is cleared, since the ID is looked up through ProfileIndex and the old
    // entries.
    const std::u16string remembered = ProfileID();
    Profiles.clear();
    ProfileIndex = -1;
    // The PDF profile is placed first, outside the sorting, so it has index 0 and is the last
    // resort when no other choice fits.
    Profiles.push_back({{},
                        false,
                        std::u16string(kPDFPrinterID),
                        std::u16string(kPDFPrinterClassName),
                        std::u16string(kPDFPrinterID),
                        true,
                        std::u16string(kPDFProfileName)});
    std::vector<TRProfileInfo> installed;
    // The printer's name serves as profile ID, printer ID and shown name alike, so a basic profile
    // is found again after a rebuild as long as the printer keeps its name.
    for (std::u16string& name : printers)
        installed.push_back({{}, false, name, std::u16string(kPrinterClassName), name, true, name});
    std::stable_sort(installed.begin(), installed.end(), nameLess);
    Profiles.insert(Profiles.end(), installed.begin(), installed.end());

    const std::string list =
        LoadStored(OnDataTransfer, std::u16string(kProfileListDataID), dtt_PrinterProfile);
    // A stored list brings its own selection, which goes before the remembered one. The default
    // printer counts only when there is neither a stored list nor a remembered profile.
    if (!list.empty()) {
        SetProfileListData(list);
    } else if (remembered.empty() && !defaultPrinter.empty()) {
        // Starts at 1 because index 0 is the PDF profile.
        for (int32_t i = 1; i < Count(); ++i) {
            const TRProfileInfo& p = Profiles[static_cast<size_t>(i)];
            if (p.PrinterClass == kPrinterClassName && p.PrinterID == defaultPrinter) {
                ProfileIndex = i;
                break;
            }
        }
    }
    // Reached with nothing selected, for example when the stored SelectID names a profile that is
    // gone. The remembered ID is tried next, then index 0.
    if (ProfileID().empty()) {
        if (!remembered.empty())
            SetProfileID(remembered);
        if (ProfileIndex < 0)
            ProfileIndex = 0;
    }
}

std::string TPrintProfileList::ProfileListData() const {
    TKeyValueLines lines;
    for (const TRProfileInfo& p : Profiles) {
        // Of several profiles with one ID only the first is written, matching indexOfID, which
        // also finds the first.
        bool seen = false;
        for (const auto& line : lines)
            seen = seen || line.first == p.ID;
        if (seen)
            continue;
        std::vector<std::u16string> items;
        if (p.Hide)
            items.push_back(u"HD=1");
        // A basic profile stores no more than its Hide mark, because UpdatePrinters makes the rest
        // from the printer. A hidden user profile X named "A B" gives X=HD=1,"NAME=A
        // B",CN=...,PID=...
        if (!p.Simple) {
            items.push_back(u"NAME=" + p.Name);
            items.push_back(u"CN=" + p.PrinterClass);
            items.push_back(u"PID=" + p.PrinterID);
        }
        lines.emplace_back(p.ID, JoinCommaItems(items));
    }
    lines.emplace_back(u"SelectID", ProfileID());
    return KeyValueLinesToHex(lines);
}

// Expects the basic profiles to be in the list already. The selection waits until the end, so that
// it can also name a user profile added here.
void TPrintProfileList::SetProfileListData(std::string_view hex) {
    std::u16string selectID;
    std::vector<TRProfileInfo> added;
    for (const auto& [id, value] : HexToKeyValueLines(hex)) {
        if (id == u"SelectID") {
            selectID = value;
            continue;
        }
        TKeyValueLines items;
        for (const std::u16string& item : SplitCommaText(value)) {
            const size_t eq = item.find(u'=');
            // The case without "=" is kept apart because npos + 1 wraps to 0 and would make the
            // whole item its own value.
            items.emplace_back(item.substr(0, eq),
                               eq == std::u16string::npos ? u"" : item.substr(eq + 1));
        }
        std::u16string v;
        const bool hide = FindKeyValue(items, u"HD", v) && v == u"1";
        const int32_t existing = indexOfID(id);
        // For a known ID just the Hide mark is taken over; a line without HD=1 shows the profile
        // again.
        if (existing >= 0) {
            Profiles[static_cast<size_t>(existing)].Hide = hide;
            continue;
        }
        TRProfileInfo p;
        // Basic profiles are stored without CN, so the line of a printer no longer installed ends
        // here instead of becoming a user profile.
        if (!FindKeyValue(items, u"CN", p.PrinterClass) || !registeredPrinterClass(p.PrinterClass))
            continue;
        p.ID = id;
        FindKeyValue(items, u"PID", p.PrinterID);
        FindKeyValue(items, u"NAME", p.Name);
        p.Hide = hide;
        added.push_back(std::move(p));
    }
    // Sorted among themselves and appended, so basic profiles stay in front and the current index
    // still points to the same entry.
    std::stable_sort(added.begin(), added.end(), nameLess);
    Profiles.insert(Profiles.end(), added.begin(), added.end());
    if (!selectID.empty())
        SetProfileID(selectID);
}

void TPrintProfileList::SaveProfileList() const {
    // Shares its type with the texts of single profiles; the data ID alone keeps them apart.
    SaveStored(OnDataTransfer, std::u16string(kProfileListDataID), dtt_PrinterProfile,
               ProfileListData());
}

std::u16string TPrintProfileList::ProposeNewProfileName(std::u16string_view printerName) const {
    std::u16string suffix;
    // A suffix made at the end of one pass is used in the next: "Nowy HP", then "Nowy(1) HP", then
    // "Nowy(2) HP".
    for (int32_t n = 1;; ++n) {
        std::u16string name = u"Nowy" + suffix + u" " + std::u16string(printerName);
        if (indexOfName(name) < 0)
            return name;
        suffix = u"(" + Int32Text(n) + u")";
    }
}

std::u16string TPrintProfileList::CheckProfileEntry(std::u16string_view name, bool printerChosen) {
    if (name.empty())
        return u"Profil musi mieć nazwę!";
    if (!printerChosen)
        return u"Profil musi mieć wybraną drukarkę!";
    return {};
}

std::u16string TPrintProfileList::AddUserProfile(std::u16string_view name,
                                                 const TRProfileInfo& printer) {
    // The fields are copied before push_back, so printer may be an element of Profiles even if the
    // vector moves. Simple stays false, which is what CanEdit looks for.
    TRProfileInfo p;
    p.ID = CreateUniqueID(true);
    p.PrinterID = printer.PrinterID;
    p.PrinterClass = printer.PrinterClass;
    p.Name = std::u16string(name);
    Profiles.push_back(p);
    ProfileIndex = Count() - 1;
    return p.ID;
}

bool TPrintProfileList::CanEdit(int32_t index) const {
    const TRProfileInfo* p = GetRProfileInfo(index);
    return p && !p->Simple;
}

bool TPrintProfileList::EditCurrentProfile(std::u16string_view name, const TRProfileInfo& printer) {
    if (!CanEdit(ProfileIndex))
        return false;
    // The ID stays as it is, so texts stored under it still belong to the profile.
    TRProfileInfo& p = Profiles[static_cast<size_t>(ProfileIndex)];
    p.PrinterID = printer.PrinterID;
    p.PrinterClass = printer.PrinterClass;
    p.Name = std::u16string(name);
    return true;
}

void TPrintProfileList::DeleteFormulSetups(const std::vector<std::u16string>& symbols) const {
    DeleteFormulSetups(ProfileID(), symbols);
}

void TPrintProfileList::DeleteFormulSetups(std::u16string_view profileID,
                                           const std::vector<std::u16string>& symbols) const {
    // An empty ID would give keys such as "#F" that belong to no profile.
    if (profileID.empty())
        return;
    for (bool dual : {true, false})
        for (const std::u16string& symbol : symbols)
            DeleteStored(OnDataTransfer, FormulSetupDataID(profileID, dual, symbol),
                         dtt_FormulPrintSetup);
}

bool TPrintProfileList::DeleteProfile(int32_t index, const std::vector<std::u16string>& symbols) {
    if (!CanEdit(index))
        return false;
    // Deleting the current index 3 selects 2. Deleting a current index 0 sets 1, which the next
    // step lowers to 0, the entry that moves up. Deleting 2 while 5 is current gives 4, the same
    // profile as before.
    if (index == ProfileIndex)
        ProfileIndex = index > 0 ? index - 1 : 1;
    if (index < ProfileIndex)
        --ProfileIndex;
    // Copied before the erase, as the store is cleared by this ID afterwards.
    const std::u16string id = Profiles[static_cast<size_t>(index)].ID;
    Profiles.erase(Profiles.begin() + index);
    // When the sole profile goes, this turns 0 into -1, no current profile.
    if (ProfileIndex >= Count())
        ProfileIndex = Count() - 1;
    // The profile's own texts go with it: nothing of it is left in the store.
    DeleteStored(OnDataTransfer, id, dtt_PrinterProfile);
    DeleteFormulSetups(id, symbols);
    return true;
}

} // namespace vimo::zerf2
