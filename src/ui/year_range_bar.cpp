#include "year_range_bar.hpp"

#include "app/year_range.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace marivelt {

YearRangeBar::YearRangeBar(QWidget* parent, const QString& caption) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(caption, this);
    firstYear_ = new QComboBox(this);
    firstYear_->setObjectName("firstYearChooser");
    firstYear_->setAccessibleName("First year");
    lastYear_ = new QComboBox(this);
    lastYear_->setObjectName("lastYearChooser");
    lastYear_->setAccessibleName("Last year");
    label->setBuddy(firstYear_);
    yearCount_ = new QLabel(this);
    yearCount_->setObjectName("yearCount");
    layout->addWidget(label);
    layout->addWidget(firstYear_);
    layout->addWidget(new QLabel("\u2013", this));
    layout->addWidget(lastYear_);
    layout->addWidget(yearCount_, 1);
    for (QComboBox* chooser : {firstYear_, lastYear_}) {
        chooser->setMaxVisibleItems(16);
        chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(chooser, &QComboBox::activated, this, [this, chooser](int index) { pick(chooser, index); });
    }
    setToolTip("The years the figures, the charts, the exports and Optimize Six Funds use");
    showYears(std::nullopt, std::nullopt);
}

void YearRangeBar::showYears(std::optional<YearSpan> shared, std::optional<YearSpan> shown) {
    shown_ = shared ? shown : std::nullopt;
    setEnabled(shown_.has_value());
    if (!shown_) {
        firstYear_->clear();
        lastYear_->clear();
        yearCount_->clear();
        return;
    }
    fill(firstYear_, *shared, shown_->oldest);
    fill(lastYear_, *shared, shown_->newest);
    const int years = shown_->years();
    yearCount_->setText(QString("%1 %2").arg(years).arg(years == 1 ? "year" : "years"));
}

void YearRangeBar::fill(QComboBox* chooser, YearSpan shared, int picked) {
    const QSignalBlocker quiet(chooser);
    if (chooser->count() != shared.years() || chooser->itemData(0).toInt() != shared.oldest) {
        chooser->clear();
        for (int year = shared.oldest; year <= shared.newest; ++year) {
            chooser->addItem(QString::number(year), year);
        }
    }
    chooser->setCurrentIndex(picked - shared.oldest);
}

void YearRangeBar::pick(QComboBox* chooser, int index) {
    if (!shown_ || index < 0) {
        return;
    }
    const int year = chooser->itemData(index).toInt();
    const YearSpan span = chooser == firstYear_ ? withOldestYear(*shown_, year) : withNewestYear(*shown_, year);
    if (span != *shown_) {
        emit spanPicked(span);
    }
}

}  // namespace marivelt
