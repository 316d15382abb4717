#pragma once

#include "engine/common_years.hpp"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

namespace marivelt {

// "Years: 1985 – 1998": two drop-downs that choose the first and the last
// year the figures use, among the years the funds share. It shows what it
// is given and tells which span a pick asks for; the window decides.
class YearRangeBar : public QWidget {
    Q_OBJECT
public:
    // `caption` before the choosers, with the letter of its Alt key marked
    // where the window has one free.
    explicit YearRangeBar(QWidget* parent = nullptr, const QString& caption = "&Years:");

    // Offers the years of `shared` with `shown` picked; empty and disabled
    // when there are no calendar years to choose from.
    void showYears(std::optional<YearSpan> shared, std::optional<YearSpan> shown);

signals:
    // The span the user asked for by picking a first or a last year.
    void spanPicked(YearSpan span);

private:
    void fill(QComboBox* chooser, YearSpan shared, int picked);
    void pick(QComboBox* chooser, int index);

    QComboBox* firstYear_ = nullptr;
    QComboBox* lastYear_ = nullptr;
    QLabel* yearCount_ = nullptr;
    std::optional<YearSpan> shown_;
};

}  // namespace marivelt
