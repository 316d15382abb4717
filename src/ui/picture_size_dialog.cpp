/*
 * Asks for a picture's width and height. askPictureSize builds the dialog from the suggested size,
 * runs it modally, and reads both boxes only when the dialog is accepted.
 */
#include "picture_size_dialog.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace marivelt {
namespace {

// Both boxes take 16 to 16,000 pixels; a suggested size outside that range is clamped to the
// nearer end.
constexpr int kLeastPixels = 16;
constexpr int kMostPixels = 16'000;

QSpinBox* pixelBox(const QString& name, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(kLeastPixels, kMostPixels);
    box->setSuffix(" pixels");
    box->setValue(value);
    return box;
}

}  // namespace

PictureSizeDialog::PictureSizeDialog(const QSize& suggested, QWidget* parent) : QDialog(parent) {
    setObjectName("PictureSizeDialog");
    setWindowTitle("Picture Size");
    width_ = pixelBox("PictureWidth", suggested.width(), this);
    height_ = pixelBox("PictureHeight", suggested.height(), this);
    auto* fields = new QFormLayout;
    // The ampersands give mnemonics that move the focus to each box.
    fields->addRow("&Width:", width_);
    fields->addRow("&Height:", height_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("PictureSizeButtons");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(buttons);
}

QSize PictureSizeDialog::chosenSize() const { return {width_->value(), height_->value()}; }

std::optional<QSize> askPictureSize(const QSize& suggested, QWidget* parent) {
    // The dialog lives on the stack, so the size is read before it is destroyed on return.
    PictureSizeDialog dialog(suggested, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosenSize();
}

}  // namespace marivelt
