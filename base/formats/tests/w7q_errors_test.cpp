/*
 * Feeds the container reader damaged, edited and unusual bytes and pins how it answers. Failures
 * show in two ways: an EW7QError whose Code equals Err, or a load that returns its data and only
 * leaves 30 in Err, as for a text block whose length no longer fits its header. Opening already
 * refuses a bad heading or trailer, while block damage shows up in LoadBlock, which works from the
 * current position and moves on to the next block. Containers come from the hand-written pieces or
 * from the writer, in memory or in a temporary folder.
 */
#include "base/formats/CRC32.h"
#include "base/formats/W7QFile.h"

#include "TempFolder.h"
#include "W7QTestFiles.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// Loads one block of an in-memory container, answering the error code (0 when none) and the
// message of the exception (empty when none).
struct Outcome {
    // Can be nonzero while message is empty, because a load may report damage without throwing.
    int32_t err;
    std::u16string message;
};

// The container is opened outside the try, so bytes passed here need a good heading and trailer;
// an error from the constructor would escape and fail the calling test.
Outcome loadFirst(const std::string& bytes) {
    TW7QFile r(&bytes, false);
    std::string payload;
    try {
        r.LoadBlock(payload);
    } catch (const EW7QError& e) {
        // The exception's code and the object's Err have to agree, since callers may look at
        // either.
        EXPECT_EQ(e.Code, r.Err());
        return {r.Err(), e.text()};
    }
    return {r.Err(), u""};
}

} // namespace

TEST(W7QErrors, EmptyContainerHasNoBlocksAndLoadingFailsWith11) {
    TempFolder dir;
    const std::string path = dir.file("empty.w7q");
    {
        // The destructor writes the file when this scope closes, so reading it back has to wait
        // until after the brace.
        TW7QFile w(wide(path), true);
        // A fixed id makes the written bytes predictable; a generated one depends on the time and
        // a counter.
        w.SetIdFile(u"E");
        w.Clear();
    }
    EXPECT_EQ(readBytes(path), "\xFF\xFF\xFFW7Q_V_1.0.0 E \n\xFD\xFD\xFDW7Q_00000000");
    TW7QFile r(wide(path), false);
    EXPECT_EQ(r.BlockCount(), 0);
    // Eof stays false although there are no blocks: the position is still before the trailer. A
    // loop that tests only Eof would therefore go on to the load below, which throws.
    EXPECT_FALSE(r.Eof());
    std::string payload;
    EXPECT_THROW(r.LoadBlock(payload), EW7QError);
    EXPECT_EQ(r.Err(), 11);
}

