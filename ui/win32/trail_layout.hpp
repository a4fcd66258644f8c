#pragma once

// The trail's geometry, from the presentation model's column widths and the digits' face: how
// wide each column is, which face height lets the columns up to Abweichung fit a list, and where
// the Rechenweg's window goes on the work area beside the machine's.

#include <quibel/rechenweg.hpp>

#include <functional>
#include <windows.h>

namespace quibel::win32 {

// A digit's width in the digits' monospaced face and what a group gap takes.
struct DigitsFace {
    int digit_width = 0;
    int gap_width = 0;
};

// A column's width: its column_width characters, in a grouped column the gaps narrower, with
// the cell's padding.
int column_pixels(rechenweg::Column, DigitsFace, int padding);
// The columns from Klick to Abweichung, which a list shows without sideways scrolling.
int width_to_abweichung(DigitsFace, int padding);

// The largest face height from `standard` down to `least` at which the columns up to Abweichung
// fit `room` (`least` where none does).
int fitting_height(int standard, int least, int room, int padding,
                   const std::function<DigitsFace(int height)>& face_at);

// The machine's window where it is, the Rechenweg right of it up to the work area's right, when
// that leaves `needed_width`; else the machine at the work area's top left and the Rechenweg
// below it across the whole width, at least `least_height` high.
struct Placement {
    RECT machine;
    RECT rechenweg;
};
Placement place_windows(RECT work, RECT machine, int needed_width, int least_height);

} // namespace quibel::win32
