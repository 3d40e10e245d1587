/*
 * Sorts a typed tax identifier by its shape and, in a separate step, picks the text to report on
 * it. The two functions do not call each other: the recognised kind is passed into the second one
 * together with the strike-outs and check-digit verdicts. Neither keeps any state between calls.
 */
#include "engine/forms/inforeturn/IdentifierKind.h"

#include "engine/forms/inforeturn/InfoReturnMessages.h"

#include <algorithm>
#include <string>

namespace vimo {
namespace {

using upit::Tekst;
namespace komunikat = upit::komunikat;

// `all_of` is true for an empty range, hence the separate test for empty text.
bool allDigits(std::u16string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Positions count from 1, so 0 must not be passed. A text too short for a position fails before it
// is indexed.
bool dashesAt(std::u16string_view text, std::initializer_list<size_t> positions) {
    for (size_t position : positions) {
        if (text.size() < position || text[position - 1] != u'-')
            return false;
    }
    return true;
}

} // namespace

TRodzajIdentyfikatora RozpoznajIdentyfikator(std::u16string_view text) {
    std::u16string withoutDashes;
    for (char16_t c : text) {
        if (c != u'-')
            withoutDashes.push_back(c);
    }
    // Only plain digits count as a number here: a sign or blanks would let "+123456789" pass
    // as a NIP shape although no payer ever writes one like that.
    if (withoutDashes.size() == 10 && allDigits(withoutDashes) &&
        (text.size() == 10 || dashesAt(text, {4, 7, 10}) || dashesAt(text, {4, 8, 11})))
        return TRodzajIdentyfikatora::riNip;
    // Tested on the text as typed, so eleven digits with a dash among them stay undefined.
    if (text.size() == 11 && allDigits(text))
        return TRodzajIdentyfikatora::riPesel;
    return TRodzajIdentyfikatora::riUndefined;
}

std::optional<std::u16string_view> KomunikatIdentyfikatora(TRodzajIdentyfikatora kind,
                                                           bool nipStruck, bool peselStruck,
                                                           bool peselValid, bool nipValid) {
    switch (kind) {
    case TRodzajIdentyfikatora::riUndefined:
        if (!nipStruck && !peselStruck)
            return Tekst(komunikat::WpisanyIdentyfikatorPodatkowyNie);
        if (nipStruck && peselStruck)
            return Tekst(komunikat::WpisanoIdentyfikatorPodatkowyOraz);
        // One label struck out leaves the other as the one meant: with NIP struck, the text is
        // reported as a wrong PESEL.
        if (nipStruck)
            return Tekst(komunikat::WpisanoBlednyNumerPESEL);
        return Tekst(komunikat::WpisanoBlednyNIP);
    case TRodzajIdentyfikatora::riPesel:
        // A struck label is reported ahead of a failed check digit, so at most one text comes
        // back.
        if (peselStruck)
            return Tekst(komunikat::PrzekreslonoNapisNumerPESELChociaz);
        if (!peselValid)
            return Tekst(komunikat::WpisanoBlednyNumerPESEL);
        return std::nullopt;
    case TRodzajIdentyfikatora::riNip:
        if (nipStruck)
            return Tekst(komunikat::PrzekreslonoNapisNIPChociazWPoz);
        if (!nipValid)
            return Tekst(komunikat::WpisanoBlednyNIP);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace vimo
