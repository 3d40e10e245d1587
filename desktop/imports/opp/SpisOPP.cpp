/*
 * Reads the packed register of public benefit organisations from a file or an OPP library, orders
 * its lines for display and answers lookups by position, KRS and id. The constructor fixes the
 * order once and runs SetFilter, which copies the matching lines into a second list; lookups and
 * positions then refer to that list. A position taken before a filter change may therefore name
 * another entry afterwards. Lines stay raw comma text and are split again at each field read.
 * Texts and banners come from the library first, then from the folder.
 */
#include "desktop/imports/opp/SpisOPP.h"

#include "base/containers/MemFileBuffer.h"
#include "desktop/imports/opp/OPPLibrary.h"

#include "base/containers/SortedList.h"
#include "base/resources/TextResources.h"
#include "base/text/StringRoutines.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace vimo {

namespace {

bool readFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = std::move(s).str();
    return true;
}

std::u16string fieldOf(std::u16string_view line, int field) {
    const std::vector<std::u16string> fields = SplitCommaText(line);
    return field < static_cast<int>(fields.size()) ? fields[field] : std::u16string();
}

// The unpacked register is refused beyond this size (a real one is well under a megabyte).
constexpr size_t kMaxUnpackedRegister = 32u << 20;

bool containsNoCase(std::u16string_view text, std::u16string_view upperWord) {
    return toUpperPl(text).find(upperWord) != std::u16string::npos;
}

} // namespace

