#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "ui/main_window.hpp"
#include "ui/marivelt_application.hpp"
#include "widget_lookup.hpp"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::FundWorkspace;

namespace {

// The port failures are shown through: its message box lets the program
// handle its events while it is open, as a real box's own event loop does.
class EventsWhileMessageShown : public ScriptedUserInterface {
public:
    // What happens behind every box while it is open.
    std::function<void()> whileShown;

    MessageAnswer showMessage(const MessageRequest& message) override {
        const MessageAnswer answer = ScriptedUserInterface::showMessage(message);
        if (whileShown) {
            whileShown();
        }
        QCoreApplication::processEvents();
        return answer;
    }
};

// A handler that throws, called as an event.
void failLater() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { throw std::runtime_error("the handler fails"); }, Qt::QueuedConnection);
}

// A button whose handler fails on its first click; it counts every click.
struct FailingOnceButton {
    QPushButton button{"Go"};
    int clicks = 0;

    FailingOnceButton() {
        QObject::connect(&button, &QPushButton::clicked, [this] {
            if (++clicks == 1) {
                throw std::runtime_error("the first click fails");
            }
        });
        button.show();
    }
};

class ApplicationTest : public QObject {
    Q_OBJECT

public:
    explicit ApplicationTest(MariveltApplication& application) : application_(application) {}

private slots:
    void init() { application_.showFailuresThrough(ui_.emplace()); }

    // A control's handler throws: the failure is named, and the control
    // works on the next click.
    void aHandlerThatThrowsIsNamedAndTheProgramGoesOn() {
        EventsWhileMessageShown& ui = *ui_;
        FailingOnceButton failing;
        QTest::mouseClick(&failing.button, Qt::LeftButton);
        QCOMPARE(ui.messageTexts(),
                 std::vector<std::string>{"That command could not be finished.\n\nthe first click fails."});
        QCOMPARE(ui.messages()[0].icon, MessageIcon::Exclamation);

        QTest::mouseClick(&failing.button, Qt::LeftButton);
        QCOMPARE(failing.clicks, 2);
        QCOMPARE(ui.messages().size(), std::size_t(1));
    }

    // The main window's CSV export changes no state, so no command undoes
    // it: its failure reaches the last net. Here its file dialog fails; the
    // failure is named, and the next export writes its file.
    void aFailedExportIsNamedAndTheWindowStillWorks() {
        FundWorkspace workspace;
        std::vector<std::string> six;
        for (int i = 0; i < 6; ++i) {
            six.push_back(workspace.fundOfYears("Fund " + std::to_string(i), "s1", 5));
        }
        workspace.defaultList(six);
        EventsWhileMessageShown& ui = *ui_;
        Analyzer analyzer(ui, workspace.path());
        MainWindow window(analyzer, MARIVELT_HELP_COLLECTION);
        analyzer.start();
        window.refresh();
        auto* exportFigures = childNamed<QAction>(&window, "mnuexportfigures");

        // The menu's click arrives as an event, as the user's does.
        QMetaObject::invokeMethod(exportFigures, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QCOMPARE(ui.messageTexts(),
                 std::vector<std::string>{"That command could not be finished.\n\n"
                                          "no scripted file for the dialog \"CSV File(*.csv)|*.csv\"."});

        const auto figures = workspace.path() / "figures.csv";
        ui.chooseNext(figures);
        QMetaObject::invokeMethod(exportFigures, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QVERIFY(std::filesystem::exists(figures));
        QCOMPARE(ui.messages().size(), std::size_t(1));
    }

    // A handler that fails again while its failure's message is open (as
    // one drawing the window fails on every paint) would stack box upon
    // box: one message is shown at a time, and a later failure again.
    void oneFailureIsShownAtATime() {
        EventsWhileMessageShown& ui = *ui_;
        ui.whileShown = failLater;
        failLater();
        QCoreApplication::processEvents();
        QCOMPARE(ui.messages().size(), std::size_t(1));

        ui.whileShown = nullptr;
        failLater();
        QCoreApplication::processEvents();
        QCOMPARE(ui.messages().size(), std::size_t(2));
    }

private:
    MariveltApplication& application_;
    std::optional<EventsWhileMessageShown> ui_;  // a new one for every test
};

}  // namespace

// The program's own application, whose net the tests exercise, in place of
// the plain one QTEST_MAIN makes.
int main(int argc, char* argv[]) {
    MariveltApplication application(argc, argv);
    ApplicationTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
