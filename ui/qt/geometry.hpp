#pragma once

#include <quibel/layout.hpp>

#include <QRect>

namespace quibel::qt {

// A rectangle of the layout table (client pixels at 96 dpi) as a QRect; Qt scales it for the
// screen itself.
inline QRect to_qrect(const layout::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

} // namespace quibel::qt
