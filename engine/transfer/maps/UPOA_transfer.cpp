#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The official receipt of a filed return, as text for the host; no calculation stands behind
// it. The receipt's own data block is found by symbol only (its field number is 0).
constexpr TextMapEntry kUpoaEntries[] = {
    TX(u"UPOData", u"UPOA.UpoData"),
    TX(1, u"UPOA.NazwaPodmiotu"),
    TX(2, u"UPOA.IDDokumentu"),
    TX(3, u"UPOA.DataDokumentu"),
    TX(4, u"UPOA.SkrotDokumentu_przedPodpisem"),
    TX(5, u"UPOA.SkrotDokumentu_zPodpisem"),
    TX(6, u"UPOA.StrukturaLogiczna"),
    TX(7, u"UPOA.NrIdentPodmiotu1_nazwa"),
    TX(8, u"UPOA.NrIdentPodmiotu1"),
    TX(9, u"UPOA.NrIdentPodmiotu2_nazwa"),
    TX(10, u"UPOA.NrIdentPodmiotu2"),
    TX(11, u"UPOA.UrzadSkarbowy"),
    TX(12, u"UPOA.StempelCzasu"),
    TX(13, u"UPOA.DataWystawieniaUPO"),
    TX(23, u"UPOA.ImieNazwiskoPodatnika"),
    TX(24, u"UPOA.SymbolZeznania"),
    TX(25, u"UPOA.OkresZeznania"),
};

} // namespace

std::span<const TextMapEntry> UPOATextMap() {
    return kUpoaEntries;
}

} // namespace vimo::transfer::maps
