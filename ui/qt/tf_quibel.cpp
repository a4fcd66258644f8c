/*
 * Builds the window from the layout table and connects it with the machine in both directions.
 * Clicks go through wire_buttons() to the machine's press(), and the machine answers through
 * set_text(), set_colour() and set_enabled(), which find their widget in controls_. That array is
 * filled once by create_controls(), so the controls must exist before the buttons are wired and
 * before the machine starts.
 */
#include "tf_quibel.hpp"

#include "colours.hpp"
#include "fonts.hpp"
#include "geometry.hpp"
#include "qstring.hpp"

#include <quibel/currency.hpp>
#include <quibel/machine.hpp>

#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace quibel::qt {
namespace {

using layout::ControlKind;
using layout::ControlLook;

// The parent owns the new widget. Each ControlKind needs a case here, because create_controls()
// uses the result without checking for null.
QWidget* make_widget(const ControlLook& look, QWidget* parent) {
    // The font goes on before the text: a field lays its text out as soon as it gets it, and
    // would lay it out again for a new font.
    const auto with_caption = [&look](auto* widget) {
        // A control in the window's own font gets none set and inherits it from the parent.
        if (look.font != layout::window_font) {
            widget->setFont(font_for(look.font));
        }
        widget->setText(qstring(layout::caption_of(look)));
        return widget;
    };
    switch (look.kind) {
    case ControlKind::label:
    case ControlKind::title_panel: {
        auto* label = with_caption(new QLabel(parent));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        if (look.kind == ControlKind::title_panel) {
            label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        }
        return label;
    }
    case ControlKind::text_field: {
        auto* field = with_caption(new QLineEdit(parent));
        field->setReadOnly(true);
        return field;
    }
    case ControlKind::button:
        return with_caption(new QPushButton(parent));
    }
    return nullptr;
}

void apply_colours(QWidget* widget, const layout::ColourLook& colours) {
    // Without colours of its own, the widget keeps the palette it inherits.
    if (!colours.text && !colours.background) {
        return;
    }
    QPalette palette = widget->palette();
    if (colours.text) {
        const QColor text = colour_of(*colours.text, palette);
        // Labels draw their text with WindowText and fields with Text; setting both lets one
        // function serve either.
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
    }
    if (colours.background) {
        palette.setColor(QPalette::Window, colour_of(*colours.background, palette));
    }
    widget->setPalette(palette);
}

// A label that may size itself grows, from its top-left corner, until its caption fits as this
// platform's fonts measure it; every other control keeps the table's rectangle.
QRect fitted_rect(const ControlLook& look, const QWidget& widget) {
    QRect rect = to_qrect(look.rect);
    if (look.kind != ControlKind::label || look.fixed_size) {
        return rect;
    }
    // The hint depends on font and caption, so both must be set before this call. A table size of
    // 100 by 16 with a hint of 108 by 15 gives 108 by 16.
    const QSize needed = widget.sizeHint();
    rect.setWidth(std::max(rect.width(), needed.width()));
    rect.setHeight(std::max(rect.height(), needed.height()));
    return rect;
}

// The build rasters the program's SVG icon at the sizes an X11 window manager is given, named
// by size, as premultiplied ARGB32 pixels.
QIcon window_icon() {
    QIcon icon;
    QDirIterator rasters(QStringLiteral(":/quibel/icon"));
    while (rasters.hasNext()) {
        const QResource raster(rasters.next());
        const int size = QFileInfo(raster.fileName()).baseName().toInt();
        // A name that is no number reads as 0 and is skipped, as is a file of the wrong length:
        // size 16 needs exactly 16 * 16 * 4 = 1024 bytes. Without this check QImage, which wraps
        // the bytes as they are, could read past their end.
        if (size > 0 && raster.size() == qint64{size} * size * 4) {
            icon.addPixmap(QPixmap::fromImage(
                QImage(raster.data(), size, size, QImage::Format_ARGB32_Premultiplied)));
        }
    }
    return icon;
}

} // namespace

