// Crafted containers and failed writes: a block that inflates without end, damaged checksums,
// saves that cannot happen and an update that fails half-way.
#include "base/formats/CRC32.h"
#include "base/formats/W7QFile.h"

#include "TempFolder.h"
#include "W7QTestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <fstream>
#include <stdexcept>

using namespace vimo;

namespace {

// While above zero, that many renames fail as on a full or failing disk, and later ones work:
// a failure that passes, unlike a read-only target.
std::atomic<int> gW7QRenamesToFail{0};

} // namespace

// Stands in for the C library's rename in this test program only.
extern "C" int rename(const char* from, const char* to) {
    using Fn = int (*)(const char*, const char*);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
    if (gW7QRenamesToFail.fetch_sub(1) > 0) {
        errno = EIO;
        return -1;
    }
    gW7QRenamesToFail = 0;
    return real(from, to);
}

namespace {

// A zlib stream of `megabytes` MiB of zero bytes: one MiB deflated once and closed with a full
// flush, so that no later piece refers back into it, repeated, then the final block and the
// Adler-32 of the whole. Deflating half a gigabyte took more than a second.
std::string zerosDeflated(int megabytes) {
    const std::string zeros(1 << 20, '\0');
    char buf[1 << 16];
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    std::string piece;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        deflate(&z, Z_FULL_FLUSH);
        piece.append(buf, sizeof buf - z.avail_out);
    } while (z.avail_out == 0);
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    deflate(&z, Z_FINISH);
    const std::string last(buf, sizeof buf - z.avail_out);
    deflateEnd(&z);
    const uLong pieceSum =
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.data()),
                static_cast<uInt>(zeros.size()));
    uLong sum = adler32(0, nullptr, 0);
    std::string out = "\x78\xDA"; // deflate, 32 KiB window, best compression
    for (int i = 0; i < megabytes; ++i) {
        out += piece;
        sum = adler32_combine(sum, pieceSum, static_cast<z_off_t>(zeros.size()));
    }
    out += last;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((sum >> shift) & 0xFF);
    return out;
}

// Kilobytes of the process's resident memory: "VmRSS" or the peak "VmHWM".
long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

} // namespace

TEST(W7QHardening, BlockInflatingToHalfAGigabyteIsRefusedWithinLittleMemory) {
    const std::string payload = zerosDeflated(512);
    ASSERT_LT(payload.size(), 600u * 1024);
    TempFolder dir;
    const std::string path = dir.file("bomb.w7q");
    writeBytes(path, kHeader + block("BinZ", "B", payload) + trailer(1));

    // Start the peak over from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    try {
        TW7QFile r(wide(path), false);
        std::string out;
        r.LoadBlock(out);
        ADD_FAILURE() << "loaded " << out.size() << " bytes";
    } catch (const EW7QError& e) {
        EXPECT_EQ(e.Code, 30);
        EXPECT_EQ(e.text(), u16("Dane w pliku \"" + path +
                                "\" są uszkodzone: blok danych po rozpakowaniu jest zbyt duży !"));
    }
    const long peak = statusKb("VmHWM");
    ASSERT_GT(before, 0);
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak - before, 64 * 1024) << "kB above the start";
}

