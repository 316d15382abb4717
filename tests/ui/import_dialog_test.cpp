#include "number_formats.hpp"
#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "widget_lookup.hpp"
#include "fund_workspace.hpp"
#include "ui/fund_file_window.hpp"
#include "ui/import_dialog.hpp"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

// Prices of four Decembers and a June: 2002 only starts, 2006 has not ended.
//   2003: 110 / 100 - 1 = 10.00%   2004: 99 / 110 - 1 = -10.00%   2005: 99 / 99 - 1 = 0.00%
constexpr const char* kPrices =
    "Date,Adj Close\n2002-12-31,100\n2003-12-31,110\n2004-12-31,99\n2005-12-30,99\n2006-06-30,120\n";

class ImportDialogTest : public QObject {
    Q_OBJECT

    struct Dialog {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        ImportDialog dialog{ui, workspace.path(), kGermanNumbers};

        template <typename Widget>
        Widget* find(const QString& name) const {
            return testing::childNamed<Widget>(&dialog, name);
        }
        // Types over the fund's name and symbol, which the file's name gave.
        void fill(const QString& name, const QString& type, const QString& symbol) {
            for (const auto& [box, text] : {std::pair{"ImportName", name}, std::pair{"ImportSymbol", symbol}}) {
                find<QLineEdit>(box)->selectAll();
                QTest::keyClicks(find<QLineEdit>(box), text);
            }
            auto* types = find<QComboBox>("ImportType");
            types->setCurrentIndex(types->findData(type));
        }
        QString target() const { return find<QLabel>("ImportTarget")->text(); }
        bool importAllowed() const { return find<QPushButton>("ImportButton")->isEnabled(); }
    };

private slots:
    void previewsTheFileThenWritesIt() {
        Dialog d;
        QVERIFY(!d.importAllowed());
        QCOMPARE(d.find<QComboBox>("ImportType")->count(), 29);
        auto* types = d.find<QComboBox>("ImportType");
        QCOMPARE(types->itemText(types->findData("s3")), QString("s3 \u2013 Domestic stock, large growth"));
        d.ui.chooseNextFiles({d.workspace.write("prices.csv", kPrices)});
        d.find<QPushButton>("ImportBrowse")->click();
        QCOMPARE(d.ui.dialogs().at(0).filter, std::string("CSV File(*.csv)|*.csv"));
        // Newest first, in the user's decimal comma; the years left out with their reasons.
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(),
                 QString("2005  0,00%\n2004  -10,00%\n2003  10,00%\n\nLeft out:\n"
                         "2006: the last price of 2006 is dated 2006-06-30, not in December"));
        QCOMPARE(d.find<QLabel>("ImportStatus")->text(), QString("3 years kept, 1 newer year left out"));
        // The file's name names the fund until the user types another; its
        // type is Unknown until the user picks one, and the name shows it.
        QCOMPARE(types->currentText(), QString("it \u2013 Unknown"));
        QCOMPARE(d.target(), QString("The file will be saved as \"prices 03 it PRICE.mfd\"."));

        d.fill("Sample Growth", "s3", "ABCD");
        QCOMPARE(d.target(), QString("The fund of \"prices.csv\": The symbol \"ABCD\" has 4 characters; it needs 5."));
        QVERIFY(!d.importAllowed());
        QTest::keyClicks(d.find<QLineEdit>("ImportSymbol"), "E");
        QCOMPARE(d.target(), QString("The file will be saved as \"Sample Growth 03 s3 ABCDE.mfd\"."));
        QVERIFY(d.importAllowed());

