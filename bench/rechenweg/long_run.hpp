#pragma once

// What the Qt Rechenweg's benchmarks of a long run share: the run's clicks and the memory it holds.
#include <array>
#include <cstddef>
#include <malloc.h>

namespace quibel::bench {

// A sale with change, a sale paid exactly and a money return of every coin, as the Windows
// edition's long run clicks: no stock runs out in any length of run, and every click the machine
// takes writes rows to the trail (7.4 a click).
inline constexpr std::array cycle{"b_B",  "b_2", "b_1", "b_50", "b_B",  "b_2",  "b_1",   "b_20",
                                  "b_10", "b_E", "b_1", "b_50", "b_20", "b_10", "b_back"};

// The bytes the allocator hands out now, those of large blocks it maps apart included.
inline std::size_t bytes_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace quibel::bench
