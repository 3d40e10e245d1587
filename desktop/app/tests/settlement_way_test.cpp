/*
 * Two steps lead from a return to the way it is settled: SettlementWayOf reads a number from its
 * fields, and EngineKindOfWay turns that number into the engine's kind.
 */
#include "desktop/app/BatchWindow.h"

#include "desktop/formdoc/model/FormulData.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::app;

// Several ways share a kind: 3 and 6 are joint, 4 and 5 separate. The numbers 0 and 7 stand
// outside the known ways and give rrUndefined.
TEST(SettlementWay, WaysChooseTheEngineKind) {
    const struct {
        int32_t way;
        dti::TDataTransfer_RodzajRozliczenia kind;
    } cases[] = {{0, dti::rrUndefined},
                 {1, dti::rrPodatnika},
                 {2, dti::rrOsobySamotnieWychowujacejDziecko},
                 {3, dti::rrMalzonkowRazem},
                 {4, dti::rrMalzonkowOsobno},
                 {5, dti::rrMalzonkowOsobno},
                 {6, dti::rrMalzonkowRazem},
                 {7, dti::rrUndefined}};
    for (const auto& c : cases)
        EXPECT_EQ(EngineKindOfWay(c.way), c.kind) << c.way;
}

TEST(SettlementWay, Field65535FirstThen1005) {
    const struct {
        const char16_t* text;
        int32_t way;
    } cases[] = {
        {u"[FormulData]\r\n65535=3\r\n1005=1\r\n", 3},
        {u"[FormulData]\r\n1005=4\r\n", 4},
        {u"[FormulData]\r\n37=5\r\n", 0},
    };
    for (const auto& c : cases) {
        formdoc::TFormulData d;
        formdoc::TStrings lines;
        std::u16string text = c.text, line;
        for (char16_t ch : text) {
            // Dropping the carriage return and cutting at the line feed means that a last line
            // without one would be lost.
            if (ch == u'\r')
                continue;
            if (ch == u'\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        // The form is loaded before its data and declares field 37 alone, yet 65535 and 1005 are
        // still found.
        d.LoadProject({u"[OPIS]", u"symbol=PIT37_23", u"[Pole]", u"nrp=37", u"nrStr=1",
                       u"typPola=1", u"nSekcji=1"},
                      formdoc::fft_DIG, 1);
        d.DataLoad(&lines, true, false, false);
        EXPECT_EQ(SettlementWayOf(d), c.way) << c.way;
    }
}
