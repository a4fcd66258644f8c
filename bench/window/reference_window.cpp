/*
 * Builds one stock Qt widget for each entry of control_looks(), with its caption and rectangle,
 * and then sizes the window to the client area from window_look().
 */
#include "reference_window.hpp"

#include "geometry.hpp"

#include <quibel/layout.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ReferenceWindow::ReferenceWindow() {
    using namespace quibel::layout;
    for (const ControlLook& look : control_looks()) {
        const std::string_view text = caption_of(look);
        const QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // A new ControlKind needs its own case below: without one, widget stays null when
        // setGeometry is called on it.
        QWidget* widget = nullptr;
        switch (look.kind) {
        case ControlKind::label:
        case ControlKind::title_panel:
            // Passing this as parent makes the window own the widget and delete it.
            widget = new QLabel(caption, this);
            break;
        case ControlKind::text_field:
            widget = new QLineEdit(caption, this);
            break;
        case ControlKind::button:
            widget = new QPushButton(caption, this);
            break;
        }
        widget->setGeometry(quibel::qt::to_qrect(look.rect));
    }
    resize(window_look().client_width, window_look().client_height);
}
