/*
 * Builds container bytes by hand and moves whole files to and from disk, so the reader can meet
 * input the writer would not produce.
 */
#pragma once

#include "base/formats/CRC32.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <cstdio>
#include <fstream>
#include <string>

inline std::string readBytes(const std::string& path) {
    std::string bytes;
    vimo::readWholeFile(path, bytes);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::u16string wide(const std::string& path) {
    return vimo::utf8ToUtf16(path);
}

// The pieces of a container written by hand: its header, one block and the closing line.
inline const std::string kHeader = "\xFF\xFF\xFFW7Q_V_1.0.0 F1 \n";

// Size and CRC are computed from the payload given, so a test that needs wrong ones edits the
// result or types the header out.
inline std::string block(const std::string& kind, const std::string& id, const std::string& payload,
                         const std::string& version = "1.0.0") {
    return "\xFE\xFE\xFEW7Q_" + kind + "_V_" + version + " " + id + " " +
           std::to_string(payload.size()) + " " + std::to_string(vimo::blockCrc(payload)) + " \n" +
           payload;
}

// Pads to eight digits: 1 gives "00000001", which with the seven bytes before it makes 15.
inline std::string trailer(int count) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", count);
    return "\xFD\xFD\xFDW7Q_" + std::string(digits);
}
