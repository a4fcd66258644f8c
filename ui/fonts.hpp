#pragma once

#include "control_table.hpp"

#include <QFont>

namespace quibel::ui {

// The font a look asks for, by family and pixel size, with a fallback of the same kind.
QFont font_for(const FontLook&);

} // namespace quibel::ui
