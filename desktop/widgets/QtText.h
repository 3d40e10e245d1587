#pragma once

// The program's UTF-16 text to and from Qt's strings, for every Qt component (header only: it
// needs Qt and nothing of this folder's library).

#include <QString>

#include <string>
#include <string_view>

namespace vimo {

inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
    return text.toStdU16String();
}

} // namespace vimo
