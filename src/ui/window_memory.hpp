#pragma once

#include "app/settings_store.hpp"

#include <string>

class QWidget;

namespace marivelt {

// A window's size, place and maximized state, kept under `key` (such as
// "MainWindow/geometry"). Restoring puts the window wholly on the screen's
// free area however the screens have changed since; it returns false, and
// leaves the window as it is, when nothing was kept.
bool restoreWindowGeometry(QWidget& window, const SettingsStore& settings, const std::string& key);
void saveWindowGeometry(const QWidget& window, SettingsStore& settings, const std::string& key);

}  // namespace marivelt
