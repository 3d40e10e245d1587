// The TaxPro/Puzzle import: the PIT-5/PIT-5L export files of the taxpayer and the spouse (in
// the data folder's "PUZZLE" folder), with the client list and the client's person data of the
// accounting-office program beside them, listed as the dialog lists them (`UpdateDataList`)
// and read into a PIT-36 or PIT-36L set (`TPuzzleImport::CzytajDane2015`). The first byte
// chooses the settlement way and how the questions are answered.
#include "base/ini/IniFile.h"
#include "desktop/imports/taxpro/PuzzleImport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <filesystem>

using namespace vimo;
using namespace vimo::imports;

namespace {

constexpr const char* kFiles[] = {
    "PUZZLE/1p.dta",
    "PUZZLE/1m.dta",
    "sPodat.ini",
    "DANE0001.OBS/danest.dta",
};
constexpr size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t switches = data[0];
    const std::string root = fuzz::scratchFolder() + "/puzzle";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root + "/PUZZLE", ec);
    const auto parts = fuzz::partsOf(fuzz::bytesOf(data + 1, size - 1), kFileCount);
    for (size_t i = 0; i < kFileCount; ++i)
        if (!parts[i].empty())
            fuzz::putFile(root + "/" + kFiles[i], parts[i]);
    const std::u16string dataDir = utf8ToUtf16(root) + u"/";

    try {
        for (const TExportFile& f : UpdateDataList(dataDir))
            if (f.FileName.empty())
                __builtin_trap();

        calc::modules::TForm_Import2015 dialog;
        TPreviousYearReader reader(dialog);
        TPuzzleImport imp(dialog, reader);
        imp.GravetDataDir = dataDir;
        switch (switches & 3) {
        case 1:
            imp.c_CzyWspolne = true;
            break;
        case 2:
            imp.c_CzyOsobne = true;
            break;
        case 3:
            imp.c_CzySamotne = true;
            break;
        default:
            break;
        }
        imp.FFileName = {dataDir + u"PUZZLE/1p.dta", dataDir + u"PUZZLE/1m.dta"};
        int question = 0;
        imp.AskYesNo = [&](std::u16string_view, std::u16string_view) {
            return ((switches >> (2 + question++ % 5)) & 1) != 0;
        };
        imp.PickVariant = [&](std::u16string_view,
                              const TLines& lines) -> std::optional<std::u16string> {
            if (lines.empty() || (switches & 0x80))
                return std::nullopt;
            return lines.back();
        };
        (void)imp.CzytajDane2015();
    } catch (const PolishError&) {
    }
    return 0;
}
