#include "about_window.hpp"

#include "ui/twips.hpp"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace marivelt {
namespace {

const QColor kBackground(198, 195, 198);

// The program's 32 x 32 picture: three rising bars over a baseline.
QPixmap programPicture() {
    QPixmap picture(32, 32);
    picture.fill(QColor(224, 224, 224));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor bars[] = {QColor(64, 64, 196), QColor(0, 160, 0), QColor(196, 64, 64)};
    const int heights[] = {10, 17, 24};
    for (int i = 0; i < 3; ++i) {
        painter.fillRect(QRect(5 + 8 * i, 28 - heights[i], 6, heights[i]), bars[i]);
    }
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(3, 28, 29, 28);
    return picture;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("About");
    setWindowTitle("About Marivelt");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(fromTwips(5610), fromTwips(3075));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setGeometry(twipsRect(300, 240, 555, 555));
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet("QLabel { background: rgb(224,224,224); border: 1px solid rgb(128,128,128); }");
    picture->setPixmap(programPicture());

    auto* name = new QLabel("Marivelt version 2.0", this);
    name->setObjectName("Label1");
    name->setGeometry(twipsRect(1980, 180, 2835, 615));
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* credit = new QLabel("Mutual Fund Portfolio Analyzer\nby the Marivelt developers", this);
    credit->setObjectName("Label2");
    credit->setGeometry(twipsRect(1695, 1020, 2235, 795));
    credit->setAlignment(Qt::AlignCenter);
    credit->setWordWrap(true);

    auto* close = new QPushButton("Close", this);
    close->setObjectName("Command1");
    close->setGeometry(twipsRect(3900, 2280, 1335, 555));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    setAttribute(Qt::WA_DeleteOnClose);
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // An etched separator: a grey line with a white one just below.
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(fromTwips(120), fromTwips(2100), fromTwips(5460), fromTwips(2100));
    painter.setPen(Qt::white);
    painter.drawLine(fromTwips(120), fromTwips(2100) + 1, fromTwips(5460), fromTwips(2100) + 1);
}

}  // namespace marivelt
