#include "ui/about_window.hpp"
#include "widget_lookup.hpp"
#include "files/allocation_tables.hpp"
#include "files/fund_list_file.hpp"
#include "app/analyzer.hpp"
#include "app/remembered_choices.hpp"
#include "fund_workspace.hpp"
#include "ui/help_window.hpp"
#include "ui/main_window.hpp"
#include "app/scripted_user_interface.hpp"
#include "files/six_fund_report.hpp"
#include "files/text_file.hpp"
#include "ui/import_dialog.hpp"
#include "ui/qt_settings_store.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <map>
#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

// A menu caption as the user reads it: the Alt letter's marker left out.
QString shownCaption(const QAction* action) { return QString(action->text()).remove('&'); }

// Closes the next modal dialog of type Dialog once it shows; the title it had, once closed.
template <typename Dialog>
std::shared_ptr<QString> closeNextDialog() {
    auto title = std::make_shared<QString>();
    QTimer::singleShot(50, [title] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            *title = dialog->windowTitle();
            dialog->reject();
        }
    });
    return title;
}

// A six-fund report of one result, as the search writes it: 5% to 25% in
// the six funds, 12.3% on average, a deviation of 10.1, a spread of 7.5.
std::string oneRowReport(const std::vector<std::string>& names) {
    std::array<std::string, 6> funds;
    std::copy(names.begin(), names.end(), funds.begin());
    return joinLines(sixFundReportLines(funds, {{{0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.25f}, 12.3f, 10.1f, 7.5f}},
                                        ReportRows::All));
}

// The text of a PDF's pages through poppler's pdftotext, in `pages`;
// false when pdftotext is not installed.
bool pdfPages(const std::filesystem::path& pdf, QStringList& pages) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        return false;
    }
    QProcess extract;
    extract.start(pdftotext, {"-layout", QString::fromStdString(pdf.string()), "-"});
    extract.waitForFinished();
    // Pages end in form feeds.
    pages = QString::fromUtf8(extract.readAllStandardOutput()).split('\f');
    pages.removeAll(QString());
    return true;
}

// The drawing operators of a PDF's first page: the stream its /Contents
// names, inflated. Qt writes each page's content as one Flate stream.
QByteArray firstPageContent(const QByteArray& pdf) {
    const qsizetype page = pdf.indexOf("/Type /Page\n");
    const qsizetype contents = pdf.indexOf("/Contents ", page);
    if (page < 0 || contents < 0) {
        return {};
    }
    const QByteArray object = pdf.mid(contents + 10, pdf.indexOf(' ', contents + 10) - contents - 10);
    const qsizetype start = pdf.indexOf("stream\n", pdf.indexOf("\n" + object + " 0 obj")) + 7;
    const qsizetype end = pdf.indexOf("endstream", start);
    // qUncompress wants the length expected first, big-endian: 16 MiB is room enough.
    QByteArray compressed("\x01\x00\x00\x00", 4);
    compressed += pdf.mid(start, end - start);
    return qUncompress(compressed);
}

// A main window on a workspace, its dialogs answered by a script.
struct Session {
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    SettingsStore* settings = nullptr;  // none: kept in memory by the analyzer

    Session() { workspace.copyShippedTables(); }

    // Starts as the program does: the default list is read before the window shows.
    void start() {
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        if (settings) {
            analyzer->useSettings(*settings);
        }
        window = std::make_unique<MainWindow>(*analyzer, MARIVELT_HELP_COLLECTION);
        analyzer->start();
        window->refresh();
    }

    std::vector<std::string> sixFunds() const {
        std::vector<std::string> names;
        const char* types[] = {"s1", "s5", "i2", "b3", "mm", "it"};
        for (int i = 0; i < 6; ++i) {
            names.push_back(workspace.fundOfYears("Window" + std::string(i + 1, 'w'), types[i], 8 + i));
        }
        return names;
    }

