#pragma once

#include <quibel/layout.hpp>

#include <QColor>
#include <QPalette>
#include <QRect>

namespace quibel::ui {

// A colour of the layout as Qt paints it, the system roles taken from the window's palette.
QColor colour_of(const layout::Paint&, const QPalette&);

inline QRect rect_of(const layout::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

} // namespace quibel::ui
