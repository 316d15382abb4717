#include "decimal_spin_box.hpp"

namespace marivelt {

QString DecimalSpinBox::withLocaleSeparator(QString text) const {
    const QString separator = locale().decimalPoint();
    return separator == "." ? text : text.replace('.', separator);
}

QValidator::State DecimalSpinBox::validate(QString& input, int& position) const {
    // The separator may be longer than a period: the caret moves with the text after it.
    const QString before = withLocaleSeparator(input.left(position));
    input = before + withLocaleSeparator(input.mid(position));
    position = static_cast<int>(before.size());
    return QDoubleSpinBox::validate(input, position);
}

double DecimalSpinBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(withLocaleSeparator(text));
}

}  // namespace marivelt