// The order matters. The window font comes before the controls, whose labels are measured with it;
// the controls come before the resize, since resizeEvent() uses title_; and the trail is set
// before FormCreate(), so that it hears the start as well.
TF_Quibel::TF_Quibel(std::function<CurrencyFormat()> currency_format, QWidget* parent,
                     MoneyTrail* money_trail)
    : QWidget(parent)
    , machine_(std::make_unique<Machine>(*this, std::move(currency_format))) {
    const layout::WindowLook& look = layout::window_look();
    setWindowTitle(qstring(look.caption));
    setWindowIcon(window_icon());
    setFont(font_for(look.font));
    create_controls();
    wire_buttons();
    resize(look.client_width, look.client_height);
    move(look.left, look.top);
    machine_->set_money_trail(money_trail);
    machine_->FormCreate();
}

// Defined here because the header only declares Machine, and unique_ptr needs the complete type to
// delete it.
TF_Quibel::~TF_Quibel() = default;

void TF_Quibel::create_controls() {
    std::vector<std::pair<int, QWidget*>> tab_chain;
    for (const ControlLook& look : layout::control_looks()) {
        QWidget* widget = make_widget(look, this);
        widget->setObjectName(qstring(layout::name_of(look)));
        widget->setGeometry(fitted_rect(look, *widget));
        apply_colours(widget, look.colours);
        if (!look.accessible_name.empty()) {
            widget->setAccessibleName(qstring(look.accessible_name));
        }
        widget->setEnabled(layout::starts_enabled(look));
        // Only looks that carry a Control can be reached by the machine; the others are laid out
        // and then left alone.
        if (const auto* control = std::get_if<Control>(&look.identity)) {
            controls_[static_cast<std::size_t>(*control)] = widget;
        }
        if (look.kind == ControlKind::title_panel) {
            title_ = static_cast<QLabel*>(widget);
        }
        if (look.tab_order) {
            tab_chain.emplace_back(*look.tab_order, widget);
        }
    }
    // The table need not list the controls in tab order. Numbers 3, 1, 2 are sorted and then
    // linked in pairs, 1 to 2 and 2 to 3.
    std::ranges::sort(tab_chain, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < tab_chain.size(); ++i) {
        setTabOrder(tab_chain[i - 1].second, tab_chain[i].second);
    }
}

void TF_Quibel::wire_buttons() {
    for (const Control control : all_controls) {
        // This button closes the window directly and never reaches press(). Controls that are not
        // buttons fail the cast below and stay unconnected.
        if (control == Control::b_ende) {
            connect(static_cast<QPushButton*>(widget(control)), &QPushButton::clicked, this,
                    &QWidget::close);
        } else if (auto* button = qobject_cast<QPushButton*>(widget(control))) {
            connect(button, &QPushButton::clicked, this,
                    [this, control] { machine_->press(control); });
        }
    }
}

// Gives null for a control that has no widget, which each setter below has to allow for.
QWidget* TF_Quibel::widget(Control control) const {
    const auto index = static_cast<std::size_t>(control);
    return index < controls_.size() ? controls_[index] : nullptr;
}

void TF_Quibel::set_text(Control control, std::string_view utf8) {
    QWidget* target = widget(control);
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        field->setText(qstring(utf8));
    } else if (auto* button = qobject_cast<QPushButton*>(target)) {
        button->setText(qstring(utf8));
    }
}

void TF_Quibel::set_colour(Control control, Colour colour) {
    QWidget* target = widget(control);
    if (target == nullptr) {
        return;
    }
    QPalette field_palette = target->palette();
    // The colour is looked up in the window's palette, not the field's, whose Base may still hold
    // the colour of an earlier call.
    field_palette.setColor(QPalette::Base, colour_of(layout::paint_of(colour), palette()));
    target->setPalette(field_palette);
}

void TF_Quibel::set_enabled(Control control, bool enabled) {
    if (QWidget* target = widget(control)) {
        target->setEnabled(enabled);
    }
}

void TF_Quibel::resizeEvent(QResizeEvent* event) {
    // The title spans the window's full width at any size and keeps its height.
    title_->resize(width(), title_->height());
    QWidget::resizeEvent(event);
}

} // namespace quibel::qt
