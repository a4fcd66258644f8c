#include "fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace quibel::ui {
namespace {

// The Windows face first, then a metric-compatible face that Debian ships.
QStringList wanted_families(Face face) {
    switch (face) {
    case Face::window:
        return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    case Face::times:
        return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")};
    case Face::lucida:
        // No free face stands in for Lucida Console: a monospace one keeps the title fixed-pitch.
        return {QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                QStringLiteral("monospace")};
    }
    return {};
}

// Qt tries only the first family before it asks fontconfig for substitutes, which costs more
// than the rest of loading a face: start from the first family the font database has.
QStringList installed_first(QStringList families) {
    const QStringList installed = QFontDatabase::families();
    const auto first = std::ranges::find_if(families, [&](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    });
    if (first != families.end()) {
        families.erase(families.begin(), first);
    }
    return families;
}

QFont::StyleHint style_hint(Face face) {
    switch (face) {
    case Face::window:
        return QFont::SansSerif;
    case Face::times:
        return QFont::Serif;
    case Face::lucida:
        return QFont::TypeWriter;
    }
    return QFont::AnyStyle;
}

} // namespace

QFont font_for(const FontLook& look) {
    QFont font;
    font.setFamilies(installed_first(wanted_families(look.face)));
    font.setStyleHint(style_hint(look.face));
    if (look.face == Face::lucida) {
        font.setFixedPitch(true);
    }
    // Fixed captions have every character in the chosen face: looking up fallback faces for
    // missing glyphs would only cost start-up time.
    if (!look.regional_text) {
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    font.setPixelSize(look.pixel_size);
    font.setBold(look.bold);
    return font;
}

} // namespace quibel::ui