        d.find<QPushButton>("ImportButton")->click();
        QCOMPARE(*d.dialog.written(), d.workspace.path() / "Sample Growth 03 s3 ABCDE.mfd");
        // The preview speaks the user's format; the file holds periods, as everywhere.
        QCOMPARE(contentOf(*d.dialog.written()), std::string("2005 0.00%\r\n2004 -10.00%\r\n2003 10.00%\r\n"));
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QVERIFY(d.ui.messages().empty());
    }

    // The year choosers hold the years of the fund's returns, start at the
    // newest 21, and the preview, the status line and the file's name follow them.
    void keepsTheYearsChosen() {
        Dialog d;
        auto* from = d.find<QSpinBox>("importFromYear");
        auto* to = d.find<QSpinBox>("importToYear");
        QVERIFY(!from->isEnabled());
        d.dialog.readFile(d.workspace.write("prices.csv", kPrices));
        QVERIFY(from->isEnabled() && to->isEnabled());
        QCOMPARE(std::pair(from->minimum(), from->maximum()), std::pair(2003, 2005));
        QCOMPARE(std::pair(to->minimum(), to->maximum()), std::pair(2003, 2005));
        QCOMPARE(std::pair(from->value(), to->value()), std::pair(2003, 2005));
        // A year shows as it is written, without a thousands separator.
        QCOMPARE(from->text(), QString("2003"));

        // Up arrow: from 2004.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Up);
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(),
                 QString("2005  0,00%\n2004  -10,00%\n\nLeft out:\n"
                         "2006: the last price of 2006 is dated 2006-06-30, not in December\n"
                         "2003: before the years chosen, 2004 to 2005"));
        QCOMPARE(d.find<QLabel>("ImportStatus")->text(),
                 QString("2 years kept, 1 older year left out, 1 newer year left out"));
        // Typed: to 2004, taken with its fourth digit; the first year stays.
        to->setFocus();
        to->selectAll();
        QTest::keyClicks(to, "2004");
        QCOMPARE(to->value(), 2004);
        QCOMPARE(from->value(), 2004);
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(),
                 QString("2004  -10,00%\n\nLeft out:\n"
                         "2006: the last price of 2006 is dated 2006-06-30, not in December\n"
                         "2005: after the years chosen, 2004\n"
                         "2003: before the years chosen, 2004"));
        QCOMPARE(d.target(), QString("The file will be saved as \"prices 01 it PRICE.mfd\"."));
        QVERIFY(d.dialog.importFile());
        QCOMPARE(contentOf(d.workspace.path() / "prices 01 it PRICE.mfd"), std::string("2004 -10.00%\r\n"));
    }

    // More years than a file holds: the newest 21 first; a first year set
    // further back takes the last one with it.
    void theLastYearFollowsTheFirst() {
        Dialog d;
        std::string csv = "Year,Return\n";  // 1983 to 2005: 23 years
        for (int year = 1983; year <= 2005; ++year) {
            csv += std::to_string(year) + ",1\n";
        }
        d.dialog.readFile(d.workspace.write("long.csv", csv));
        auto* from = d.find<QSpinBox>("importFromYear");
        auto* to = d.find<QSpinBox>("importToYear");
        QCOMPARE(std::pair(from->value(), to->value()), std::pair(1985, 2005));  // 2005 - 20
        QCOMPARE(d.find<QLabel>("ImportStatus")->text(), QString("21 years kept, 2 older years left out"));
        from->setValue(1983);
        QCOMPARE(to->value(), 2003);  // 1983 + 20
        QCOMPARE(d.find<QLabel>("ImportStatus")->text(), QString("21 years kept, 2 newer years left out"));
        QVERIFY(d.find<QPlainTextEdit>("ImportPreview")->toPlainText().startsWith("2003  1,00%\n"));
    }

    // A label's Alt letter moves the focus only through its buddy; without
    // one the label shows the "&" itself.
    void everyAltLetterOfALabelReachesItsBox() {
        Dialog d;
        for (const QLabel* label : d.dialog.findChildren<QLabel*>()) {
            if (label->text().contains('&')) {
                QVERIFY2(label->buddy(), qPrintable(label->text()));
            }
        }
    }

    void asksBeforeReplacingAFileOfTheSameName() {
        Dialog d;
        const auto existing = d.workspace.write("Sample Growth 03 s3 ABCDE.mfd", "2005 1,00%\r\n");
        d.dialog.readFile(d.workspace.write("prices.csv", kPrices));
        d.fill("Sample Growth", "s3", "ABCDE");
        d.ui.answerNext(MessageAnswer::No);
        QVERIFY(!d.dialog.importFile());
        QCOMPARE(contentOf(existing), std::string("2005 1,00%\r\n"));
        QCOMPARE(d.ui.messageTexts(),
                 std::vector<std::string>{"\"Sample Growth 03 s3 ABCDE.mfd\" exists already.  Replace it?"});
        QCOMPARE(d.ui.messages()[0].buttons, MessageButtons::YesNo);

        d.ui.answerNext(MessageAnswer::Yes);
        QVERIFY(d.dialog.importFile());
        QCOMPARE(contentOf(existing), std::string("2005 0.00%\r\n2004 -10.00%\r\n2003 10.00%\r\n"));
    }

    void aFileThatCannotBeReadIsToldAndNothingIsKept() {
        Dialog d;
        d.dialog.readFile(d.workspace.write("prices.csv", kPrices));
        d.fill("Sample Growth", "s3", "ABCDE");
        QVERIFY(d.importAllowed());
        d.dialog.readFile(d.workspace.write("bad.csv", "Date,Adj Close\n2003-12-31,abc\n"));
        QCOMPARE(d.ui.messages().size(), std::size_t(1));
        QVERIFY2(d.ui.messages()[0].text.starts_with("The returns could not be imported.\n\n\""),
                 d.ui.messages()[0].text.c_str());
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(), QString());
        QVERIFY(!d.importAllowed());
        QVERIFY(!d.dialog.importFile());
    }

    // Spreadsheets where the decimal mark is a comma write ";" between
    // fields and group thousands; the preview shows the returns so read.
    void previewsSpreadsheetsOfEveryLayout() {
        Dialog d;
        // German: 2004: 1.250,00 / 1.000,00 - 1 = 25%; 2005: 1.000,00 / 1.250,00 - 1 = -20%.
        d.dialog.readFile(d.workspace.write(
            "de.csv", "Date;NAV\n31.12.2003;1.000,00\n31.12.2004;1.250,00\n30.12.2005;1.000,00\n"));
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(), QString("2005  -20,00%\n2004  25,00%"));
        QCOMPARE(d.find<QLabel>("ImportLayout")->text(),
                 QString("Read with semicolons between fields and a decimal comma."));
        // French, thousands grouped by a no-break and a narrow no-break space:
        // 2004: 1 100,50 / 1 000,00 - 1 = 10.05%.
        d.dialog.readFile(d.workspace.write(
            "fr.csv", "Date;Price\n2003-12-31;1\xC2\xA0" "000,00\n2004-12-31;1\xE2\x80\xAF" "100,50\n"));
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(), QString("2004  10,05%"));
        QVERIFY(d.ui.messages().empty());

        // "1,250" reads as 1250 or as 1.25, and no figure decides: the user
        // is told, and chooses the decimal mark.
        d.dialog.readFile(d.workspace.write("returns.csv", "Year,Return\n2005,\"1,250\"\n"));
        QCOMPARE(d.ui.messages().size(), std::size_t(1));
        QVERIFY2(d.ui.messages()[0].text.find("\"1,250\" in column \"Return\" reads two ways") != std::string::npos,
                 d.ui.messages()[0].text.c_str());
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(), QString());
        auto* decimal = d.find<QComboBox>("ImportDecimal");
        decimal->setCurrentIndex(decimal->findData(","));
        QCOMPARE(d.find<QPlainTextEdit>("ImportPreview")->toPlainText(), QString("2005  1,25%"));
        QCOMPARE(d.find<QLabel>("ImportLayout")->text(), QString("Read with commas between fields and a decimal comma."));
        QVERIFY(d.importAllowed());
    }

    // Several files, each a fund in the order chosen, each with fields of its own.
    void readsAFundFromEachFileChosen() {
        Dialog d;
        d.ui.chooseNextFiles({d.workspace.write("vfiax.csv", "Year,Return\n2005,1\n2004,2\n"),
                              d.workspace.write("axp.csv", "Year,Return\n2005,3\n")});
        d.find<QPushButton>("ImportBrowse")->click();
        auto* funds = d.find<QListWidget>("ImportFunds");
        QCOMPARE(funds->count(), 2);
        QCOMPARE(funds->item(1)->text(), QString("\"axp.csv\""));
        QCOMPARE(d.find<QLabel>("ImportStatus")->text(), QString("2 funds: 3 years kept"));
        funds->setCurrentRow(1);
        QCOMPARE(d.find<QLineEdit>("ImportSymbol")->text(), QString("AXPXX"));
        d.fill("American", "i4", "AMEXP");
        funds->setCurrentRow(0);
        QCOMPARE(d.find<QLineEdit>("ImportName")->text(), QString("vfiax"));
        QCOMPARE(d.target(),
                 QString("The files will be saved as \"vfiax 02 it VFIAX.mfd\", \"American 01 i4 AMEXP.mfd\"."));
        QVERIFY(d.dialog.importFile());
        QCOMPARE(contentOf(d.workspace.path() / "American 01 i4 AMEXP.mfd"), std::string("2005 3.00%\r\n"));
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    }

    // In the main window the dialog stays open on the funds written and
    // offers what to do with them, each run as the main window's command.
    void aWideFileThenTheFollowUp() {
        Dialog d;
        Analyzer analyzer(d.ui, d.workspace.path(), kGermanNumbers);
        analyzer.start(Analyzer::DefaultList::Skip);
        std::vector<std::string> steps;
        d.dialog.offerFollowUp(analyzer, [&](const std::string& step, const std::function<void()>& command) {
            steps.push_back(step);
            return analyzer.runOrUndo(command);
        });
        d.find<QCheckBox>("ImportWide")->setChecked(true);
        // AXP: 2004: 110 / 100 - 1 = 10%; 2005: 99 / 110 - 1 = -10%. VFIAX: 2005: 60 / 50 - 1 = 20%.
        d.ui.chooseNext(d.workspace.write("wide.csv",
                                          "Date,AXP,VFIAX\n2003-12-31,100,\n2004-12-31,110,50\n"
                                          "2005-12-30,99,60\n"));
        d.find<QPushButton>("ImportBrowse")->click();
        QCOMPARE(d.find<QListWidget>("ImportFunds")->count(), 2);
        QVERIFY(!d.find<QWidget>("ImportFollowUp")->isVisibleTo(&d.dialog));
        QVERIFY(d.dialog.importFile());
        QVERIFY(d.find<QWidget>("ImportFollowUp")->isVisibleTo(&d.dialog));
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(d.target(), QString("Written: \"AXP 02 it AXPXX.mfd\", \"VFIAX 01 it VFIAX.mfd\"."));
        QVERIFY(!d.importAllowed());

        d.find<QPushButton>("ImportAddToList")->click();
        QCOMPARE(analyzer.state().fundList, (std::vector<std::string>{"AXP 02 it AXPXX.mfd", "VFIAX 01 it VFIAX.mfd"}));
        d.find<QListWidget>("ImportFunds")->setCurrentRow(1);
        d.find<QComboBox>("ImportSlot")->setCurrentIndex(3);
        d.find<QPushButton>("ImportPutIntoSlot")->click();
        QCOMPARE(analyzer.state().fundSelectors[3].text, std::string("vfiax 01 it vfiax"));
        QCOMPARE(steps, (std::vector<std::string>{"Read changed fund files", "Add to the current fund list",
                                                  "Put into fund slot 4"}));

        // MARIVELT_SHOT_DIR names a folder for a picture of the dialog at this point.
        if (const QString shots = qEnvironmentVariable("MARIVELT_SHOT_DIR"); !shots.isEmpty()) {
            d.dialog.show();
            QVERIFY(d.dialog.grab().save(shots + "/import-follow-up.png"));
        }
        d.find<QPushButton>("ImportClose")->click();
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!d.dialog.fileToEdit());

        // The editor is opened by the main window once the dialog has closed.
        d.dialog.show();
        d.find<QPushButton>("ImportOpenEditor")->click();
        QVERIFY(!d.dialog.isVisible());
        QCOMPARE(d.dialog.fileToEdit(), std::optional(d.workspace.path() / "VFIAX 01 it VFIAX.mfd"));
    }

    void theFundDataEditorOpensIt() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        QString title;
        QTimer::singleShot(50, [&] {
            if (auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        childNamed<QAction>(&window, "mnuimport")->trigger();
        QCOMPARE(title, QString("Import Returns"));
    }
};

}  // namespace

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
