#pragma once

#include <clocale>
#include <string>

namespace marivelt::testing {

// Sets the C library's locale to German, whose decimal separator is a
// comma, for the life of the object, as a window's program does on a German
// desktop; puts the locale before it back at the end. `active()` is false
// where the machine has no German locale.
class CommaLocale {
public:
    CommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

}  // namespace marivelt::testing
