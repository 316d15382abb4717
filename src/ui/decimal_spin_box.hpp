#pragma once

#include <QDoubleSpinBox>

namespace marivelt {

// A spin box for a number with decimals that takes the decimal separator
// of its locale and a period alike: "7,5" and "7.5" are both 7.5 where the
// separator is a comma. It shows no digit grouping, so a period typed is
// never a group separator.
class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit DecimalSpinBox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {}

    QValidator::State validate(QString& input, int& position) const override;
    double valueFromText(const QString& text) const override;

private:
    // The text with each period made the locale's decimal separator.
    QString withLocaleSeparator(QString text) const;
};

}  // namespace marivelt
