/*
 * Reads a 2015 set file into a set of the 2015 engine, from which the import tree is then built.
 * LoadZestaw first reads the blocks into vPITDataList, checks the year by their symbols, and then
 * goes through the documents in file order. A document's alias selects the form to create, for an
 * annex together with the symbol of its main document, and its field lines fill the items.
 * Problems are gathered as messages in FErrors while the reading goes on where it can.
 * LoadImportDataFromZestaw needs both a loaded set and an earlier call of OpenDefinitions.
 */
#include "importer/ZestawOld.h"

#include "base/containers/SortedList.h"
#include "base/formats/W7QFile.h"
#include "base/setdocs/DataTextReader.h"
#include "base/setdocs/PreviousYearFile.h"
#include "base/setdocs/SetYear.h"
#include "importer/ConvertDefFile.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vimo::importer {

namespace {

// The 2015 engine library declares its export as every engine does, with the current year's
// types (the two years' sets have one layout): it is called through that type, never through
// the 2015 interface's, which would call a function through a pointer of another type.
dti2015::IDataTransferSet* createSet2015(dti2015::CreateDataTransferSetFn entry, uint8_t kind) {
    const auto create = reinterpret_cast<dti::CreateDataTransferSetFn>(entry);
    return reinterpret_cast<dti2015::IDataTransferSet*>(create(kind));
}

using dti2015::TVimo;

// One kind of annex that a main document can have, with the alias patterns of the taxpayer's and
// the spouse's copy. "%n" stands for the number of the annex; a pattern without it means number 1.
struct AnnexRow {
    TVimo main;
    TVimo annex;
    const char16_t* taxpayer;
    const char16_t* spouse;
};

// createMainForm casts the row index to the 2015 kind and the column index to the person, so the
// rows must keep the order of the enum and the taxpayer must come first.
const char16_t* const kMainPatterns[8][2] = {
    {u"PIT16A_9", u"PIT16A_9_M"}, {u"PIT19A_8", u"PIT19A_8_M"}, {u"P28_19", u"P28_19_M"},
    {u"PIT36_22", u"PIT36_22_M"}, {u"P36L_11", u"P36L_11_M"},   {u"PIT37_22", u"PIT37_22_M"},
    {u"PIT38_11", u"PIT38_11_M"}, {u"PIT39_7", u"PIT39_7_M"}};

const AnnexRow kAnnexRows[] = {
    {dti2015::PIT28, dti2015::PIT28A, u"PIT28A_Z%n", u"PIT28A_MAL_Z%n"},
    {dti2015::PIT28, dti2015::PIT28B, u"PIT28B_Z%n", u"PIT28B_MAL_Z%n"},
    {dti2015::PIT28, dti2015::PIT2K, u"PIT2K", u"PIT2K_M"},
    {dti2015::PIT28, dti2015::PITD, u"PITD", u"PITD_M"},
    {dti2015::PIT28, dti2015::PITO, u"PITO_28_Z%n", u"PITO_28_MAL_Z%n"},
    {dti2015::PIT36, dti2015::PIT2K, u"PIT2K", u"PIT2K_M"},
    {dti2015::PIT36, dti2015::PITB, u"PITB_Z%n", u"PITB_M_Z%n"},
    {dti2015::PIT36, dti2015::PITD, u"PITD", u"PITD_M"},
    {dti2015::PIT36, dti2015::PITM, u"PITM_Z%n", u"PITM_M_Z%n"},
    {dti2015::PIT36, dti2015::PITO, u"PITO_Z%n", u"PITO_M_Z%n"},
    {dti2015::PIT36, dti2015::PITZ, u"PITZ", u"PITZ_M"},
    {dti2015::PIT36, dti2015::PITZG, u"PITZG_Z%n", u"PITZG_M_Z%n"},
    {dti2015::PIT36L, dti2015::PITB, u"PITB_Z%n", u"PITB_M_Z%n"},
    {dti2015::PIT36L, dti2015::PITZ, u"PITZ", u"PITZ_M"},
    {dti2015::PIT36L, dti2015::PITZG, u"PITZG36L_Z%n", u"PITZG36L_M_Z%n"},
    {dti2015::PIT37, dti2015::PIT2K, u"PIT2K", u"PIT2K_M"},
    {dti2015::PIT37, dti2015::PITD, u"PITD", u"PITD_M"},
    {dti2015::PIT37, dti2015::PITO, u"PITO_Z%n", u"PITO_M_Z%n"},
    {dti2015::PIT38, dti2015::PITZG, u"PITZG38_Z%n", u"PITZG38_M_Z%n"},
    {dti2015::PIT39, dti2015::PITZG, u"PITZG39_Z%n", u"PITZG39_M_Z%n"},
};

// Project symbols of main documents by 2015 kind (empty: none).
const char16_t* const kProjectSymbols[dti2015::kVimoCount] = {
    u"PIT16A_9", u"PIT19A_8", u"P28_19",   u"PIT36_22", u"P36L_11", u"PIT37_22", u"PIT38_11",
    u"PIT39_7",  u"P28A_16",  u"P28B_13A", u"PIT2K_8A", u"PITB_14", u"PITD_25",  u"PITM_7",
    u"PITO_21",  u"PITZ_6",   u"PITZG_5A", u"ORZU_2B",  u"SPROF_1", u"",         u"",
    u"",         u"UPOA_4",   u"USP1_2",   u"USP5_2"};

std::u16string upper(std::u16string_view s) {
    return toUpperPl(s);
}

// Drops plain and no-break spaces, which group digits in amounts: "1 234,50" becomes "1234,50",
// while ParseCommaNumber would refuse it with the space inside.
std::u16string withoutBlanks(std::u16string_view s) {
    std::u16string r;
    for (char16_t c : s)
        if (c != u' ' && c != u'\u00A0')
            r.push_back(c);
    return r;
}

// Days from 1 January 1970 in the Gregorian calendar. The year is counted from March, so that a
// leap day falls at its end, and is split into eras of 400 years, or 146097 days. For 1-1-1970 the
// era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Sets an item from the text of one element, by the item's type.
void setTyped(dti::IDataTransferItem* item, std::u16string_view text, bool stripBlanks) {
    // Numbers and dates that cannot be read are set as 0, not left alone. Integers lose their
    // fraction: "12,7" gives 12. Text, bits and yes/no items are not handled here but in
    // fillValues.
    const std::u16string value = stripBlanks ? withoutBlanks(text) : std::u16string(text);
    long double number = 0;
    switch (item->DataType()) {
    case dti::dtt_Integer:
        item->SetAsInt(ParseCommaNumber(value, number) ? static_cast<int32_t>(number) : 0);
        break;
    case dti::dtt_Float:
        item->SetAsFloat(ParseCommaNumber(value, number) ? number : 0);
        break;
    case dti::dtt_Currency:
        // An amount is kept in ten-thousandths, "12,34" as 123400. It is rounded because the
        // product may fall just below the whole number, and a cast would cut it to 123399.
        item->SetAsCurr(ParseCommaNumber(value, number)
                            ? static_cast<int64_t>(std::llround(number * 10000.0L))
                            : 0);
        break;
    case dti::dtt_DateTime: {
        double days = 0;
        item->SetAsDate(ParseDayMonthYear(text, days) ? days : 0);
        break;
    }
    default:
        break;
    }
}

// A yes/no answer as the document wrote it: a check box ("1", "True", "Tak") or the bits of a
// single box ("01"); anything else is no.
bool zestawOldYesNo(std::u16string_view text) {
    const std::u16string t = toUpperPl(withoutBlanks(text));
    if (t == u"TRUE" || t == u"TAK")
        return true;
    if (t.empty() || t.find_first_not_of(u"01") != std::u16string::npos)
        return false;
    // By now the text holds zeros and ones alone, and a single 1 in it makes a yes: "00" is no,
    // "10" is yes.
    return t.find(u'1') != std::u16string::npos;
}

} // namespace

