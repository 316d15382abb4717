/*
 * Checks QtUserInterface in three areas. qtFileFilter rewrites "description|pattern" filters into
 * Qt's form. showMessage shows a modal QMessageBox and turns the button or key the user chose into
 * a MessageAnswer. runTask runs work on a worker thread while the window's event loop keeps
 * running. Each test gives the interface a window with setWindow before using it. Modal dialogs
 * are answered by a zero-delay timer queued before the blocking call, so its lambda runs inside
 * the dialog's own event loop.
 */
#include "ui/qt_user_interface.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace marivelt;

namespace {

class QtUserInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    // When the description already holds a parenthesised pattern, the part after '|' is dropped,
    // with or without a space. Otherwise " (pattern)" is appended, as in the third case.
    void filtersTakeQtsForm() {
        QCOMPARE(qtFileFilter("Fund List Files (*.lst)| *.lst"), QString("Fund List Files (*.lst)"));
        QCOMPARE(qtFileFilter("Optimized Fund File(*.off)|*.off"), QString("Optimized Fund File(*.off)"));
        QCOMPARE(qtFileFilter("Fund List|*.lst"), QString("Fund List (*.lst)"));
    }

    // The question about unsaved changes: its three buttons, each answer,
    // Enter for Save and Escape for Cancel.
    void theSaveQuestionAnswersWithTheButtonChosen() {
        QWidget window;
        QtUserInterface ui;
        ui.setWindow(&window);
        const MessageRequest question{"Save changes to Untitled?", MessageButtons::SaveDiscardCancel,
                                      MessageIcon::Question, kApplicationTitle};
        const std::function<void(QMessageBox*)> choices[] = {
            [](QMessageBox* box) { box->button(QMessageBox::Save)->click(); },
            [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); },
            [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); },
            [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); },
            [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
        };
        const MessageAnswer expected[] = {MessageAnswer::Save, MessageAnswer::Discard, MessageAnswer::Cancel,
                                          MessageAnswer::Save, MessageAnswer::Cancel};
        QStringList seen;
        for (std::size_t k = 0; k < std::size(choices); ++k) {
            // k is captured by value because the loop has moved on by the time the timer fires.
            // seen is captured by reference so the check below can read it after showMessage
            // returns.
            QTimer::singleShot(0, [&, k] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                seen = {box->windowTitle(), box->text()};
                for (auto* button : box->buttons()) {
                    seen << button->text();
                }
                // Sorting makes the comparison independent of button order. '&' sorts before
                // letters, so the accelerated labels come before "Marivelt".
                seen.sort();
                choices[k](box);
            });
            // The last two choices show Return giving Save and Escape giving Cancel.
            QCOMPARE(ui.showMessage(question), expected[k]);
            QCOMPARE(seen, (QStringList{"&Cancel", "&Discard", "&Save", "Marivelt", "Save changes to Untitled?"}));
        }
    }

    // While a search computes on its worker thread the window keeps handling
    // events, and the progress it reports reaches the window's thread.
    void aTaskRunsAwayFromTheWindowWhichStaysResponsive() {
        QWidget window;
        QtUserInterface ui;
        ui.setWindow(&window);
        QStringList progress;
        ui.setProgressSink([&](const QString& text, bool) {
            QCOMPARE(QThread::currentThread(), window.thread());
            progress << text;
        });
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        // Atomic because it is written on the worker thread and read here.
        std::atomic<bool> onWindowThread{true};
        bool runningSeen = false;
        ui.runTask([&] {
            onWindowThread = QThread::currentThread() == window.thread();
            runningSeen = ui.taskRunning();
            ui.processEvents();  // nothing to do off the window's thread
            for (int step = 1; step <= 3; ++step) {
                // The progress call is queued onto the window's thread, where the sink checks its
                // thread.
                ui.postToWindow([&ui, step] { ui.showProgress(std::to_string(step) + " of 3", true); });
                // Three 40 ms pauses, 120 ms in all, give the 5 ms timer room for far more than
                // the three ticks required below.
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
        });
        QVERIFY(!onWindowThread);
        QVERIFY(runningSeen);
        QVERIFY(!ui.taskRunning());
        QVERIFY2(ticks >= 3, "the event loop did not run during the task");
        // Every update posted before the task ended has run when runTask returns.
        QCOMPARE(progress, (QStringList{"1 of 3", "2 of 3", "3 of 3"}));
    }

    void aFailingTaskReportsOnTheWindowsThread() {
        QWidget window;
        QtUserInterface ui;
        ui.setWindow(&window);
        // The exception thrown on the worker comes out of runTask on the calling thread.
        // taskRunning is cleared even though the task failed.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ui.runTask([] { throw std::runtime_error("broken"); }));
        QVERIFY(!ui.taskRunning());
    }
};

}  // namespace

// QTEST_MAIN creates the QApplication that the widgets and the modal loop need.
QTEST_MAIN(QtUserInterfaceTest)
#include "qt_user_interface_test.moc"
