#pragma once

// The money format a C++ locale's moneypunct facet names: what the glibc reader starts from.
#include <quibel/currency.hpp>

#include <locale>
#include <optional>

namespace quibel {

namespace detail {

// The money format of `locale`, or nothing where it has none (C, POSIX, C.UTF-8) or it cannot be
// read. Never throws. A platform's reader may correct what the facet cannot express.
std::optional<CurrencyFormat> read_currency_format(const std::locale& locale);

} // namespace detail
} // namespace quibel
