/*
 * Turns the layout table's fonts and colours into GDI objects. Fonts makes its fonts for one dpi
 * at construction, while Brushes makes an RGB brush when it is first asked for. Both keep
 * ownership of what they make and hand out bare handles, which must not be used after the owner is
 * gone.
 */
#include "looks.hpp"

#include "text.hpp"

#include <algorithm>

namespace quibel::win32 {
namespace {

using layout::Face;
using layout::FontLook;

// The pitch and family tell Windows (and Wine, which ignores fontconfig's aliases) what to take
// where the face itself is missing.
BYTE pitch_and_family(Face face) {
    switch (face) {
    case Face::times:
        return VARIABLE_PITCH | FF_ROMAN;
    case Face::lucida:
        return FIXED_PITCH | FF_MODERN;
    case Face::window:
        break;
    }
    return VARIABLE_PITCH | FF_SWISS;
}

unique_font create_font(const FontLook& look, UINT dpi) {
    const std::wstring face = widen(layout::families(look.face).front()); // the Windows name
    LOGFONTW font{};
    font.lfHeight = -scaled(look.pixel_size, dpi); // negative: the character height
    font.lfWeight = look.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY; // the user's own font smoothing
    font.lfPitchAndFamily = pitch_and_family(look.face);
    // Copies at most 31 characters; the structure was zeroed, so a terminator follows even a name
    // that was cut.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return unique_font(CreateFontIndirectW(&font));
}

int system_index(layout::SystemColour colour) {
    switch (colour) {
    case layout::SystemColour::active_border:
        return COLOR_ACTIVEBORDER;
    case layout::SystemColour::window:
        return COLOR_WINDOW;
    case layout::SystemColour::window_text:
        return COLOR_WINDOWTEXT;
    case layout::SystemColour::button_face:
        break;
    }
    return COLOR_BTNFACE;
}

} // namespace

// MulDiv rounds to the nearest integer: 10 at 120 dpi is 12.5 and becomes 13.
int scaled(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

RECT scaled(const layout::Rect& rect, UINT dpi) {
    const int left = scaled(rect.left, dpi);
    const int top = scaled(rect.top, dpi);
    // The width is scaled by itself, so equal widths stay equal wherever they stand. At 120 dpi,
    // left 5 and width 5 give 6 + 6 = 12, where scaling the right edge 10 would give 13.
    return {left, top, left + scaled(rect.width, dpi), top + scaled(rect.height, dpi)};
}

Fonts::Fonts(UINT dpi) {
    const auto add = [this, dpi](const FontLook& look) {
        // Controls that share a look share one font.
        if (std::ranges::none_of(fonts_,
                                 [&look](const auto& made) { return made.first == look; })) {
            fonts_.emplace_back(look, create_font(look, dpi));
        }
    };
    add(layout::window_look().font);
    for (const layout::ControlLook& control : layout::control_looks()) {
        add(control.font);
    }
}

HFONT Fonts::font(const FontLook& look) const {
    const auto made =
        std::ranges::find_if(fonts_, [&look](const auto& f) { return f.first == look; });
    // The constructor adds the window's font first, so there is a front() to fall back on for a
    // look outside the table.
    return made != fonts_.end() ? made->second.get() : fonts_.front().second.get();
}

COLORREF colour_of(const layout::Paint& paint) {
    if (const auto* rgb = std::get_if<layout::Rgb>(&paint)) {
        return RGB(rgb->red, rgb->green, rgb->blue);
    }
    return GetSysColor(system_index(std::get<layout::SystemColour>(paint)));
}

HBRUSH Brushes::brush(const layout::Paint& paint) const {
    const auto* rgb = std::get_if<layout::Rgb>(&paint);
    // Windows owns the system brushes, so they stay out of made_, whose brushes are deleted with
    // it.
    if (rgb == nullptr) {
        return GetSysColorBrush(system_index(std::get<layout::SystemColour>(paint)));
    }
    auto made = std::ranges::find_if(made_, [rgb](const auto& b) { return b.first == *rgb; });
    if (made == made_.end()) {
        // Growing the vector moves the owners but not the GDI objects, so handles given out
        // earlier stay valid.
        made = made_.emplace(made_.end(), *rgb, unique_brush(CreateSolidBrush(colour_of(paint))));
    }
    return made->second.get();
}

} // namespace quibel::win32