// Only the first two numbers decide: 1.0.7 reads like 1.0.0, while 1.1.0 and 2.0.0 are both
// refused as newer.
TEST(W7QErrors, BlockHeaderVersions) {
    struct Case {
        const char* version;
        int32_t err;
    };
    const Case cases[] = {{"1.0.0", 0}, {"1.0.7", 0}, {"1.1.0", 12}, {"2.0.0", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const Outcome o = loadFirst(kHeader + block("Bin", "B", "abc", c.version) + trailer(1));
        EXPECT_EQ(o.err, c.err);
        // The quotes in the message are empty because a container in memory has no file name.
        if (c.err == 12) {
            EXPECT_EQ(o.message, u16("Plik \"\" został zapisany nowszą wersją programu i może być "
                                     "odczytany tylko tamtą lub nowszą wersją !"));
        }
    }
}

TEST(W7QErrors, NewerVersionMessageNamesTheFile) {
    TempFolder dir;
    const std::string path = dir.file("new.w7q");
    writeBytes(path, kHeader + block("Bin", "B", "abc", "2.0.0") + trailer(1));
    // Opening succeeds here, as the heading says 1.0.0; the 2.0.0 stands in the block's header and
    // is met only by LoadBlock.
    TW7QFile r(wide(path), false);
    std::string payload;
    try {
        r.LoadBlock(payload);
        FAIL() << "no exception";
    } catch (const EW7QError& e) {
        EXPECT_EQ(e.text(), u16("Plik \"" + path +
                                "\" został zapisany nowszą wersją programu i może być "
                                "odczytany tylko tamtą lub nowszą wersją !"));
    }
}

TEST(W7QErrors, MalformedBlockHeaders) {
    // 33 bytes of the line are not the id: a 45-byte id makes a 78-byte line.
    const std::string longId(78 - 33, 'i');
    struct Case {
        const char* what;
        std::string bytes;
        int32_t err;
    };
    // Code 11 means the line was not taken for a block header at all: too long, no line end or a
    // wrong mark. Code 10 means it was, but its kind, version or size could not be used. The cases
    // with 0 mark the limits of what is accepted: a line of 77 bytes without its LF, and a stray
    // letter after Bin.
    const Case cases[] = {
        {"line of 78 bytes", kHeader + block("Bin", longId, "abc") + trailer(1), 11},
        {"line of 77 bytes", kHeader + block("Bin", longId.substr(1), "abc") + trailer(1), 0},
        {"unknown kind", kHeader + block("Data", "B", "abc") + trailer(1), 10},
        {"other letter after Bin", kHeader + block("BinQ", "B", "abc") + trailer(1), 0},
        {"no LF", kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B 3 1 " + trailer(1), 11},
        {"size not a number", kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B x 1 \nabc" + trailer(1), 10},
        {"negative size", kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B -3 1 \nabc" + trailer(1), 10},
        {"bad version", kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.x.0 B 3 1 \nabc" + trailer(1), 10},
        {"not a block", kHeader + "\xFE\xFE\xFEXXX_Bin_V_1.0.0 B 3 1 \nabc" + trailer(1), 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadFirst(c.bytes).err, c.err);
    }
}

TEST(W7QErrors, DamagedFilesFailToOpen) {
    struct Case {
        const char* what;
        std::string bytes;
        int32_t err;
    };
    // Each case breaks one end of the file. "1234567" has neither a heading nor a trailer and is
    // reported as 4, the trailer's code. The cases for the heading close with a good trailer, so
    // that their codes 2 and 1 come from the heading alone.
    const Case cases[] = {
        {"trailer not digits", kHeader + block("Bin", "B", "abc") + "\xFD\xFD\xFDW7Q_0000000x", 4},
        {"shorter than a trailer", "1234567", 4},
        {"other format", "PK\x03\x04 not ours" + trailer(0), 2},
        {"header without id", "\xFF\xFF\xFFW7Q_V_1.0.0 \n" + trailer(0), 1},
        {"header without LF", "\xFF\xFF\xFFW7Q_V_1.0.0 id " + std::string(80, 'a') + trailer(0), 1},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("bad.w7q");
        writeBytes(path, c.bytes);
        try {
            // The constructor itself has to throw; no block is loaded in this test.
            TW7QFile r(wide(path), false);
            ADD_FAILURE() << "opened";
        } catch (const EW7QError& e) {
            EXPECT_EQ(e.Code, c.err);
        }
    }
}

// A container whose end is no count used to be refused only as "brak poprawnego zakończenia
// pliku", whether a byte followed its trailer or the file stopped before it; its heading's
// version and bytes were never looked at. The reason says which, the file's end apart from a
// block's damage (AtFileEnd), and the heading is refused with its line.
TEST(W7QErrors, ItsEndAndItsHeadingSayWhatIsWrong) {
    // The trailer is 15 bytes long, so cutting one byte leaves it incomplete and cutting 15
    // removes it exactly, which gives two different reasons.
    const std::string whole = kHeader + block("Bin", "B", "abc") + trailer(1);
    // The NUL is added as a separate character because a plain literal would end there when turned
    // into a string. The literal with \x1B is split because the escape would otherwise take the
    // following 1 as another hex digit.
    const struct {
        const char* what;
        std::string bytes;
        int32_t err;
        // May be just a part of the full reason, since the check below searches for it.
        std::string reason;
        bool atFileEnd;
    } cases[] = {
        {"a byte after the trailer", whole + "x", 4,
         "po zakończeniu pliku następuje jeszcze 1 B danych", true},
        {"a line end after the trailer", whole + "\r\n", 4,
         "po zakończeniu pliku następuje jeszcze 2 B danych", true},
        {"the last digit cut", whole.substr(0, whole.size() - 1), 4,
         "plik ucięty (niepełne zakończenie pliku)", true},
        {"the trailer cut whole", whole.substr(0, whole.size() - 15), 4,
         "plik ucięty (brak zakończenia pliku)", true},
        {"a NUL in the heading's id",
         std::string("\xFF\xFF\xFFW7Q_V_1.0.0 F") + '\0' + "1 \n" + whole.substr(kHeader.size()), 1,
         "nagłówek pliku (wiersz 1: \"W7Q_V_1.0.0 F\\x001 \") zawiera bajt 0x00", false},
        {"a control byte in the heading",
         "\xFF\xFF\xFFW7Q_V_1.0.0 F\x1B"
         "1 \n" +
             whole.substr(kHeader.size()),
         1, "zawiera bajt 0x1B", false},
        {"a later version", "\xFF\xFF\xFFW7Q_V_1.1.0 F1 \n" + whole.substr(kHeader.size()), 12,
         "nagłówek pliku (wiersz 1: \"W7Q_V_1.1.0 F1 \") podaje wersję 1.1.0, a program czyta "
         "pliki w wersji 1.0",
         false},
        {"an earlier version", "\xFF\xFF\xFFW7Q_V_0.9.0 F1 \n" + whole.substr(kHeader.size()), 1,
         "podaje wersję 0.9.0", false},
        {"the version elsewhere", "\xFF\xFF\xFFW7Q_X V_1.0.0 F1 \n" + whole.substr(kHeader.size()),
         1, "nie podaje wersji i identyfikatora pliku", false},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("end.w7q");
        writeBytes(path, c.bytes);
        // Covers both the opening and the load, so a case passes whichever of the two refuses the
        // file.
        try {
            TW7QFile r(wide(path), false);
            std::string payload;
            r.LoadBlock(payload);
            ADD_FAILURE() << "read";
        } catch (const EW7QError& e) {
            EXPECT_EQ(e.Code, c.err);
            EXPECT_NE(e.Reason.find(u16(c.reason)), std::u16string::npos) << utf16ToUtf8(e.Reason);
            EXPECT_EQ(e.AtFileEnd, c.atFileEnd);
        }
    }
    // A later third number is no other version, as for a block.
    const std::string later = "\xFF\xFF\xFFW7Q_V_1.0.7 F1 \n" + whole.substr(kHeader.size());
    TW7QFile r(&later, false);
    std::string payload;
    r.LoadBlock(payload);
    EXPECT_EQ(payload, "abc");
}

// A file holding two whole containers (two saved sets) used to be read to the first one's
// trailer and the second dropped without a word; eight bytes after a trailer were refused only
// when they did not read as a block count. Whatever follows the trailer is refused with error 30
// at the block before it, whatever its kind, and says how much follows; the container alone
// still reads to its end.
TEST(W7QErrors, WhatFollowsTheTrailerIsRefused) {
    TempFolder dir;
    const std::string path = dir.file("tail.w7q");
    const std::string text = "[BEGINDATA]\r\nProjectSymbol=PIT37_23\r\n[ENDDATA]\r\n";
    const struct {
        // Names the kind for the trace output only; the three flags are what select the block
        // written.
        const char* kind;
        bool compress, scramble, binary;
    } kinds[] = {{"Bin", false, false, true},
                 {"BinZ", true, false, true},
                 {"UTF8", false, false, false},
                 {"UTF8ZC", true, true, false}};
    // Plain and compressed, binary and text blocks are each tried, because the end of a payload is
    // found differently: a text block may run on past its stated size, an uncompressed binary one
    // may not.
    for (const auto& k : kinds) {
        {
            TW7QFile w(wide(path), true);
            w.Clear();
            w.AddBlock(&text, k.compress, k.scramble ? u"x" : u"", k.binary);
            w.Save();
        }
        const std::string alone = readBytes(path);
        // The same text block with a size field that reaches past its end: the reader finds
        // the trailer inside what it took for the payload.
        const std::string reaching = kHeader + "\xFE\xFE\xFEW7Q_UTF8_V_1.0.0 B " +
                                     std::to_string(text.size() + 40) + " 1 \n" + text + trailer(1);
        // Each of these files ends in eight digits, so the trailer's count can be read and opening
        // succeeds; the extra bytes come to light only when the block is loaded. The reaching
        // block claims 88 bytes for 48 of text, which goes 25 past its own 15-byte trailer. With a
        // second container behind it, the amount reported must still be counted from the first
        // trailer, not from where the stated size ends.
        const struct {
            const char* what;
            std::string bytes;
            size_t after; // bytes after the trailer
        } cases[] = {
            {"alone", alone, 0},
            {"a second container", alone + alone, alone.size()},
            {"eight digits", alone + "00000001", 8},
            {"a line end and digits", alone + "\n00000001", 9},
            {"a text block reaching past its end, alone", reaching, 0},
            {"a text block reaching past its end, then a container", reaching + alone,
             alone.size()},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.kind) + ", " + c.what);
            writeBytes(path, c.bytes);
            // Stays outside the try below, so a file refused at opening fails the test.
            TW7QFile r(wide(path), false);
            std::string payload;
            if (c.after == 0) {
                r.LoadBlock(payload);
                EXPECT_TRUE(r.Eof());
                // Looks for a piece of the text instead of comparing it whole, and leaves Err
                // unchecked: the reaching block carries a CRC of 1, which does not match its
                // content.
                EXPECT_NE(payload.find("ProjectSymbol=PIT37_23"), std::string::npos);
                continue;
            }
            try {
                r.LoadBlock(payload);
                ADD_FAILURE() << "read without a word";
            } catch (const EW7QError& e) {
                EXPECT_EQ(e.Code, 30);
                EXPECT_EQ(r.Err(), 30);
                EXPECT_EQ(e.Reason, u16("po zakończeniu pliku następuje jeszcze " +
                                        std::to_string(c.after) + " B danych"));
            }
        }
    }
}

// A binary block has no text to recover, so a size that disagrees with the data throws, unlike the
// text blocks further down.
TEST(W7QErrors, WrongSizeOfUncompressedBinaryBlockIsDamagedData) {
    TempFolder dir;
    const std::string path = dir.file("size.w7q");
    // The CRC is right for "abc" in all three, leaving the size as the only error. Size 2 stops
    // one byte short, 4 takes in the first byte of the trailer, and 40 runs beyond the 18 bytes
    // that remain.
    const std::string wrongSizes[] = {
        kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B 2 3403398717 \nabc" + trailer(1),
        kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B 4 3403398717 \nabc" + trailer(1),
        kHeader + "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B 40 3403398717 \nabc" + trailer(1),
    };
    for (const auto& bytes : wrongSizes) {
        writeBytes(path, bytes);
        TW7QFile r(wide(path), false);
        std::string payload;
        try {
            r.LoadBlock(payload);
            ADD_FAILURE() << "no exception for " << bytes;
        } catch (const EW7QError& e) {
            EXPECT_EQ(e.text(), u16("Dane w pliku \"" + path + "\" są uszkodzone !"));
            EXPECT_EQ(r.Err(), 30);
        }
    }
}

TEST(W7QErrors, FlippedByteInCompressedPayloadIsChecksumErrorWithoutCrash) {
    // Long and varied enough that offset 200 still falls inside the compressed payload.
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "wiersz " + std::to_string(i) + "\r\n";
    // Build a container on disk and flip bytes of its first payload one at a time.
    TempFolder dir;
    const std::string path = dir.file("z.w7q");
    {
        TW7QFile f(wide(path), true);
        f.AddBlock(&text, true, u"", true, u"Z1");
        f.AddBlock(&text, true, u"", true, u"Z2");
    }
    const std::string good = readBytes(path);
    // Finds the first block's id and steps past the LF that ends its header line, to the first
    // byte of zlib data.
    const auto firstPayload = good.find("\n", good.find("Z1 ")) + 1;
    // Offsets 0 and 1 hit the two-byte zlib header, the others the compressed data behind it.
    for (size_t offset : {size_t(0), size_t(1), size_t(10), size_t(200)}) {
        SCOPED_TRACE(offset);
        std::string bad = good;
        bad[firstPayload + offset] ^= 0x01;
        TW7QFile r(&bad, false);
        std::string payload;
        // Both outcomes are allowed: inflating may fail and throw, or it may finish with wrong
        // bytes that only the checksum reveals. Err has to be 30 either way.
        try {
            r.LoadBlock(payload);
        } catch (const EW7QError& e) {
            EXPECT_EQ(e.Code, 30); // the data no longer inflates
        }
        EXPECT_EQ(r.Err(), 30);
    }
}

// Models a text block edited by hand inside its container, with the header left as it was. The
// reader goes by where the next block begins, so the added text is kept and only Err tells of the
// mismatch.
TEST(W7QErrors, LengthenedTextBlockReadsWholeWithError30AndNextBlocksStillRead) {
    const std::string original = "\xEF\xBB\xBFlinia 1\r\nlinia 2\r\n";
    const std::string edited = "\xEF\xBB\xBFlinia 1\r\nlinia 2 dopisana\r\nlinia 3\r\n";
    std::string bytes =
        kHeader + block("UTF8", "T1", original) + block("Bin", "B2", "xyz") + trailer(2);
    // Swaps the payload after its header was made: the size field still says 21 while the text now
    // has 39 bytes.
    bytes.replace(bytes.find(original), original.size(), edited);

    TW7QFile r(&bytes, false);
    std::vector<std::u16string> lines;
    EXPECT_EQ(r.LoadBlock(lines), u"T1");
    EXPECT_EQ(r.Err(), 30);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"linia 1", u"linia 2 dopisana", u"linia 3"}));
    std::string next;
    EXPECT_EQ(r.LoadBlock(next), u"B2");
    // Err describes the latest load, so a good block clears the 30 of the one before. A caller
    // that cares must look at it after each load.
    EXPECT_EQ(r.Err(), 0);
    EXPECT_EQ(next, "xyz");
    EXPECT_TRUE(r.Eof());
}

