// The sample set the program ships (a PIT-37 with its PIT/O) is a complete, consistent return:
// opened as a person opens it it lists nothing, and with every check on only the suggestion to
// give 1 % of its tax to a public-benefit organisation, which every return without one gets.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimo;

namespace {

class SampleSetMessages : public vimo::app::test::EngineWindowTest {};

// The messages of every document, one a line, without the empty ones.
std::vector<std::string> messagesOf(docwindow::TFrame_FormulWindow& frame) {
    std::vector<std::string> out;
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData& d = *frame.FormulDataList.FormulData(k);
        const std::u16string all = vimo::app::test::AllMessagesOf(d);
        size_t from = 0;
        for (size_t at = all.find(u'\n'); at != std::u16string::npos;
             from = at + 1, at = all.find(u'\n', from))
            if (at > from)
                out.push_back(utf16ToUtf8(d.AliasSymbol()) + ": " +
                              utf16ToUtf8(all.substr(from, at - from)));
    }
    return out;
}

} // namespace

TEST_F(SampleSetMessages, TheSampleOpensWithNothingToWarnAbout) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    for (const bool allErrors : {false, true}) {
        SCOPED_TRACE(allErrors ? "all errors" : "first errors");
        frame.SetCalcAllErrors(allErrors);
        window->LoadFormul(vimo::app::test::SampleSetFile());
        QApplication::processEvents();
        ticks.Advance(10);
        ASSERT_EQ(frame.FormulDataList.Count(), 2);
        std::string list;
        for (const std::string& m : messagesOf(frame))
            list += m + "\n";
        EXPECT_EQ(list, allErrors ? "PIT37_23: Wykorzystaj prawo do wskazania organizacji "
                                    "pożytku publicznego, której Urząd Skarbowy przekaże 1% "
                                    "podatku! Dla OPP możesz przeznaczyć 45,20 zł!\n"
                                  : "");
    }
}
