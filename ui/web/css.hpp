#pragma once

// The layout table's looks as CSS, shared by the page's markup (written at build time) and the
// page's run (the colours the machine sets).
#include <quibel/layout.hpp>

#include <string>

namespace quibel::web {

// A CSS colour: "#000080" for RGB, the CSS system colour for a system role ("ButtonFace", ...).
std::string css_colour(const layout::Paint&);

// The CSS font shorthand: weight, size, the Windows face and its stand-ins, a generic family.
std::string css_font(const layout::FontLook&);

} // namespace quibel::web
