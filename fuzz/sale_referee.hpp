#pragma once

#include <quibel/machine.hpp>
#include <quibel/testing/recording_panel.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::fuzz {

struct ZoneRow;
struct CoinRow;

// The buttons a click can go to; an input byte chooses among those of them that are enabled.
inline constexpr std::array clickable_buttons{
    Control::b_A, Control::b_B,  Control::b_C,  Control::b_D,  Control::b_E,    Control::b_2,
    Control::b_1, Control::b_50, Control::b_20, Control::b_10, Control::b_back, Control::b_ende,
};

// Clicks a started machine and checks its rules after every click against a model of the sale
// held in whole cents. A broken rule aborts with the rule and the clicks that led to it.
class SaleReferee {
public:
    SaleReferee();

    std::vector<Control> enabled_buttons() const;
    void click(Control button); // an enabled button other than b_ende

private:
    void press(Control button);
    void choose(const ZoneRow&);
    void insert(const CoinRow&);
    void issue_ticket();
    void return_money();
    void check_every_click();
    std::int64_t pay_out(); // the cents shown in the count fields, debited from the model's stocks

    void check(bool holds, std::string_view rule) const;
    [[noreturn]] void broken(std::string_view rule) const;
    bool enabled(Control control) const { return panel_.shown(control).enabled; }
    const std::string& text(Control control) const { return panel_.shown(control).text; }

    testing::RecordingPanel panel_;
    Machine machine_;
    std::vector<Control> clicks_;

    std::int32_t fare_ = 0;
    std::int32_t rest_ = 0;
    std::int32_t inserted_ = 0;
    std::array<std::int32_t, 4> stocks_{20, 20, 20, 20}; // 1 €, 0,50 €, 0,20 €, 0,10 €
    std::string preis_text_;
    bool out_of_service_ = false;
};

} // namespace quibel::fuzz
