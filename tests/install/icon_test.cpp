#include <QIcon>
#include <QImage>
#include <QtTest>

// The icon is a rounded tile: at every size a desktop asks for, its corners
// stay transparent and its middle is drawn. A broken file, or a Qt without
// its SVG plugin, gives no picture at all.
class IconTest : public QObject {
    Q_OBJECT

private slots:
    void rendersAsATileAtDesktopSizes_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d px", size) << size;
        }
    }

    void rendersAsATileAtDesktopSizes() {
        QFETCH(int, size);
        const QImage picture = QIcon(MARIVELT_ICON).pixmap(size, size).toImage();
        QCOMPARE(picture.size(), QSize(size, size));
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(picture.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(picture.pixel(size / 2, size / 2)), 255);
    }
};

QTEST_MAIN(IconTest)
#include "icon_test.moc"
