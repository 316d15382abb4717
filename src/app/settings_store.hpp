#pragma once

#include <map>
#include <optional>
#include <string>

namespace marivelt {

// Where the program keeps what it remembers between runs: window sizes, the
// allocation, the folders last used. Each item is one text under one key
// ("MainWindow/geometry"); the keys are listed in the manual's "Settings"
// page. The window stores them with QSettings; tests and the batch tool
// keep them in memory, so neither touches the user's own settings.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The text stored under `key`; nothing when none is.
    virtual std::optional<std::string> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const std::string& text) = 0;
    // Forgets what is stored under `key`, so that value() gives nothing.
    virtual void remove(const std::string& key) = 0;
};

// Settings held for the life of the program only.
class MemorySettings : public SettingsStore {
public:
    std::optional<std::string> value(const std::string& key) const override;
    void setValue(const std::string& key, const std::string& text) override;
    void remove(const std::string& key) override;

    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace marivelt
