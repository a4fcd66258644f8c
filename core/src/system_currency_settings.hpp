#pragma once

#include <string>

namespace quibel::detail {

// Appends, as one text, the settings that system_currency_format() reads on this platform, so a
// reader can tell whether they changed; false where the platform cannot name them cheaply, and
// every read is then made afresh. One definition per platform, beside its reader.
bool append_currency_settings(std::string& settings);

} // namespace quibel::detail
