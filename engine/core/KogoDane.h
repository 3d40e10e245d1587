#pragma once

// The person a node belongs to (TKogoDane), the grammatical cases used when a message names
// the person (TDeklinacja), and the interface IKogoDane that person-bound forms, annexes and
// sections answer.

#include "platform/Interface.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

enum class TKogoDane : uint8_t { kdUndef, kdPod, kdMal };
using enum TKogoDane;

enum class TDeklinacja : uint8_t {
    dekMianKtoCo,
    dekDopKogoCzego,
    dekCelKomuCzemu,
    dekBierKogoCo,
    dekNarzZKimZCzym,
    dekMiejOKimOCzym,
    dekWolacz
};
using enum TDeklinacja;

// {DADCE826-0DAE-4DDD-8F8C-22B477D31783}
inline constexpr TGUID IID_IKogoDane = {
    0xDADCE826, 0x0DAE, 0x4DDD, {0x8F, 0x8C, 0x22, 0xB4, 0x77, 0xD3, 0x17, 0x83}};

struct IKogoDane : IInterface {
    virtual TKogoDane GetKogoDane() = 0;

protected:
    ~IKogoDane() = default;
};

// Synchronisation context texts of person-bound fields.
inline constexpr std::u16string_view kKontekstPodatnika = u"{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}";
inline constexpr std::u16string_view kKontekstMalzonka = u"{7DFE8B52-8F1D-426B-B12E-18ADF556493F}";
// The context text of a person ('' for kdUndef).
std::u16string KogoDaneContext(TKogoDane AKogo);

std::u16string KogoDaneToStr(TKogoDane AKogo);
// "kdPod" and "kdMal" exactly; anything else is kdUndef.
TKogoDane StrToKogoDane(std::u16string_view AText);

} // namespace vimo
