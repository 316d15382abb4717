#pragma once

#include "app/settings_store.hpp"

#include <QSettings>

namespace marivelt {

// The settings kept by Qt for the user (QSettings): on Linux a file under
// ~/.config. Texts are stored as UTF-8 strings; a value stored as bytes
// (a window's geometry kept by QSettings directly) reads as base64 text.
class QtSettingsStore : public SettingsStore {
public:
    // The program's own settings, as QSettings finds them for its name.
    QtSettingsStore() = default;
    // Settings in this INI file, for tests that must leave the user's alone.
    explicit QtSettingsStore(const QString& iniFile);

    std::optional<std::string> value(const std::string& key) const override;
    void setValue(const std::string& key, const std::string& text) override;
    void remove(const std::string& key) override;

private:
    QSettings settings_;
};

}  // namespace marivelt