TEST(W7QHardening, TheBoundFollowsTheStoredSizeUnderAHardCap) {
    // Numbered lines pack some ten times: 6 MiB of them inflate, above the 4 MiB floor and
    // above the zeros that are refused. Zeros pack a thousand times: 3 MiB of them stay under
    // the floor, 5 MiB go beyond it and beyond 256 times their stored size.
    std::string lines;
    for (int i = 0; lines.size() < (6u << 20); ++i)
        lines += "P_" + std::to_string(i % 997) + "=" + std::to_string(int64_t{i} * 7919) + "\r\n";
    const struct {
        const char* name;
        std::string content;
        bool loads;
    } cases[] = {{"6 MiB of lines", lines, true},
                 {"3 MiB of zeros", std::string(3 << 20, '\0'), true},
                 {"5 MiB of zeros", std::string(5 << 20, '\0'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.file("b.w7q");
        {
            TW7QFile f(wide(path), true);
            f.AddBlock(&c.content, true, u"", true, u"B");
        }
        TW7QFile r(wide(path), false);
        std::string out;
        if (c.loads) {
            r.LoadBlock(out);
            EXPECT_TRUE(out == c.content);
            EXPECT_EQ(r.Err(), 0);
        } else {
            EXPECT_THROW(r.LoadBlock(out), EW7QError);
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(r.Err(), 30);
        }
    }
}

TEST(W7QHardening, WrongChecksumFailsPackedAndBinaryBlocksButOnlyMarksPlainText) {
    const std::string text = "\xEF\xBB\xBFwiersz\r\n";
    struct Case {
        const char* kind;
        bool compress;
        bool fails;
    } cases[] = {{"BinZ", true, true},  {"Bin", false, true},   {"UTF8Z", true, true},
                 {"BinC", false, true}, {"UTF8", false, false}, {"Text", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string stored = text;
        if (c.compress) {
            uLongf size = compressBound(text.size());
            stored.assign(size, '\0');
            compress2(reinterpret_cast<Bytef*>(stored.data()), &size,
                      reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
            stored.resize(size);
        }
        std::string blockBytes = block(c.kind, "B", stored);
        // The checksum field, one higher: the payload itself is intact.
        const auto crcAt = blockBytes.rfind(' ', blockBytes.find('\n') - 2) + 1;
        const auto crcEnd = blockBytes.find(' ', crcAt);
        const uint32_t crc = blockCrc(stored) + 1;
        blockBytes.replace(crcAt, crcEnd - crcAt, std::to_string(crc));
        const std::string bytes = kHeader + blockBytes + trailer(1);

        TW7QFile r(&bytes, false);
        std::string out = "before";
        if (c.fails) {
            EXPECT_THROW(r.LoadBlock(out), EW7QError);
            EXPECT_EQ(out, "before"); // nothing half-loaded
        } else {
            r.LoadBlock(out);
            EXPECT_EQ(out, "before" + text);
        }
        EXPECT_EQ(r.Err(), 30);
    }
}

TEST(W7QHardening, UpdateThatFailsHalfWayLeavesTheTargetByteIdentical) {
    TempFolder dir;
    const std::string source = dir.file("source.w7q");
    const std::string target = dir.file("target.w7q");
    const std::string a = "pierwszy";
    const std::string b = "drugi";
    {
        TW7QFile w(wide(source), true);
        w.AddBlock(&a, true, u"", true, u"A");
        w.AddBlock(&b, true, u"", true, u"B");
    }
    {
        TW7QFile w(wide(target), true);
        w.AddBlock(&b, false, u"", true, u"OLD");
    }
    const std::string before = readBytes(target);

    TW7QFile r(wide(source), false);
    r.OnGetBlock = [](TW7QFile&, const std::u16string& id, std::string&,
                      std::vector<std::u16string>&, bool&, TW7QAction&) {
        if (id == u"B")
            throw std::runtime_error("przerwane");
    };
    EXPECT_THROW(r.Update(wide(target), true, TW7QDefaultMode::dm_Bin), std::runtime_error);
    EXPECT_EQ(readBytes(target), before);
}

TEST(W7QHardening, UpdateWhoseSaveFailsReportsItAndWritesNothingLater) {
    TempFolder dir;
    const std::string source = dir.file("source.w7q");
    const std::string target = dir.file("target.w7q");
    const std::string a = "pierwszy";
    {
        TW7QFile w(wide(source), true);
        w.AddBlock(&a, false, u"", true, u"A");
    }
    {
        TW7QFile w(wide(target), true);
        w.AddBlock(&a, false, u"", true, u"OLD");
    }
    const std::string before = readBytes(target);
    ::chmod(target.c_str(), 0444);
    {
        TW7QFile r(wide(source), false);
        EXPECT_THROW(r.Update(wide(target), false, TW7QDefaultMode::dm_Bin), PolishError);
    }
    EXPECT_EQ(readBytes(target), before);
}

TEST(W7QHardening, UpdateWhoseSaveFailsOnceWritesNothingLater) {
    TempFolder dir;
    const std::string source = dir.file("source.w7q");
    const std::string a = "pierwszy";
    {
        TW7QFile w(wide(source), true);
        w.AddBlock(&a, false, u"", true, u"A");
    }
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "over a container" : "to a new file");
        const std::string target = dir.file(targetExists ? "old.w7q" : "new.w7q");
        if (targetExists) {
            TW7QFile w(wide(target), true);
            w.AddBlock(&a, false, u"", true, u"OLD");
        }
        const std::string before = targetExists ? readBytes(target) : std::string();
        {
            TW7QFile r(wide(source), false);
            gW7QRenamesToFail = 1;
            EXPECT_THROW(r.Update(wide(target), false, TW7QDefaultMode::dm_Bin), PolishError);
            EXPECT_EQ(gW7QRenamesToFail.load(), 0) << "the save was tried once";
        } // the containers go here: nothing may be written now that renames work again
        gW7QRenamesToFail = 0;
        if (targetExists)
            EXPECT_EQ(readBytes(target), before);
        else
            EXPECT_FALSE(std::ifstream(target).good());
    }
}

TEST(W7QHardening, ReadOnlyContainerOpenedForReadingIsNeverRewritten) {
    TempFolder dir;
    const std::string path = dir.file("ro.w7q");
    const std::string a = "dane";
    {
        TW7QFile w(wide(path), true);
        w.AddBlock(&a, false, u"", true, u"A");
    }
    const std::string before = readBytes(path);
    ::chmod(path.c_str(), 0444);
    TW7QFile r(wide(path), false);
    ASSERT_TRUE(r.FileReadOnly());
    EXPECT_THROW(r.AddBlock(&a, false, u"", true, u"B"), PolishError);
    EXPECT_EQ(readBytes(path), before);
}
