#include "rechenweg_program.hpp"

#include "command_line.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>

#include <utility>

namespace quibel::qt {

// The trail is attached before the machine starts, and outlives it.
struct RechenwegProgram::Run {
    explicit Run(std::function<CurrencyFormat()> currency_format)
        : window(std::move(currency_format), nullptr, &trail) {}

    rechenweg::Trail trail;
    TF_Quibel window;
};

RechenwegProgram::RechenwegProgram(std::function<CurrencyFormat()> currency_format)
    : currency_format_(std::move(currency_format))
    , run_(std::make_unique<Run>(currency_format_))
    , rechenweg_(run_->trail) {
    connect(&rechenweg_, &RechenwegWindow::replay_requested, this, &RechenwegProgram::replay);
}

RechenwegProgram::~RechenwegProgram() = default;

void RechenwegProgram::start(const QStringList& klicks) {
    run_->window.show();
    rechenweg_.place_beside(run_->window);
    rechenweg_.show();
    click_at_start(run_->window, klicks);
}

TF_Quibel& RechenwegProgram::machine_window() {
    return run_->window;
}

const rechenweg::Trail& RechenwegProgram::trail() const {
    return run_->trail;
}

void RechenwegProgram::replay(const QStringList& klicks) {
    auto fresh = std::make_unique<Run>(currency_format_);
    // Where the user has left the machine's window.
    fresh->window.move(run_->window.pos());
    rechenweg_.follow(fresh->trail);
    // Shown before the old one goes, so that the program never lacks a window to end with.
    fresh->window.show();
    fresh->window.activateWindow();
    run_ = std::move(fresh);
    click_at_start(run_->window, klicks);
}

} // namespace quibel::qt
