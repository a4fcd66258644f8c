#include "rechenweg_program.hpp"

#include "command_line.hpp"
#include "qstring.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/replay.hpp>

#include <QAbstractButton>

#include <utility>

namespace quibel::qt {

// The trail is attached before the machine starts, and outlives it.
struct RechenwegProgram::Run {
    explicit Run(const std::function<CurrencyFormat()>& currency_format)
        : window(currency_format, nullptr, &trail)
        , steps(trail, currency_format) {}

    rechenweg::Trail trail;
    TF_Quibel window;
    rechenweg::Replay steps;
};

RechenwegProgram::RechenwegProgram(std::function<CurrencyFormat()> currency_format)
    : currency_format_(std::move(currency_format))
    , run_(std::make_unique<Run>(currency_format_))
    , rechenweg_(run_->trail) {
    connect(&rechenweg_, &RechenwegWindow::replay_requested, this, &RechenwegProgram::replay);
    connect(&rechenweg_, &RechenwegWindow::back_requested, this, [this] {
        if (position_ > 0) {
            step_to(position_ - 1);
        }
    });
    connect(&rechenweg_, &RechenwegWindow::forward_requested, this, [this] {
        if (position_ < clicks_.size()) {
            step_to(position_ + 1);
        }
    });
    connect(&rechenweg_, &RechenwegWindow::new_run_requested, this, [this] {
        clicks_.clear();
        step_to(0);
    });
    connect(&rechenweg_, &RechenwegWindow::rows_added, this, &RechenwegProgram::took_clicks);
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
    std::vector<Control> sale;
    for (const QString& name : klicks) {
        if (const auto control = control_named(name.toStdString())) {
            sale.push_back(*control);
        }
    }
    clicks_ = std::move(sale);
    fresh_run(clicks_);
    // The clicks the fresh machine took: a disabled button ignored its click.
    clicks_ = run_->trail.clicks();
    position_ = clicks_.size();
    rechenweg_.set_steps(position_, clicks_.size());
}

// The same machine and trail, set to where the run stood after that click: at once in a long run.
void RechenwegProgram::step_to(std::size_t position) {
    replaying_ = true;
    run_->steps.show(std::span(clicks_).first(position), run_->window.machine(), run_->window);
    replaying_ = false;
    position_ = position;
    rechenweg_.set_steps(position_, clicks_.size());
}

void RechenwegProgram::fresh_run(std::span<const Control> clicks) {
    auto fresh = std::make_unique<Run>(currency_format_);
    // Where the user has left the machine's window.
    fresh->window.move(run_->window.pos());
    rechenweg_.follow(fresh->trail);
    // Shown before the old one goes, so that the program never lacks a window to end with.
    fresh->window.show();
    fresh->window.activateWindow();
    run_ = std::move(fresh);
    // As a user clicks them, but these are the run's own clicks, not new ones.
    replaying_ = true;
    for (const Control click : clicks) {
        if (auto* button = run_->window.findChild<QAbstractButton*>(qstring(control_name(click)))) {
            button->click();
        }
    }
    replaying_ = false;
}

// The user's clicks on the machine, each after the clicks up to the shown step.
void RechenwegProgram::took_clicks() {
    const std::vector<Control>& taken = run_->trail.clicks();
    if (replaying_ || taken.size() <= position_) {
        return;
    }
    clicks_.resize(position_);
    clicks_.insert(clicks_.end(), taken.begin() + static_cast<std::ptrdiff_t>(position_),
                   taken.end());
    position_ = taken.size();
    rechenweg_.set_steps(position_, clicks_.size());
}

} // namespace quibel::qt
