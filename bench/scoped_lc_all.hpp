/*
 * Keeps the LC_ALL found at construction and restores it at destruction; the static set changes
 * the variable in between and leaves the saved value alone.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// LC_ALL set for a benchmark's run and put back afterwards.
class ScopedLcAll {
public:
    explicit ScopedLcAll(const char* name) {
        if (const char* value = std::getenv("LC_ALL")) {
            // Copied into a string because a later setenv may invalidate the pointer getenv
            // returned.
            saved_ = value;
        }
        set(name);
    }
    ~ScopedLcAll() {
        if (saved_) {
            set(saved_->c_str());
        } else {
            // An LC_ALL that was absent is removed again, since an empty optional is not the same
            // as an empty value.
            unsetenv("LC_ALL");
        }
    }
    ScopedLcAll(const ScopedLcAll&) = delete;
    ScopedLcAll& operator=(const ScopedLcAll&) = delete;

    static void set(const char* name) { setenv("LC_ALL", name, 1); }

private:
    std::optional<std::string> saved_;
};
