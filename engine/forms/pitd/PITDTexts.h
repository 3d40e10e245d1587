#pragma once

// Captions and messages of the PIT/D annex that name the tax year or another position: they are
// joined when the annex needs them.

#include "engine/core/Amount.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::pitd {

std::u16string RokTekst(int32_t ARok);

// An amount in złoty in the general number format: a decimal comma, no thousands separator, no
// trailing zeros (500 gives "500", 1234.50 gives "1234,5").
std::u16string ZlotyOgolnie(Amount AKwota);

std::u16string PodpisPoz27c(std::u16string_view ANumer18c);

// Messages of the check pass (the tax year is the engine's).
std::u16string BrakLacznejKwotyWydatkow();
std::u16string LimitWydatkowPrzekroczony();
std::u16string BrakRodzajuWydatkow();
std::u16string Poz18BezPelnejKwoty();
std::u16string Poz18BezKwoty();
std::u16string BrakLimitu18a();
std::u16string WykorzystanyPonadLimit();
std::u16string Poz27BezDalszychWydatkow();
std::u16string OdsetkiPonadWydatki(std::u16string_view ANumer18c, Amount ANadwyzka);

} // namespace vimo::pitd
