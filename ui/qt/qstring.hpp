#pragma once

#include <QString>

#include <string_view>

namespace quibel::qt {

// The core's UTF-8 texts as Qt's.
inline QString qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace quibel::qt
