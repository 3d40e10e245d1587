/*
 * Converts the person code to its context text and to and from its name. All three codes survive
 * KogoDaneToStr followed by StrToKogoDane, as "kdUndef" reaches the parser's fallback.
 */
#include "engine/core/KogoDane.h"

namespace vimo {

std::u16string KogoDaneContext(TKogoDane AKogo) {
    switch (AKogo) {
    case kdPod:
        return std::u16string(kKontekstPodatnika);
    case kdMal:
        return std::u16string(kKontekstMalzonka);
    default:
        return {};
    }
}

std::u16string KogoDaneToStr(TKogoDane AKogo) {
    switch (AKogo) {
    case kdPod:
        return u"kdPod";
    case kdMal:
        return u"kdMal";
    default:
        return u"kdUndef";
    }
}

TKogoDane StrToKogoDane(std::u16string_view AText) {
    if (AText == u"kdPod")
        return kdPod;
    if (AText == u"kdMal")
        return kdMal;
    return kdUndef;
}

} // namespace vimo
