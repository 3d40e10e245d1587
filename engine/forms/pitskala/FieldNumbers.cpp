/*
 * Holds one lookup for the whole process: setting it again replaces the earlier one, null removes
 * it, and queries then give an empty string.
 */
#include "engine/forms/pitskala/FieldNumbers.h"

namespace vimo {

namespace {

TNumerPolaAnalitycznego& Numeracja() {
    static TNumerPolaAnalitycznego lookup = nullptr;
    return lookup;
}

} // namespace

void UstawNumeracjePolAnalitycznych(TNumerPolaAnalitycznego ANumeracja) {
    Numeracja() = ANumeracja;
}

std::u16string NumerPolaAnalitycznego(std::u16string_view AAnalytic) {
    TNumerPolaAnalitycznego lookup = Numeracja();
    return lookup ? lookup(AAnalytic) : std::u16string();
}

} // namespace vimo
