#pragma once

#include <optional>

namespace vimo {

// What the identifier block knows about the typed identifier and its two strike-out boxes.
// The format and checksum answers come from the identifier checks; keeping them as plain
// flags lets the decision tables below stay free of the node tree.
struct IdentifierFacts {
    bool nipEnabled = false;
    bool peselEnabled = false;
    bool empty = true;
    bool nipFormat = false;
    bool peselFormat = false;
    bool nipValid = false;
    bool peselValid = false;
    bool nipStruck = false;
    bool peselStruck = false;
};

// The finding of the identifier check; each maps to one catalogue text.
enum class IdentifierFinding {
    None,
    BadNip,              // "Wpisano błędny NIP."
    PeselWhereNip,       // a sound PESEL where the form takes a NIP only
    NipStruckButNip,     // "Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."
    BadPesel,            // "Wpisano błędny numer PESEL."
    PeselStruckButPesel, // "Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer
                         // PESEL."
    NotRecognised,     // "Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer
                       // PESEL."
    BothStruck,        // "Wpisano identyfikator podatkowy oraz skreślono jednocześnie ..."
    MissingNipOrPesel, // identification message, errLow
    MissingNip,        // identification message, errLow
    MissingPesel,      // identification message, errLow
};

IdentifierFinding checkIdentifier(const IdentifierFacts& f);

// True for the findings that are identification messages (errLow, reported only while all
// errors are checked and identification messages are on); the others are errMid.
bool isMissingIdentifierFinding(IdentifierFinding f);

// Values the strike-out boxes take at the calculation step; nullopt is an empty box and
// stays as it is unless a rule sets it.
struct StrikeOuts {
    std::optional<bool> nip;
    std::optional<bool> pesel;
    bool operator==(const StrikeOuts&) const = default;
};

StrikeOuts defaultStrikeOuts(const IdentifierFacts& f, StrikeOuts current);

} // namespace vimo
