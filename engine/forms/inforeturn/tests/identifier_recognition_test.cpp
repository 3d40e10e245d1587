/*
 * Table-driven tests of two steps: recognising the kind of an identifier from its text, and
 * choosing the message from the kind, the strike-outs and the validity of the number. Each row has
 * its own trace and uses EXPECT checks, so a failing row is named and the remaining rows still
 * run.
 */
#include "engine/forms/inforeturn/IdentifierKind.h"

#include <gtest/gtest.h>

#include <string>

namespace vimo {
namespace {

struct RecognitionCase {
    std::u16string text;
    TRodzajIdentyfikatora kind;
};

TEST(IdentifierRecognition, ShapesOfNipAndPesel) {
    // Ten digits make a NIP when bare or grouped 3-2-2-3 or 3-3-2-2, and eleven bare digits make a
    // PESEL. Length alone is not enough: "+123456789" has ten characters and "1234567890a" eleven,
    // yet both stay unrecognised.
    const RecognitionCase cases[] = {
        {u"1234567890", TRodzajIdentyfikatora::riNip},
        {u"123-45-67-890", TRodzajIdentyfikatora::riNip},
        {u"123-456-78-90", TRodzajIdentyfikatora::riNip},
        {u"12345678901", TRodzajIdentyfikatora::riPesel},
        {u"123 456 78 90", TRodzajIdentyfikatora::riUndefined},
        {u"12-3456-7890", TRodzajIdentyfikatora::riUndefined},
        {u"123456789", TRodzajIdentyfikatora::riUndefined},
        {u"123456789012", TRodzajIdentyfikatora::riUndefined},
        {u"+123456789", TRodzajIdentyfikatora::riUndefined},
        {u"1234567890a", TRodzajIdentyfikatora::riUndefined},
        {u"", TRodzajIdentyfikatora::riUndefined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(RozpoznajIdentyfikator(c.text), c.kind);
    }
}

// One set of arguments for KomunikatIdentyfikatora, in the order of its parameters, with the
// wanted text.
struct MessageCase {
    TRodzajIdentyfikatora kind;
    bool nipStruck;
    bool peselStruck;
    bool peselValid;
    bool nipValid;
    std::u16string_view expected; // empty: no message
};

TEST(IdentifierRecognition, AtMostOneMessagePerCombination) {
    using enum TRodzajIdentyfikatora;
    // With an unrecognised number the strike-outs tell what was meant: NIP struck out leaves a
    // PESEL, so the PESEL is called wrong. For a recognised PESEL whose own name is struck out,
    // the strike-out message wins although the number is invalid too.
    const MessageCase cases[] = {
        {riUndefined, false, false, false, false,
         u"Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
        {riUndefined, true, true, false, false,
         u"Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."},
        {riUndefined, true, false, false, false, u"Wpisano błędny numer PESEL."},
        {riUndefined, false, true, false, false, u"Wpisano błędny NIP."},
        {riPesel, true, false, false, false, u"Wpisano błędny numer PESEL."},
        {riPesel, true, false, true, false, u""},
        {riPesel, false, true, false, false,
         u"Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL."},
        {riNip, false, true, false, false, u"Wpisano błędny NIP."},
        {riNip, false, true, false, true, u""},
        {riNip, true, false, false, true,
         u"Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."},
    };
    for (const auto& c : cases) {
        // The narrowed text serves only the trace; the comparison below uses the full UTF-16
        // message.
        SCOPED_TRACE(std::string(c.expected.begin(), c.expected.end()));
        auto message =
            KomunikatIdentyfikatora(c.kind, c.nipStruck, c.peselStruck, c.peselValid, c.nipValid);
        if (c.expected.empty())
            EXPECT_FALSE(message.has_value());
        else
            EXPECT_EQ(message.value_or(u""), c.expected);
    }
}

} // namespace
} // namespace vimo
