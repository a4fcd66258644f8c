/*
 * Works out column widths in pixels, the largest face height whose columns fit a given room, and
 * the places of two windows on the work area. The functions keep no state: the height search
 * measures the summed columns again for each height it tries.
 */
#include "trail_layout.hpp"

#include <quibel/rechenweg/presentation.hpp>

#include <algorithm>

namespace quibel::win32 {
namespace {

using rechenweg::Column;

bool grouped(Column column) {
    return column == Column::wert || column == Column::dezimal || column == Column::abweichung ||
           column == Column::rundung;
}

// The fewest group gaps among `characters` of a grouped number: its sign, a leading "0." and
// then a gap after every three digits.
int least_gaps(int characters) {
    // The first gap needs seven characters: sign, "0.", three digits and the gap, so 7 gives (7 -
    // 6 + 3) / 4 = 1, while 6 gives 0 and 11 gives 2.
    return std::max(characters - 6 + 3, 0) / 4;
}

} // namespace

int column_pixels(Column column, DigitsFace face, int padding) {
    const int characters = rechenweg::column_width(column);
    const int gaps = grouped(column) ? least_gaps(characters) : 0;
    return (characters - gaps) * face.digit_width + gaps * face.gap_width + padding;
}

int width_to_abweichung(DigitsFace face, int padding) {
    int width = 0;
    for (auto column = static_cast<std::size_t>(Column::klick);
         column <= static_cast<std::size_t>(Column::abweichung); ++column) {
        width += column_pixels(static_cast<Column>(column), face, padding);
    }
    return width;
}

int fitting_height(int standard, int least, int room, int padding,
                   const std::function<DigitsFace(int height)>& face_at) {
    // `least` is returned unmeasured, so a caller can get a height at which the columns are still
    // wider than `room`.
    for (int height = standard; height > least; --height) {
        if (width_to_abweichung(face_at(height), padding) <= room) {
            return height;
        }
    }
    return least;
}

Placement place_windows(RECT work, RECT machine, int needed_width, int least_height) {
    if (work.right - machine.right >= needed_width) {
        return {machine, {machine.right, std::max(work.top, machine.top), work.right, work.bottom}};
    }
    const RECT moved{work.left, work.top, work.left + (machine.right - machine.left),
                     work.top + (machine.bottom - machine.top)};
    // Where height is short, the lower window overlaps the machine's: with work from 0 to 1000, a
    // machine 800 high and least_height 300, it starts at 700.
    const LONG top =
        std::max<LONG>(std::min<LONG>(moved.bottom, work.bottom - least_height), work.top);
    return {moved, {work.left, top, work.right, work.bottom}};
}

} // namespace quibel::win32
