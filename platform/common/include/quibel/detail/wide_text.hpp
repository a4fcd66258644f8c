#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quibel::detail {

// A wide text as UTF-8: UTF-32 where wchar_t has 4 bytes (glibc), UTF-16 where it has 2
// (Windows). Nothing where it holds something that is not a Unicode scalar value: a conversion
// that went wrong (libstdc++ leaves the wide text unconverted where the converter for the
// locale's charset is missing) or a lone UTF-16 surrogate.
std::optional<std::string> utf8_of_wide(std::wstring_view wide);

} // namespace quibel::detail
