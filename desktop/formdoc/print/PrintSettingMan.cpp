/*
 * Turns the print frame's arrangement into a list of "key=value" lines and back, and keeps that
 * list in the settings store by profile, printer and form symbol. Each sheet is a comma text
 * inside one line, and each placed page is a comma text inside its sheet's entry. The same list
 * joined into one text is the baseline for change detection, so what is stored and what is
 * compared share one format. FIdProfile and FPrinterName both go into the section name, so they
 * have to be settled before per-printer values are read or written.
 */
#include "desktop/formdoc/print/PrintSettingMan.h"

#include "base/containers/UniqueId.h"
#include "base/fastini/FastMemIniFile.h"
#include "base/settings/ApliParams.h"
#include "base/text/StringRoutines.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vimo::formdoc {
namespace {

constexpr std::u16string_view kRoot = u"PrintProfiles";
constexpr std::u16string_view kList = u"PrintProfiles\\List";

std::u16string Num(int64_t v) {
    return utf8ToUtf16(std::to_string(v));
}

std::u16string Flag(bool v) {
    return v ? u"1" : u"0";
}

std::u16string Line(std::u16string_view key, std::u16string_view value) {
    return std::u16string(key) + u"=" + std::u16string(value);
}

// Takes the first line whose text before the first "=" equals the key exactly, so the value may
// hold further "=" signs: "P1=N=1" has the key P1 and the value "N=1". A missing line gives
// nullopt, unlike a line with an empty value.
std::optional<std::u16string> ValueOf(const TStrings& list, std::u16string_view key) {
    for (const std::u16string& line : list) {
        const size_t eq = line.find(u'=');
        if (eq != std::u16string::npos && std::u16string_view(line).substr(0, eq) == key)
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

std::optional<int32_t> IntOf(const TStrings& list, std::u16string_view key) {
    if (auto v = ValueOf(list, key))
        return StrToIntVal(*v);
    return std::nullopt;
}

// A sheet's or a placed page's settings list held as the one section of a memory INI file, so
// that its numbers are written and read in the INI file's own format: "." and no grouping,
// whatever the user's locale.
class TProfileEntryIni {
public:
    TProfileEntryIni() = default;
    explicit TProfileEntryIni(const TStrings& lines) {
        TStrings text{u"[" + std::u16string(kEntrySection) + u"]"};
        text.insert(text.end(), lines.begin(), lines.end());
        FIni.SetStrings(text);
    }

    void Write(std::u16string_view key, std::u16string_view value) {
        FIni.WriteString(kEntrySection, key, value);
    }
    void WriteFloat(std::u16string_view key, long double value) {
        FIni.WriteFloat(kEntrySection, key, value);
    }
    // Profiles saved by earlier versions may hold a decimal comma: that one reads as well.
    std::optional<long double> Float(std::u16string_view key) const {
        // NaN as the default tells "no number found" from a stored 0, which is a valid angle.
        constexpr long double none = std::numeric_limits<long double>::quiet_NaN();
        const long double value = FIni.ReadFloat(kEntrySection, key, none);
        if (!std::isnan(value))
            return value;
        return fastini::ReadFloatTextOrComma(FIni.ReadString(kEntrySection, key, u""));
    }
    // Rewrites a number in this version's format; true when its text changed.
    bool OwnFormat(std::u16string_view key) {
        // The texts are compared, not the numbers: "97,5" rewritten as "97.5" counts as changed. A
        // text that Float can't read stays as it is and gives false.
        const std::u16string before = FIni.ReadString(kEntrySection, key, u"");
        if (const auto value = Float(key))
            WriteFloat(key, *value);
        return FIni.ReadString(kEntrySection, key, u"") != before;
    }
    TStrings Lines() const { return FIni.ReadSectionValues(kEntrySection); }

private:
    static constexpr std::u16string_view kEntrySection = u"Entry";
    fastini::TFastMemIniFile FIni{std::string()};
};

// Whether a line's key is "P" and a number: a sheet of the list, a placed page of a sheet.
bool IsNumberedEntry(std::u16string_view line) {
    const size_t eq = line.find(u'=');
    // At least one digit must stand between "P" and "=", which keeps out the "P=" line with the
    // pages text; "PS" and "PE" fail the digit test below.
    if (eq == std::u16string_view::npos || eq < 2 || line.front() != u'P')
        return false;
    return std::all_of(line.begin() + 1, line.begin() + std::ptrdiff_t(eq),
                       [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The settings list with the numbers of its sheets and placed pages in this version's format, so
// that a profile saved by an earlier version counts as unchanged until the user changes it.
TStrings WithOwnNumberFormat(const TStrings& AList) {
    // Works on a copy at two levels: S and SH of each sheet entry, then A of each page entry
    // nested in it. An entry is joined again just when a number in it changed, so the other lines
    // keep their exact text.
    TStrings list = AList;
    for (std::u16string& sheetLine : list) {
        if (!IsNumberedEntry(sheetLine))
            continue;
        TProfileEntryIni sheet(ParseCommaText(GetValuePart(sheetLine)));
        bool changed = sheet.OwnFormat(u"S");
        // The call stands before "|| changed" so that it runs even when S has changed already; the
        // other way round, the short circuit would leave SH in its old format.
        changed = sheet.OwnFormat(u"SH") || changed;
        TStrings lines = sheet.Lines();
        for (std::u16string& pageLine : lines) {
            if (!IsNumberedEntry(pageLine))
                continue;
            TProfileEntryIni page(ParseCommaText(GetValuePart(pageLine)));
            if (page.OwnFormat(u"A")) {
                pageLine = Line(GetNamePart(pageLine), MakeCommaText(page.Lines()));
                changed = true;
            }
        }
        if (changed)
            sheetLine = Line(GetNamePart(sheetLine), MakeCommaText(lines));
    }
    return list;
}

} // namespace

// Store and frame are held by reference and must outlive this object. The profile list is read at
// once, because MakeUniqueCaption checks names against it.
TPrintSettingMan::TPrintSettingMan(TApliParams& AStore, IPrintProfileFrame& AFrame)
    : FStore(AStore), FFrame(AFrame) {
    LoadProfiles();
}

// ---- the list of profiles --------------------------------------------------------------------

void TPrintSettingMan::LoadProfiles() {
    FStore.SetSectionType(kList, TRegSectionType::st_LocalMachine);
    Profiles.clear();
    FStore.ReadSectionValues(kList, Profiles);
}

// The cast turns a negative index into a huge one, so at() throws std::out_of_range for it just as
// for an index past the end.
std::u16string TPrintSettingMan::GetProfileID(int32_t AIndex) const {
    return GetNamePart(Profiles.at(size_t(AIndex)));
}

std::u16string TPrintSettingMan::GetProfileName(int32_t AIndex) const {
    return GetValuePart(Profiles.at(size_t(AIndex)));
}

// Without a profile id the name is just held until Save. With one, the entry is replaced in
// Profiles, or added when the id isn't listed yet, as after New. The name is taken as given,
// without the check for duplicates that New and Save make.
void TPrintSettingMan::SetCaption(std::u16string_view AValue) {
    FCaption = AValue;
    if (FIdProfile.empty())
        return;
    bool found = false;
    for (std::u16string& line : Profiles)
        if (GetNamePart(line) == FIdProfile) {
            line = Line(FIdProfile, FCaption);
            found = true;
        }
    if (!found)
        Profiles.push_back(Line(FIdProfile, FCaption));
    FStore.SetSectionType(kList, TRegSectionType::st_LocalMachine);
    FStore.SetValues(kList, FIdProfile, FCaption);
}

// The current profile's own entry is left out of the comparison, so saving it again keeps its
// name. Numbers are tried from 1 up: with "Plan" and "Plan(1)" taken, "Plan" becomes "Plan(2)".
std::u16string TPrintSettingMan::MakeUniqueCaption(std::u16string_view AName) const {
    auto taken = [&](const std::u16string& caption) {
        for (const std::u16string& line : Profiles)
            if (GetNamePart(line) != FIdProfile && GetValuePart(line) == caption)
                return true;
        return false;
    };
    std::u16string caption(AName);
    for (int k = 1; taken(caption); ++k)
        caption = std::u16string(AName) + u"(" + Num(k) + u")";
    return caption;
}

void TPrintSettingMan::New(std::u16string_view AProfileName) {
    // The id must change first: MakeUniqueCaption skips the entry of FIdProfile, so with the old
    // id still set the new profile could get the previous one's name.
    FIdProfile = GetUniqueID();
    FCaption = MakeUniqueCaption(AProfileName);
}

// A backslash separates the levels of a section name, so a network printer such as "\\srv\hp" is
// written "//srv/hp" and stays one level.
std::u16string TPrintSettingMan::PrinterSection() const {
    std::u16string printer = FPrinterName;
    for (char16_t& c : printer)
        if (c == u'\\')
            c = u'/';
    return std::u16string(kRoot) + u"\\" + FIdProfile + u"\\" + printer;
}

// ---- the settings list ----------------------------------------------------------------------

TStrings TPrintSettingMan::buildList() const {
    // The order of the lines matters, since Modified compares the joined text as a whole. A key
    // added here needs its reader in LoadFromStrings, or its value is lost on loading.
    TStrings list;
    IPrintProfileFrame& f = FFrame;
    using C = IPrintProfileFrame;
    list.push_back(Line(u"FPP", Flag(devModeFormul)));
    if (f.Copies() > 1)
        list.push_back(Line(u"CC", Num(f.Copies())));
    list.push_back(Line(u"EP", Flag(f.SimpleView())));
    // Outside the simplified view the choices aren't stored, so changing them there doesn't count
    // as a modification, and loading such a profile leaves them alone.
    if (f.SimpleView()) {
        list.push_back(Line(u"AP", Flag(f.SimpleChoice(C::scFitMargins))));
        list.push_back(Line(u"RA", Flag(f.SimpleChoice(C::scKeepRatio))));
        list.push_back(Line(u"TP", Flag(f.SimpleChoice(C::scTwoPages))));
        list.push_back(Line(u"RC", Flag(f.SimpleChoice(C::scOddFirst))));
        list.push_back(Line(u"RCR", Flag(f.SimpleChoice(C::scEvenReversed))));
    }
    list.push_back(Line(u"O", Num(f.Orientation())));
    const TLogPagesList& sheets = f.Sheets();
    // "P" alone holds the pages text; the sheets follow as P1, P2 and so on, up to the count in C.
    // The exact key match in ValueOf keeps them apart.
    list.push_back(Line(u"P", sheets.Text()));
    list.push_back(Line(u"PS", Num(f.RangeStart())));
    list.push_back(Line(u"PE", Num(f.RangeStop())));
    list.push_back(Line(u"LC", f.LayersText()));
    list.push_back(Line(u"CN", FCorrectsString));
    list.push_back(Line(u"C", Num(sheets.Count())));
    for (int32_t k = 0; k < sheets.Count(); ++k) {
        const TLogPagesRec& sheet = *sheets.GetLogPagesRec(k);
        TProfileEntryIni entry;
        entry.Write(u"N", Num(sheet.LogNum));
        entry.Write(u"W", Flag(sheet.Wait));
        entry.WriteFloat(u"S", sheet.Scale);
        entry.WriteFloat(u"SH", sheet.ScaleHeight);
        // Counts the ids, not the pages written. With three ids, the second having no page, C is 3
        // while P1 and P3 are written; the loader runs up to C and so still reaches P3.
        entry.Write(u"C", Num(int64_t(sheet.IdPages.size())));
        entry.Write(u"ACT", Num(sheet.Actions.bits()));
        for (size_t i = 0; i < sheet.IdPages.size(); ++i) {
            const TPagesRec* page = sheets.PagesList().GetItemsById(sheet.IdPages[i]);
            if (!page)
                continue;
            TProfileEntryIni placed;
            placed.Write(u"ID", Num(page->Id));
            placed.Write(u"N", Num(page->Num));
            placed.WriteFloat(u"A", page->Angle());
            placed.Write(u"XO", Num(page->OrgPositionLog.x));
            placed.Write(u"YO", Num(page->OrgPositionLog.y));
            placed.Write(u"X", Num(page->PositionLog.x));
            placed.Write(u"Y", Num(page->PositionLog.y));
            entry.Write(u"P" + Num(int64_t(i + 1)), MakeCommaText(placed.Lines()));
        }
        list.push_back(Line(u"P" + Num(k + 1), MakeCommaText(entry.Lines())));
    }
    return list;
}

// Besides returning the list, this moves the baseline for Modified. The printer part of it becomes
// FDevHex, the text that SaveDevMode writes.
TStrings TPrintSettingMan::SaveToStrings() {
    TStrings list = buildList();
    OrgString = MakeCommaText(list);
    OrgDevHex = FDevHex;
    return list;
}

std::u16string TPrintSettingMan::settingsText() const {
    return MakeCommaText(buildList());
}

// Missing keys are treated in two ways: pages text, layers, corrections and copies get a default,
// while orientation, range, scales, view and choices keep what the frame has. An empty list is
// therefore valid input.
void TPrintSettingMan::LoadFromStrings(const TStrings& AList) {
    IPrintProfileFrame& f = FFrame;
    using C = IPrintProfileFrame;
    OrgString = MakeCommaText(AList);
    devModeFormul = ValueOf(AList, u"FPP") == u"1";
    if (auto o = IntOf(AList, u"O"))
        f.SetOrientation(*o);
    // This comes before the sheet entries, which look up sheets and placed pages that have to
    // exist by then.
    f.SetPagesText(ValueOf(AList, u"P").value_or(u""));
    const auto start = IntOf(AList, u"PS"), stop = IntOf(AList, u"PE");
    if (start || stop)
        f.SetRange(start.value_or(f.RangeStart()), stop.value_or(f.RangeStop()));
    f.SetLayersText(ValueOf(AList, u"LC").value_or(u""));
    FCorrectsString = ValueOf(AList, u"CN").value_or(u"");
    // buildList writes CC just for more than one copy, so a missing key means 1.
    f.SetCopies(IntOf(AList, u"CC").value_or(1));

    TLogPagesList& sheets = f.Sheets();
    const int32_t count = IntOf(AList, u"C").value_or(0);
    for (int32_t k = 1; k <= count; ++k) {
        const TStrings entry = ParseCommaText(ValueOf(AList, u"P" + Num(k)).value_or(u""));
        // Matched by the stored sheet number N, not by the position k; an entry whose sheet the
        // frame doesn't have now is passed over.
        TLogPagesRec* sheet = sheets.FindLogPageRec(IntOf(entry, u"N").value_or(0));
        if (!sheet)
            continue;
        sheet->Wait = ValueOf(entry, u"W") == u"1";
        TProfileEntryIni numbers(entry);
        if (auto s = numbers.Float(u"S"))
            sheet->Scale = *s;
        if (auto s = numbers.Float(u"SH"))
            sheet->ScaleHeight = *s;
        // Without ACT the sheet keeps its actions. With it they are replaced, bit n standing for
        // the action of value n: ACT=5, binary 101, includes the actions 0 and 2.
        if (auto act = IntOf(entry, u"ACT")) {
            sheet->Actions = {};
            for (int bit = 0; bit < 16; ++bit)
                if ((*act >> bit) & 1)
                    sheet->Actions.include(static_cast<TLogPagesAction>(bit));
        }
        const int32_t pages = IntOf(entry, u"C").value_or(0);
        for (int32_t i = 1; i <= pages; ++i) {
            const TStrings p = ParseCommaText(ValueOf(entry, u"P" + Num(i)).value_or(u""));
            TPagesRec* page = sheets.PagesList().GetItemsById(IntOf(p, u"ID").value_or(0));
            if (!page)
                continue;
            if (auto a = TProfileEntryIni(p).Float(u"A"))
                page->SetAngle(double(*a));
            const auto xo = IntOf(p, u"XO"), yo = IntOf(p, u"YO");
            if (xo && yo)
                page->OrgPositionLog = {*xo, *yo};
            const auto x = IntOf(p, u"X"), y = IntOf(p, u"Y");
            // A page with both coordinates counts as placed, and CalcPagesPosition leaves it there
            // unless told to recalculate all. With either one missing the flag is cleared, so the
            // layout works out the position.
            page->NoCalcPanelPos = x && y;
            if (page->NoCalcPanelPos)
                page->PositionLog = {*x, *y};
        }
    }

    if (auto ep = ValueOf(AList, u"EP"))
        f.SetSimpleView(*ep == u"1");
    const std::pair<const char16_t*, C::TSimpleChoice> choices[] = {{u"AP", C::scFitMargins},
                                                                    {u"RA", C::scKeepRatio},
                                                                    {u"TP", C::scTwoPages},
                                                                    {u"RC", C::scOddFirst},
                                                                    {u"RCR", C::scEvenReversed}};
    for (const auto& [key, choice] : choices)
        if (auto v = ValueOf(AList, key))
            f.SetSimpleChoice(choice, *v == u"1");
    // The baseline comes from the list, not from the frame, so whatever the frame didn't take over
    // as stored shows as a modification. For an empty list, the frame's state after the defaults
    // becomes the baseline.
    OrgString = AList.empty() ? settingsText() : MakeCommaText(WithOwnNumberFormat(AList));
}

// ---- storing ---------------------------------------------------------------------------------

void TPrintSettingMan::Save() {
    const TStrings list = SaveToStrings();
    // The id must exist from here on: it names the profile's section, and MakeUniqueCaption uses
    // it to skip the profile's own entry.
    if (FIdProfile.empty())
        FIdProfile = GetUniqueID();
    // Polish for "Untitled". The name is made unique next, so a second unnamed profile becomes
    // "Bez nazwy(1)".
    if (FCaption.empty())
        FCaption = u"Bez nazwy";
    FCaption = MakeUniqueCaption(FCaption);
    const std::u16string profile = std::u16string(kRoot) + u"\\" + FIdProfile;
    for (std::u16string_view section : {kRoot, kList, std::u16string_view(profile)})
        FStore.SetSectionType(section, TRegSectionType::st_LocalMachine);
    // Load falls back on this value, and on SelectPrinter below, when no id or no printer name has
    // been set.
    FStore.SetValues(kRoot, u"Select", FIdProfile);
    FStore.SetValues(kList, FIdProfile, FCaption);
    FStore.SetValues(profile, u"SelectPrinter", FPrinterName);
    FStore.SetSectionType(PrinterSection(), TRegSectionType::st_LocalMachine);
    FStore.SetValues(PrinterSection(), FFormulSymbol, MakeCommaText(list));
    SaveDevMode();
    FStore.Save(FStore.ToIniFile);
    LoadProfiles();
}

bool TPrintSettingMan::Load() {
    if (FIdProfile.empty()) {
        FStore.SetSectionType(kRoot, TRegSectionType::st_LocalMachine);
        FIdProfile = FStore.GetValues(kRoot, u"Select").value_or(u"");
        FStore.SetSectionType(kList, TRegSectionType::st_LocalMachine);
        FCaption = FIdProfile.empty() ? u"" : FStore.GetValues(kList, FIdProfile).value_or(u"");
    }
    if (!FIdProfile.empty()) {
        if (FPrinterName.empty()) {
            const std::u16string profile = std::u16string(kRoot) + u"\\" + FIdProfile;
            FStore.SetSectionType(profile, TRegSectionType::st_LocalMachine);
            FPrinterName = FStore.GetValues(profile, u"SelectPrinter").value_or(u"");
        }
        const std::u16string current = FFrame.CurrentPrinterName();
        // A printer that isn't installed gives way to the current one. As the printer is part of
        // the section name, the settings looked up are then those stored for the current printer.
        // With neither, nothing is loaded and the simplified view is switched on.
        const bool installed = !FPrinterName.empty() && FFrame.PrinterInstalled(FPrinterName);
        if (installed || !current.empty()) {
            if (!installed)
                FPrinterName = current;
            FStore.SetSectionType(PrinterSection(), TRegSectionType::st_LocalMachine);
            const TStrings list =
                ParseCommaText(FStore.GetValues(PrinterSection(), FFormulSymbol).value_or(u""));
            LoadFromStrings(list);
            // Must follow LoadFromStrings: the FPP line read there sets devModeFormul, which
            // decides the key to try first.
            LoadDevMode();
            return !list.empty();
        }
    }
    FFrame.SetSimpleView(true);
    return false;
}

void TPrintSettingMan::LoadDevMode() {
    FStore.SetSectionType(PrinterSection(), TRegSectionType::st_LocalMachine);
    FDevHex.clear();
    if (devModeFormul)
        FDevHex = FStore.GetValues(PrinterSection(), FFormulSymbol + u"_DevMode").value_or(u"");
    // The printer's shared settings stand in when the form has none of its own.
    if (FDevHex.empty())
        FDevHex = FStore.GetValues(PrinterSection(), u"DevMode").value_or(u"");
    // With nothing stored, the printer's present settings are the baseline, so such a profile
    // doesn't count as modified. The loaded text stays in FDevHex and isn't passed to the frame
    // here.
    OrgDevHex = FDevHex.empty() ? FFrame.CurrentDevModeText() : FDevHex;
}

void TPrintSettingMan::SaveDevMode() {
    FStore.SetSectionType(PrinterSection(), TRegSectionType::st_LocalMachine);
    // One of the two keys is written and the other left untouched, so a form's own settings don't
    // replace the shared ones.
    FStore.SetValues(PrinterSection(), devModeFormul ? FFormulSymbol + u"_DevMode" : u"DevMode",
                     FDevHex);
}

void TPrintSettingMan::deleteStoredKeys() {
    FStore.DeleteSection(std::u16string(kRoot) + u"\\" + FIdProfile);
    FStore.DeleteKey(kList, FIdProfile);
    // With "Select" gone, a Load without an id finds no profile and goes to the simplified view.
    FStore.DeleteKey(kRoot, u"Select");
}

void TPrintSettingMan::Delete() {
    // An empty id would name no profile's section. The id is cleared last, because the stored keys
    // and the list entry are both found by it.
    if (FIdProfile.empty())
        return;
    deleteStoredKeys();
    std::erase_if(Profiles, [&](const std::u16string& l) { return GetNamePart(l) == FIdProfile; });
    FIdProfile.clear();
    FCaption.clear();
}

// ---- change detection ------------------------------------------------------------------------

bool TPrintSettingMan::Modified() const {
    if (!FFrame.HasDocument())
        return false;
    return settingsText() != OrgString || FFrame.CurrentDevModeText() != OrgDevHex;
}

void TPrintSettingMan::SetModified(bool AValue) {
    // Clearing the baseline is enough to force a difference, as the settings text begins with its
    // FPP line and so isn't empty.
    if (AValue) {
        OrgString.clear();
        OrgDevHex.clear();
    } else {
        OrgString = settingsText();
        OrgDevHex = FFrame.CurrentDevModeText();
    }
}

bool TPrintSettingMan::ModifiedDevMode() const {
    return FFrame.HasDocument() && FFrame.CurrentDevModeText() != OrgDevHex;
}

void TPrintSettingMan::SetModifiedDevMode(bool AValue) {
    OrgDevHex = AValue ? std::u16string() : FFrame.CurrentDevModeText();
}

// ---- corrections and defaults ----------------------------------------------------------------

void TPrintSettingMan::AddCorrectName(std::u16string_view ACorrection,
                                      std::u16string_view ALayers) {
    // The layers text is the key and holds one correction at most: the old pair is dropped and the
    // new one goes to the end. From "a=x,b=y", adding z for "a" gives "b=y,a=z"; an empty
    // correction just removes the pair.
    TStrings pairs = ParseCommaText(FCorrectsString);
    std::erase_if(pairs, [&](const std::u16string& p) { return GetNamePart(p) == ALayers; });
    if (!ACorrection.empty())
        pairs.push_back(Line(ALayers, ACorrection));
    FCorrectsString = MakeCommaText(pairs);
}

std::u16string TPrintSettingMan::GetCorrectForLayers(std::u16string_view ALayers) const {
    return ValueOf(ParseCommaText(FCorrectsString), ALayers).value_or(u"");
}

// These defaults live in memory; Save doesn't write them. An unset key reads the same as one set
// to an empty text.
std::u16string TPrintSettingMan::GetDef(std::u16string_view AKey) const {
    const auto it = DefList.find(std::u16string(AKey));
    return it == DefList.end() ? std::u16string() : it->second;
}

void TPrintSettingMan::SetDef(std::u16string_view AKey, std::u16string_view AValue) {
    DefList[std::u16string(AKey)] = AValue;
}

} // namespace vimo::formdoc
