#include "files/allocation_tables.hpp"
#include "widget_lookup.hpp"
#include "app/analyzer.hpp"
#include "fund_workspace.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_user_interface.hpp"
#include "temporary_folder.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

// Takes the modal dialogs of a command as they open, one step each, in
// order. A step sees its dialog open with the main window behind it as it
// stands at that moment, and closes the dialog through the event loop. A
// dialog no step expects is recorded and closed.
class ModalSteps {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.callOnTimeout([this] { poll(); });
        timer_.start(5);
    }

    bool allTaken() const { return next_ == steps_.size(); }
    int unexpected() const { return unexpected_; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("stepped").toBool()) {
            return;
        }
        modal->setProperty("stepped", true);
        if (next_ == steps_.size()) {
            ++unexpected_;
            QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        steps_[next_++](modal);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int unexpected_ = 0;
    QTimer timer_;
};

QString messageText(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? box->text() : QString("<not a message box>");
}

void press(QWidget* modal, QMessageBox::StandardButton button) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QMetaObject::invokeMethod(box->button(button), &QAbstractButton::click, Qt::QueuedConnection);
}

// Types a name into a file dialog and accepts it, as Enter would.
void typeName(QWidget* modal, const QString& name) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    childNamed<QLineEdit>(dialog, "fileNameEdit")->setText(name);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

// Fills the six-fund search's report dialog and accepts it, as OK would.
void chooseReport(QWidget* modal, const QString& file, const char* rows = "allresults") {
    childNamed<QRadioButton>(modal, rows)->setChecked(true);
    childNamed<QLineEdit>(modal, "reportfile")->setText(file);
    QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
}

void cancel(QWidget* modal) { QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection); }

// A main window on the Qt port with real dialogs, wired as the program
// wires it, over a workspace whose default list holds six funds.
struct Session {
    FundWorkspace workspace;
    QtUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> funds;

    Session() {
        workspace.copyShippedTables();
        const char* types[] = {"s1", "s5", "i2", "b3", "mm", "it"};
        for (int i = 0; i < 6; ++i) {
            funds.push_back(workspace.fundOfYears("Order" + std::string(i + 1, 'o'), types[i], 8 + i));
        }
        workspace.defaultList(funds);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        ui.setWindow(window.get());
        ui.setProgressSink([this](const QString& text, bool visible) { window->showProgress(text, visible); });
        ui.setRedraw([this] { window->refresh(); });
        analyzer->start();
        window->refresh();
        window->show();
    }

    template <typename Widget>
    Widget* find(const QString& name) const {
        return testing::childNamed<Widget>(window.get(), name);
    }
    QString viewer() const { return find<QTextEdit>("RTB")->toPlainText(); }
    void trigger(const QString& action) const { find<QAction>(action)->trigger(); }
};

class DialogOrderTest : public QObject {
    Q_OBJECT

private slots:
    // The search clears the viewer before it asks; its report dialog opens
    // over the cleared viewer, not over the welcome text.
    void sixFundDialogOpensOverTheClearedViewer() {
        Session session;
        QVERIFY(session.viewer().startsWith("Welcome to Marivelt"));
        QStringList seen;
        ModalSteps steps({
            [&](QWidget* modal) {
                seen << modal->objectName() + " over [" + session.viewer() + "]";
                chooseReport(modal, "six");
            },
        });
        session.trigger("mnuregopt");
        QVERIFY(steps.allTaken());
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(seen, (QStringList{"SixFundReportDialog over [  ]"}));
        // "six" was written as six.off in the reports' folder, and the report
        // shows: 9 heading lines and 1287 rows.
        QVERIFY(!std::filesystem::exists(session.workspace.path() / "six"));
        QCOMPARE(session.find<QTextEdit>("RTB")->document()->blockCount(), 9 + 1287 + 1);
        QCOMPARE(QString::fromStdString(contentOf(session.workspace.path() / "six.off")).replace("\r\n", "\n"),
                 session.viewer());
    }

    // Without a file name the report is shown and not saved, and its best
    // row is applied all the same; the frontier keeps fewer rows than all.
    void aReportLeftUnsavedIsShownAndApplied() {
        Session session;
        const auto before = std::filesystem::directory_iterator(session.workspace.path());
        const auto filesBefore = std::distance(before, std::filesystem::directory_iterator());
        ModalSteps steps({[&](QWidget* modal) { chooseReport(modal, "", "frontieronly"); }});
        session.trigger("mnuregopt");
        QVERIFY(steps.allTaken());
        const auto after = std::filesystem::directory_iterator(session.workspace.path());
        QCOMPARE(std::distance(after, std::filesystem::directory_iterator()), filesBefore);
        const QStringList lines = session.viewer().split('\n');
        QVERIFY(lines.size() > 10);
        QVERIFY(lines.size() < 9 + 1287);
        // The best row's return and deviation are the report's tenth line's
        // seventh and eighth fields, as the main window shows its figures:
        // one decimal, no leading zero ("09.0" reads "9.0").
        const QStringList best = lines[9].split(' ', Qt::SkipEmptyParts);
        QCOMPARE(session.find<QLineEdit>("Text12")->text(),
                 QString::number(best[6].chopped(1).toDouble(), 'f', 1) + "%");
        QCOMPARE(session.find<QLineEdit>("Text14")->text(), QString::number(best[7].toDouble(), 'f', 1));
    }

