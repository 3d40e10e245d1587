// Loads a built engine library and reports what it answers, as a quick check of a build.
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"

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
        if (auto year = engine.find<int32_t (*)()>("GetRokPodatkowy"))
            std::printf("  rok podatkowy: %d\n", year());
        return 0;
    } catch (const vimo::PolishError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
