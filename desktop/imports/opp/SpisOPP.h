#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

class TOPPLibrary;

// Picks an index from 0 to n - 1 (n > 0); the register's shuffle and the draw use it.
using TOPPRandomIndex = std::function<size_t(size_t n)>;
// The process-wide pseudo-random pick, seeded once from the clock.
size_t DefaultOPPRandomIndex(size_t n);

// The register's fields, counted from 0, of one comma-text record of 20 fields.
enum TOPPField : int {
    OPPFieldId = 0,
    OPPFieldKRS = 1,
    OPPFieldName = 2,
    OPPFieldStreet = 3,
    OPPFieldPostCode = 4,
    OPPFieldTown = 5,
    OPPFieldPhone = 6,
    OPPFieldMail = 7,
    OPPFieldWeb = 8,
    OPPFieldTextId = 9,
    OPPFieldBanner = 10,
    OPPFieldBannerWidth = 11,
    OPPFieldBannerHeight = 12,
    OPPFieldPlacement = 13,
    OPPFieldFax = 14,
    OPPFieldNIP = 15,
    OPPFieldShares = 16,
    OPPFieldPurpose = 17,
    OPPFieldPage = 18,
    OPPFieldArchive = 19,
};

// The record of "any organisation", appended on request.
inline constexpr std::u16string_view AnyOPPLine = u"9099,???,\"Dowolna OPP\",,,,,,,,,,0,,,,,,,";

// Where the program looks for the packed register: resources/opp/LISTA_OPP beside the program.
std::string OPPRegisterFolder();
std::string OPPRegisterPath();

// The lines of a packed register (a zlib stream of Windows-1250 text). Throws PolishError when
// the data is damaged.
std::vector<std::u16string> UnpackOPPRegister(std::string_view packed);
// The same for a register file. Throws PolishError when the file is missing or damaged.
std::vector<std::u16string> ReadOPPRegisterFile(const std::string& path);

// Organisations on one page of the list.
inline constexpr int OPPPageSize = 50;

// The process-wide list of KRS numbers whose hidden entries ("H") are shown.
std::vector<std::u16string>& OPPEnabledList();

// The register as the chooser shows it: the main organisation first, then the entries fixed
// in place ("!") in register order, then the rest in a new random order; narrowed by a filter.
class TSpisOPP {
public:
    // folder: where the texts and description archives named by the register lie (may be
    // empty: there are none).
    TSpisOPP(std::vector<std::u16string> registerLines, std::u16string_view glownyKRS,
             bool useAnyKRS, std::string folder = {},
             const TOPPRandomIndex& random = DefaultOPPRandomIndex);
    // Reads the register from OPPRegisterPath(); throws PolishError when it cannot be read.
    static TSpisOPP FromProgramRegister(std::u16string_view glownyKRS, bool useAnyKRS);
    // The register of an OPP library, whose resources (texts, banners, archives, style sheet)
    // then serve the list; the program's folder serves what the library lacks.
    static TSpisOPP FromLibrary(std::shared_ptr<const TOPPLibrary> library,
                                std::u16string_view glownyKRS, bool useAnyKRS,
                                const TOPPRandomIndex& random = DefaultOPPRandomIndex);
    // The chooser's register: from the OPP library beside the program when one is accepted,
    // else the program's own (throws PolishError when that cannot be read).
    static TSpisOPP FromChooserRegister(std::u16string_view glownyKRS, bool useAnyKRS);

    int Count() const { return static_cast<int>(current().size()); }
    const std::u16string& GetItems(int index) const { return current().at(index); }
    // One field of a line of the current list; empty when the record is shorter.
    std::u16string Field(int index, int field) const;

    std::u16string DajKRSOPP(int index) const { return Field(index, OPPFieldKRS); }
    std::u16string TworzNazweOPP(int index) const { return Field(index, OPPFieldName); }
    std::u16string DajTekstIDOPP(int index) const { return Field(index, OPPFieldTextId); }
    // The description text named by field 9, read from the register's folder (Windows-1250);
    // empty when it is missing or its name is not a plain file name.
    std::u16string DajTextOPP(int index) const;
    // Field 16 as an integer; 1 when missing or not a number.
    int DajIloscUdzialow(int index) const;
    std::u16string DajCelWplat(int index) const { return Field(index, OPPFieldPurpose); }
    // Field 19 with ".hta" appended unless it already holds ".HTA" in any case.
    std::u16string DajNazweHTA(int index) const;
    // Whether the description archive of the entry with that KRS is held by the register's
    // library (with one), else lies in the register's folder.
    bool HTAExists(std::u16string_view krs) const;
    // Puts the description archive that the register's library holds for that KRS into the
    // in-memory file store under its archive name, unless a file of that name is there
    // already. True when the store holds the archive afterwards.
    bool CopyHTAToMemFile(std::u16string_view krs) const;
    // The bytes of a resource named by the register (banner, style sheet): from the library
    // when it has one, else the plain-named file of the register's folder; false when none.
    bool ResourceBytes(std::u16string_view name, std::string& bytes) const;
    // The library whose register this is; null for the program's own register.
    const TOPPLibrary* Library() const { return FLib.get(); }

    // Index in the current list; -1 when none.
    int IndexByKRS(std::u16string_view krs) const;
    int IndexById(int id) const;

    // Words separated by commas or blanks (quoted parts kept together); an entry is listed
    // when any word occurs in it in any letter case, every entry for no words.
    void SetFilter(std::u16string_view value);
    const std::u16string& Filter() const { return FFilter; }

    // The HTML page APageNum (from 1) of the current list, 50 organisations a page; with a KRS
    // only that organisation under its own heading; bezWyboru: view only, nothing to choose.
    std::u16string BuildOPPListPage(int APageNum, std::u16string_view krs, bool bezWyboru) const;

    // The ordered register, unfiltered.
    const std::vector<std::u16string>& AllLines() const { return FListaOPP; }

private:
    const std::vector<std::u16string>& current() const {
        return IsFiltered ? FListaOPPFiltered : FListaOPP;
    }

    std::vector<std::u16string> FListaOPP;
    std::vector<std::u16string> FListaOPPUpperCase;
    std::vector<std::u16string> FListaOPPFiltered;
    std::u16string FFilter;
    bool IsFiltered = false;
    std::u16string FKRSGlowny;
    std::string FFolder;
    std::shared_ptr<const TOPPLibrary> FLib;
};

// Whether a register-named file (text, archive) may be opened from the register's folder:
// a plain file name, no folder part, not hidden.
bool IsPlainOPPFileName(std::u16string_view name);

// The text when it is not longer than width; else its first width minus the suffix's length
// characters followed by the suffix.
std::u16string ShortenText(std::u16string_view text, size_t width, std::u16string_view suffix);
// The text with every occurrence of each listed text removed, without regard to case.
std::u16string RemoveTexts(std::u16string_view text, const std::vector<std::u16string>& texts);

} // namespace vimo
