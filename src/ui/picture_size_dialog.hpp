#pragma once

#include <QDialog>
#include <QSize>

#include <optional>

class QSpinBox;

namespace marivelt {

// "Picture Size": the width and height in pixels of a picture to save,
// starting from a suggested size.
class PictureSizeDialog : public QDialog {
    Q_OBJECT

public:
    PictureSizeDialog(const QSize& suggested, QWidget* parent = nullptr);

    QSize chosenSize() const;

private:
    QSpinBox* width_;
    QSpinBox* height_;
};

// Asks for a picture's size; nothing when the user cancels.
std::optional<QSize> askPictureSize(const QSize& suggested, QWidget* parent);

}  // namespace marivelt
