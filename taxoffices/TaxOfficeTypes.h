#pragma once

// The selection records of the directory's choice tables, shared by the library and the
// program's form modules. Field order as published (value, shown text, kind, reserve), with
// the platform's own pointer size.

#include <cstdint>

namespace vimo::taxoffices {

// Entry 0 of every table is its header: empty value, the caption as text, kind 2.
inline constexpr uint8_t kHeaderEntry = 2;

struct TRTabWyboruWS {
    const char16_t* w;
    const char16_t* o;
    uint8_t d;
    uint8_t zapas[11];
};
using PTabWyboruWS = const TRTabWyboruWS*;

// The 8-bit family's record: Windows-1250 texts.
struct TRTabWyboruA {
    const char* w;
    const char* o;
    uint8_t d;
    uint8_t zapas[10];
};

} // namespace vimo::taxoffices
