/*
 * Judges a typed tax identifier and its two strike-out boxes from ready-made flags.
 * checkIdentifier picks the rules by which identifiers the form accepts and returns a single
 * finding, while defaultStrikeOuts works out the values the boxes should take. Both depend on
 * their arguments alone and change nothing outside.
 */
#include "engine/core/IdentifierRules.h"

namespace vimo {

namespace {

// Expects a text that is not empty. A recognised format comes before the boxes, and a
// contradicting box before a wrong check digit, so a struck-out NIP is reported as struck even if
// it is also invalid.
IdentifierFinding checkBothAllowed(const IdentifierFacts& f) {
    if (f.nipFormat) {
        if (f.nipStruck)
            return IdentifierFinding::NipStruckButNip;
        return f.nipValid ? IdentifierFinding::None : IdentifierFinding::BadNip;
    }
    if (f.peselFormat) {
        if (f.peselStruck)
            return IdentifierFinding::PeselStruckButPesel;
        return f.peselValid ? IdentifierFinding::None : IdentifierFinding::BadPesel;
    }
    if (f.nipStruck && f.peselStruck)
        return IdentifierFinding::BothStruck;
    // A box struck out tells which identifier the user meant, so the text is judged as that.
    if (f.nipStruck)
        return IdentifierFinding::BadPesel;
    if (f.peselStruck)
        return IdentifierFinding::BadNip;
    return IdentifierFinding::NotRecognised;
}

} // namespace

// A form that accepts neither identifier has nothing to check and yields None.
IdentifierFinding checkIdentifier(const IdentifierFacts& f) {
    const bool both = f.nipEnabled && f.peselEnabled;
    const bool nipOnly = f.nipEnabled && !f.peselEnabled;
    const bool peselOnly = f.peselEnabled && !f.nipEnabled;
    if (both)
        return f.empty ? IdentifierFinding::MissingNipOrPesel : checkBothAllowed(f);
    if (nipOnly) {
        if (f.empty)
            return IdentifierFinding::MissingNip;
        if (f.nipValid)
            return IdentifierFinding::None;
        // A sound PESEL is not a wrong NIP: the person gave the other identifier, the one
        // the rest of the set may well carry.
        if (f.peselFormat && f.peselValid)
            return IdentifierFinding::PeselWhereNip;
        return IdentifierFinding::BadNip;
    }
    if (peselOnly) {
        if (f.empty)
            return IdentifierFinding::MissingPesel;
        return f.peselValid ? IdentifierFinding::None : IdentifierFinding::BadPesel;
    }
    return IdentifierFinding::None;
}

bool isMissingIdentifierFinding(IdentifierFinding f) {
    return f == IdentifierFinding::MissingNipOrPesel || f == IdentifierFinding::MissingNip ||
           f == IdentifierFinding::MissingPesel;
}

// With both kinds accepted, a typed NIP strikes out the PESEL box and the second step clears a
// tick on the NIP box, so one box stays ticked.
StrikeOuts defaultStrikeOuts(const IdentifierFacts& f, StrikeOuts s) {
    if (f.nipEnabled && f.peselEnabled && !f.empty) {
        if (f.nipFormat)
            s.pesel = true;
        else if (f.peselFormat)
            s.nip = true;
    }
    // These two steps run for empty or unrecognised text as well and remove ticks that no longer
    // fit. value_or reads an empty box as unticked, so it stays empty instead of becoming false.
    if (!f.nipFormat && s.pesel.value_or(false))
        s.pesel = false;
    if (!f.peselFormat && s.nip.value_or(false))
        s.nip = false;
    return s;
}

} // namespace vimo
