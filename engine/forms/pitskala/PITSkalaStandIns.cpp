/*
 * Builds a choice of two items, added after the base class's own set-up.
 */
#include "engine/forms/pitskala/PITSkalaStandIns.h"

namespace vimo {

void TPITSkala_CelZlozenia::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZlozenieZeznania = AddEnum<TZlozenieZeznania>();
    KorektaZeznania = AddEnum<TKorektaZeznania>();
}

} // namespace vimo
