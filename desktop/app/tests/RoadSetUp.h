#pragma once

// What the tests of the roads that read a data text or a set share: the program set up as it
// starts (the engine library beside it, the form modules and resources), the messages it gives
// recorded, and the inputs of each road written from a set's lines (a data text in an encoding,
// a set file).

#include "base/formats/W7QFile.h"
#include "base/formats/tests/FileText.h"
#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/tests/ProgramSetUp.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vimo::app::test {

const char* samplesDir();

enum class Encoding { Windows1250, Utf8, Utf8WithoutMark, Utf16LE, Utf16BE };

// The lines as a data text in the encoding, each ended by CR LF (with the encoding's mark).
inline std::string EncodedDataText(const std::vector<std::u16string>& lines, Encoding e) {
    std::u16string text;
    for (const auto& l : lines)
        text += l + u"\r\n";
    switch (e) {
    case Encoding::Windows1250:
        return utf16ToCp1250(text);
    case Encoding::Utf8:
        return "\xEF\xBB\xBF" + utf16ToUtf8(text);
    case Encoding::Utf8WithoutMark:
        return utf16ToUtf8(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = e == Encoding::Utf16LE;
        std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            out += le ? lo : hi;
            out += le ? hi : lo;
        }
        return out;
    }
    }
    return {};
}

// A set as a set file, its documents' blocks packed as the program writes them.
inline void WriteSetFile(const std::filesystem::path& file,
                         const std::vector<std::u16string>& lines) {
    TW7QFile out(utf8ToUtf16(file.string()), true);
    out.Clear();
    std::vector<std::u16string> block;
    bool first = true;
    for (const auto& l : lines) {
        if (l == u"[BEGINDATA]")
            continue;
        if (l == u"[ENDDATA]") {
            out.AddBlock(block, true, u"", false);
            block.clear();
            first = false;
            continue;
        }
        block.push_back(l);
        if (l == u"[Files]" && first)
            block.push_back(u"DedicationId=VIMO2016NG_2_0");
    }
    out.Save();
}

// What a run said, a line a message, each with its caption as the batch road prints it.
inline std::string SaidLines(const RecordingUiServices& ui) {
    std::string t;
    for (const auto& e : ui.entries)
        t += utf16ToUtf8(e.caption) + ": " + utf16ToUtf8(e.text) + "\n";
    return t;
}

// The program set up in a folder of its own, as every road finds it when the program starts; the
// messages it gives are recorded.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override { program.emplace(folder.path(), procedures); }
    void TearDown() override { program.reset(); }

    std::string said() const { return SaidLines(ui); }

    // The batch road over the bytes as its input file, calculating, in the window given (a
    // test may hook it first): its exit code, and the output's lines (none when it wrote none).
    int32_t runBatchRoad(TBatchFormWindow& window, const std::string& input,
                         std::vector<std::u16string>& output) {
        const std::filesystem::path in = folder.path() / "in.dtx", out = folder.path() / "out.dtx";
        std::filesystem::remove(out);
        std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
        TBatchRoadRequest request;
        request.Input = utf8ToUtf16(in.string());
        request.Output = utf8ToUtf16(out.string());
        request.Calculate = true;
        const int32_t code = RunBatchRoad(window, request);
        output.clear();
        if (std::filesystem::exists(out))
            output = splitLines(cp1250ToUtf16(ReadWholeFile(out)));
        return code;
    }
    int32_t runBatchRoad(const std::string& input, std::vector<std::u16string>& output) {
        TBatchFormWindow window;
        return runBatchRoad(window, input, output);
    }

    TempFolder folder;
    formdoc::TFormulInfoProcList procedures;
    std::optional<TProgramSetUp> program;
    RecordingUiServices ui;
};

} // namespace vimo::app::test
