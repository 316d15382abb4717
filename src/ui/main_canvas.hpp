#pragma once

#include "app/window_growth.hpp"

#include <QWidget>

#include <vector>

class QPainter;

namespace marivelt {

// The main window's background: silver grey, the light panel with the
// program's name, and every heading of the columns, boxes and grids. It
// also places the window's controls: at its designed size each where it
// was laid out; larger, each with its share of the extra room
// (mainWindowGrowth), the panel moving right with the figures it holds.
class MainCanvas : public QWidget {
    Q_OBJECT

public:
    explicit MainCanvas(QWidget* parent = nullptr);

    // The size the window was laid out at: 794 by 547 pixels.
    static QSize designedSize();

    // Puts a child control at its designed place, kept as the canvas grows.
    void place(QWidget* control, QRect designed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PlacedControl {
        QWidget* control;
        QRect designed;
        Growth growth;
    };

    Extent extra() const;
    void placeControl(const PlacedControl& placed) const;
    void paintPanel(QPainter& painter) const;
    void paintColumnHeadings(QPainter& painter) const;

    std::vector<PlacedControl> placed_;
};

}  // namespace marivelt
