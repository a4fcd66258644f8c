#pragma once

// The trail's cells that show more than their text: the digits of Wert from the first one that
// departs from Dezimal, a comparison's Dezimal that decides otherwise than the machine, and the
// two groups of the bit pattern.

#include "cell_painting.hpp"

#include <quibel/rechenweg.hpp>

#include <cstddef>
#include <vector>

namespace quibel::win32 {

// None for a cell the list view paints as it is, or a row out of range.
std::vector<Piece> trail_pieces(const rechenweg::Trail&, std::size_t row, std::size_t column);

} // namespace quibel::win32
