#pragma once

// Reading what a run wrote: a file's bytes whole, and where in them a line starts.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The file's bytes as they are (empty when it cannot be read).
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 1-based number of the first line of text that starts with prefix (0: none).
inline int FirstLineStarting(const std::string& text, const std::string& prefix) {
    int n = 1;
    for (size_t at = 0; at < text.size(); ++n) {
        if (text.compare(at, prefix.size(), prefix) == 0)
            return n;
        const size_t lf = text.find('\n', at);
        if (lf == std::string::npos)
            break;
        at = lf + 1;
    }
    return 0;
}
