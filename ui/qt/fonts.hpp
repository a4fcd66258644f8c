#pragma once

#include <quibel/layout.hpp>

#include <QFont>

namespace quibel::qt {

// The font a look asks for, by family and pixel size, with a fallback of the same kind.
QFont font_for(const layout::FontLook&);

} // namespace quibel::qt
