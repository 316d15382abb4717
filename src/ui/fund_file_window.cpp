/*
 * The fund data editor window. It lays out header boxes, a type list, and year and return boxes on
 * a fixed canvas, and mirrors them to a FundFileEditor that holds the data and carries out the
 * commands. Every command keeps one order. The boxes are copied into the editor, the editor acts,
 * the editor's fields are copied back into the boxes, and the files-written callback runs. Return
 * boxes are rechecked against the editor after edits and framed in red with the reason when
 * refused. Closing first asks the editor to settle unsaved changes, and the window stays open if
 * it refuses.
 */
#include "fund_file_window.hpp"
#include "ui/qt_text.hpp"
#include "engine/style_grid.hpp"

#include "ui/menu_command.hpp"
#include "ui/import_dialog.hpp"
#include "ui/twips.hpp"
#include "ui/window_placement.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>

namespace marivelt {
namespace {

QLineEdit* textBox(QWidget* parent, const QString& name, QRect place, Qt::Alignment alignment) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setAlignment(alignment);
    // The "refused" property, set by markReturn, turns on the red border; read-only boxes get a
    // grey background.
    box->setStyleSheet(
        "QLineEdit { background: white; } QLineEdit:read-only { background: rgb(240,240,240); }"
        " QLineEdit[refused=\"true\"] { border: 2px solid red; }");
    return box;
}

// A box the user cannot type into: Tab passes it by, so no keystroke is lost there.
void lock(QLineEdit* box) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
}

void caption(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(fromTwips(left), fromTwips(top));
    label->adjustSize();
}

// Row k's year box and return box, left and top in twips.
QPoint rowPlace(int k) {
    // Row 0 stands alone above the columns. Rows 1 to 10 form the left column and rows 11 onward
    // the right, 300 twips apart. For example, k = 12 gives (3670, 2040 + 300 × 1) = (3670, 2340).
    if (k == 0) {
        return {610, 1560};
    }
    return k <= 10 ? QPoint(610, 2040 + 300 * (k - 1)) : QPoint(3670, 2040 + 300 * (k - 11));
}

}  // namespace

FundFileWindow::FundFileWindow(UserInterface& ui, const std::filesystem::path& workingDirectory, int currentYear,
                               const NumberFormat& numberFormat, QWidget* parent)
    : QMainWindow(parent), ui_(ui), workingDirectory_(workingDirectory), numberFormat_(numberFormat),
      editor_(ui, workingDirectory, currentYear, numberFormat) {
    setObjectName("Fundfile");
    setWindowTitle("Fund File ");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* canvas = new QWidget(this);
    canvas->setAutoFillBackground(true);
    QPalette silver = canvas->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    canvas->setPalette(silver);
    canvas->setMinimumSize(fromTwips(6420) - 8, fromTwips(5445) - 40);
    setCentralWidget(canvas);
    buildControls(canvas);
    buildMenu();
    resize(fromTwips(6420), fromTwips(5445));
    centreOnScreen(*this);
    // Loaded only after all boxes exist, because the type list and showBoxes below read what load
    // filled in.
    editor_.load();
    types_->clear();
    for (const auto& code : editor_.typeCodes()) {
        types_->addItem(qt(code));
        types_->setItemData(types_->count() - 1, qt(typeCodeWithMeaning(code)), Qt::ToolTipRole);
    }
    // No entry is selected, so the editable text can show "Type" as a caption until the user picks
    // one.
    types_->setCurrentIndex(-1);
    types_->setEditText("Type");
    showBoxes();
}

void FundFileWindow::buildControls(QWidget* canvas) {
    // The line along the top edge that sets the menu bar off.
    auto* rule = new QFrame(canvas);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 0, fromTwips(6420), 2);

    caption(canvas, "Fund Name", 1260, 240);
    caption(canvas, "Years of Data", 3113, 240);
    caption(canvas, "Fund Type", 4433, 240);
    caption(canvas, "Symbol", 5573, 240);
    header_[0] = textBox(canvas, "Text1", twipsRect(173, 540, 2895, 285), Qt::AlignLeft | Qt::AlignVCenter);
    header_[1] = textBox(canvas, "Text2", twipsRect(3293, 540, 735, 285), Qt::AlignCenter);
    header_[2] = textBox(canvas, "Text3", twipsRect(4440, 540, 675, 285), Qt::AlignCenter);
    lock(header_[2]);  // set by the type list or by opening a file
    header_[3] = textBox(canvas, "Text4", twipsRect(5513, 540, 735, 315), Qt::AlignCenter);

    types_ = new QComboBox(canvas);
    types_->setObjectName("Combo2");
    types_->setGeometry(twipsRect(4440, 840, 675, 285));
    types_->setEditable(true);
    types_->setInsertPolicy(QComboBox::NoInsert);
    // With no insertion and no completer, typed text never becomes a new entry and is not
    // completed to an existing one.
    types_->setCompleter(nullptr);
    QFont small = types_->font();
    small.setPointSizeF(6.75);
    types_->setFont(small);
    types_->setMaxVisibleItems(29);
    connect(types_, &QComboBox::activated, this, [this](int index) {
        // The boxes are taken first so edits elsewhere are not lost when showBoxes rewrites every
        // box after pickType.
        takeTypedText();
        editor_.pickType(fileText(types_->itemText(index)));
        showBoxes();
    });

    for (int k = 0; k < kEditorRows; ++k) {
        const QPoint place = rowPlace(k);
        yearBoxes_[k] = textBox(canvas, QString("Text5_%1").arg(k),
                                twipsRect(place.x(), place.y(), k == 20 ? 705 : 700, 315), Qt::AlignRight | Qt::AlignVCenter);
        if (k < 20) {
            lock(yearBoxes_[k]);
        }
        // Return box names continue past the year boxes' numbers, offset by kEditorRows.
        returnBoxes_[k] = textBox(canvas, QString("Text5_%1").arg(kEditorRows + k),
                                  twipsRect(place.x() + 1130, place.y(), 1000, 315), Qt::AlignRight | Qt::AlignVCenter);
        connect(returnBoxes_[k], &QLineEdit::editingFinished, this, [this, k] {
            takeTypedText();
            // markReturn asks the editor about the row, so the boxes are copied into it first.
            markReturn(k);
        });
    }
    // Tab runs from the years box to the type list and on to the symbol, passing the locked type
    // box.
    setTabOrder(header_[1], types_);
    setTabOrder(types_, header_[3]);
}

void FundFileWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    auto add = [this, file](const QString& text, const QString& name, QKeySequence shortcut,
                            void (FundFileWindow::*command)()) {
        // Each command added this way goes through run, so it works on the current box contents
        // and the result is shown afterwards.
        addMenuCommand(file, this, text, name, shortcut, [this, command] { run(command); });
    };
    add("&Open Fund Data File", "mnuopenmfd", Qt::CTRL | Qt::Key_O, &FundFileWindow::open);
    file->addSeparator()->setObjectName("mnuspc9");
    add("&New Data File", "mnunewdatafile", Qt::CTRL | Qt::Key_N, &FundFileWindow::newFile);
    file->addSeparator()->setObjectName("mnuspc8");
    add("&Save new or edited file", "mnusavenewedit", Qt::CTRL | Qt::Key_S, &FundFileWindow::save);
    file->addSeparator();
    // Import does not go through run: the boxes are not read or rewritten, and only the
    // files-written callback follows it.
    addMenuCommand(file, this, "&Import Returns...", "mnuimport", QKeySequence(), [this] { importReturns(); });
    file->addSeparator()->setObjectName("mnuspc");
    // close leads to closeEvent, so unsaved changes are asked about here too.
    addMenuCommand(file, this, "E&xit", "mnuexit", Qt::CTRL | Qt::Key_W, [this] { close(); });
}

void FundFileWindow::closeEvent(QCloseEvent* event) {
    // The unsaved-changes question must see the latest typing.
    takeTypedText();
    const bool mayClose = editor_.settleUnsavedChanges();
    // Shown and reported whatever the answer, since settling may have saved and so written a file.
    showBoxes();
    tellFilesWritten();
    if (mayClose) {
        event->accept();
    } else {
        // Ignoring the event keeps the window open.
        event->ignore();
    }
}

void FundFileWindow::openFile(const std::filesystem::path& file) {
    takeTypedText();
    editor_.openFile(file);
    showBoxes();
}

void FundFileWindow::importReturns() {
    // Run modally on the stack, so tellFilesWritten follows only after the dialog is done.
    ImportDialog dialog(ui_, workingDirectory_, numberFormat_, this);
    dialog.exec();
    tellFilesWritten();
}

void FundFileWindow::run(void (FundFileWindow::*command)()) {
    takeTypedText();
    (this->*command)();
    showBoxes();
    tellFilesWritten();
}

void FundFileWindow::tellFilesWritten() {
    if (filesWritten_) {
        filesWritten_();
    }
}

void FundFileWindow::takeTypedText() {
    editor_.fundName = fileText(header_[0]->text());
    editor_.yearsText = fileText(header_[1]->text());
    editor_.typeCode = fileText(header_[2]->text());
    editor_.symbol = fileText(header_[3]->text());
    // Row 20 holds the only editable year, so it is the only year read back; the other years come
    // from the editor.
    editor_.rows[20].yearText = fileText(yearBoxes_[20]->text());
    for (int k = 0; k < kEditorRows; ++k) {
        editor_.rows[k].returnText = fileText(returnBoxes_[k]->text());
    }
}

void FundFileWindow::showBoxes() {
    header_[0]->setText(qt(editor_.fundName));
    header_[1]->setText(qt(editor_.yearsText));
    header_[2]->setText(qt(editor_.typeCode));
    header_[2]->setToolTip(qt(typeCodeWithMeaning(editor_.typeCode)));
    header_[3]->setText(qt(editor_.symbol));
    for (int k = 0; k < kEditorRows; ++k) {
        yearBoxes_[k]->setText(qt(editor_.rows[k].yearText));
        returnBoxes_[k]->setText(qt(editor_.rows[k].returnText));
        markReturn(k);
    }
}

void FundFileWindow::markReturn(int k) {
    QLineEdit* box = returnBoxes_[k];
    const auto problem = editor_.returnProblem(k);
    const QString reason = problem ? qt(*problem) : QString();
    // An unchanged reason, empty when there is no problem, means the frame already matches, and
    // the restyle is skipped. The tooltip serves as the record of the last state shown.
    if (box->toolTip() == reason) {
        return;
    }
    box->setProperty("refused", problem.has_value());
    box->setToolTip(reason);
    box->setAccessibleDescription(reason);
    // The frame follows the property only once the style sheet is applied again.
    box->style()->unpolish(box);
    box->style()->polish(box);
}

}  // namespace marivelt