    void overHundredPercentShowsOverTheNewTotal() {
        Session session;
        QStringList seen;
        ModalSteps steps({[&](QWidget* modal) {
            seen << messageText(modal) + " over" + session.find<QLineEdit>("Text7")->text();
            press(modal, QMessageBox::Ok);
        }});
        emit session.find<QComboBox>("Combo2_0")->activated(15);  // 75%
        emit session.find<QComboBox>("Combo2_1")->activated(6);   // 30%: 75 + 30 = 105
        QVERIFY(steps.allTaken());
        QCOMPARE(seen, QStringList{"Mix Parameters Over 100% over 105%"});
    }

    // The ten funds fill the selectors before the search computes: its
    // progress and its save dialog show over them.
    void tenFundProgressShowsOverTheTenFunds() {
        Session session;
        std::vector<std::string> ten;
        for (int k = 0; k < 10; ++k) {
            ten.push_back(session.workspace.fundOfYears("Tenth" + std::string(k + 1, 't'), "s2", 6 + k));
        }
        const auto list = session.workspace.list("ten.lst", ten);
        QStringList progress;
        session.ui.setProgressSink([&](const QString& text, bool visible) {
            if (text.endsWith(" iterations") && progress.size() < 2) {
                progress << text + " over " + QString::number(session.find<QComboBox>("Combo1_0")->count());
            }
            session.window->showProgress(text, visible);
        });
        QStringList seen;
        ModalSteps steps({
            [&](QWidget* modal) {
                seen << "open over " + QString::number(session.find<QComboBox>("Combo1_0")->count());
                typeName(modal, QString::fromStdString(list.string()));
            },
            [&](QWidget* modal) {
                seen << "save over " + QString::number(session.find<QComboBox>("Combo1_0")->count());
                typeName(modal, "ten");
            },
        });
        session.trigger("mnuten");
        QVERIFY(steps.allTaken());
        QCOMPARE(seen, (QStringList{"open over 6", "save over 10"}));
        QCOMPARE(progress, (QStringList{"1 of 210 iterations over 10", "2 of 210 iterations over 10"}));
        QVERIFY(std::filesystem::exists(session.workspace.path() / "ten.off"));

        // Then the results table opens with the 210 subsets; applying the
        // second puts its six funds, as the report's second block names
        // them, and its weights into the main window.
        auto* results = session.find<QTableWidget>("TenFundResults");
        QCOMPARE(results->rowCount(), 210);
        QVERIFY(results->isVisible());
        const QStringList report = session.viewer().split('\n');
        results->selectRow(1);
        childNamed<QPushButton>(session.window.get(), "TenFundApply")->click();
        int total = 0;
        for (int k = 0; k < 6; ++k) {
            // A selector shows a file name lower-cased, without ".mfd".
            QCOMPARE(session.find<QComboBox>(QString("Combo1_%1").arg(k))->currentText(),
                     report[9 + k].trimmed().chopped(4).toLower());
            const QString weight = session.find<QComboBox>(QString("Combo2_%1").arg(k))->currentText();
            QVERIFY2(results->item(1, 3 + k)->text().startsWith(weight + "  "), qPrintable(weight));
            total += weight.chopped(1).toInt();
        }
        QCOMPARE(total, 100);
    }

    // "six" typed in the report dialog names six.off, which exists: the
    // port asks before replacing it, and on No the dialog stays open. Browse
    // asks about the name with its extension too, and on No its save dialog
    // opens again on it.
    void theNameWithItsExtensionIsAskedAboutBeforeReplacing() {
        Session session;
        const auto report = session.workspace.write("six.off", "kept\r\n");
        QStringList seen;
        QPointer<QWidget> reportDialog;
        ModalSteps steps({
            [&](QWidget* modal) {
                reportDialog = modal;
                chooseReport(modal, "six");
            },
            [&](QWidget* modal) {
                seen << messageText(modal);
                press(modal, QMessageBox::No);
                QMetaObject::invokeMethod(childNamed<QPushButton>(reportDialog, "reportbrowse"),
                                          &QAbstractButton::click, Qt::QueuedConnection);
            },
            [&](QWidget* modal) { typeName(modal, "six"); },
            [&](QWidget* modal) {
                seen << messageText(modal);
                press(modal, QMessageBox::No);
            },
            [&](QWidget* modal) {
                seen << QFileInfo(qobject_cast<QFileDialog*>(modal)->selectedFiles().value(0)).fileName();
                cancel(modal);
                QMetaObject::invokeMethod(reportDialog, "reject", Qt::QueuedConnection);
            },
        });
        session.trigger("mnuregopt");
        QVERIFY(steps.allTaken());
        QCOMPARE(steps.unexpected(), 0);
        QCOMPARE(seen, (QStringList{"six.off already exists.\nDo you want to replace it?",
                                    "six.off already exists.\nDo you want to replace it?", "six.off"}));
        QCOMPARE(contentOf(report), std::string("kept\r\n"));
    }
};

}  // namespace

QTEST_MAIN(DialogOrderTest)
#include "dialog_order_test.moc"
