#include "reference_window.hpp"

#include "control_table.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ReferenceWindow::ReferenceWindow() {
    using namespace quibel::ui;
    for (const ControlLook& look : control_looks()) {
        const QString caption = QString::fromUtf8(caption_of(look));
        QWidget* widget = nullptr;
        switch (look.kind) {
        case Kind::label:
        case Kind::title_panel:
            widget = new QLabel(caption, this);
            break;
        case Kind::text_field:
            widget = new QLineEdit(caption, this);
            break;
        case Kind::button:
            widget = new QPushButton(caption, this);
            break;
        }
        widget->setGeometry(look.geometry);
    }
    resize(client_width, client_height);
}
