/*
 * Helpers that read and write whole files as raw byte strings, without newline translation on
 * writing, and turn UTF-8 paths into UTF-16.
 */
#pragma once

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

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