// Reads a number with a decimal comma: it is turned into the dot that strtold expects in the "C"
// locale. The whole text must be used up, so "12,5x" fails. value may be written even then and
// counts only when the result is true.
bool ParseCommaNumber(std::u16string_view text, long double& value) {
    std::string s;
    for (char16_t c : text) {
        if (c == u',')
            s.push_back('.');
        else if (c < 128)
            s.push_back(static_cast<char>(c));
        else
            return false;
    }
    if (s.empty())
        return false;
    char* end = nullptr;
    value = std::strtold(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Accepts 1 to 65535 in plain digits. The limit of five digits keeps n from overflowing, and the
// ban on a leading zero also rules out 0 itself. On failure number keeps its old value.
bool ParseFieldNumber(std::u16string_view text, int& number) {
    if (text.empty() || text.size() > 5 || text[0] == u'0')
        return false;
    int n = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    if (n > 0xFFFF)
        return false;
    number = n;
    return true;
}

bool ParseDayMonthYear(std::u16string_view text, double& days) {
    int d = 0, m = 0, y = 0;
    const std::string s = utf16ToUtf8(text);
    if (std::sscanf(s.c_str(), "%d-%d-%d", &d, &m, &y) != 3 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    // Dates are counted from 30 December 1899, the zero day of OLE dates, so "1-1-1900" gives 2.
    days =
        static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                            daysFromCivil(1899, 12, 30));
    return true;
}

// Puts the digits of the alias into the pattern and then compares the two whole. For "PITB_Z12"
// and "PITB_Z%n" the Z is at 5, the digits from 6 on are "12", the pattern becomes "PITB_Z12" and
// number 12. Without "%n" number stays 1. "Z0" and "Z01" match nothing, since ParseFieldNumber
// refuses a leading zero.
bool MatchAliasPattern(std::u16string_view alias, std::u16string_view pattern, int& number) {
    number = 1;
    if (alias.empty() || pattern.empty())
        return false;
    std::u16string p(pattern);
    std::u16string run;
    const auto at = upper(p).find(u"Z%N");
    if (at != std::u16string::npos) {
        for (size_t i = at + 1; i < alias.size() && alias[i] >= u'0' && alias[i] <= u'9'; ++i)
            run.push_back(alias[i]);
        if (!run.empty())
            p.replace(at + 1, 2, run);
    }
    if (!sameTextPl(alias, p))
        return false;
    // A number no form has (as many digits as the alias holds) matches nothing, rather than
    // wrap round into one of the small numbers.
    if (!run.empty() && !ParseFieldNumber(run, number))
        return false;
    return true;
}

// Gives the first element of the first line with this key. A missing key and an empty value look
// the same to the caller: both give an empty text.
std::u16string TPITData::GetValues(std::u16string_view key) const {
    for (const auto& line : lines) {
        const auto eq = line.find(u'=');
        if (eq == std::u16string::npos || !sameTextPl(std::u16string_view(line).substr(0, eq), key))
            continue;
        const auto value = std::u16string_view(line).substr(eq + 1);
        if (value.empty())
            return {};
        const auto parts = SplitCommaText(value);
        return parts.empty() ? std::u16string() : parts.front();
    }
    return {};
}

std::u16string TCustomZestawOld::Errors() const {
    std::u16string r;
    for (const auto& e : FErrors) {
        if (!r.empty())
            r += u"\r\n";
        r += e;
    }
    return r;
}

void TCustomZestawOld::addRefusedLine(std::u16string_view alias, std::u16string_view key) {
    // The key as the file holds it, cut: a damaged file may hold a line of any length.
    constexpr size_t kShown = 20;
    std::u16string shown(key.substr(0, kShown));
    if (key.size() > kShown)
        shown += u"…";
    std::u16string text = u"Błędny numer pola \"" + shown + u"\" w danych formularza o symbolu: " +
                          std::u16string(alias) + u"; wiersz pominięto.";
    FErrors.push_back(text);
    FRefusedLines.push_back(std::move(text));
}

// The first file opened stays; a later call with another name changes nothing.
void TCustomZestawOld::OpenDefinitions(const std::string& fileName) {
    if (!ConvertDefFile)
        ConvertDefFile = std::make_unique<TConvertDefFile>(fileName);
}

void TCustomZestawOld::LoadImportDataFromZestaw(ComPtr<TCustomFormSection>& rootOut) {
    if (!FZestaw || !ConvertDefFile)
        return;
    BuildImportTree(Year2015(), FZestaw.get(), FZestaw->GetRodzajRozliczenia(), *ConvertDefFile,
                    &rootOut, FForms);
}

// Aliases number forms from 1 and the engine from 0, hence n - 1. An alias that fits none of the
// patterns gives an empty pointer, which LoadZestaw reports.
ComPtr<IDataTransferForm> TZestawOldVimoZOQ::createMainForm(const std::u16string& alias) {
    for (int kind = 0; kind < 8; ++kind)
        for (int person = 0; person < 2; ++person) {
            int n = 1;
            if (!MatchAliasPattern(alias, kMainPatterns[kind][person], n))
                continue;
            return ComPtr<IDataTransferForm>::attach(FZestaw->GetPIT(
                static_cast<TVimo>(kind), static_cast<dti::TKogoDanePIT>(person), n - 1, 1));
        }
    return {};
}

ComPtr<IDataTransferForm> TZestawOldVimoZOQ::createAnnex(const std::u16string& alias,
                                                         const TPITData& main) {
    // The kind of the main document comes from its symbol, not its alias. Empty table entries are
    // skipped, or an empty symbol would match one of them. With -1 no row fits and no annex is
    // made.
    int mainKind = -1;
    for (int k = 0; k < dti2015::kVimoCount; ++k)
        if (*kProjectSymbols[k] && sameTextPl(main.FSymbol, kProjectSymbols[k]))
            mainKind = k;
    for (const auto& row : kAnnexRows) {
        if (row.main != mainKind)
            continue;
        for (int person = 0; person < 2; ++person) {
            int n = 1;
            if (!MatchAliasPattern(alias, person == 0 ? row.taxpayer : row.spouse, n))
                continue;
            // If the main document's own form could not be made, its annexes cannot be made
            // either.
            if (!main.FDataTransferForm)
                return {};
            auto pitForm = main.FDataTransferForm.query<dti2015::IDataTransferPITForm>(
                dti2015::IID_IDataTransferPITForm);
            if (!pitForm)
                return {};
            return ComPtr<IDataTransferForm>::attach(
                pitForm->GetPIT(row.annex, static_cast<dti::TKogoDanePIT>(person), n - 1, 1));
        }
    }
    return {};
}

namespace {

// Fills the form from the document's field lines; a line whose field number does not read as
// one (digits only, 1 to 65535: "37abc" or "4294967333" are not 37) is left out and its key
// goes to `refused`.
void fillValues(const TPITData& doc, IDataTransferForm* form,
                std::vector<std::u16string>& refused) {
    for (const auto& line : doc.lines) {
        const auto eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        int number = 0;
        if (!ParseFieldNumber(std::u16string_view(line).substr(0, eq), number)) {
            refused.push_back(line.substr(0, eq));
            continue;
        }
        // A well-formed number that the form does not have is passed over without a message,
        // unlike a malformed one.
        auto item =
            ComPtr<dti::IDataTransferItem>::attach(form->FindItem(static_cast<uint16_t>(number)));
        if (!item)
            continue;
        const auto elements = SplitCommaText(std::u16string_view(line).substr(eq + 1));
        if (elements.empty())
            continue;
        const auto type = item->DataType();
        // An empty first element leaves the value as the engine set it; the named elements after
        // it are still read.
        if (!elements[0].empty()) {
            switch (type) {
            case dti::dtt_Text:
                item->SetAsString(BstrHolder(elements[0]).get());
                break;
            case dti::dtt_Bits:
                item->SetAsText(BstrHolder(elements[0]).get());
                break;
            case dti::dtt_Bool:
                item->SetAsBool(zestawOldYesNo(elements[0]) ? 1 : 0);
                break;
            default:
                setTyped(item.get(), elements[0], true);
            }
        }
        for (size_t i = 1; i < elements.size(); ++i) {
            const auto& e = elements[i];
            const auto at = e.find(u'=');
            if (at == std::u16string::npos)
                continue;
            const auto name = toUpperPl(std::u16string_view(e).substr(0, at));
            const std::u16string value = e.substr(at + 1);
            // F is read after the first element, so for numbers and dates its value replaces the
            // one just set. Its blanks are not stripped. VV goes to the formatted value and leaves
            // the value itself alone.
            if (name == u"F" && (type == dti::dtt_Integer || type == dti::dtt_Float ||
                                 type == dti::dtt_Currency || type == dti::dtt_DateTime))
                setTyped(item.get(), value, false);
            else if (name == u"VV")
                item->SetFormattedValue(BstrHolder(value).get());
        }
    }
}

} // namespace

// True means that a set exists and a non-empty document was met, not that its forms were all made:
// a failed form, a refused line or a damaged later block shows in the messages alone. The caller
// should therefore look at Errors after a success too.
bool TZestawOldVimoZOQ::LoadZestaw(const std::u16string& fileName,
                                   ComPtr<dti2015::IDataTransferSet>& set) {
    const app::TPreviousYearFile examined = app::ExaminePreviousYearFile(fileName);
    if (examined.Kind == app::TPreviousYearFileKind::Missing) {
        AddError(u"Brak bliku: " + fileName);
        return false;
    }
    vPITDataList.clear();
    set = nullptr;
    // A file that is no set at all (a data text, a folder, an empty file, other bytes) is told
    // for what it is, not as a damaged set.
    if (examined.Kind != app::TPreviousYearFileKind::Set) {
        AddError(app::NotASetFileMessage(fileName, examined));
        return false;
    }
    // The documents are read first: a file that is not a 2015 set (another year's set, or
    // no set at all) is refused whole, before a set or a form is built from it.
    std::unique_ptr<TW7QFile> opened;
    try {
        opened = std::make_unique<TW7QFile>(fileName, false);
    } catch (const PolishError& e) {
        // Not even the start of the container can be read (a set cut short): the container's
        // own words, with no block to name.
        AddError(e.text());
        return false;
    }
    int block = 0;
    try {
        TW7QFile& file = *opened;
        while (!file.Eof()) {
            ++block;
            std::vector<std::u16string> lines;
            // Cleared before the block is loaded, so that the test below sees the state of this
            // block and not of an earlier one.
            file.SetErr(w7qOk);
            file.LoadBlock(lines);
            // A block whose checksum does not match is damaged: nothing from it is taken.
            if (file.Err() == w7qDamagedData)
                throw EW7QError(w7qDamagedData, u"");
            auto doc = std::make_unique<TPITData>();
            for (const auto& line : lines) {
                // Lines that begin with a digit are field lines, kept for GetValues and
                // fillValues; the others describe the document.
                if (!line.empty() && line[0] >= u'0' && line[0] <= u'9') {
                    doc->lines.push_back(line);
                    continue;
                }
                if (line.find(u'=') == std::u16string::npos)
                    continue;
                const app::TDataTextEntry entry = app::DataTextEntryOf(line);
                const auto value = upper(entry.Value);
                if (entry.Key == u"ALIAS")
                    doc->FAlias = value;
                else if (entry.Key == u"PROJECTSYMBOL")
                    doc->FSymbol = value;
                else if (entry.Key == u"ID")
                    doc->FID = value;
                else if (entry.Key == u"MDID1")
                    doc->FMDID = value;
            }
            // The symbol can stand in for the alias because the taxpayer's main patterns are the
            // project symbols themselves, such as PIT36_22.
            if (doc->FAlias.empty())
                doc->FAlias = doc->FSymbol;
            doc->FEmpty = lines.empty();
            vPITDataList.push_back(std::move(doc));
        }
    } catch (...) {
        // A damaged block ends the reading; what was read before it stays.
        FTruncated = true;
        // This must be the first message in the list: the rotation at the end of the load moves
        // the front one to the back.
        AddError(u"Uszkodzony blok nr " + utf8ToUtf16(std::to_string(block)) + u" w pliku: " +
                 fileName + u". Odczytano tylko dokumenty zapisane przed nim.");
    }
    std::vector<std::u16string> symbols;
    for (const auto& d : vPITDataList)
        symbols.push_back(d->FSymbol);
    if (const app::TSetYear year = app::SetYearOfForms(symbols); year != app::TSetYear::Year2015) {
        // Damaged before any document could be read, the file says only that.
        if (!(FTruncated && year == app::TSetYear::Unknown && vPITDataList.empty())) {
            // The message about the wrong year replaces the earlier ones, that of a damaged block
            // included.
            FErrors = {app::NotA2015SetMessage(fileName, year)};
            FTruncated = false;
        }
        vPITDataList.clear();
        set = nullptr;
        return false;
    }
    bool result = false;
    // If filling a form throws, the set would stay in the initializing state switched on below;
    // the guard switches it off on the way out.
    auto reset = ScopeGuard([this] {
        if (FZestaw)
            FZestaw->SetinitializingValues(0);
    });
    for (const auto& doc : vPITDataList) {
        TPITData& d = *doc;
        if (d.FEmpty)
            continue;
        // The first non-empty document with 1 to 4 in field 1005 creates the set, "3" giving kind
        // 3. Documents before it are passed over, with a message if the field is missing or empty
        // and without one if it holds something else.
        if (!FZestaw) {
            const auto kind = d.GetValues(u"1005");
            if (kind.empty())
                AddError(u"Błąd w danych formularza o symbolu: " + d.FAlias);
            else if (kind == u"1" || kind == u"2" || kind == u"3" || kind == u"4")
                FZestaw = ComPtr<dti2015::IDataTransferSet>::attach(
                    createSet2015(FCreateSet, static_cast<uint8_t>(kind[0] - u'0')));
        }
        if (!FZestaw)
            continue;
        result = true;
        ComPtr<IDataTransferForm> form;
        if (!d.FMDID.empty()) {
            // The main document is one read before this one.
            const TPITData* main = nullptr;
            // The search ends at the document itself, so it cannot be its own main document. It
            // does not stop at a match: if an ID occurs twice, the nearest one before wins.
            for (const auto& other : vPITDataList) {
                if (other.get() == &d)
                    break;
                if (sameTextPl(other->FID, d.FMDID))
                    main = other.get();
            }
            if (!main) {
                AddError(u"Błąd danych - nie odnaleziono formularza o ID: " + d.FMDID);
                continue;
            }
            form = createAnnex(d.FAlias, *main);
        } else
            form = createMainForm(d.FAlias);
        if (!form) {
            AddError(u"Błąd inicjalizacji formularza o symbolu: " + d.FAlias);
            continue;
        }
        // Stored in the document so that later annexes can reach their main form through
        // createAnnex.
        d.FDataTransferForm = form;
        FForms.push_back(form);
        FZestaw->SetinitializingValues(1);
        std::vector<std::u16string> refused;
        fillValues(d, form.get(), refused);
        FZestaw->SetinitializingValues(0);
        for (const auto& key : refused)
            addRefusedLine(d.FAlias, key);
    }
    // The message of a damaged block closes the list, after those of the documents before it.
    if (FTruncated && !FErrors.empty())
        std::rotate(FErrors.begin(), FErrors.begin() + 1, FErrors.end());
    set = FZestaw;
    return result;
}

} // namespace vimo::importer
