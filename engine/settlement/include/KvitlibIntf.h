#pragma once

// The exports of the outside receipt library (libKvitlib.so) that the engine calls. Wide
// texts are BSTRs: out parameters receive a new one the engine frees, arguments are owned by
// the engine.

#include "platform/Bstr.h"

#include <cstdint>

extern "C" {
// The symbol of the receipt layout the library serves ("UPOA_4").
using SymbolUPOAFn = void (*)(BSTR* Symbol);
// The receipt fields as "number=value" lines; the result is handed on unchanged.
using WypelnijUPO_p1Fn = uint8_t (*)(BSTR* Fields, const char16_t* XML, const char16_t* UPO,
                                     const char16_t* KodyUS, const char16_t* Extra, uint8_t Flag);
// The tax-office code schema of version 3.0 (4.0) as text.
using DajKodyUrzedowSkarbowychFn = void (*)(BSTR* Text);
}
