// Loads a built engine library and reports what it answers, as a quick check of a build; given
// a sample PIT-37 (lines "number;value"), it also fills and calculates that return through the
// library's exports and prints its results.
#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/Interface.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace vimo;
using namespace vimo::dti;

// The temporary holder lives until the end of the return expression, so the view is copied into
// UTF-8 before the holder goes.
std::string text(BSTR b) {
    return utf16ToUtf8(BstrHolder(b).view());
}

// Positions printed after the calculation: income, base, tax, tax due, what is left to pay or
// to be refunded.
constexpr uint16_t kResults[] = {37, 38, 39, 41, 99, 103, 112, 113, 116, 126, 127, 128, 129};

// Fills the return line by line, calculates once and prints the results. A missing file or engine
// object throws to main, and an unknown position returns 1. The interface pointers are released on
// return, while main still keeps the library loaded.
int calculateSample(DynamicLibrary& AEngine, const char* APath) {
    std::ifstream in(APath);
    if (!in)
        throw PolishError(u"Nie można otworzyć pliku przykładu: " + utf8ToUtf16(APath));
    auto createSet = AEngine.get<CreateDataTransferSetFn>("CreateDataTransferSet");
    auto set = ComPtr<IDataTransferSet>::attach(createSet(rrPodatnika));
    if (!set)
        throw PolishError(u"Biblioteka obliczeń nie utworzyła zestawu formularzy.");
    auto pit37 =
        ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    if (!pit37)
        throw PolishError(u"Biblioteka obliczeń nie utworzyła zeznania PIT-37.");

    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that the number in an error
        // message matches the file.
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const auto sep = line.find(';');
        // "37;75000" gives 37, as strtoul stops at the separator. A line without one, or without a
        // leading number, gives 0 and is refused below.
        const unsigned long nr =
            sep == std::string::npos ? 0 : std::strtoul(line.c_str(), nullptr, 10);
        // The range is checked before the cast, which would otherwise wrap: 65573 would become 37
        // and fill the wrong position.
        auto item =
            nr > 0 && nr <= UINT16_MAX
                ? ComPtr<IDataTransferItem>::attach(pit37->FindItem(static_cast<uint16_t>(nr)))
                : ComPtr<IDataTransferItem>();
        if (!item) {
            std::fprintf(stderr, "%s:%d: nieznany numer pola zeznania: %s\n", APath, lineNo,
                         line.c_str());
            return 1;
        }
        BstrHolder value(utf8ToUtf16(line.substr(sep + 1)));
        item->SetAsText(value.get());
    }
    set->Calculate();

    std::printf("Przykład %s (PIT-37, rozliczenie indywidualne):\n", APath);
    for (uint16_t nr : kResults) {
        auto item = ComPtr<IDataTransferItem>::attach(pit37->FindItem(nr));
        if (!item)
            continue;
        std::string caption = text(item->Caption());
        // A caption may hold line breaks; each becomes a space to keep one result on one line.
        for (char& c : caption)
            if (c == '\n')
                c = ' ';
        // The code treats the amount as ten-thousandths: 750000000 becomes 7500000 grosze and
        // prints as 75000,00. The sign is printed apart, because -50 grosze divided by 100 is 0
        // and would lose its minus; this way it shows as -0,50.
        const long long grosze = item->GetAsCurr() / 100;
        const long long abs = std::llabs(grosze);
        std::printf("  poz. %3u: %s%11lld,%02lld  %s\n", nr, grosze < 0 ? "-" : " ", abs / 100,
                    abs % 100, caption.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "użycie: %s <biblioteka obliczeń> [przykład PIT-37]\n", argv[0]);
        return 2;
    }
    try {
        vimo::DynamicLibrary engine(argv[1]);
        std::printf("Biblioteka obliczeń: %s\n", argv[1]);
        // The signatures in these calls are written out by hand and the compiler cannot check them
        // against the library, so they must follow its exports exactly. The year read here is also
        // the one the limits are asked for.
        const auto year = engine.get<int32_t (*)()>("GetRokPodatkowy")();
        std::printf("  rok podatkowy: %d\n", year);
        auto limitText = engine.get<BSTR (*)(uint8_t, int32_t)>("LimitPodatkowyAsTextEx");
        for (uint8_t kind = 1; kind <= 31; ++kind) {
            vimo::BstrHolder limit(limitText(kind, year));
            std::printf("  limit %2u: %s\n", kind, vimo::utf16ToUtf8(limit.view()).c_str());
        }
        return argc > 2 ? calculateSample(engine, argv[2]) : 0;
    } catch (const vimo::PolishError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
