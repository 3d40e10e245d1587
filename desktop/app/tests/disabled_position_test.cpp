// A position the calculation disables for the data a set gives, given a value all the same: the
// PIT/O's halves of the common child relief (41b, 42b: keys 2041, 2042) apply only to spouses
// who settle apart and both have the program compute the relief. Ticked in the sample, which a
// taxpayer settles alone, the calculation unticks them; the batch road refuses the set naming
// the box, that it cannot be ticked for these data and the line, where it used to say only that
// the value was changed without a word.

#include "base/formats/tests/FileText.h"
#include "desktop/app/tests/RoadSetUp.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;
using namespace vimo::app::test;

namespace {

class DisabledPosition : public RoadTest {};

} // namespace

TEST_F(DisabledPosition, ABoxTheCalculationUnticksIsSaidAsOneThatCannotBeTicked) {
    const std::vector<std::u16string> sample = splitLines(
        cp1250ToUtf16(ReadWholeFile(std::filesystem::path(samplesDir()) / "PIT37_przyklad.dtx")));
    for (const char16_t* key : {u"2041", u"2042"}) {
        SCOPED_TRACE(utf16ToUtf8(key));
        // The box after the PIT/O's last line.
        std::vector<std::u16string> text = sample;
        const auto end = std::find(text.rbegin(), text.rend(), u"[ENDDATA]");
        ASSERT_NE(end, text.rend());
        const auto at = text.insert(end.base() - 1, std::u16string(key) + u"=01");
        const int32_t line = static_cast<int32_t>(at - text.begin()) + 1;
        ui.entries.clear();
        std::vector<std::u16string> output;
        EXPECT_EQ(runBatchRoad(EncodedDataText(text, Encoding::Windows1250), output), 1);
        const std::string expected =
            "UWAGA!: Błędne dane: dokument PITO_22 (ID=PRZYKLAD-PITO), pole " + utf16ToUtf8(key) +
            ", wiersz " + std::to_string(line) +
            ": tej kratki nie można zaznaczyć dla tych danych, program ją odznaczył (podano "
            "\"01\")";
        EXPECT_NE(said().find(expected), std::string::npos) << expected << "\n" << said();
        EXPECT_EQ(said().find("bez żadnego komunikatu"), std::string::npos) << said();
    }
}
