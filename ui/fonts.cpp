#include "fonts.hpp"

#include <QStringList>

namespace quibel::ui {

QFont font_for(const FontLook& look) {
    QFont font;
    switch (look.face) {
    case Face::window:
        font.setFamilies({QStringLiteral("Arial")});
        font.setStyleHint(QFont::SansSerif);
        break;
    case Face::times:
        font.setFamilies({QStringLiteral("Times New Roman")});
        font.setStyleHint(QFont::Serif);
        break;
    case Face::lucida:
        // No free face stands in for Lucida Console: a monospace one keeps the title fixed-pitch.
        font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                          QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        break;
    }
    // Every caption's characters are in the chosen face: looking up fallback faces for missing
    // glyphs only costs start-up time.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(look.pixel_size);
    font.setBold(look.bold);
    return font;
}

} // namespace quibel::ui
