/*
 * Keeps one run alive, made of a trail, the machine's window and the replay of its steps, and puts
 * the Rechenweg's window beside it when asked for. A restart builds a whole new run first and
 * drops the old one after the Rechenweg has let go of its trail; a step works on the run in place.
 * The message loop offers each message to the machine, then to the Rechenweg, and dispatches what
 * neither took. Clicks from the command line, a restart or a replay count as a user's.
 */
#include "program.hpp"

#include "text.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/replay.hpp>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quibel::win32 {
namespace {

std::wstring error_text(DWORD error) {
    // Error 5 gives " (Fehler 5).", with the space before it and the full stop after it, so the
    // text before it ends without either.
    return L" (Fehler " + std::to_wstring(error) + L").";
}

} // namespace

void tell_in_message_box(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), widen(layout::window_look().caption).c_str(),
                MB_OK | MB_ICONERROR);
}

std::unique_ptr<RechenwegWindow> open_rechenweg(HINSTANCE instance, TF_Quibel& machine,
                                                rechenweg::Trail& trail,
                                                CreateWindowFunction create,
                                                const TellFunction& tell) {
    auto rechenweg = std::make_unique<RechenwegWindow>(instance, trail, machine.window(), create);
    if (rechenweg->window() == nullptr) {
        // Read before anything else is called, since set_money_trail and the message box may set
        // another last error.
        const DWORD error = GetLastError();
        machine.set_money_trail(nullptr);
        tell(L"Das Fenster des Rechenwegs lässt sich nicht öffnen" + error_text(error) +
             L" Der Fahrkartenautomat läuft ohne Rechenweg.");
        return nullptr;
    }
    return rechenweg;
}

// Under Wine BM_CLICK runs a disabled button's handler all the same: the test comes first.
void click_at_start(const TF_Quibel& machine, std::span<const Control> buttons) {
    for (const Control button : buttons) {
        HWND control = machine.control(layout::row_of(button));
        if (control != nullptr && IsWindowEnabled(control)) {
            // SendMessageW returns when the click has been handled, so the next button's test
            // already sees what this click enabled or disabled.
            SendMessageW(control, BM_CLICK, 0, 0);
        }
    }
}

struct Program::Run {
    Run(HINSTANCE instance, const std::function<CurrencyFormat()>& currency_format, bool with_trail,
        CreateWindowFunction create)
        : machine(instance, currency_format, with_trail ? &trail : nullptr, create) {
        // The steps are made in the body, when trail and machine exist; as the last member they
        // also go first, before the machine and then the trail.
        if (with_trail) {
            steps.emplace(trail, currency_format);
        }
    }
    rechenweg::Trail trail; // outlives the machine that reports to it
    TF_Quibel machine;
    std::optional<rechenweg::Replay> steps; // with the trail only
};

Program::Program(HINSTANCE instance, int show, std::function<CurrencyFormat()> currency_format,
                 const CommandLine& asked, CreateWindowFunction create, TellFunction tell)
    : instance_(instance)
    , currency_format_(std::move(currency_format))
    , with_rechenweg_(asked.rechenweg)
    , create_(create)
    , tell_(std::move(tell)) {
    run_ = make_run(show, {});
    if (!run_) {
        return;
    }
    if (with_rechenweg_) {
        rechenweg_ = open_rechenweg(instance_, run_->machine, run_->trail, create_, tell_);
    }
    if (rechenweg_) {
        ShowWindow(rechenweg_->window(), SW_SHOWNOACTIVATE);
        // The Rechenweg's window outlives a restart, so one may run within its button's click.
        rechenweg_->on_open_sale([this](const rechenweg::Sale& sale) {
            restart(sale);
            rechenweg_->show_page(RechenwegWindow::Page::vergleich);
        });
        // A step keeps the focus in the Rechenweg.
        rechenweg_->on_replay([this](std::span<const Control> clicks) { step_to(clicks); });
    }
    // The clicks come last, when the Rechenweg already listens to the trail and has its callbacks.
    click_at_start(run_->machine, asked.clicks);
}

Program::~Program() = default;

std::unique_ptr<Program::Run> Program::make_run(int show, std::span<const Control> clicks,
                                                const RECT* place) const {
    auto run = std::make_unique<Run>(instance_, currency_format_, with_rechenweg_, create_);
    if (run->machine.window() == nullptr) {
        const DWORD error = GetLastError();
        tell_(L"Das Fenster des Fahrkartenautomaten lässt sich nicht öffnen" + error_text(error));
        return nullptr;
    }
    if (place != nullptr) {
        // Moved while still hidden, so that it does not first appear elsewhere; SWP_NOSIZE makes
        // the two zeros count for nothing.
        SetWindowPos(run->machine.window(), nullptr, place->left, place->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(run->machine.window(), show);
    click_at_start(run->machine, clicks);
    return run;
}

TF_Quibel* Program::machine() const {
    return run_ ? &run_->machine : nullptr;
}

// Needs a run, so machine() must not be null; the reference ends with that run at the next
// restart.
const rechenweg::Trail& Program::trail() const {
    return run_->trail;
}

void Program::restart(std::span<const Control> clicks, int show) {
    RECT place{};
    GetWindowRect(run_->machine.window(), &place);
    // The clicks may be the old run's own: they are kept until it has gone.
    const std::vector<Control> taken(clicks.begin(), clicks.end());
    // Old and new run exist side by side here, so a failure leaves run_ and the Rechenweg
    // untouched.
    auto run = make_run(show, taken, &place);
    if (!run) {
        return;
    }
    if (rechenweg_) {
        // Must come before run_ is replaced: show_run takes its listeners off the old trail, which
        // has to exist for that.
        rechenweg_->show_run(run->trail);
    }
    run_ = std::move(run); // the old machine's window goes, the program goes on
}

void Program::step_to(std::span<const Control> clicks) {
    // The clicks may be the history's, which the step changes: they are kept until it is made.
    const std::vector<Control> taken(clicks.begin(), clicks.end());
    // The steps exist only in a run made with the Rechenweg asked for, so this must not be called
    // without it.
    run_->steps->show(taken, run_->machine.machine(), run_->machine);
}

int Program::run() {
    if (!run_) {
        return exit_without_window;
    }
    MSG message{};
    // GetMessageW gives 0 at the quit and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TF_Quibel& machine = run_->machine; // a restart may replace it at any message
        if (!machine.take_dialog_message(message) &&
            !(rechenweg_ && rechenweg_->take_dialog_message(message))) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

int run_program(HINSTANCE instance, int show, std::function<CurrencyFormat()> currency_format,
                const CommandLine& asked, CreateWindowFunction create, TellFunction tell) {
    return Program(instance, show, std::move(currency_format), asked, create, std::move(tell))
        .run();
}

} // namespace quibel::win32
