#pragma once

#include <quibel/front_panel.hpp>

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace quibel {
struct CurrencyFormat;
class Machine;
class MoneyTrail;
} // namespace quibel

namespace quibel::qt {

// The machine's front panel as a window: it shows what the machine writes and hands the clicks
// to it; every decision is the machine's.
class TF_Quibel : public QWidget, public FrontPanel {
    Q_OBJECT
public:
    // The machine writes its amounts in currency_format (the program's entry hands in the
    // platform's reader of the environment's format). A money trail given here hears every money
    // operation of the machine, from its start on.
    explicit TF_Quibel(std::function<CurrencyFormat()> currency_format, QWidget* parent = nullptr,
                       MoneyTrail* money_trail = nullptr);
    ~TF_Quibel() override;

    // The machine behind the window, for a step through its run to set where it stands.
    Machine& machine() { return *machine_; }

    void set_text(Control, std::string_view utf8) override;
    void set_colour(Control, Colour) override;
    void set_enabled(Control, bool) override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* widget(Control) const;
    void create_controls();
    void wire_buttons();

    std::array<QWidget*, all_controls.size()> controls_{};
    QLabel* title_ = nullptr;
    std::unique_ptr<Machine> machine_; // one for the whole run
};

} // namespace quibel::qt
