#include "window_memory.hpp"

#include "app/window_growth.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace marivelt {

bool restoreWindowGeometry(QWidget& window, const SettingsStore& settings, const std::string& key) {
    const auto kept = settings.value(key);
    if (!kept || !window.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*kept)))) {
        return false;
    }
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (window.isMaximized() || window.isFullScreen() || !screen) {
        return true;
    }
    const QRect free = screen->availableGeometry();
    const QRect shown = window.geometry();
    const Place onScreen = keptOnScreen({shown.x(), shown.y(), shown.width(), shown.height()},
                                        {free.x(), free.y(), free.width(), free.height()});
    window.setGeometry(onScreen.left, onScreen.top, onScreen.width, onScreen.height);
    return true;
}

void saveWindowGeometry(const QWidget& window, SettingsStore& settings, const std::string& key) {
    settings.setValue(key, window.saveGeometry().toBase64().toStdString());
}

}  // namespace marivelt
