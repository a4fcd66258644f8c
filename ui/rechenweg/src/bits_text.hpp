#pragma once

#include <quibel/amount.hpp>
#include <quibel/rechenweg.hpp>

#include <string>

namespace quibel::rechenweg {

// "4000 D333333333333333": sign and exponent, a blank, the significand, in upper-case hex.
std::string bits_text(Bits);
BitFields bit_fields(Bits);

// The exponent of Wert's last place: one unit there is 2^ulp_exponent.
std::int32_t ulp_exponent(Bits);

} // namespace quibel::rechenweg
