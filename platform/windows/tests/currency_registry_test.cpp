/*
 * Checks that changed regional settings reach the amount texts by two routes: registry values read
 * by a newly started probe program, and SetLocaleInfoW calls followed by a machine already
 * running. Both routes alter the real settings of the user running the tests, so each goes through
 * a guard object that notes the old value before a change and writes it back in its destructor.
 * Tests that depend on these settings must therefore not run at the same time. The last test
 * checks the putting back itself.
 */
#include <quibel/machine.hpp>
#include <quibel/system_currency.hpp>
#include <quibel/testing/recording_panel.hpp>

#include <array>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

constexpr const wchar_t* international = L"Control Panel\\International";

// The user's regional overrides, as the registry holds them; put back afterwards.
class RegistryOverrides {
public:
    RegistryOverrides() {
        // Read access serves saving the old values; write access serves setting, restoring and
        // deleting them.
        RegOpenKeyExW(HKEY_CURRENT_USER, international, 0, KEY_READ | KEY_WRITE, &key_);
    }
    ~RegistryOverrides() {
        // Newest first, so a name set twice ends with the value it had before the first set().
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                write(it->first, *it->second);
            } else {
                // No text was saved for this name, so the value is removed again and not left
                // behind as an empty string.
                RegDeleteValueW(key_, it->first.c_str());
            }
        }
        RegCloseKey(key_);
    }
    // A copy would restore the values and close the key a second time.
    RegistryOverrides(const RegistryOverrides&) = delete;
    RegistryOverrides& operator=(const RegistryOverrides&) = delete;

    bool set(const wchar_t* name, const std::wstring& value) {
        // Must come before the write, or the new value would be saved as the old one.
        saved_.emplace_back(name, read(name));
        return write(name, value);
    }

    std::optional<std::wstring> read(const std::wstring& name) const {
        std::array<wchar_t, 128> value{};
        // One character less than the zeroed array holds, so the text ends in a null even if the
        // stored data has none.
        DWORD size = (value.size() - 1) * sizeof(wchar_t);
        DWORD type = 0;
        if (RegQueryValueExW(key_, name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS ||
            type != REG_SZ) {
            return std::nullopt;
        }
        return std::wstring(value.data());
    }

private:
    bool write(const std::wstring& name, const std::wstring& value) const {
        // The size is in bytes and includes the terminating null: "CHF" takes (3 + 1) * 2 = 8.
        return RegSetValueExW(
                   key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

    HKEY key_ = nullptr;
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// What the probe program prints, started as a user starts a program; empty where it fails.
std::string probe_output() {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), path.size());
    std::wstring probe(path.data(), length);
    // Swaps the test program's file name for the probe's, so both must lie in the same directory.
    probe.replace(probe.find_last_of(L'\\') + 1, std::wstring::npos, L"amount_text_probe.exe");

    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof(inherit);
    inherit.bInheritHandle = TRUE;
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
        return {};
    }
    // The pipe was created with both ends inheritable; the probe needs only the write end.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    // Quoted for paths with spaces, and held in a string of its own because CreateProcessW may
    // write to the command line it is given.
    std::wstring command = L"\"" + probe + L"\"";
    const bool started = CreateProcessW(probe.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // ReadFile reports the end only once every write handle is closed. With this one open, the
    // loop below would never finish.
    CloseHandle(write_end);
    std::string output;
    if (started) {
        std::array<char, 256> chunk{};
        DWORD got = 0;
        while (ReadFile(read_end, chunk.data(), chunk.size(), &got, nullptr) && got > 0) {
            output.append(chunk.data(), got);
        }
        // Waiting comes after reading: a probe blocked on a full pipe would never exit.
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(read_end);
    // Text-mode output on Windows writes "\r\n", while the expected texts have "\n".
    std::erase(output, '\r');
    return output;
}

struct Override {
    const wchar_t* name;
    const wchar_t* value;
};

// The overrides a user's Control Panel writes, read by the next program that starts.
TEST(RegionalOverrides, WrittenToTheRegistryShowInAProgramStartedAfterwards) {
    struct Case {
        std::vector<Override> overrides;
        const char* expected;
    };
    // The second case sets no negative sign, as order 15 shows parentheses instead. The third
    // turns grouping off, so it names no thousands separator; its orders 1 and 8 differ in the
    // space before "kr".
    const Case cases[] = {
        {{{L"sCurrency", L"CHF"},
          {L"iCurrency", L"2"},
          {L"iNegCurr", L"12"},
          {L"sMonDecimalSep", L"."},
          {L"sMonThousandSep", L"\u2019"},
          {L"sMonGrouping", L"3;0"},
          {L"sNegativeSign", L"-"}},
         "CHF 1’234.50\nCHF -1’234.50\n"},
        {{{L"sCurrency", L"\u20AC"},
          {L"iCurrency", L"3"},
          {L"iNegCurr", L"15"},
          {L"sMonDecimalSep", L","},
          {L"sMonThousandSep", L"\u00A0"},
          {L"sMonGrouping", L"3;0"}},
         "1\u00A0234,50 €\n(1\u00A0234,50 €)\n"},
        {{{L"sCurrency", L"kr"},
          {L"iCurrency", L"1"},
          {L"iNegCurr", L"8"},
          {L"sMonGrouping", L"0"},
          {L"sMonDecimalSep", L","},
          {L"sNegativeSign", L"\u2212"}},
         "1234,50kr\n\u22121234,50 kr\n"},
    };
    for (const Case& c : cases) {
        // A new guard for each case restores the settings before the next, so no override carries
        // over; it outlives the probe's run.
        RegistryOverrides registry;
        for (const Override& o : c.overrides) {
            ASSERT_TRUE(registry.set(o.name, o.value));
        }
        EXPECT_EQ(probe_output(), c.expected);
    }
}

// The user's settings changed as the Control Panel changes them; put back afterwards, even when
// an assertion fails in between.
class UserSettings {
public:
    UserSettings() = default;
    ~UserSettings() {
        // Reverse order matters where a type is changed twice: with "$" and then "USD" for the
        // symbol, the first step writes "$" back and the second the user's own.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            SetLocaleInfoW(LOCALE_USER_DEFAULT, it->type, it->before.c_str());
        }
    }
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    bool change(LCTYPE type, const wchar_t* value) {
        saved_.push_back({type, current(type)});
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value) != 0;
    }

    // Static, so a test can look at a setting without a guard. A failed read leaves the zeroed
    // buffer and gives an empty string.
    static std::wstring current(LCTYPE type) {
        std::array<wchar_t, 64> value{};
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value.data(), value.size());
        return value.data();
    }

