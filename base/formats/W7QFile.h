#pragma once

#include "platform/PolishError.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Version of a header line: A.B.C; AB is A in the low and B in the high 16 bits.
struct THeaderVersion {
    uint16_t A = 0;
    uint16_t B = 0;
    uint16_t C = 0;

    uint32_t AB() const noexcept { return uint32_t(A) | (uint32_t(B) << 16); }
};

// The parsed header of one block.
struct TInfoBlock {
    THeaderVersion Version;
    bool isCompress = false;
    // The "C" flag: a byte scramble kept so older files stay readable. It hides nothing and is
    // no protection of any kind.
    bool isCrypt = false;
    bool IsBin = false;
    bool IsText = false;
    bool IsUTF8 = false;
    std::u16string Passwd;
    std::u16string idBlock;
    int64_t blockSize = 0;
    uint32_t blockCRC = 0;
};

enum class TW7QAction : uint8_t { a7q_Copy, a7q_Update, a7q_Insert, a7q_Delete };
enum class TW7QDefaultMode : uint8_t { dm_Text, dm_Bin };

// Error codes kept in Err.
enum : int32_t {
    w7qOk = 0,
    w7qBadFileHeader = 1,
    w7qUnknownFormat = 2,
    w7qBadTrailer = 4,
    w7qBadBlockHeader = 10,
    w7qBadBlockLine = 11,
    w7qNewerVersion = 12,
    w7qDamagedData = 30,
};

// The exception of a container failure; Code is the Err value that came with it, Reason what
// exactly is wrong, in words that follow a file's or block's name ("suma kontrolna bloku nie
// zgadza się"), for the callers that say which block of which file failed.
class EW7QError : public PolishError {
public:
    EW7QError(int32_t code, const std::u16string& text, std::u16string reason = {})
        : PolishError(text), Code(code), Reason(std::move(reason)) {}
    int32_t Code;
    std::u16string Reason;
    // The damage is the container's end (its trailer cut, or data after it), not a block's.
    bool AtFileEnd = false;
};

class TW7QFile;

// Whether the bytes begin as a container file begins (the mark of its header line), whatever
// follows: a file cut short or damaged further on still begins so.
bool StartsAsW7QFile(std::string_view bytes) noexcept;

// Called by Update for each block: may fill Stream (preferred when not empty) or Strings with
// the block's new content, set Binary and change Action.
using TW7QGetBlockEvent =
    std::function<void(TW7QFile& sender, const std::u16string& idBlock, std::string& stream,
                       std::vector<std::u16string>& strings, bool& binary, TW7QAction& action)>;

// The W7Q container: a file header line, blocks (header line + payload, optionally
// zlib-compressed and scrambled, with a CRC each) and a trailer holding the block count.
//
// Three modes fixed by the constructor: reading a file, writing a file (built in memory and
// written by Save or the destructor) and in memory over a copy of a stream (never saved).
// A file is always written whole to a temporary name and renamed over the target, so a failed
// save leaves the old file byte-identical.
class TW7QFile {
public:
    // Over a file; with toSave false a missing file gives an empty object (Eof true).
    TW7QFile(std::u16string fileName, bool toSave);
    // Over a memory copy of stream (null: none).
    TW7QFile(const std::string* stream, bool toSave);
    // Saves when due; a failure here is swallowed, so callers that must know call Save first.
    ~TW7QFile();
    TW7QFile(const TW7QFile&) = delete;
    TW7QFile& operator=(const TW7QFile&) = delete;

    // Appends a block of the bytes; a missing stream does nothing and returns an empty id.
    // A non-empty passwd only switches the scramble on; its text is used nowhere.
    std::u16string AddBlock(const std::string* stream, bool compress, std::u16string_view passwd,
                            bool binary, std::u16string_view defId = {});
    // Appends the lines as UTF-8 text with a byte-order mark, each line ended by CR LF.
    std::u16string AddBlock(const std::vector<std::u16string>& strings, bool compress,
                            std::u16string_view passwd, bool binary,
                            std::u16string_view defId = {});
    // Reads the block at the position, appending its payload to stream.
    std::u16string LoadBlock(std::string& stream);
    // Reads the block at the position as text lines (a binary block leaves the list alone).
    std::u16string LoadBlock(std::vector<std::u16string>& strings);

    void First();
    bool Eof() const noexcept;
    void Clear();
    void Update(const std::u16string& newName, bool defCompress, TW7QDefaultMode defaultMode);
    void GetInfoBlock(std::string_view blockHeader, TInfoBlock& infoBlock);
    // Writes the file now (what the destructor does); throws when the file cannot be written.
    void Save();

    const std::u16string& FileName() const noexcept { return FFileName; }
    int32_t Err() const noexcept { return FErr; }
    void SetErr(int32_t err) noexcept { FErr = err; }
    int32_t BlockCount() const noexcept { return FBlockCount; }
    TW7QGetBlockEvent OnGetBlock;
    // Makes and keeps a new file id when there is none yet.
    const std::u16string& IdFile();
    void SetIdFile(std::u16string id) { FIdFile = std::move(id); }
    int64_t Position() const noexcept { return hasStream_ ? pos_ : -1; }
    void SetPosition(int64_t pos) noexcept;
    bool FileReadOnly() const noexcept { return FFileReadOnly; }
    const std::string& FileHeader() const noexcept { return FileHeader_; }
    const TInfoBlock& InfoBlock() const noexcept { return InfoBlock_; }

    // Set by a caller that abandons a container opened for writing.
    bool NoSave = false;

private:
    enum class Mode { ReadFile, WriteFile, Memory };

    [[noreturn]] void raise(int32_t code, std::string_view reason = {}, bool atFileEnd = false);
    std::u16string appendBlock(std::string_view source, bool compress, bool scramble, bool binary,
                               std::u16string_view defId);
    void writeAt(std::string_view bytes);
    void readTrailer();
    void readFileHeader();
    std::string readHeaderLine();
    std::u16string loadPayload(std::string& payload);
    std::string completeFile() const;
    void writeFileNow();

    std::u16string FFileName;
    Mode mode_ = Mode::Memory;
    std::string data_; // the main stream, file or memory
    bool hasStream_ = false;
    bool dirty_ = false;
    int64_t pos_ = 0;
    int32_t FErr = 0;
    int32_t FBlockCount = 0;
    std::u16string FIdFile;
    bool FFileReadOnly = false;
    std::string FileHeader_;
    int64_t StorePos = -1;
    TInfoBlock InfoBlock_;
};

// Ids as the writer makes them: module load address, scaled local date-time, counter.
std::u16string makeW7QFileId();
std::u16string makeW7QBlockId();

} // namespace vimo
