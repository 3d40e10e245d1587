// Replays the malformed layouts (*.dig) and data texts (*.txt) of tests/data/malformed: each
// must end with a clear error or a partial reading, never a crash or a hang.

#include "base/formats/TextLines.h"
#include "desktop/formdoc/model/DigLayout.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

// Opens in binary mode so that line endings and stray control bytes reach the readers as stored.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The extension is compared with its leading dot, so callers pass ".dig", not "dig".
std::vector<std::filesystem::path> corpus(const char* ext) {
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(VIMO_TEST_DATA_DIR) + "/malformed"))
        if (e.path().extension() == ext)
            files.push_back(e.path());
    // Directory iteration order is unspecified; sorting keeps the order of cases the same between
    // runs.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(MalformedCorpus, LayoutReaderEndsCleanly) {
    const auto files = corpus(".dig");
    // Without this, an empty corpus would pass with the loop never entered.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        TSourceElementList list;
        // Elements read beforehand let the count check below also catch a failed read that drops
        // earlier content.
        ReadDigLayoutText(u"[Kreska]\r\n", list, 1);
        const int32_t before = list.Count();
        // Only PolishError is an accepted failure; an exception of another type escapes and fails
        // the test.
        try {
            ReadDigLayoutText(cp1250ToUtf16(readBytes(file)), list, 1);
            (void)DumpElementList(list);
        } catch (const PolishError& e) {
            EXPECT_FALSE(e.text().empty());
            // A rejected layout must leave the list's count as it was, with no half-read elements
            // added.
            EXPECT_EQ(list.Count(), before);
        }
        TFormulData doc;
        try {
            doc.LoadProject(splitLines(cp1250ToUtf16(readBytes(file))), fft_DIG, 1);
            TStrings saved;
            doc.DataSave(&saved, true, true, true, true);
            (void)doc.Pages();
        } catch (const PolishError&) {
            // A load that throws midway must not leave the change-disabling flag set.
            EXPECT_FALSE(doc.IsDisableChange());
        }
    }
}

TEST(MalformedCorpus, DataTextReaderEndsCleanly) {
    const auto files = corpus(".txt");
    ASSERT_FALSE(files.empty());
    const TStrings layout =
        splitLines(cp1250ToUtf16(readBytes(std::string(VIMO_TEST_DATA_DIR) + "/example.dig")));
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        TFormulData doc;
        doc.LoadProject(layout, fft_DIG, 1);
        const TStrings text = splitLines(cp1250ToUtf16(readBytes(file)));
        // No try block here: malformed data must be reported by the returned count, which stays
        // between 0 and the number of lines, not by throwing.
        const int32_t read = doc.DataLoad(&text, true, true, false);
        EXPECT_GE(read, 0);
        EXPECT_LE(read, static_cast<int32_t>(text.size()));
        EXPECT_FALSE(doc.IsDisableChange());
        TStrings saved;
        doc.DataSave(&saved, true, false, false, true);
        TFormulData again;
        again.LoadProject(layout, fft_DIG, 1);
        // The result is not compared; the document's own output just has to load into a fresh
        // document without throwing.
        again.DataLoad(&saved, true, false, false);
        TStrings sys;
        doc.DataSave(&sys, false, true, true, true);
    }
}
