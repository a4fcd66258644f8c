#pragma once

// Amount: the machine's money, 80-bit x87 extended binary floating point in software (1 sign bit,
// 15-bit exponent with bias 16383, 64-bit significand with an explicit integer bit), so that every
// platform gets the x87's bits.
#include <quibel/float.hpp>

namespace quibel {

using Amount = Float<x87_extended>;

} // namespace quibel
