#pragma once

#include <quibel/rechenweg/decimal.hpp>

#include <cstddef>
#include <string>

namespace quibel::rechenweg {

// Where the digits of text (the text of value) stop telling the same number as ideal: at the
// place of the difference's leading digit, so that 3.2999…99566 against 3.30 marks only the 566…,
// not the 2 and the nines that are 3.30 written the other way. A nonzero ideal of the other sign
// departs at the first digit; npos where value is ideal.
std::size_t departs_at(const std::string& text, const Decimal& value, const Decimal& ideal);

} // namespace quibel::rechenweg
