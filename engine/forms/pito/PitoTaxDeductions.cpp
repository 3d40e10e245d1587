#include "engine/forms/pito/PitoTaxDeductions.h"

namespace vimo::pito {

void TOdliczeniaOdPodatkuMalzonkow::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    const TKogoDane own = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane other = own == kdPod ? kdMal : kdPod;
    Kolumna1 =
        CreateChild<TOdliczeniaOdPodatku>(true, std::u16string(u"Dane podatnika"), true, own);
    Kolumna2 =
        CreateChild<TOdliczeniaOdPodatku>(true, std::u16string(u"Dane małżonka"), false, other);
}

TOdliczeniaOdPodatku* TOdliczeniaOdPodatkuMalzonkow::GetOdliczeniaOdPodatku(TKogoDane AKogo) const {
    return AKogo == kdPod ? Kolumna1 : Kolumna2;
}

TOdliczeniaOdPodatku*
TOdliczeniaOdPodatkuMalzonkow::OdliczeniaOdPodatkuOsoby(TKogoDane pKogoDane) const {
    return Kolumna1->KogoDane() == pKogoDane ? Kolumna1 : Kolumna2;
}

} // namespace vimo::pito