    template <typename Widget>
    Widget* find(const QString& name) const {
        return testing::childNamed<Widget>(window.get(), name);
    }
    QString text(const QString& name) const { return find<QLineEdit>(name)->text(); }
    QString column(const QString& name) const { return find<QTextEdit>(name)->toPlainText(); }
    void trigger(const QString& action) const { find<QAction>(action)->trigger(); }
};

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void defaultListOfSixIsAnalysedBeforeTheWindowShows() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        QVERIFY(!session.window->isVisible());
        QCOMPARE(session.window->windowTitle(), QString("  Mutual Fund Portfolio Analyzer"));
        auto* first = session.find<QComboBox>("Combo1_0");
        QCOMPARE(first->count(), 6);
        QCOMPARE(first->currentText(), QString("windoww 08 s1 windo"));
        QCOMPARE(session.column("Text9").split('\n').size(), 8);
        QCOMPARE(session.column("Text1_5").split('\n').size(), 8);
        QCOMPARE(session.column("Text10").split('\n').first(), QString("0.00%"));
        QCOMPARE(session.text("Text7"), QString(" 0%"));
        QCOMPARE(session.text("Text12"), QString("0.0%"));
        QCOMPARE(session.find<QLabel>("Label8_0")->text(), QString(" 0"));
        QCOMPARE(session.find<QLabel>("Label20")->text(), QString(" 0"));
        QCOMPARE(session.find<QLabel>("Label8_1")->text(), QString("0"));
        QVERIFY(session.ui.messages().empty());
        QCOMPARE(session.find<QComboBox>("Combo2_3")->count(), 16);
        QCOMPARE(session.find<QComboBox>("Combo2_3")->itemText(15), QString("75%"));
        QCOMPARE(session.find<QComboBox>("Combo2_3")->currentText(), QString("Fund4"));
    }

    // Older programs wrote names in Windows-1252, where 0xE9 is "é"; the
    // bytes are not UTF-8, and a window shows them as Windows-1252.
    void namesWrittenInWindows1252ShowTheirAccents() {
        Session session;
        auto names = session.sixFunds();
        names[0] = session.workspace.fundOfYears("Caf\xe9", "s1", 8);
        session.workspace.defaultList(names);
        session.start();
        const QString shown = session.find<QComboBox>("Combo1_0")->itemText(0);
        QVERIFY2(shown.startsWith(QString::fromUtf8("caf\u00e9 08 s1")), qPrintable(shown));
        QVERIFY(!shown.contains(QChar::ReplacementCharacter));
    }

    void otherListSizesShowPlaceholders() {
        Session session;
        auto names = session.sixFunds();
        names.pop_back();
        session.workspace.defaultList(names);
        session.start();
        QCOMPARE(session.find<QComboBox>("Combo1_5")->currentText(), QString("Sixth Fund"));
        QCOMPARE(session.find<QComboBox>("Combo1_5")->count(), 5);
        QCOMPARE(session.column("Text1_0"), QString());
        QCOMPARE(session.text("Text12"), QString("0.0%"));
        QCOMPARE(session.text("Text14"), QString("0.0"));
    }

    void missingDefaultListIsReportedBeforeTheWindowShows() {
        Session session;
        session.start();
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
        QCOMPARE(session.ui.messages()[0].text,
                 std::string("You did not select any funds.  Please run setup and select six or more funds"));
        QCOMPARE(session.find<QComboBox>("Combo1_5")->currentText(), QString("Sixth fund"));
        QVERIFY(session.find<QTextEdit>("RTB")->toPlainText().startsWith("Welcome to Marivelt"));
    }

    void allocationPicksUpdateTheFiguresAndWarnAbove100() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        emit session.find<QComboBox>("Combo2_0")->activated(15);
        QCOMPARE(session.text("Text7"), QString(" 75%"));
        QCOMPARE(session.find<QComboBox>("Combo2_0")->currentText(), QString("75%"));
        QCOMPARE(session.find<QLabel>("Label8_0")->text(), QString(" 75"));
        QVERIFY(session.ui.messages().empty());
        emit session.find<QComboBox>("Combo2_1")->activated(6);
        QCOMPARE(session.text("Text7"), QString(" 105%"));
        QVERIFY(!session.ui.messages().empty());
        QCOMPARE(session.ui.messages().back().text, std::string("Mix Parameters Over 100%"));
    }

    // An allocation kept for the default list's six that adds up to more
    // than 100%, each percent one a selector offers, opens no message box
    // before the window shows: the notice above the Year column says it
    // was not used, and the selectors start at nothing.
    void aKeptAllocationOver100PercentIsToldInTheNoticeNotABox() {
        Session session;
        const auto six = session.sixFunds();
        session.workspace.defaultList(six);
        MemorySettings settings;
        SixFundFiles files;
        std::copy(six.begin(), six.end(), files.begin());
        rememberAllocation(settings, files, {0.75, 0.30, 0, 0, 0, 0});
        session.settings = &settings;
        session.start();
        QCOMPARE(session.ui.messageTexts(), std::vector<std::string>{});
        auto* notice = session.find<QLabel>("yearNotice");
        QVERIFY(notice->isVisibleTo(session.window.get()));
        QCOMPARE(notice->text(), QString("The allocation remembered for these six funds adds up to 105%, more than "
                                         "100%, so it is not used."));
        QCOMPARE(session.text("Text7"), QString(" 0%"));
        QCOMPARE(session.find<QComboBox>("Combo2_0")->currentText(), QString("Fund1"));
    }

    // A number typed into an allocation selector picks its entry on Enter
    // or when the user moves on; anything else is refused and the entry
    // picked before comes back.
    void typedAllocationsPickTheirEntryOrAreRefused() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        session.window->show();
        QVERIFY(QTest::qWaitForWindowActive(session.window.get()));
        auto* first = session.find<QComboBox>("Combo2_0");
        auto type = [&](QComboBox* combo, const QString& text, Qt::Key end) {
            combo->setFocus();
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo, text);
            QTest::keyClick(combo, end);
        };
        type(first, "25", Qt::Key_Return);
        QCOMPARE(first->currentText(), QString("25%"));
        QCOMPARE(session.text("Text7"), QString(" 25%"));
        type(first, "0", Qt::Key_Enter);
        QCOMPARE(first->currentText(), QString("0%"));
        QCOMPARE(first->currentIndex(), 0);
        QCOMPARE(session.text("Text7"), QString(" 0%"));
        QVERIFY(session.ui.messages().empty());

        type(first, " 40 % ", Qt::Key_Return);
        type(first, "42", Qt::Key_Return);
        QCOMPARE(session.ui.messageTexts(),
                 std::vector<std::string>{"Type an allocation from 0% to 75% in steps of 5%."});
        QCOMPARE(first->currentText(), QString("40%"));
        QCOMPARE(session.text("Text7"), QString(" 40%"));

        // Tab to the next selector takes what was typed, as Enter does.
        type(first, "15", Qt::Key_Tab);
        QCOMPARE(first->currentText(), QString("15%"));
        QCOMPARE(session.text("Text7"), QString(" 15%"));
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
    }

    // The total shows in red until the six shares add up to 100%: below it
    // and above it alike.
    void aTotalOtherThan100PercentShowsInRed() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        auto* total = session.find<QLineEdit>("Text7");
        const QColor red(200, 0, 0);
        auto pick = [&](const std::array<int, 6>& percents) {
            for (int k = 0; k < 6; ++k) {
                emit session.find<QComboBox>(QString("Combo2_%1").arg(k))->activated(percents[k] / 5);
            }
        };
        QCOMPARE(total->palette().color(QPalette::Text), red);  // 0%
        // 0.05 x 5 + 0.05 x 5 + 0.05 x 4 + 0.05 x 2 x 3 adds up to 0.9999999999999999 in doubles: 100%.
        pick({25, 25, 20, 10, 10, 10});
        QCOMPARE(total->text(), QString(" 100%"));
        QCOMPARE(total->palette().color(QPalette::Text), QApplication::palette(total).color(QPalette::Text));
        QVERIFY(total->palette().color(QPalette::Text) != red);
        pick({25, 25, 20, 10, 10, 15});
        QCOMPARE(total->text(), QString(" 105%"));
        QCOMPARE(total->palette().color(QPalette::Text), red);
        QCOMPARE(session.ui.messageTexts(), std::vector<std::string>{"Mix Parameters Over 100%"});
    }

    // Fund 2 ends in 2003, the others in 2004: a notice above the Year
    // column says so without a message box, and goes once fund 2 is
    // replaced by a fund ending in 2004.
    void fundsEndingInDifferentYearsShowANoticeAboveTheYearColumn() {
        Session session;
        const std::vector<std::string> returns{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"};
        const auto recent = session.workspace.fund("Recent", "s1", returns, 2004);
        const auto older = session.workspace.fund("Older", "b4", returns, 2003);
        session.workspace.defaultList({recent, older, recent, recent, recent, recent});
        session.start();
        auto* notice = session.find<QLabel>("yearNotice");
        QVERIFY(notice->isVisibleTo(session.window.get()));
        QCOMPARE(notice->text(),
                 QString("The funds end in different years: the figures use 1999\u20132003, the years all six hold."));
        QVERIFY(notice->toolTip().contains("Funds 1, 3, 4, 5 and 6 end in 2004; fund 2 in 2003."));
        QCOMPARE(session.column("Text9"), QString("2003\n2002\n2001\n2000\n1999"));
        QVERIFY(session.ui.messages().empty());
        for (const char* control : {"Combo1_5", "Combo2_0", "Text9"}) {
            QVERIFY2(!notice->geometry().intersects(session.find<QWidget>(control)->geometry()), control);
        }

        emit session.find<QComboBox>("Combo1_1")->activated(0);
        QVERIFY(!notice->isVisibleTo(session.window.get()));
    }

    void sixFundSearchesShowTheReportAndApplyTheBestRow() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        for (const auto& [action, rows] : {std::pair{"mnuhiopt", 11628u}, std::pair{"mnuregopt", 1287u}}) {
            session.ui.answerNext(MessageAnswer::Yes);
            const auto report = session.workspace.path() / (std::string(action) + ".off");
            session.ui.chooseNext(report);
            session.trigger(action);
            const auto lines = readLines(report);
            QCOMPARE(lines.size(), 9u + rows);
            QCOMPARE(session.find<QTextEdit>("RTB")->document()->blockCount(), int(9 + rows + 1));
            QCOMPARE(session.find<QTextEdit>("RTB")->document()->defaultFont().pointSize(), 8);
            std::istringstream best(lines[9]);
            std::vector<std::string> fields;
            for (std::string field; best >> field;) {
                fields.push_back(field);
            }
            QCOMPARE(session.find<QComboBox>("Combo2_0")->currentText(),
                     QString::number(std::stoi(fields[0])) + "%");
            // The boxes show the figures as they show their own: the report's "09.4" reads "9.4".
            for (const auto& [box, field] : {std::pair{"Text14", fields[7]}, std::pair{"Text3", fields[8]}}) {
                QCOMPARE(session.text(box), QString::number(QString::fromStdString(field).toDouble(), 'f', 1));
            }
        }
        QCOMPARE(session.ui.busyChanges(), (std::vector<bool>{true, false, true, false}));
    }

    void tenFundSearchShowsItsReport() {
        Session session;
        session.start();
        std::vector<std::string> names;
        for (int k = 0; k < 10; ++k) {
            names.push_back(session.workspace.fundOfYears("Tenth" + std::string(k + 1, 't'), "s2", 6 + k));
        }
        session.ui.chooseNext(session.workspace.list("ten.lst", names));
        session.ui.chooseNext(session.workspace.path() / "ten.off");
        session.trigger("mnuten");
        QCOMPARE(session.find<QTextEdit>("RTB")->document()->blockCount(), 1891);
        QCOMPARE(session.find<QComboBox>("Combo1_0")->count(), 10);
        QCOMPARE(session.find<QComboBox>("Combo1_0")->currentText(), QString("First Fund"));
        QVERIFY(!session.find<QLineEdit>("Text2")->isVisibleTo(session.window.get()));
        QCOMPARE(session.text("Text2"), QString("210 of 210 iterations"));
    }

    void openOptimizedFundFileShowsItAsItIs() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        const auto report = session.workspace.write("saved.off", " Fund 1= a\r\n \r\n");
        session.ui.chooseNext(report);
        session.trigger("mnuopen_off");
        QCOMPARE(session.find<QTextEdit>("RTB")->toPlainText(), QString(" Fund 1= a\n \n"));
        QCOMPARE(session.find<QComboBox>("Combo2_0")->currentText(), QString("Fund1"));
    }

    void menusAreCaptionedAndOrdered() {
        Session session;
        session.start();
        QStringList captions;
        for (QAction* menu : session.window->menuBar()->actions()) {
            QStringList items;
            for (QAction* item : menu->menu()->actions()) {
                items << (item->isSeparator() ? "-" : shownCaption(item));
            }
            captions << shownCaption(menu) + ": " + items.join(" | ");
        }
        QCOMPARE(captions, (QStringList{
                               "File: Open Fund List | - | Open Optimized Fund File | - | Create or Edit Fund Data "
                               "File | Import Returns... | - | Export Results as CSV... | Export Figures as CSV... | - "
                               "| Print... | Export as PDF... | - | Exit",
                               "Edit: Undo | Redo",
                               "Optimize: Optimize Six Funds | - | Optimize Ten Funds - Six at a Time | Best Six of "
                               "Many Funds... | - | Charts... | Check This Allocation Out of Sample\u2026 | - | "
                               "Keep for Comparison | Compare Kept Allocations...",
                               "Setup: Create Fund List | Select Default Fund List",
                               "Help: Contents... | Index... | Search... | - | About",
                           }));
        QCOMPARE(shownCaption(session.find<QAction>("mnuregopt")), QString("Allocation 10% to 50%"));
        QCOMPARE(shownCaption(session.find<QAction>("mnuhiopt")), QString("Allocation 5% to 75%"));
    }

    // Every menu and item has an Alt letter of its own among its neighbours.
    void menusAreReachedFromTheKeyboard() {
        Session session;
        session.start();
        std::function<void(QMenu*)> checkLetters = [&](QMenu* menu) {
            QList<QKeySequence> letters;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) {
                    continue;
                }
                const QKeySequence letter = QKeySequence::mnemonic(item->text());
                QVERIFY2(!letter.isEmpty(), qPrintable(item->text()));
                QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
                letters << letter;
                if (item->menu()) {
                    checkLetters(item->menu());
                }
            }
        };
        QMenu bar;  // the menu bar's titles, as one menu
        for (QAction* menu : session.window->menuBar()->actions()) {
            bar.addAction(menu);
        }
        checkLetters(&bar);

        const std::pair<const char*, QKeySequence> shortcuts[] = {
            {"mnuopenfile", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"mnuexit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"mnucontents", QKeySequence(Qt::Key_F1)},
            {"mnucharts", QKeySequence(Qt::CTRL | Qt::Key_G)},
            {"mnukeep", QKeySequence(Qt::CTRL | Qt::Key_K)},
            {"mnucompare", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
        };
        for (const auto& [action, keys] : shortcuts) {
            QCOMPARE(session.find<QAction>(action)->shortcut(), keys);
        }

        // Ctrl+O opens the list dialog.
        session.window->show();
        QVERIFY(QTest::qWaitForWindowActive(session.window.get()));
        session.ui.chooseNext(std::nullopt);
        QTest::keyClick(session.window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(session.ui.dialogs().size(), std::size_t(1));
        QCOMPARE(session.ui.dialogs()[0].filter, std::string("Fund List Files (*.lst)| *.lst"));
    }

    void setupAndEditorWindowsOpenOnceAndReloadTheDefault() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        for (const char* item : {"mnufundfileedit", "mnusetup", "mnudeflst"}) {
            session.trigger(item);
            session.trigger(item);
        }
        QCOMPARE(session.window->findChildren<QWidget*>("Fundfile").size(), qsizetype(1));
        QCOMPARE(session.window->findChildren<QWidget*>("Fundsetup").size(), qsizetype(1));
        auto defaults = session.window->findChildren<QWidget*>("Funddef");
        QCOMPARE(defaults.size(), qsizetype(1));
        QCOMPARE(defaults[0]->windowTitle(), QString("Marivelt"));

        // "No Default" and Accept: the main window reloads and warns.
        childNamed<QAbstractButton>(defaults[0], "Option1_1")->click();
        childNamed<QAbstractButton>(defaults[0], "Command1")->click();
        QCOMPARE(session.ui.messages().back().text,
                 std::string("You did not select any funds.  Please run setup and select six or more funds"));
        QCOMPARE(std::filesystem::file_size(session.workspace.path() / "marivelt.ini"), std::uintmax_t(0));
    }

    // A list made in Create Fund List and opened on Yes becomes the main
    // window's list through its own command, the default left as it was.
    void aNewListOpensInTheMainWindow() {
        Session session;
        const auto six = session.sixFunds();
        session.workspace.defaultList(six);
        const auto seventh = session.workspace.fundOfYears("Windowz", "b1", 9);
        session.start();
        session.trigger("mnusetup");
        auto* setup = childNamed<QWidget>(session.window.get(), "Fundsetup");
        childNamed<QAbstractButton>(setup, "Command2")->click();  // all seven
        const auto file = session.workspace.path() / "seven.lst";
        session.ui.chooseNext(file);
        session.ui.answerNext(MessageAnswer::No);
        session.ui.answerNext(MessageAnswer::Yes);
        childNamed<QAbstractButton>(setup, "Command1")->click();
        QCOMPARE(session.analyzer->state().fundList.size(), std::size_t(7));
        QCOMPARE(session.analyzer->state().fundList.back(), seventh);
        QCOMPARE(childNamed<QComboBox>(session.window.get(), "Combo1_0")->count(), 7);
        QCOMPARE(readFundList(session.workspace.path() / "marivelt.ini"), six);
    }

    // Exiting with unsaved edits in the fund data editor asks there first;
    // Cancel keeps both windows open.
    void exitingKeepsTheEditorsUnsavedEditsOnCancel() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        session.window->show();
        session.trigger("mnufundfileedit");
        auto* editor = childNamed<QWidget>(session.window.get(), "Fundfile");
        QTest::keyClicks(childNamed<QLineEdit>(editor, "Text5_21"), "6");
        session.ui.answerNext(MessageAnswer::Cancel);
        session.trigger("mnuexit");
        QCOMPARE(session.ui.messageTexts(), std::vector<std::string>{"Save changes to Untitled?"});
        QVERIFY(editor->isVisible());
        QVERIFY(session.window->isVisible());

        session.ui.answerNext(MessageAnswer::Discard);
        session.trigger("mnuexit");
        QVERIFY(!editor->isVisible());
        QVERIFY(!session.window->isVisible());
    }

    void commandsArrivingDuringASearchAreRefused() {
        // A port whose search computation lets the user act meanwhile, as the
        // window's event loop does while a worker thread computes.
        struct Interrupted : ScriptedUserInterface {
            std::function<void()> meanwhile;
            void runTask(const std::function<void()>& task) override {
                if (meanwhile) {
                    meanwhile();
                }
                task();
            }
        };
        FundWorkspace workspace;
        workspace.copyShippedTables();
        std::vector<std::string> funds;
        for (int i = 0; i < 6; ++i) {
            funds.push_back(workspace.fundOfYears("Busy" + std::string(i + 1, 'b'), "s1", 6 + i));
        }
        workspace.defaultList(funds);
        Interrupted ui;
        Analyzer analyzer(ui, workspace.path());
        MainWindow window(analyzer, QString());
        analyzer.start();
        window.refresh();
        auto* first = childNamed<QComboBox>(&window, "Combo1_0");
        ui.meanwhile = [&] {
            first->setCurrentIndex(3);
            emit first->activated(3);
            childNamed<QAction>(&window, "mnuopenfile")->trigger();
            childNamed<QAction>(&window, "mnuregopt")->trigger();
        };
        ui.answerNext(MessageAnswer::Yes);
        ui.chooseNext(workspace.path() / "busy.off");
        childNamed<QAction>(&window, "mnuhiopt")->trigger();
        QCOMPARE(ui.dialogs().size(), std::size_t(1));  // only the search's own save dialog
        QCOMPARE(analyzer.state().fundSelectors[0].position, 0);
        QCOMPARE(first->currentIndex(), 0);
        QCOMPARE(readLines(workspace.path() / "busy.off").size(), 9u + 11628u);
    }

    // The headings over the style grid, the allocation selectors and the
    // viewer end above them: the row of pixels just over the controls holds
    // no text, the rows above it hold the heading.
    // Each control's place at the default size, in pixels: its twips as
    // laid out, divided by 15 and rounded (Combo1_0 at 360, 360 twips,
    // 3615 x 315, is at 24, 24, 241 x 21).
    static std::vector<std::pair<QString, QRect>> defaultPlaces() {
        return {
            {"Combo1_0", {24, 24, 241, 21}},  {"Combo1_5", {24, 144, 241, 21}},   {"Combo2_0", {64, 225, 52, 21}},
            {"Combo2_5", {344, 225, 52, 21}}, {"Text1_0", {64, 272, 52, 266}},    {"Text1_5", {344, 272, 52, 266}},
            {"Text9", {27, 272, 31, 266}},    {"Text10", {400, 272, 52, 266}},    {"Text7", {400, 225, 52, 19}},
            {"Text12", {396, 68, 52, 19}},    {"Text14", {396, 106, 52, 19}},     {"Text3", {396, 144, 52, 19}},
            {"Text2", {88, 176, 113, 19}},    {"yearNotice", {24, 170, 284, 40}}, {"RTB", {464, 224, 321, 314}},
            {"Label8_0", {488, 60, 22, 17}},  {"Label8_17", {536, 166, 22, 17}},  {"Label12_8", {672, 94, 22, 17}},
            {"Label21", {672, 132, 22, 17}},  {"Label20", {672, 164, 22, 17}},   {"yearRange", {24, 543, 360, 23}},
        };
    }

    void controlsStayWhereTheyWereLaidOutAtTheDefaultSize() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        session.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
        // 571 pixels high below the menu bar, whose height is the font's.
        QCOMPARE(session.window->size(), QSize(794, 571 + session.window->menuBar()->height()));
        QCOMPARE(session.window->centralWidget()->size(), QSize(794, 571));
        for (const auto& [name, place] : defaultPlaces()) {
            QVERIFY2(session.find<QWidget>(name)->geometry() == place, qPrintable(name));
        }
    }

    // Made 1300 x 932 below the menu bar, the window has 506 pixels more
    // width and 361 more height than its 794 x 571: the fund selectors and
    // the viewer take the width, the viewer and the columns the height, the
    // panel of figures and style cells moves right by the width and the year
    // choosers under the columns move down by the height.
    void aLargerWindowGivesItsRoomToTheNamedControls() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        session.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
        session.window->resize(1300, 932 + session.window->menuBar()->height());
        QTRY_COMPARE(session.window->centralWidget()->size(), QSize(1300, 932));
        // Per control: moved right, moved down, wider, taller.
        const std::map<QString, std::array<int, 4>> growth = {
            {"Combo1_0", {0, 0, 506, 0}},  {"Combo1_5", {0, 0, 506, 0}},  {"yearNotice", {0, 0, 506, 0}},
            {"RTB", {0, 0, 506, 361}},     {"Text9", {0, 0, 0, 361}},     {"Text1_0", {0, 0, 0, 361}},
            {"Text1_5", {0, 0, 0, 361}},   {"Text10", {0, 0, 0, 361}},    {"Text12", {506, 0, 0, 0}},
            {"Text14", {506, 0, 0, 0}},    {"Text3", {506, 0, 0, 0}},     {"Label8_0", {506, 0, 0, 0}},
            {"Label8_17", {506, 0, 0, 0}}, {"Label12_8", {506, 0, 0, 0}}, {"Label21", {506, 0, 0, 0}},
            {"Label20", {506, 0, 0, 0}},   {"yearRange", {0, 361, 0, 0}},
        };
        for (const auto& [name, place] : defaultPlaces()) {
            const auto found = growth.find(name);
            const auto [right, down, wider, taller] = found == growth.end() ? std::array<int, 4>{} : found->second;
            const QRect grown(place.x() + right, place.y() + down, place.width() + wider, place.height() + taller);
            QVERIFY2(session.find<QWidget>(name)->geometry() == grown, qPrintable(name));
        }
        auto* scroller = session.find<QScrollArea>("MainScroller");
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!scroller->verticalScrollBar()->isVisible());
    }

    void aSmallerWindowScrollsRatherThanClipping() {
        Session session;
        session.start();
        session.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
        session.window->resize(600, 400);
        auto* scroller = session.find<QScrollArea>("MainScroller");
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        QCOMPARE(scroller->widget()->size(), QSize(794, 571));
        for (const auto& [name, place] : defaultPlaces()) {
            QVERIFY2(session.find<QWidget>(name)->geometry() == place, qPrintable(name));
        }
        // The far corner of the viewer is reached by scrolling.
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        const QRect viewer = session.find<QWidget>("RTB")->geometry();
        const QPoint corner = scroller->widget()->mapTo(scroller->viewport(), viewer.bottomRight());
        QVERIFY(scroller->viewport()->rect().contains(corner));
    }

    // The user's settings are never touched: these are in a file of the test's own.
    void sizeAndPlaceComeBackOnTheScreenAtTheNextStart() {
        QTemporaryDir folder;
        const QString ini = folder.filePath("marivelt.ini");
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QtSettingsStore settings(ini);
            Session session;
            session.settings = &settings;
            session.start();
            session.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
            session.window->resize(700, 480);
            QTRY_COMPARE(session.window->size(), QSize(700, 480));
            session.window->close();
        }
        QVERIFY(QSettings(ini, QSettings::IniFormat).contains("MainWindow/geometry"));
        {
            QtSettingsStore settings(ini);
            Session session;
            session.settings = &settings;
            session.start();
            QCOMPARE(session.window->size(), QSize(700, 480));
            // Saved larger than the screen, it opens no larger than the screen's free area.
            session.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(session.window.get()));
            session.window->resize(free.width() + 400, free.height() + 300);
            QTRY_COMPARE(session.window->width(), free.width() + 400);
            session.window->close();
        }
        QtSettingsStore settings(ini);
        Session session;
        session.settings = &settings;
        session.start();
        QVERIFY(free.contains(session.window->geometry()));
    }

    void headingsClearTheControlsBelowThem() {
        Session session;
        session.start();
        QWidget* canvas = session.window->centralWidget();
        const QImage image = canvas->grab().toImage();
        const std::pair<const char*, QStringList> cases[] = {
            {"International", {"Label8_9", "Label8_10", "Label8_11"}},
            {"Allocation By Fund", {"Combo2_2", "Combo2_3"}},
            {"Optimized Results", {"RTB"}},
        };
        for (const auto& [heading, controls] : cases) {
            QRect below;
            for (const QString& name : controls) {
                below |= session.find<QWidget>(name)->geometry();
            }
            auto darkPixels = [&](int top, int bottom) {
                int count = 0;
                for (int y = top; y <= bottom; ++y) {
                    for (int x = below.left(); x <= below.right(); ++x) {
                        count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                    }
                }
                return count;
            };
            QVERIFY2(darkPixels(below.top() - 1, below.top() - 1) == 0, heading);
            QVERIFY2(darkPixels(below.top() - 12, below.top() - 2) > 20, heading);
        }
    }

    void resultsAndFiguresAreExportedAsCsv() {
        Session session;
        const auto names = session.sixFunds();
        session.workspace.defaultList(names);
        session.start();
        // The welcome text has no results: the user is told, no file is asked for.
        session.trigger("mnuexportresults");
        QCOMPARE(session.ui.messageTexts(),
                 std::vector<std::string>{
                     "There are no search results to export.  Run a search or open an optimized fund file first."});
        QVERIFY(session.ui.dialogs().empty());

        session.ui.chooseNext(session.workspace.write("saved.off", oneRowReport(names)));
        session.trigger("mnuopen_off");
        const auto results = session.workspace.path() / "results.csv";
        session.ui.chooseNext(results);
        session.trigger("mnuexportresults");
        // The report names the funds by their files, in lower case.
        QCOMPARE(readLines(results),
                 (std::vector<std::string>{"windoww 08 s1 windo.mfd,windowww 09 s5 windo.mfd,windowwww 10 i2 windo.mfd,"
                                           "windowwwww 11 b3 windo.mfd,windowwwwww 12 mm windo.mfd,"
                                           "windowwwwwww 13 it windo.mfd,Average Return %,Std Dev,Alloc Std Dev",
                                           "5,10,15,20,25,25,12.3,10.1,7.5"}));

        const auto figures = session.workspace.path() / "figures.csv";
        session.ui.chooseNext(figures);
        session.trigger("mnuexportfigures");
        const auto lines = readLines(figures);
        // Eight years in the year table, newest first, under its heading.
        QCOMPARE(QString::fromStdString(lines[0]).section(',', 0, 1), QString("Year,windoww 08 s1 windo"));
        QCOMPARE(lines[9], std::string());
        QCOMPARE(lines[10], std::string("Fund,Allocation %"));
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
        QVERIFY(session.ui.scriptUsedUp());
    }

    // A command that fails midway, here on a file dialog that cannot
    // open, is named and undone: opening a report had cleared the viewer
    // before it asked for the file. The next command runs as usual.
    void aCommandThatFailsIsUndoneAndTheNextOneRuns() {
        Session session;
        const auto names = session.sixFunds();
        session.workspace.defaultList(names);
        session.start();
        session.trigger("mnuopen_off");
        QCOMPARE(session.ui.messageTexts(),
                 std::vector<std::string>{"That command could not be finished.\n\n"
                                          "no scripted file for the dialog \"Optimized Fund Files (*.off)| *.off\"."});
        QVERIFY(session.column("RTB").startsWith("Welcome to Marivelt"));

        const std::string report = oneRowReport(names);
        session.ui.chooseNext(session.workspace.write("saved.off", report));
        session.trigger("mnuopen_off");
        QCOMPARE(session.column("RTB"), QString::fromStdString(report).replace("\r\n", "\n"));
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
    }

    void printShowsThePreviewAndPdfHoldsThePages() {
        Session session;
        const auto names = session.sixFunds();
        session.workspace.defaultList(names);
        session.start();
        session.analyzer->selectAllocation(0, 20 / 5);
        // A report long enough for pages of its own: 200 numbered lines.
        std::string report = " Fund 1= a\r\n";
        for (int line = 1; line <= 200; ++line) {
            report += " report line " + std::to_string(1000 + line) + "\r\n";
        }
        session.ui.chooseNext(session.workspace.write("long.off", report));
        session.trigger("mnuopen_off");

        auto title = closeNextDialog<QPrintPreviewDialog>();
        QCOMPARE(session.find<QAction>("mnuprint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        session.trigger("mnuprint");
        QCOMPARE(*title, QString("Mutual Fund Portfolio Analyzer"));

        const auto pdf = session.workspace.path() / "pages.pdf";
        session.ui.chooseNext(pdf);
        session.trigger("mnupdf");
        QVERIFY(contentOf(pdf).starts_with("%PDF"));
        QVERIFY(session.ui.messages().empty());

        QStringList pages;
        if (!pdfPages(pdf, pages)) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        // The summary, then the figures on a page and the report on the others.
        QVERIFY2(pages.size() >= 4, qPrintable(pages.join('\f')));
        QVERIFY2(pages[0].contains("Portfolio summary") && !pages[0].contains("Page 1 of"), qPrintable(pages[0]));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const qsizetype numbered = pages.size() - 1;
        for (qsizetype n = 1; n < pages.size(); ++n) {
            const QString& page = pages[n];
            QVERIFY2(page.contains("Mutual Fund Portfolio Analyzer") && page.contains(today), qPrintable(page));
            // Text extraction keeps the order of the words, not the blanks between them.
            const QString words = page.simplified();
            QVERIFY2(words.contains("1 windoww 08 s1 windo 20%"), qPrintable(page));
            QVERIFY2(words.contains("6 windowwwwwww 13 it windo 0%"), qPrintable(page));
            QVERIFY2(page.contains(QString("Page %1 of %2").arg(n).arg(numbered)), qPrintable(page));
        }
        QVERIFY2(pages[1].contains("Allocation total") && !pages[1].contains("report line"), qPrintable(pages[1]));
        QVERIFY(pages[2].contains("Fund 1= a"));
        QVERIFY(pages.last().contains("report line 1200"));
        // The report's lines in their order, none lost between pages.
        const QString text = pages.join('\f');
        qsizetype place = 0;
        for (int line = 1; line <= 200; ++line) {
            place = text.indexOf(QString("report line %1").arg(1000 + line), place);
            QVERIFY2(place >= 0, qPrintable(QString::number(line)));
        }
    }

    // The summary page as someone without the program reads it: the funds,
    // the figures, the benchmark the Charts window remembers, and charts
    // drawn in lines that stay sharp, not pasted in as a picture.
    void pdfStartsWithASummaryDrawnInLines() {
        Session session;
        session.workspace.defaultList(session.sixFunds());
        session.start();
        session.analyzer->selectAllocation(0, 50 / 5);
        session.analyzer->selectAllocation(3, 50 / 5);
        // The funds' newest years are 2003 and 2004; the index holds those two.
        const auto index = session.workspace.path() / session.workspace.fund("Index", "s1", {"10.00", "-5.00"});
        session.analyzer->settings().setValue("ChartsWindow/benchmarkFile", index.string());
        session.analyzer->settings().setValue("ChartsWindow/riskFreePercent", "2.5");

        const auto pdf = session.workspace.path() / "summary.pdf";
        session.ui.chooseNext(pdf);
        session.trigger("mnupdf");
        QVERIFY(session.ui.messages().empty());
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(session.ui.dialogs().back().initialDirectory,
                 session.workspace.path() / ("Marivelt " + today.toStdString() + ".pdf"));

        QStringList pages;
        if (!pdfPages(pdf, pages)) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        // The summary and the window's figures: the welcome text is no report.
        QCOMPARE(pages.size(), qsizetype(2));
        QVERIFY(pages[1].contains("Page 1 of 1"));
        const QString words = pages[0].simplified();
        const QString expected[] = {
            "Mutual Fund Portfolio Analyzer",
            today,
            "Portfolio summary over the 8 years from 1997 to 2004",
            QString::fromUtf8("1 Windoww s1 \u2013 Domestic stock, large value 50%"),
            QString::fromUtf8("4 Windowwwww b3 \u2013 Bonds, treasury and agency, long 50%"),
            "Average return",
            "Risk-free rate 2.5%",
            "Against Index",
            "Years 2 years, 2003 to 2004",
            "Tracking error",
            "Up capture",
            "Growth of 10,000",
            "Yearly returns",
            "Each fund held alone",
            "Correlation of yearly returns",
            "Domestic stock %",
            "Below Inv. Grade",
            "Money market %",
        };
        for (const QString& text : expected) {
            QVERIFY2(words.contains(text), qPrintable(text + "\n" + pages[0]));
        }

        const QByteArray content = firstPageContent(QByteArray::fromStdString(contentOf(pdf)));
        QVERIFY(!content.isEmpty());
        // Lines drawn segment by segment and stroked. The curves alone take 108:
        // eight growth curves (six funds, the portfolio, buy and hold) of 8
        // segments from the start, the index's 2 over its two years, and six
        // yearly return lines of 7 segments, each of those 15 curves stroked;
        // the axes, grid and rules add more.
        QVERIFY2(content.count(" l\n") >= 108, qPrintable(QString::number(content.count(" l\n"))));
        QVERIFY(content.count("\nS\n") >= 15);
        // A picture would be placed with "Do", or written inline between BI and EI.
        QVERIFY(!content.contains(" Do\n"));
        QVERIFY(!content.contains("\nBI\n"));
    }

    void importReturnsOpensTheDialog() {
        Session session;
        session.start();
        auto title = closeNextDialog<ImportDialog>();
        session.trigger("mnuimport");
        QCOMPARE(*title, QString("Import Returns"));
    }

    void aboutAndHelpOpenOnceAndHelpPagesLoad() {
        Session session;
        session.start();
        session.trigger("mnuabout");
        session.trigger("mnuabout");
        QCOMPARE(session.window->findChildren<AboutWindow*>().size(), qsizetype(1));
        auto* about = session.window->findChild<AboutWindow*>();
        QCOMPARE(about->windowTitle(), QString("About Marivelt"));
        QCOMPARE(childNamed<QLabel>(about, "Label1")->text(), QString("Marivelt version 2.0"));

        session.trigger("mnucontents");
        session.trigger("mnuindex");
        QCOMPARE(session.window->findChildren<HelpWindow*>().size(), qsizetype(1));
        HelpWindow* help = session.window->helpWindow();
        QVERIFY(help);
        QTRY_VERIFY(help->isReady());
    }
};

}  // namespace

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
