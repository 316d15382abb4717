#pragma once

#include <QWidget>

namespace marivelt {

// The main window's background: silver grey, the light panel with the
// program's name, and every heading of the columns, boxes and grids.
class MainCanvas : public QWidget {
    Q_OBJECT

public:
    explicit MainCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace marivelt
