#pragma once

#include <quibel/rechenweg/vergleich.hpp>

#include <array>

class QPrinter;

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

// "Drucken": every row and every column of the trail, then the Vergleich, on A4 landscape, the
// trail's header at the top of each page; the marks as on screen.
void print_rechenweg(
    QPrinter&, const rechenweg::Trail&,
    const std::array<rechenweg::VergleichRow, rechenweg::number_type_count>& vergleich);

} // namespace quibel::qt
