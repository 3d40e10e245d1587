/*
 * Runs Update with and without a handler and checks the resulting container block by block. Update
 * offers each source block to OnGetBlock, which can leave it, replace it, drop it or put a new one
 * before it, and then calls with an empty id so that blocks can be added at the end. The target
 * may be another file or the source itself.
 */
#include "base/formats/CRC32.h"
#include "base/formats/W7QFile.h"

#include "TempFolder.h"
#include "W7QTestFiles.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// Loads each payload as bytes whatever the block's kind, and fails the running test if a block is
// marked with an error.
std::vector<std::pair<std::u16string, std::string>> blocksOf(const std::string& path) {
    std::vector<std::pair<std::u16string, std::string>> blocks;
    TW7QFile r(wide(path), false);
    while (!r.Eof()) {
        std::string payload;
        const std::u16string id = r.LoadBlock(payload);
        EXPECT_EQ(r.Err(), 0);
        blocks.emplace_back(id, payload);
    }
    return blocks;
}

} // namespace

TEST(W7QUpdate, CopyUpdateInsertDeleteAndAppend) {
    TempFolder dir;
    const std::string path = dir.file("u.w7q");
    {
        TW7QFile w(wide(path), true);
        for (const char* id : {"A", "B", "C", "D"}) {
            const std::string payload = std::string("payload ") + id;
            w.AddBlock(&payload, id[0] == 'B', id[0] == 'C' ? u"x" : u"", true, u16(id));
        }
    }
    const std::string target = dir.file("v.w7q");
    {
        TW7QFile r(wide(path), false);
        bool insertedBeforeC = false;
        int appended = 0;
        // An untouched action copies the block, as happens to A. The counter is raised just on
        // calls with an empty id, so a single block is appended and later such calls leave the
        // stream empty.
        r.OnGetBlock = [&](TW7QFile&, const std::u16string& id, std::string& stream,
                           std::vector<std::u16string>&, bool& binary, TW7QAction& action) {
            binary = true;
            if (id == u"B") {
                stream = "new B";
                action = TW7QAction::a7q_Update;
            } else if (id == u"C" && !insertedBeforeC) {
                // After an insertion the handler is asked about C again. The flag lets that second
                // call fall through, so C itself is copied and no further block is put before it.
                insertedBeforeC = true;
                stream = "before C";
                action = TW7QAction::a7q_Insert;
            } else if (id == u"D") {
                action = TW7QAction::a7q_Delete;
            } else if (id.empty() && appended++ == 0) {
                stream = "appended";
            }
        };
        r.Update(wide(target), true, TW7QDefaultMode::dm_Bin);
    }
    const auto blocks = blocksOf(target);
    // Four source blocks, minus D, plus the one before C and the appended one: 4 - 1 + 2 = 5.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0], std::make_pair(std::u16string(u"A"), std::string("payload A")));
    EXPECT_EQ(blocks[1], std::make_pair(std::u16string(u"B"), std::string("new B")));
    // The handler gave this block no id, so the test compares just the payload.
    EXPECT_EQ(blocks[2].second, "before C");
    EXPECT_EQ(blocks[3], std::make_pair(std::u16string(u"C"), std::string("payload C")));
    EXPECT_EQ(blocks[4].second, "appended");
    // The source is untouched.
    EXPECT_EQ(blocksOf(path).size(), 4u);
    // Copies are never scrambled.
    EXPECT_EQ(readBytes(target).find("BinC"), std::string::npos);
}

TEST(W7QUpdate, InPlaceRewritesTheSameFile) {
    TempFolder dir;
    const std::string path = dir.file("same.w7q");
    {
        TW7QFile w(wide(path), true);
        const std::string a = "a";
        const std::string b = "b";
        w.AddBlock(&a, false, u"", true, u"A");
        w.AddBlock(&b, false, u"", true, u"B");
    }
    {
        TW7QFile r(wide(path), false);
        r.OnGetBlock = [](TW7QFile&, const std::u16string& id, std::string&,
                          std::vector<std::u16string>&, bool&, TW7QAction& action) {
            if (id == u"A")
                action = TW7QAction::a7q_Delete;
        };
        r.Update(wide(path), false, TW7QDefaultMode::dm_Bin);
        // The open reader already describes the rewritten file, before it is destroyed.
        EXPECT_EQ(r.BlockCount(), 1);
    }
    const auto blocks = blocksOf(path);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].first, u"B");
}

TEST(W7QUpdate, ReadOnlyTextBlocksAreCopiedAsUtf8) {
    // "Zażółć" in Windows-1250, one byte per letter, and a line end: 8 bytes. The container is put
    // together by hand around these raw bytes, with size and checksum taken from them. The final
    // line end closes the line and adds no empty one after it.
    const std::string text = "Za\xBF\xF3\xB3\xE6\r\n";
    const std::string bytes = "\xFF\xFF\xFFW7Q_V_1.0.0 F \n\xFE\xFE\xFEW7Q_Text_V_1.0.0 T " +
                              std::to_string(text.size()) + " " + std::to_string(blockCrc(text)) +
                              " \n" + text + "\xFD\xFD\xFDW7Q_00000001";
    TempFolder dir;
    const std::string path = dir.file("text.w7q");
    writeBytes(path, bytes);
    {
        TW7QFile r(wide(path), false);
        r.Update(wide(path), false, TW7QDefaultMode::dm_Text);
    }
    TW7QFile r(wide(path), false);
    std::vector<std::u16string> lines;
    EXPECT_EQ(r.LoadBlock(lines), u"T");
    EXPECT_TRUE(r.InfoBlock().IsUTF8);
    EXPECT_EQ(lines, std::vector<std::u16string>{u16("Zażółć")});
    EXPECT_EQ(r.IdFile(), u"F");
}
