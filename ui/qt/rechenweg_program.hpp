#pragma once

#include "rechenweg_window.hpp"

#include <quibel/currency.hpp>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

class TF_Quibel;

// `quibel --rechenweg`: a run (the machine's window and the trail of its machine) and the
// Rechenweg beside it. A sale opened from the Fehlerkarte replaces the run by a new one, a fresh
// machine as at program start that takes the sale's clicks; the Rechenweg follows it.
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

private:
    struct Run;
    void replay(const QStringList& klicks);

    std::function<CurrencyFormat()> currency_format_;
    std::unique_ptr<Run> run_;
    RechenwegWindow rechenweg_; // after run_: it lets go of the run's trail before the run goes
};

} // namespace quibel::qt
