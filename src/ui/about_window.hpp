#pragma once

#include <QDialog>

namespace marivelt {

// "About Marivelt": the program's name and version, and "Close".
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace marivelt
