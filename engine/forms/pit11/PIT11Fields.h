/*
 * Gives the sections a short way to declare field classes and to read and write amounts without
 * losing the difference between an empty position and zero. Kwota and ZapiszKwote are inverse
 * steps between a field and an optional raw number.
 */
#pragma once

// Small helpers shared by the PIT-11 sections.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/forms/inforeturn/InfoReturnAmounts.h"
#include "engine/forms/inforeturn/InfoReturnFields.h"

namespace vimo {

// Declared in vimo, outside pit11. The declaration is enough because FormularzPIT11 only returns a
// reference.
class TPIT11;

namespace pit11 {

using upit::Msg;
namespace komunikat = upit::komunikat;
using upit::TIloscStosPrawnych;
using upit::TKosztyADodatekRozlaka;
using upit::TRodzajCzynnSpol;
using upit::TRodzajDzialWykOs;
using upit::TRodzajKosztFakt20Procent;
using upit::TRodzajKosztSP;

// Inherits the base's constructors, so a field is built exactly like its base.
#define VIMO_PIT11_FIELD(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };

// An empty field gives nullopt, so callers must test before calculating.
inline OptAmount Kwota(TPFKwotowe& AField) {
    auto v = AField.NullableValue();
    return v ? OptAmount{v->raw} : std::nullopt;
}

// Writing nullopt empties the field instead of storing 0.
inline void ZapiszKwote(TPFKwotowe& AField, OptAmount AValue) {
    AField.SetNullableValue(AValue ? std::optional<Amount>{Amount::fromRaw(*AValue)}
                                   : std::nullopt);
}

inline bool Wypelnione(TFormNode* AField) {
    return !AField->Empty();
}

// The PIT-11 above a node, and whether it is of the simplified range.
TPIT11& FormularzPIT11(const TFormNode& ANode);
bool Uproszczony(const TFormNode& ANode);

// Texts shared by several sections.
inline constexpr int kBrakZaliczki = komunikat::NiePodanoKwotyZaliczkiPobranej;
inline constexpr int kBrakPrzychodu = komunikat::NiePodanoKwotyPrzychodu;

} // namespace pit11
} // namespace vimo
