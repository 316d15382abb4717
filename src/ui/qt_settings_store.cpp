#include "qt_settings_store.hpp"

namespace marivelt {

QtSettingsStore::QtSettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

std::optional<std::string> QtSettingsStore::value(const std::string& key) const {
    const QString name = QString::fromStdString(key);
    if (!settings_.contains(name)) {
        return std::nullopt;
    }
    const QVariant stored = settings_.value(name);
    // Geometry that QSettings was given as bytes rather than text reads in
    // the base64 form saveWindowGeometry keeps, so the window comes back
    // where it was.
    if (stored.typeId() == QMetaType::QByteArray) {
        return stored.toByteArray().toBase64().toStdString();
    }
    return stored.toString().toStdString();
}

void QtSettingsStore::setValue(const std::string& key, const std::string& text) {
    settings_.setValue(QString::fromStdString(key), QString::fromStdString(text));
}

void QtSettingsStore::remove(const std::string& key) { settings_.remove(QString::fromStdString(key)); }

}  // namespace marivelt
