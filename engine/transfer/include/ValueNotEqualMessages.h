#pragma once

// The engine's messages on a value that differs from the one it computed, as a host reads them.
// A message reaches the host as its text and weight only, so a host that must tell these
// messages from the others (the desktop keeps them on a value a calculation replaced) knows
// them by the exact texts below; the engine's tests hold its messages to the same texts.

#include <string_view>

namespace vimo::dti {

// A field's value differs from the computed one, with the field named ("W poz. 38 wartość
// jest niezgodna z obliczoną.") or without (the assistant wording, and an item's own message).
inline constexpr std::u16string_view kValueNotEqualText = u"Wartość jest niezgodna z obliczoną.";
inline constexpr std::u16string_view kValueNotEqualBeforePosition = u"W poz. ";
inline constexpr std::u16string_view kValueNotEqualAfterPosition =
    u" wartość jest niezgodna z obliczoną.";
// The annex number of a PIT/O differs from its place among the annexes: message 516 of the
// engine's calculation catalogue.
inline constexpr int kAnnexNumberNotEqualMessage = 516;
inline constexpr std::u16string_view kAnnexNumberNotEqualText =
    u"Zawartość pola jest niezgodna z obliczonym numerem.";

// True for exactly the texts above, with any position named between the two parts.
inline bool IsValueNotEqualMessage(std::u16string_view text) {
    if (text == kValueNotEqualText || text == kAnnexNumberNotEqualText)
        return true;
    return text.size() > kValueNotEqualBeforePosition.size() + kValueNotEqualAfterPosition.size() &&
           text.starts_with(kValueNotEqualBeforePosition) &&
           text.ends_with(kValueNotEqualAfterPosition);
}

} // namespace vimo::dti
