/*
 * The Fund Setup window, for building a fund list. A folder browser of "*.mfd" files and the list
 * of chosen funds sit side by side in one frame. A FundListBuilder holds the chosen names. Each
 * add, remove or sort changes the builder and the list widget at the same position, so row i of
 * the widget shows entry i of the builder. The count label is refreshed after each add or remove.
 * Create Fund List passes the analyzer's user interface, settings and working directory, with both
 * callbacks, to the builder, and closes the window only on success.
 */
#include "fund_setup_window.hpp"
#include "ui/qt_text.hpp"

#include "ui/folder_browser.hpp"
#include "ui/twips.hpp"
#include "ui/window_placement.hpp"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace marivelt {
namespace {

// The canvas size in twips, also used for the width of the rule below the menu bar.
constexpr int kSetupWidthTwips = 9600;
constexpr int kSetupHeightTwips = 4665;

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->move(fromTwips(left), fromTwips(top));
    label->adjustSize();
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left) {
    auto* command = new QPushButton(text, parent);
    command->setObjectName(name);
    command->setGeometry(twipsRect(left, 4080, 1335, 375));
    return command;
}

}  // namespace

FundSetupWindow::FundSetupWindow(Analyzer& analyzer, std::function<void()> reloadDefault,
                                 FundListBuilder::ListOpener openList, QWidget* parent)
    : QMainWindow(parent),
      analyzer_(analyzer),
      reloadDefault_(std::move(reloadDefault)),
      openList_(std::move(openList)) {
    setObjectName("Fundsetup");
    setWindowTitle("Fund Setup");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);

    QAction* exit = menuBar()->addAction("E&xit");
    exit->setObjectName("mnuexit");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    auto* canvas = new QWidget(this);
    canvas->setMinimumSize(fromTwips(kSetupWidthTwips), fromTwips(kSetupHeightTwips));
    setCentralWidget(canvas);
    // Two lines, dark above white, set the menu bar off.
    auto* rule = new QFrame(canvas);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 0, fromTwips(kSetupWidthTwips), 2);
    buildFrame(canvas);
    buildButtons(canvas);

    resize(sizeHint());
    centreOnScreen(*this);
}

void FundSetupWindow::buildFrame(QWidget* canvas) {
    auto* frame = new QFrame(canvas);
    frame->setObjectName("Frame1");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(twipsRect(120, 120, 9375, 3765));

    // Parented to the frame, so the places given below are relative to the frame, not the canvas.
    browser_ = new FolderBrowser(frame, "*.mfd", qtPath(analyzer_.workingDirectory()));
    browser_->place(twipsRect(120, 240, 5655, 315), twipsRect(120, 850, 2175, 2565), twipsRect(2400, 840, 3375, 2625));
    connect(browser_, &FolderBrowser::fileClicked, this, &FundSetupWindow::addFund);
    // Both a click and Enter on a file add it.
    connect(browser_, &FolderBrowser::fileEntered, this, &FundSetupWindow::addFund);

    chosenFunds_ = new QListWidget(frame);
    chosenFunds_->setObjectName("List1");
    chosenFunds_->setGeometry(twipsRect(5880, 240, 3360, 3180));
    connect(chosenFunds_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { removeFund(chosenFunds_->row(item)); });
    auto* remove = new QShortcut(QKeySequence::Delete, chosenFunds_);
    // WidgetShortcut: Delete acts only while the chosen list has focus.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { removeFund(chosenFunds_->currentRow()); });

    caption(frame, "Label1", "Click a fund to add it", 3240, 3480);
    caption(frame, "Label2", "Click a fund to remove it", 6240, 3480);
    fundCount_ = new QLabel(frame);
    fundCount_->setObjectName("Label3");
    fundCount_->setGeometry(twipsRect(8280, 3480, 735, 195));
    fundCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showCount();
}

void FundSetupWindow::buildButtons(QWidget* canvas) {
    connect(button(canvas, "Command2", "Add All Funds", 3420), &QPushButton::clicked, this,
            &FundSetupWindow::addAllFunds);
    connect(button(canvas, "Command1", "Create Fund List", 6360), &QPushButton::clicked, this,
            &FundSetupWindow::createFundList);
    connect(button(canvas, "Command3", "Sort by Name", 7860), &QPushButton::clicked, this, &FundSetupWindow::sortFunds);
}

void FundSetupWindow::addFund(const QString& name) {
    builder_.add(fileText(name));
    chosenFunds_->addItem(name);
    showCount();
}

void FundSetupWindow::addAllFunds() {
    // Every file the browser currently lists, in its case-blind name order. The widget appends
    // them after the entries already chosen.
    const QStringList names = browser_->fileNames();
    std::vector<std::string> bareNames;
    for (const QString& name : names) {
        bareNames.push_back(fileText(name));
    }
    builder_.addAll(bareNames);
    chosenFunds_->addItems(names);
    showCount();
}

void FundSetupWindow::removeFund(int row) {
    // currentRow is -1 when no entry is current, for example when Delete is pressed on an empty
    // list.
    if (row < 0) {
        return;
    }
    // Builder and widget lose the same row, so they stay in step. takeItem hands the item back
    // unowned, so it is deleted here.
    builder_.removeAt(static_cast<std::size_t>(row));
    delete chosenFunds_->takeItem(row);
    showCount();
}

void FundSetupWindow::sortFunds() {
    builder_.sortByName();
    // The widget is rebuilt in the builder's new order rather than sorted on its own, so the two
    // orders cannot differ.
    chosenFunds_->clear();
    for (const auto& name : builder_.entries()) {
        chosenFunds_->addItem(qt(name));
    }
}

void FundSetupWindow::showCount() { fundCount_->setText(qt(builder_.countText())); }

void FundSetupWindow::createFundList() {
    if (builder_.createFundList(analyzer_.userInterface(), analyzer_.settings(), analyzer_.workingDirectory(),
                                reloadDefault_, openList_)) {
        // When the builder reports failure, the window stays open with the list as it was.
        close();
    }
}

}  // namespace marivelt
