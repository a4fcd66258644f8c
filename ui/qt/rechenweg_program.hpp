#pragma once

#include "rechenweg_window.hpp"

#include <quibel/currency.hpp>
#include <quibel/machine.hpp>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

class TF_Quibel;

// `quibel --rechenweg`: a run (the machine's window and the trail of its machine) and the
// Rechenweg beside it. A step back or forward and "Neu" set the run's machine and trail to what
// a fresh machine shows after the run's clicks up to that step; a sale opened from the
// Fehlerkarte replaces the run by a new one, a fresh machine as at program start that takes the
// sale's clicks, and the Rechenweg follows it. A click on the machine after a step back drops the
// clicks after it.
class RechenwegProgram : public QObject {
    Q_OBJECT
public:
    explicit RechenwegProgram(std::function<CurrencyFormat()> currency_format);
    ~RechenwegProgram() override;

    // Shows both windows and clicks the named buttons once the event loop runs, as
    // click_at_start does.
    void start(const QStringList& klicks);

    TF_Quibel& machine_window();
    const rechenweg::Trail& trail() const;
    RechenwegWindow& rechenweg_window() { return rechenweg_; }

    // The clicks of the run, those after a step back included.
    const std::vector<Control>& clicks() const { return clicks_; }
    std::size_t position() const { return position_; }

private:
    struct Run;
    void replay(const QStringList& klicks);
    void step_to(std::size_t position);
    void fresh_run(std::span<const Control> clicks);
    void took_clicks();

    std::function<CurrencyFormat()> currency_format_;
    std::unique_ptr<Run> run_;
    std::vector<Control> clicks_;
    std::size_t position_ = 0; // the clicks of clicks_ the shown run has taken
    bool replaying_ = false;
    RechenwegWindow rechenweg_; // after run_: it lets go of the run's trail before the run goes
};

} // namespace quibel::qt