private:
    struct Setting {
        LCTYPE type;
        std::wstring before;
    };
    std::vector<Setting> saved_;
};

// What the Control Panel does when the user changes a setting: the running program's next amount
// text follows, here between two clicks of a sale.
TEST(RegionalOverrides, ChangedWhileRunningShowInTheNextAmountText) {
    UserSettings settings;
    ASSERT_TRUE(settings.change(LOCALE_SCURRENCY, L"$"));
    ASSERT_TRUE(settings.change(LOCALE_ICURRENCY, L"0"));
    ASSERT_TRUE(settings.change(LOCALE_SMONDECIMALSEP, L"."));

    quibel::testing::RecordingPanel panel;
    // The machine is given the reader, not a finished format, so it can ask again for later texts.
    quibel::Machine machine(panel, quibel::SystemCurrencyFormat{});
    machine.FormCreate();
    machine.b_BClick();
    machine.b_2Click();
    EXPECT_EQ(panel.shown(quibel::Control::e_anzeige).text, "$1.30");
    // The same machine carries on with its sale; order 3 moves the symbol behind the amount, after
    // a space.
    ASSERT_TRUE(settings.change(LOCALE_SCURRENCY, L"USD"));
    ASSERT_TRUE(settings.change(LOCALE_ICURRENCY, L"3"));
    machine.b_1Click();
    EXPECT_EQ(panel.shown(quibel::Control::e_anzeige).text, "0.30 USD");
    // This temporary guard only reads: without a set() it has nothing to restore.
    EXPECT_EQ(RegistryOverrides().read(L"sCurrency"), L"USD")
        << "the Control Panel's setting is the registry's";
}

// A function of its own, since a fatal failure returns from the function it occurs in. That return
// runs the guard's destructor, and EXPECT_FATAL_FAILURE cannot use the test's local variables.
void change_the_currency_then_fail() {
    UserSettings settings;
    ASSERT_TRUE(settings.change(LOCALE_SCURRENCY, L"XTS"));
    FAIL() << "an assertion failed with the currency changed";
}

// Every later test, and the window tests, run under the settings as they were.
TEST(RegionalOverrides, ChangedSettingsArePutBackWhenAnAssertionFails) {
    const std::wstring before = UserSettings::current(LOCALE_SCURRENCY);
    // If the currency were already XTS, the final comparison would hold even without any
    // restoring.
    ASSERT_NE(before, L"XTS");
    // The message is matched too, so a failure of the change itself does not pass for the intended
    // one.
    EXPECT_FATAL_FAILURE(change_the_currency_then_fail(),
                         "an assertion failed with the currency changed");
    EXPECT_EQ(UserSettings::current(LOCALE_SCURRENCY), before);
}

} // namespace
