#include "fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace quibel::qt {
namespace {

using layout::Face;

QStringList wanted_families(Face face) {
    QStringList families;
    for (const std::string_view family : layout::families(face)) {
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    }
    if (face == Face::lucida) {
        families << QStringLiteral("monospace");
    }
    return families;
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

QFont font_for(const layout::FontLook& look) {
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

} // namespace quibel::qt
