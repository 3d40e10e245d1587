/*
 * Gives each test its own temporary folder, a recorder of messages and a FormulWindowData working
 * on documents without a screen. The helpers build a project from the inside out: layout text,
 * then a block with its header line, then a container file on disk whose path is returned for
 * loading. Tests can then compare the bytes of files and the messages shown.
 */
#pragma once

// A window without a screen over small form projects written by the test, with every message
// recorded.

#include "base/formats/W7QFile.h"
#include "base/program/UiServices.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace vimo::docwindow::test {

namespace fs = std::filesystem;

// Remembers the zoom a view would have.
class ScaledDocuments : public TPlainDocuments {
public:
    // Asks count first, so that reading the zoom of a document never set gives 100 and adds no
    // entry.
    double ViewScale(TFormulData* d) override { return scales.count(d) ? scales[d] : 100; }
    void SetViewScale(TFormulData* d, double s) override { scales[d] = s; }
    std::map<TFormulData*, double> scales;
    // The open-data dialog's last file: its folder is the data's folder of a text load.
    std::u16string OpenDataDialogFileName() override { return dataDialogName; }
    std::u16string dataDialogName;
};

// A layout of the symbol with amount fields of the numbers (no header line).
inline std::string LayoutText(std::u16string_view symbol, std::initializer_list<int> numbers) {
    std::string text = "[OPIS]\r\nsymbol=" + utf16ToUtf8(symbol) + "\r\n";
    // Each number gives one field section: 37 becomes nrp=37 with symbol1=L37.
    for (int n : numbers)
        text += "[Pole]\r\nnrp=" + std::to_string(n) +
                "\r\nnrStr=1\r\ntypPola=1\r\nnSekcji=1\r\nsymbol1=L" + std::to_string(n) + "\r\n";
    return text;
}

// For symbol A the defaults give the header ".DIG_V_1.0.0#U=1#D=2017-01-05#S=A##", followed by a
// layout with the fields 37, 41 and 113. Another version or date makes a different form of the
// same symbol.
inline std::string DigBlock(std::u16string_view symbol, std::string_view version = "V_1.0.0",
                            std::string_view date = "2017-01-05") {
    return ".DIG_" + std::string(version) + "#U=1#D=" + std::string(date) +
           "#S=" + utf16ToUtf8(symbol) + "##\r\n" + LayoutText(symbol, {37, 41, 113});
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests run in parallel out of each other's
        // folders.
        folder = fs::temp_directory_path() /
                 ("docdata_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are given back first, as a folder without them could not be emptied. Errors
        // go to ec, so cleaning up never throws.
        for (auto& e : fs::recursive_directory_iterator(folder, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    std::u16string path(const std::string& name) const {
        return utf8ToUtf16((folder / name).string());
    }
    // A project container with the blocks, in order.
    std::u16string WriteProject(const std::string& name, const std::vector<std::string>& blocks) {
        const std::u16string p = path(name);
        TW7QFile f(p, true);
        f.Clear();
        for (const auto& b : blocks)
            f.AddBlock(&b, true, u"", true);
        f.Save();
        return p;
    }
    std::u16string Project(std::u16string_view symbol) {
        // Named after its symbol: symbol A is written to A.ZrDEF in the test's folder.
        return WriteProject(utf16ToUtf8(symbol) + ".ZrDEF", {DigBlock(symbol)});
    }
    static std::string Bytes(const std::u16string& p) {
        // Binary mode keeps line ends as they are on disk; a file that can't be opened reads as
        // empty.
        std::ifstream in(utf16ToUtf8(p), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> m;
        for (const auto& e : ui.entries)
            m.push_back(e.text);
        return m;
    }

    fs::path folder;
    RecordingUiServices ui;
    ScaledDocuments docs;
    // Declared after docs, which it refers to, so it is built later and destroyed earlier.
    TFormulWindowData data{docs};
};

} // namespace vimo::docwindow::test
