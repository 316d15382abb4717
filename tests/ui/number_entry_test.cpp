/*
 * Checks number entry against the user's locale. numberFormatOf turns a QLocale into its decimal
 * and group separator strings. DecimalSpinBox reads typed text that uses either the locale's
 * decimal separator or a period, then shows the value again in the locale's form with the set
 * number of decimals. Each case builds its own format or spin box.
 */
#include "ui/decimal_spin_box.hpp"
#include "ui/locale_number_format.hpp"

#include <QtTest>

using namespace marivelt;

namespace {

class NumberEntryTest : public QObject {
    Q_OBJECT

private slots:
    // What the windows show follows the separators of the user's locale.
    void eachLocaleGivesItsSeparators() {
        const struct {
            const char* locale;
            const char* decimal;
            const char* group;
        } cases[] = {
            {"C", ".", ","},
            {"en_US", ".", ","},
            {"de_DE", ",", "."},
            {"fr_FR", ",", "\u202f"},  // a narrow no-break space
            {"de_CH", ".", "\u2019"},  // a right single quote
        };
        for (const auto& c : cases) {
            const NumberFormat format = numberFormatOf(QLocale(c.locale));
            QCOMPARE(format.decimalSeparator, std::string(c.decimal));
            QCOMPARE(format.groupSeparator, std::string(c.group));
        }
    }

    // A German user may type the decimal comma or a period: both are 7.5.
    void aSpinBoxTakesTheLocalesSeparatorAndAPeriod() {
        const struct {
            const char* locale;
            const char* typed;
            double value;
            const char* shown;
        } cases[] = {
            {"de_DE", "7,5", 7.5, "7,50"},
            {"de_DE", "7.5", 7.5, "7,50"},
            {"de_DE", "-12.25", -12.25, "-12,25"},
            {"fr_FR", "3.75", 3.75, "3,75"},
            {"en_US", "7.5", 7.5, "7.50"},
        };
        for (const auto& c : cases) {
            DecimalSpinBox box;
            box.setLocale(QLocale(c.locale));
            // The range has to reach below -12.25, or the negative case would be clamped.
            box.setRange(-100, 100);
            box.setDecimals(2);
            // Clearing first stops the typed keys being added to the text the box already shows.
            box.clear();
            QTest::keyClicks(&box, c.typed);
            // Commits the typed text to value() without needing the box to lose focus.
            box.interpretText();
            QCOMPARE(box.value(), c.value);
            // The shown text is rebuilt from the value, so "7.5" typed in de_DE comes back as
            // "7,50": the locale's comma and two decimals.
            QCOMPARE(box.text(), QString(c.shown));
        }
    }
};

}  // namespace

QTEST_MAIN(NumberEntryTest)
#include "number_entry_test.moc"