size_t DefaultOPPRandomIndex(size_t n) {
    static std::mt19937 generator(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<size_t>(0, n - 1)(generator);
}

std::string OPPRegisterFolder() {
    return moduleFolderOf(reinterpret_cast<const void*>(&OPPRegisterFolder)) + "/resources/opp";
}

std::string OPPRegisterPath() {
    return OPPRegisterFolder() + "/LISTA_OPP";
}

std::vector<std::u16string> UnpackOPPRegister(std::string_view packed) {
    std::string text;
    if (packed.size() > kMaxUnpackedRegister ||
        !inflateZlibStream(packed, text, kMaxUnpackedRegister))
        throw PolishError("Spis organizacji pożytku publicznego jest uszkodzony.");
    return splitLines(cp1250ToUtf16(text));
}

std::vector<std::u16string> ReadOPPRegisterFile(const std::string& path) {
    std::string packed;
    if (!readFileBytes(path, packed))
        throw PolishError("Nie znaleziono spisu organizacji pożytku publicznego: " + path);
    return UnpackOPPRegister(packed);
}

// SetFilter reads this list while it builds its result, so a change shows only after the filter is
// set to a different value.
std::vector<std::u16string>& OPPEnabledList() {
    static std::vector<std::u16string> list;
    return list;
}

TSpisOPP::TSpisOPP(std::vector<std::u16string> registerLines, std::u16string_view glownyKRS,
                   bool useAnyKRS, std::string folder, const TOPPRandomIndex& random)
    : FKRSGlowny(glownyKRS), FFolder(std::move(folder)) {
    // The main organisation goes to the front whichever group it comes from. The empty test
    // matters because a record without a KRS would otherwise equal an unset main one.
    auto place = [&](std::u16string line) {
        if (!FKRSGlowny.empty() && fieldOf(line, OPPFieldKRS) == FKRSGlowny)
            FListaOPP.insert(FListaOPP.begin(), std::move(line));
        else
            FListaOPP.push_back(std::move(line));
    };
    std::vector<std::u16string> rest;
    for (std::u16string& line : registerLines) {
        // Fixed entries are placed at once and the others wait, so the fixed ones come first.
        // Lines A, B!, C, D! with a pick of 0 each time give B, D, A, C; with C as the main
        // organisation, C, B, D, A.
        if (fieldOf(line, OPPFieldPlacement) == u"!")
            place(std::move(line));
        else
            rest.push_back(std::move(line));
    }
    while (!rest.empty()) {
        // Draws without replacement, so each waiting line is placed once; the clamp keeps a
        // supplied pick inside the vector.
        const size_t pick = std::min(random(rest.size()), rest.size() - 1);
        place(std::move(rest[pick]));
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (useAnyKRS)
        FListaOPP.emplace_back(AnyOPPLine);
    // SetFilter returns early when the value is unchanged, and FFilter starts empty. The blank
    // makes the call below run, which drops the hidden entries from the very start.
    FFilter = u" ";
    SetFilter(u"");
}

TSpisOPP TSpisOPP::FromProgramRegister(std::u16string_view glownyKRS, bool useAnyKRS) {
    return TSpisOPP(ReadOPPRegisterFile(OPPRegisterPath()), glownyKRS, useAnyKRS,
                    OPPRegisterFolder());
}

TSpisOPP TSpisOPP::FromLibrary(std::shared_ptr<const TOPPLibrary> library,
                               std::u16string_view glownyKRS, bool useAnyKRS,
                               const TOPPRandomIndex& random) {
    TSpisOPP spis(library ? library->RegisterLines() : std::vector<std::u16string>{}, glownyKRS,
                  useAnyKRS, OPPRegisterFolder(), random);
    spis.FLib = std::move(library);
    return spis;
}

TSpisOPP TSpisOPP::FromChooserRegister(std::u16string_view glownyKRS, bool useAnyKRS) {
    if (std::shared_ptr<const TOPPLibrary> lib =
            FindOPPLibrary(OPPProgramFolder(), OPPProgramName()))
        return FromLibrary(std::move(lib), glownyKRS, useAnyKRS);
    return FromProgramRegister(glownyKRS, useAnyKRS);
}

// The library appends to bytes while the folder read replaces them, so pass an empty string. The
// name comes from register data and must be plain before it is joined to the folder.
bool TSpisOPP::ResourceBytes(std::u16string_view name, std::string& bytes) const {
    if (FLib && FLib->Resource(name, bytes))
        return true;
    if (FFolder.empty() || !IsPlainOPPFileName(name))
        return false;
    return readFileBytes(FFolder + "/" + utf16ToUtf8(name), bytes);
}

std::u16string TSpisOPP::Field(int index, int field) const {
    return fieldOf(GetItems(index), field);
}

std::u16string TSpisOPP::DajTextOPP(int index) const {
    std::string bytes;
    if (!ResourceBytes(DajTekstIDOPP(index), bytes))
        return {};
    return decodeTextBytes(bytes);
}

int TSpisOPP::DajIloscUdzialow(int index) const {
    const std::vector<std::u16string> fields = SplitCommaText(GetItems(index));
    int64_t value = 0;
    if (fields.size() <= OPPFieldShares || !TryStrToIntVal(fields[OPPFieldShares], value))
        return 1;
    // Clamping before the cast keeps large numbers from wrapping: 5000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::u16string TSpisOPP::DajNazweHTA(int index) const {
    std::u16string name = Field(index, OPPFieldArchive);
    if (name.empty() || containsNoCase(name, u".HTA"))
        return name;
    return name + u".hta";
}

bool TSpisOPP::HTAExists(std::u16string_view krs) const {
    const int index = IndexByKRS(krs);
    if (index < 0)
        return false;
    const std::u16string name = DajNazweHTA(index);
    // With a library the folder is not tried, which agrees with CopyHTAToMemFile, where the
    // library is the sole source to copy from.
    if (FLib)
        return FLib->HasResource(name);
    if (FFolder.empty() || !IsPlainOPPFileName(name))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FFolder + "/" + utf16ToUtf8(name), ec);
}

bool TSpisOPP::CopyHTAToMemFile(std::u16string_view krs) const {
    const int index = IndexByKRS(krs);
    if (index < 0)
        return false;
    const std::u16string name = DajNazweHTA(index);
    if (name.empty())
        return false;
    if (GetMemFile(name))
        return true;
    std::string bytes;
    if (!FLib || !FLib->Resource(name, bytes))
        return false;
    TMemFileStream stream;
    stream.Data.assign(bytes.begin(), bytes.end());
    AddMemFile(name, &stream);
    return GetMemFile(name) != nullptr;
}

int TSpisOPP::IndexByKRS(std::u16string_view krs) const {
    const auto& list = current();
    for (size_t i = 0; i < list.size(); ++i)
        if (fieldOf(list[i], OPPFieldKRS) == krs)
            return static_cast<int>(i);
    return -1;
}

int TSpisOPP::IndexById(int id) const {
    const auto& list = current();
    for (size_t i = 0; i < list.size(); ++i) {
        const std::u16string_view line = list[i];
        int64_t value = 0;
        // The id is the text before the first comma; without a comma, find gives npos and substr
        // takes the whole line.
        if (TryStrToIntVal(line.substr(0, line.find(u',')), value) && value == id)
            return static_cast<int>(i);
    }
    return -1;
}

void TSpisOPP::SetFilter(std::u16string_view value) {
    if (value == FFilter)
        return;
    FFilter = value;
    FListaOPPFiltered.clear();
    // Built once and indexed in step with FListaOPP, so that list must not change after the
    // constructor.
    if (FListaOPPUpperCase.empty())
        std::transform(FListaOPP.begin(), FListaOPP.end(), std::back_inserter(FListaOPPUpperCase),
                       [](const std::u16string& line) { return toUpperPl(line); });
    std::vector<std::u16string> words = SplitCommaText(toUpperPl(FFilter));
    if (words.empty())
        words.emplace_back();
    const std::vector<std::u16string>& enabled = OPPEnabledList();
    for (size_t i = 0; i < FListaOPP.size(); ++i) {
        const std::u16string& line = FListaOPP[i];
        if (fieldOf(line, OPPFieldPlacement) == u"H" &&
            std::find(enabled.begin(), enabled.end(), fieldOf(line, OPPFieldKRS)) == enabled.end())
            continue;
        // Words are sought in the whole line, so a town or a phone number matches as well as a
        // name. Empty words after the first are skipped because an empty string is found
        // everywhere.
        const bool take =
            words.front().empty() ||
            std::any_of(words.begin(), words.end(), [&](const std::u16string& w) {
                return !w.empty() && FListaOPPUpperCase[i].find(w) != std::u16string::npos;
            });
        if (take)
            FListaOPPFiltered.push_back(line);
    }
    IsFiltered = true;
}

bool IsPlainOPPFileName(std::u16string_view name) {
    // Refusing a leading dot covers the parent folder name too, and a NUL would end the path early
    // in the system call.
    return !name.empty() && name.front() != u'.' && name.find_first_of(u"/\\:") == name.npos &&
           name.find(u'\0') == name.npos;
}

std::u16string ShortenText(std::u16string_view text, size_t width, std::u16string_view suffix) {
    if (text.size() <= width)
        return std::u16string(text);
    // Width 25 with a suffix of three keeps 22 characters. A suffix longer than width is still
    // added whole.
    const size_t keep = width > suffix.size() ? width - suffix.size() : 0;
    return std::u16string(text.substr(0, keep)) + std::u16string(suffix);
}

std::u16string RemoveTexts(std::u16string_view text, const std::vector<std::u16string>& texts) {
    std::u16string result(text);
    for (const std::u16string& t : texts) {
        // An empty text would be found at 0 for ever and erase nothing.
        if (t.empty())
            continue;
        const std::u16string upperT = toUpperPl(t);
        for (;;) {
            // Searching again from the start also catches a match formed by the previous erase:
            // taking ab out of aabb leaves ab, which then goes as well. The position is found in
            // the upper-case copy and applied to result, so toUpperPl must keep the length.
            const size_t at = toUpperPl(result).find(upperT);
            if (at == std::u16string::npos)
                break;
            result.erase(at, t.size());
        }
    }
    return result;
}

} // namespace vimo
