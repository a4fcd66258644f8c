#pragma once

// The environment's money format on glibc, for a program's entry to hand to its machine.
#include <quibel/currency.hpp>

#include <memory>

namespace quibel {

// Read afresh at each call from the locale the environment names (LC_ALL, LC_MONETARY, LANG).
// Never throws: an unknown locale name, C or POSIX give CurrencyFormat::german().
CurrencyFormat system_currency_format();

// system_currency_format() for one reader, such as a machine: the settings in force at each call
// still apply, but while the locale's variables are those of its last read it hands back the
// format read then (a read builds a whole named locale, some 10 µs). A value type: each copy
// remembers on its own.
class SystemCurrencyFormat {
public:
    CurrencyFormat operator()();

private:
    struct LastRead;
    std::shared_ptr<const LastRead> last_read_; // replaced, never changed: copies may share it
};

} // namespace quibel
