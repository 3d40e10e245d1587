#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The designation of 1 % of the tax, as text for the host; no calculation stands behind it.
// The crossing-out flags and the consent are plain text items under symbols with "_" (no bit
// set is made for an item without a calc field), found by symbol and path only.
constexpr TextMapEntry kPitopEntries[] = {
    TX(1, u"PITOP.NipPesel"),    TX(u"101_1", u"PITOP.Pesel"), TX(u"102_1", u"PITOP.Nip"),
    TX(600, u"PITOP.NrRef"),     TX(4, u"PITOP.Rok"),          TX(5, u"PITOP.UrzadSkarbowy"),
    TX(6, u"PITOP.Nazwisko"),    TX(7, u"PITOP.PierwszeImie"), TX(8, u"PITOP.DataUrodzenia"),
    TX(9, u"PITOP.KRS"),         TX(10, u"PITOP.Cel"),         TX(u"11_1", u"PITOP.Zgoda"),
    TX(12, u"PITOP.ChybaKwota"), TX(1234, u"PITOP.Data"),
};

} // namespace

std::span<const TextMapEntry> PITOPTextMap() {
    return kPitopEntries;
}

} // namespace vimo::transfer::maps
