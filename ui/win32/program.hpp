#pragma once

#include "command_line.hpp"
#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <windows.h>

namespace quibel::win32 {

using TellFunction = std::function<void(const std::wstring& message)>;

inline constexpr int exit_without_window = 1;

// Shows the message to the user in a message box.
void tell_in_message_box(const std::wstring& message);

// The program: makes the machine's window with `create` (and beside it the Rechenweg, when asked
// for), clicks the buttons asked for, runs it until it closes and returns the exit code. The
// machine writes its amounts in currency_format. A window that cannot be made is told with
// `tell`; without the machine's the program ends at once with exit_without_window: no quit would
// ever come to a loop without a window.
int run_program(HINSTANCE, int show, std::function<CurrencyFormat()> currency_format,
                const CommandLine& asked = {}, CreateWindowFunction create = CreateWindowExW,
                TellFunction tell = tell_in_message_box);

// One run of the program: the machine's window and the trail it reports to (heard only with the
// Rechenweg), and the Rechenweg beside it when asked for. A restart replaces the machine and its
// trail with fresh ones, as at the program's start, and the Rechenweg shows the new run; a step
// sets the same machine and trail to where the run stood.
class Program {
public:
    // The machine's window, shown with `show`, and the Rechenweg beside it when asked for; then
    // the clicks asked for. Without a machine's window (told with `tell`) machine() is null.
    Program(HINSTANCE, int show, std::function<CurrencyFormat()> currency_format,
            const CommandLine& asked, CreateWindowFunction create, TellFunction tell);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TF_Quibel* machine() const;
    const rechenweg::Trail& trail() const;
    RechenwegWindow* rechenweg() const { return rechenweg_.get(); }

    // A fresh machine and trail that take these clicks as a user's (only enabled buttons take
    // one), its window where the old one was. Where the new window cannot be made that is told
    // and the run goes on as it was.
    void restart(std::span<const Control> clicks, int show = SW_SHOWNORMAL);
    // The same machine and trail set to what a fresh run of these clicks shows, at once where
    // they share a beginning with the run shown (a step back or forward, a fresh start); the
    // Rechenweg follows its trail.
    void step_to(std::span<const Control> clicks);
    // Delivers messages until the quit; its exit code.
    int run();

private:
    struct Run;
    std::unique_ptr<Run> make_run(int show, std::span<const Control> clicks,
                                  const RECT* place = nullptr) const;

    HINSTANCE instance_;
    std::function<CurrencyFormat()> currency_format_;
    bool with_rechenweg_;
    CreateWindowFunction create_;
    TellFunction tell_;
    std::unique_ptr<Run> run_;
    std::unique_ptr<RechenwegWindow> rechenweg_; // goes before the trail it shows
};

// The Rechenweg beside the machine's window, on the trail the machine reports to. Where its window
// cannot be made that is told, the machine reports to no trail from then on (nothing would ever
// show it), and there is none.
std::unique_ptr<RechenwegWindow> open_rechenweg(HINSTANCE, TF_Quibel& machine, rechenweg::Trail&,
                                                CreateWindowFunction, const TellFunction&);

// Clicks the buttons as a user would: one disabled at that moment takes no click.
void click_at_start(const TF_Quibel&, std::span<const Control> buttons);

} // namespace quibel::win32
