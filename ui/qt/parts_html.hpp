#pragma once

#include <quibel/rechenweg/presentation.hpp>

#include <QString>

#include <vector>

namespace quibel::qt {

// Parts as rich text for Qt's text documents, each in its style's look; with gaps, a narrow
// no-break space where a group of digits starts.
enum class Gaps : bool { left_out, shown };
QString parts_html(const rechenweg::Parts&, Gaps);

// Labelled lines (the detail, the legend), one paragraph each.
QString lines_html(const std::vector<rechenweg::Line>&);

} // namespace quibel::qt
