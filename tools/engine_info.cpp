// Loads a built engine library and reports what it answers, as a quick check of a build.
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "użycie: %s <biblioteka obliczeń>\n", argv[0]);
        return 2;
    }
    try {
        vimo::DynamicLibrary engine(argv[1]);
        std::printf("Biblioteka obliczeń: %s\n", argv[1]);
        const auto year = engine.get<int32_t (*)()>("GetRokPodatkowy")();
        std::printf("  rok podatkowy: %d\n", year);
        auto limitText = engine.get<BSTR (*)(uint8_t, int32_t)>("LimitPodatkowyAsTextEx");
        for (uint8_t kind = 1; kind <= 31; ++kind) {
            vimo::BstrHolder text(limitText(kind, year));
            std::printf("  limit %2u: %s\n", kind, vimo::utf16ToUtf8(text.view()).c_str());
        }
        return 0;
    } catch (const vimo::PolishError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
