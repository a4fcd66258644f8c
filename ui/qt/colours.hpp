#pragma once

#include <quibel/layout.hpp>

#include <QColor>
#include <QPalette>

namespace quibel::qt {

// A colour of the layout as Qt paints it, the system roles taken from the window's palette.
QColor colour_of(const layout::Paint&, const QPalette&);

} // namespace quibel::qt
