#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The two persons (the printed form has no positions 3 and 4) and the justification. The
// spouse's crossing-out flags belong to bit sets of their own, 201 and 202.
constexpr FieldMapRow kORDZURows[] = {
    BU(u"101_1", u"skr.1/1", u"ORDZU.Podatnik.ORDZU_SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2", u"ORDZU.Podatnik.ORDZU_SkresleniePESEL.Logiczny"),
    N(1, u"ORDZU.Podatnik.ORDZU_NumerID.Tekst"),
    BU(u"201_1", u"skr.2/1", u"ORDZU.Malzonek.ORDZU_SkreslenieNIP.Logiczny"),
    BU(u"202_1", u"skr.2/2", u"ORDZU.Malzonek.ORDZU_SkresleniePESEL.Logiczny"),
    N(2, u"ORDZU.Malzonek.ORDZU_NumerID.Tekst"),
    N(5, u"ORDZU.Podatnik.ORDZU_NazwaPelnaNazwisko.Tekst"),
    N(6, u"ORDZU.Podatnik.ORDZU_NazwaSkrocPierwszeImie.Tekst"),
    N(7, u"ORDZU.Podatnik.ORDZU_DataUrodzenia.Data"),
    N(8, u"ORDZU.Podatnik.ORDZU_REGON.Tekst"),
    N(9, u"ORDZU.Malzonek.ORDZU_NazwaPelnaNazwisko.Tekst"),
    N(10, u"ORDZU.Malzonek.ORDZU_NazwaSkrocPierwszeImie.Tekst"),
    N(11, u"ORDZU.Malzonek.ORDZU_DataUrodzenia.Data"),
    N(12, u"ORDZU.Malzonek.ORDZU_REGON.Tekst"),
    N(13, u"ORDZU.ORDZU_UzasadnPrzyczynZlozeniaKorekty.Tekst"),
};

} // namespace

const FieldMap& ORDZUFieldMap() {
    static const FieldMap map{u"ORD-ZU", u"ORDZU", kORDZURows};
    return map;
}

void RegisterORDZUItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(ORDZUFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