// The opposite edit: the header promises 21 bytes and 12 remain. Going by the size alone would
// pull nine bytes of whatever follows into the text.
TEST(W7QErrors, ShortenedTextBlockIsCutBeforeTheNextBlock) {
    const std::string original = "\xEF\xBB\xBFlinia 1\r\nlinia 2\r\n";
    const std::string edited = "\xEF\xBB\xBFlinia 1\r\n";
    // What follows is first another block's header and then the trailer; the text has to stop at
    // either mark.
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last);
        std::string bytes = kHeader + block("UTF8", "T1", original) +
                            (last ? trailer(1) : block("Bin", "B2", "xyz") + trailer(2));
        bytes.replace(bytes.find(original), original.size(), edited);
        TW7QFile r(&bytes, false);
        std::vector<std::u16string> lines;
        r.LoadBlock(lines);
        EXPECT_EQ(r.Err(), 30);
        EXPECT_EQ(lines, std::vector<std::u16string>{u"linia 1"});
        if (last) {
            // The position must end up at the trailer even though the stated size reaches into it.
            EXPECT_TRUE(r.Eof());
            continue;
        }
        std::string next;
        // The next block loads whole only if the position was set back to the start of its header.
        EXPECT_EQ(r.LoadBlock(next), u"B2");
        EXPECT_EQ(next, "xyz");
    }
}

TEST(W7QErrors, TextBlockInCp1250OrWithByteOrderMark) {
    // Both blocks are of the kind Text, so the header does not tell their encodings apart. The
    // first has no byte-order mark and is read as CP1250, where BF F3 B3 E6 is "żółć"; the second
    // starts with the mark and is read as UTF-8. The first also shows that a last line without a
    // line end is kept.
    const std::string bytes = kHeader + block("Text", "T1", "Za\xBF\xF3\xB3\xE6\r\nb") +
                              block("Text", "T2", "\xEF\xBB\xBF\xC5\xBC") + trailer(2);
    TW7QFile r(&bytes, false);
    std::vector<std::u16string> lines;
    r.LoadBlock(lines);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u16("Zażółć"), u"b"}));
    // The same list is passed again and holds only the new block's line afterwards: this overload
    // replaces the content, while the one for a string appends.
    r.LoadBlock(lines);
    EXPECT_EQ(lines, std::vector<std::u16string>{u16("ż")});
    // Set from the byte-order mark found in the payload, as the header's kind says only Text.
    EXPECT_TRUE(r.InfoBlock().IsUTF8);
}
