#include "qt_settings_store.hpp"

namespace marivelt {

QtSettingsStore::QtSettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

std::optional<std::string> QtSettingsStore::value(const std::string& key) const {
    const QString name = QString::fromStdString(key);
    if (!settings_.contains(name)) {
        return std::nullopt;
    }
    return settings_.value(name).toString().toStdString();
}

void QtSettingsStore::setValue(const std::string& key, const std::string& text) {
    settings_.setValue(QString::fromStdString(key), QString::fromStdString(text));
}

}  // namespace marivelt
