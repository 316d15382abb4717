#include "window_placement.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace marivelt {

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

}  // namespace marivelt
