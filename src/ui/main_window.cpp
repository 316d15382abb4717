/*
 * Builds the main window's controls on a MainCanvas, mirrors the analyzer's MainState into them on
 * each refresh, and sends every user action through runCommand. runCommand runs the action through
 * gate_, which may refuse it while another command runs, and through history_, which reports
 * whether a step was recorded. Each recorded step is pushed onto a QUndoStack as a PickStep whose
 * Undo and Redo call back into history_ through moveInHistory. After a command, the window
 * refreshes, then does what the gate asks for: reading the default list, reloading changed funds
 * or closing. The other windows are made on first use, kept as members and brought forward each
 * later time.
 */
#include "main_window.hpp"
#include "ui/report_font.hpp"
#include "ui/qt_text.hpp"

#include "ui/about_window.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/ten_fund_results_dialog.hpp"
#include "ui/charts_window.hpp"
#include "ui/compare_window.hpp"
#include "ui/fund_default_window.hpp"
#include "ui/fund_file_window.hpp"
#include "ui/fund_setup_window.hpp"
#include "ui/help_window.hpp"
#include "ui/out_of_sample_window.hpp"
#include "ui/year_range_bar.hpp"
#include "ui/main_canvas.hpp"
#include "ui/year_range_bar.hpp"
#include "ui/menu_command.hpp"
#include "app/allocation_entries.hpp"
#include "app/fund_display_name.hpp"
#include "app/kept_allocation_commands.hpp"
#include "engine/style_grid.hpp"
#include "app/risk_return_map.hpp"
#include "app/year_notices.hpp"
#include "app/year_range.hpp"
#include "ui/report_window.hpp"
#include "ui/twips.hpp"
#include "ui/window_memory.hpp"
#include "ui/window_placement.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace marivelt {
namespace {

// Settings key under which closeEvent saves the window's geometry and the constructor restores it.
constexpr const char* kMainWindowGeometryKey = "MainWindow/geometry";

// A multi-line column: CR LF between items, aligned as the column is.
void setColumn(QTextEdit* column, const std::string& text, Qt::Alignment alignment) {
    // The analyzer's columns use CR LF between items; a QTextEdit wants plain newlines.
    QString plain = qt(text);
    plain.replace("\r\n", "\n");
    // Unchanged text is left alone, because setPlainText would reset the column's cursor and
    // scroll position on every refresh.
    if (column->toPlainText() == plain) {
        return;
    }
    column->setPlainText(plain);
    // setPlainText makes new blocks with default formatting, so the alignment is merged into every
    // block after each change of text.
    QTextCursor cursor(column->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

// A column shows only what fits its designed height, with both scroll bars off and no wrapping;
// `locked` makes it read-only.
QTextEdit* column(MainCanvas* canvas, const QString& name, QRect place, bool locked) {
    auto* edit = new QTextEdit(canvas);
    edit->setObjectName(name);
    canvas->place(edit, place);
    edit->setReadOnly(locked);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    // Tab goes on to the next control rather than into a column's text.
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->document()->setDocumentMargin(2);
    return edit;
}

// Every box is read-only and centred; `figure` gives it the panel's look of bold green on black.
QLineEdit* box(MainCanvas* canvas, const QString& name, QRect place, bool figure) {
    auto* edit = new QLineEdit(canvas);
    edit->setObjectName(name);
    canvas->place(edit, place);
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(true);
    edit->setTextMargins(0, 0, 0, 0);
    if (figure) {
        edit->setStyleSheet("QLineEdit { color: rgb(0,255,0); background: black; border: 1px solid gray;"
                            " font-weight: bold; }");
    }
    return edit;
}

// Editable so that an allocation can be typed. NoInsert keeps typed text out of the list, and with
// no completer typing is never filled out to an entry.
QComboBox* selector(MainCanvas* canvas, const QString& name, QRect place) {
    auto* combo = new QComboBox(canvas);
    combo->setObjectName(name);
    canvas->place(combo, place);
    // A drop-down with its own text: typing there changes nothing else.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(16);
    return combo;
}

// Designed place of a style cell, by index. Cells 0–17 fill two blocks of three columns, one block
// per row group, and cells 18–26 fill the block at 9360 twips; the last two are single cells at
// 10080. For example, cell 7 is column 1 and row 2: left 7320+360=7680, top 1410. Cell 20 is k=2:
// left 9360+720=10080, top 900.
QRect styleCellPlace(int cell) {
    if (cell < 18) {
        const int columnLeft = 7320 + 360 * (cell % 3);
        const int rowTops[] = {900, 1150, 1410, 1980, 2230, 2490};
        return twipsRect(columnLeft, rowTops[cell / 3], 330, 255);
    }
    if (cell < 27) {
        const int k = cell - 18;
        const int rowTops[] = {900, 1150, 1410};
        return twipsRect(9360 + 360 * (k % 3), rowTops[k / 3], 330, 255);
    }
    return cell == 27 ? twipsRect(10080, 1980, 330, 255) : twipsRect(10080, 2460, 330, 255);
}

// Object name of a style cell, by the same index as styleCellPlace. Cell 27 is "Label21"; any cell
// from 28 up is "Label20".
QString styleCellName(int cell) {
    if (cell < 18) {
        return QString("Label8_%1").arg(cell);
    }
    if (cell < 27) {
        return QString("Label12_%1").arg(cell - 18);
    }
    return cell == 27 ? "Label21" : "Label20";
}

// The allocation total's text while it is not 100%.
const QColor kAllocationTotalOffColour(200, 0, 0);

// A step of the history as Qt's undo stack holds it: its name for the Edit
// menu, and Undo and Redo handed back to the window. It was done when the
// window pushed it, so the stack's first call of redo does nothing.
class PickStep : public QUndoCommand {
public:
    // `undo` and `redo` move the window's own history; the stack only orders them and names them
    // for the Edit menu.
    PickStep(const std::string& name, std::function<void()> undo, std::function<void()> redo)
        : QUndoCommand(qt(name)), undo_(std::move(undo)), redo_(std::move(redo)) {}

    void undo() override { undo_(); }
    // QUndoStack::push calls redo at once, after runCommand has already made the change; every
    // later redo goes through redo_.
    void redo() override {
        if (pushed_) {
            redo_();
        }
        pushed_ = true;
    }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
    bool pushed_ = false;
};

// "&Undo Pick dodge && cox as First Fund": a step's name in a menu caption,
// where "&" would mark an Alt letter.
QString stepCaption(const QString& verb, const QString& step) {
    // For example, the step "dodge & cox" gives "&Undo dodge && cox". An empty stack gives an
    // empty step, and the caption is then the verb alone.
    return step.isEmpty() ? verb : verb + " " + QString(step).replace('&', "&&");
}

// Which of the Edit menu's Undo (-1) and Redo (1) a key asks for, as the
// key itself (KeyPress) or as the question whether a text box takes it
// (ShortcutOverride); 0 for any other event.
int historyKey(const QEvent& event) {
    // Only key events are looked at; any other event type gives 0.
    if (event.type() != QEvent::ShortcutOverride && event.type() != QEvent::KeyPress) {
        return 0;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Ctrl+Shift+Z is checked as well as the platform's Redo sequence, which on some platforms is
    // another key such as Ctrl+Y, because the Edit menu's Redo shortcut is Ctrl+Shift+Z.
    if (key.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) || key.matches(QKeySequence::Redo)) {
        return 1;
    }
    return key.matches(QKeySequence::Undo) ? -1 : 0;
}

// Enter, or focus leaving for another control, ends typing in an allocation
// selector. Focus taken by a message box or by the selector's own list does not.
bool endsTyping(const QEvent& event) {
    // Both Return and the keypad's Enter end typing.
    if (event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (event.type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
        // Any other focus reason, such as a popup or a window becoming active, leaves the typed
        // text pending.
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
               reason == Qt::ShortcutFocusReason;
    }
    return false;
}

}  // namespace

MainWindow::MainWindow(Analyzer& analyzer, QString helpCollection, QWidget* parent)
    : QMainWindow(parent), analyzer_(analyzer), helpCollection_(std::move(helpCollection)), history_(analyzer) {
    setObjectName("Marivelt");
    setWindowTitle("  Mutual Fund Portfolio Analyzer");
    // A plain top-level window: title, system menu, and minimise, maximise and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The canvas grows with the window; made smaller than designed, it scrolls.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("MainScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    // The scroll area takes no focus, so Tab never stops on it.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The canvas follows the viewport's size. Its minimum size is its designed size, so a smaller
    // window shows scroll bars instead of shrinking it.
    scroller->setWidgetResizable(true);
    auto* canvas = new MainCanvas(scroller);
    scroller->setWidget(canvas);
    setCentralWidget(scroller);
    // Controls come before menus, but undoAction_ and redoAction_, which eventFilter triggers,
    // exist once buildMenus has run, before any event can arrive.
    buildControls(canvas);
    buildMenus();
    // The size is taken after the menus are built, so the menu bar's height counts and the whole
    // canvas fits without scrolling.
    resize(defaultSize());
    // Returns false when no geometry was saved or it could not be restored; the window is then
    // centred at its default size.
    if (!restoreWindowGeometry(*this, analyzer_.settings(), kMainWindowGeometryKey)) {
        centreOnScreen(*this);
    }
}

// The undo stack, emptied as it goes with the window's children, would
// show its state on menus already gone.
MainWindow::~MainWindow() { undoStack_->disconnect(this); }

// The canvas's designed size plus the menu bar's height.
QSize MainWindow::defaultSize() const { return MainCanvas::designedSize() + QSize(0, menuBar()->sizeHint().height()); }

void MainWindow::buildControls(MainCanvas* canvas) {
    // Fund i's selector sits 360 twips below the previous one (top 360+360i), while its allocation
    // selector and return column share a left edge of 960+840i twips. For example, fund 2 has top
    // 1080 and left 2640.
    for (int i = 0; i < 6; ++i) {
        fundSelectors_[i] = selector(canvas, QString("Combo1_%1").arg(i), twipsRect(360, 360 + 360 * i, 3615, 315));
        // `activated` fires only on the user's choice, never on the setCurrentIndex in
        // refreshSelectors.
        connect(fundSelectors_[i], &QComboBox::activated, this, [this, i](int position) {
            // The step's name is taken from the state before the pick. The selector is passed as
            // origin, so a refusal puts it back and shows its tip under it.
            runCommand(
                fundPickStepName(analyzer_.state(), i, position),
                [this, i, position] { analyzer_.selectFund(i, position); }, fundSelectors_[i]);
        });
        fundSelectors_[i]->installEventFilter(this);  // Undo and Redo: see eventFilter
        allocationSelectors_[i] =
            selector(canvas, QString("Combo2_%1").arg(i), twipsRect(960 + 840 * i, 3370, 780, 315));
        allocationSelectors_[i]->setStyleSheet(
            "QComboBox { padding-left: 1px; } QComboBox::drop-down { width: 12px; }");
        connect(allocationSelectors_[i], &QComboBox::activated, this, [this, i](int position) {
            runCommand(
                allocationStepName(i, position), [this, i, position] { analyzer_.selectAllocation(i, position); },
                allocationSelectors_[i]);
        });
        allocationSelectors_[i]->installEventFilter(this);  // typed allocations: see eventFilter
        // Return columns are read-only; the year and composite columns below are not.
        returnColumns_[i] = column(canvas, QString("Text1_%1").arg(i), twipsRect(960 + 840 * i, 4080, 780, 3990), true);
    }
    yearColumn_ = column(canvas, "Text9", twipsRect(405, 4080, 465, 3990), false);
    compositeColumn_ = column(canvas, "Text10", twipsRect(6000, 4080, 780, 3990), false);
    allocationTotalBox_ = box(canvas, "Text7", twipsRect(6000, 3370, 780, 285), false);
    averageReturnBox_ = box(canvas, "Text12", twipsRect(5940, 1020, 780, 285), true);
    // setText cuts longer text to the limit: five characters here, six for the deviation.
    averageReturnBox_->setMaxLength(5);
    averageReturnBox_->setToolTip("The average return assumes the funds are rebalanced every year.");
    deviationBox_ = box(canvas, "Text14", twipsRect(5940, 1590, 780, 285), true);
    deviationBox_->setMaxLength(6);
    allocationSpreadBox_ = box(canvas, "Text3", twipsRect(5940, 2160, 780, 285), true);
    // The progress box is hidden until showProgress makes it visible.
    progressBox_ = box(canvas, "Text2", twipsRect(1320, 2640, 1695, 285), false);
    progressBox_->setStyleSheet("QLineEdit { background: white; }");
    progressBox_->hide();
    // Only progress shows there: nothing to reach from the keyboard.
    progressBox_->setFocusPolicy(Qt::NoFocus);

    // Between the fund selectors and the columns, above the Year heading;
    // the progress box takes the same band while a search runs.
    yearNotice_ = new QLabel(canvas);
    yearNotice_->setObjectName("yearNotice");
    // Left of the figures panel, which starts at 4740 twips.
    canvas->place(yearNotice_, twipsRect(360, 2550, 4260, 600));
    yearNotice_->setWordWrap(true);
    yearNotice_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    yearNotice_->setStyleSheet("QLabel { color: rgb(96,48,0); background: rgb(255,244,194);"
                               " border: 1px solid rgb(200,160,60); padding: 0px 3px; }");
    QFont noticeFont = yearNotice_->font();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() * 0.875);
    yearNotice_->setFont(noticeFont);
    yearNotice_->hide();

    // Under the columns, which it limits to the years chosen.
    yearRange_ = new YearRangeBar(canvas);
    yearRange_->setObjectName("yearRange");
    canvas->place(yearRange_, twipsRect(360, 8150, 5400, 345));
    // A span picked on the bar becomes an undoable step named after that span.
    connect(yearRange_, &YearRangeBar::spanPicked, this, [this](YearSpan span) {
        runCommand(yearsStepName(span), [this, span] { analyzer_.chooseYears(span); }, yearRange_);
    });

    reportViewer_ = new QTextEdit(canvas);
    reportViewer_->setObjectName("RTB");
    canvas->place(reportViewer_, twipsRect(6960, 3360, 4815, 4710));
    reportViewer_->setReadOnly(true);
    reportViewer_->setLineWrapMode(QTextEdit::NoWrap);
    reportViewer_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reportViewer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse events on a QTextEdit reach its viewport, so the double-click filter watches the
    // viewport.
    reportViewer_->viewport()->installEventFilter(this);
    // The custom menu adds "Open in Report Window" to the viewer's standard one.
    reportViewer_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reportViewer_, &QWidget::customContextMenuRequested, this, &MainWindow::showViewerMenu);

    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        auto* label = new QLabel("0", canvas);
        label->setObjectName(styleCellName(cell));
        canvas->place(label, styleCellPlace(cell));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("QLabel { color: rgb(0,255,0); background: black; border: 1px solid rgb(96,96,96); }");
        QFont cellFont = label->font();
        cellFont.setPointSizeF(cellFont.pointSizeF() * 0.875);
        label->setFont(cellFont);
        // Each cell's tip gives the type code it counts, with its meaning.
        label->setToolTip(qt(typeCodeWithMeaning(styleCellCode(cell))));
        styleCells_[cell] = label;
    }

    // Tab goes through the six funds, each its selector, allocation and
    // column in turn, then through the figures as the window reads.
    QWidget* previous = returnColumns_[5];
    for (QWidget* next :
         std::initializer_list<QWidget*>{averageReturnBox_, deviationBox_, allocationSpreadBox_, allocationTotalBox_,
                                         yearColumn_, compositeColumn_, yearRange_, reportViewer_}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

QAction* MainWindow::addCommand(QMenu* menu, const QString& caption, const QString& name,
                                std::function<void()> command) {
    // No shortcut is given here; callers set one on the QAction returned.
    return addMenuCommand(menu, this, caption, name, QKeySequence(), [command = std::move(command)] { command(); });
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnufile");
    // Opening a list goes through runCommand, so it can be undone and is refused while another
    // command runs.
    addCommand(file, "&Open Fund List", "mnuopenfile", [this] {
        runCommand("Open Fund List", [this] { analyzer_.openFundList(); });
    })->setShortcut(Qt::CTRL | Qt::Key_O);
    file->addSeparator();
    addCommand(file, "Open Optimi&zed Fund File", "mnuopen_off",
               [this] { runCommand("Open Optimized Fund File", [this] { analyzer_.openReport(); }); });
    file->addSeparator();
    // The editor window opens directly, not as a step of the history.
    addCommand(file, "&Create or Edit Fund Data File", "mnufundfileedit", [this] { showFundFileEditor(); });
    addOutputCommands(file);
    file->addSeparator();
    addCommand(file, "E&xit", "mnuexit", [this] { close(); })->setShortcut(Qt::CTRL | Qt::Key_Q);
    buildEditMenu();

    QMenu* optimize = menuBar()->addMenu("&Optimize");
    optimize->setObjectName("mnuopt");
    QMenu* six = optimize->addMenu("Optimize &Six Funds");
    six->setObjectName("mnuoptrun");
    // The search applies its best row at once, as one step of Undo.
    addCommand(six, "Allocation &10% to 50%", "mnuregopt", [this] {
        // Both ranges record their result under the same step name.
        runCommand(kSixFundBestRowStep, [this] { analyzer_.searchAllocations(AllocationRange::Narrow); });
    });
    addCommand(six, "Allocation &5% to 75%", "mnuhiopt", [this] {
        runCommand(kSixFundBestRowStep, [this] { analyzer_.searchAllocations(AllocationRange::Wide); });
    });
    optimize->addSeparator();
    addCommand(optimize, "Optimize &Ten Funds - Six at a Time", "mnuten",
               [this] { searchTenFunds(); });
    addCommand(optimize, "&Best Six of Many Funds...", "mnubest", [this] { showBestSix(); });
    optimize->addSeparator();
    addCommand(optimize, "&Charts...", "mnucharts", [this] { showCharts(); })->setShortcut(Qt::CTRL | Qt::Key_G);
    addCommand(optimize, "Check This Allocation &Out of Sample\u2026", "mnuoutofsample", [this] {
        // The out-of-sample check gets the window's command runner, so whatever it applies is a
        // step like any other.
        checkSlotsOutOfSample(outOfSample_, commandRunner(), outOfSampleWindow_, analyzer_.settings(), this);
    });
    optimize->addSeparator();
    addCommand(optimize, "&Keep for Comparison", "mnukeep", [this] {
        // After keeping, an open comparison window reloads its list.
        runCommand("Keep for Comparison", [this] { keepForComparison(analyzer_); });
        if (compare_) {
            compare_->refresh();
        }
    })->setShortcut(Qt::CTRL | Qt::Key_K);
    addCommand(optimize, "Compare Kept &Allocations...", "mnucompare", [this] {
        showCompare();
    })->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_K);

    QMenu* setup = menuBar()->addMenu("&Setup");
    setup->setObjectName("donothing");
    addCommand(setup, "&Create Fund List", "mnusetup", [this] {
        // Made once and parented to this window; later choices only bring it forward. Its first
        // callback rereads the default list; its second opens a chosen list as an undoable step.
        if (!fundSetup_) {
            fundSetup_ = new FundSetupWindow(
                analyzer_, [this] { reloadDefaultList(); },
                [this](const std::filesystem::path& list) {
                    runCommand("Open Fund List", [this, list] { analyzer_.openListFile(list); });
                },
                this);
        }
        // Shows the setup window and gives it focus, whether it was just made or already open.
        bringForward(fundSetup_);
    });
    addCommand(setup, "Select &Default Fund List", "mnudeflst", [this] {
        if (!fundDefault_) {
            // Made once; after a new default is chosen it rereads the default list through the
            // gate.
            fundDefault_ = new FundDefaultWindow(analyzer_, [this] { reloadDefaultList(); }, this);
        }
        bringForward(fundDefault_);
    });

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuhelp");
    addCommand(help, "&Contents...", "mnucontents", [this] { showHelpContents(); })->setShortcut(Qt::Key_F1);
    addCommand(help, "&Index...", "mnuindex", [this] { showHelpIndex(); });
    // The help window is made on first use by openHelp.
    addCommand(help, "&Search...", "mnusearch", [this] { openHelp()->showSearch(); });
    help->addSeparator();
    addCommand(help, "&About", "mnuabout", [this] { showAbout(); });
}

void MainWindow::buildEditMenu() {
    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("mnuedit");
    // The stack belongs to this window and keeps at most kUndoSteps steps; older ones fall off.
    undoStack_ = new QUndoStack(this);
    undoStack_->setUndoLimit(static_cast<int>(kUndoSteps));
    undoAction_ = addCommand(edit, "&Undo", "mnuundo", [this] { undo(); });
    // Ctrl+Z and Ctrl+Shift+Z also reach these actions from a selector, through eventFilter.
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = addCommand(edit, "&Redo", "mnuredo", [this] { redo(); });
    redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // The stack's index changes on each push, undo and redo, and each change renames and enables
    // both actions again.
    connect(undoStack_, &QUndoStack::indexChanged, this, &MainWindow::showUndoState);
    showUndoState();
}

// The captions name the step that Undo or Redo would move over.
void MainWindow::showUndoState() {
    undoAction_->setText(stepCaption("&Undo", undoStack_->undoText()));
    undoAction_->setEnabled(undoStack_->canUndo());
    redoAction_->setText(stepCaption("&Redo", undoStack_->redoText()));
    redoAction_->setEnabled(undoStack_->canRedo());
}

void MainWindow::undo() {
    // Checked before the stack moves: a refused Undo would otherwise move the stack's index while
    // the history stayed where it was.
    if (!gate_.mayRunNow()) {
        showRefusal(nullptr);
        return;
    }
    undoStack_->undo();
}

void MainWindow::redo() {
    if (!gate_.mayRunNow()) {
        showRefusal(nullptr);
        return;
    }
    undoStack_->redo();
}

void MainWindow::moveInHistory(void (PickHistory::*move)()) {
    // Moves the history inside the gate and the analyzer's runOrUndo, then refreshes the window
    // whether or not the gate ran the move.
    gate_.run([this, move] { analyzer_.runOrUndo([this, move] { (history_.*move)(); }); });
    refresh();
}

bool MainWindow::runCommand(const std::string& step, const std::function<void()>& command, QWidget* origin) {
    bool stepped = false;
    const auto afterRun = gate_.run([this, &step, &command, &stepped] { stepped = history_.run(step, command); });
    if (!afterRun) {
        showRefusal(origin);
        return false;
    }
    if (stepped) {
        undoStack_->push(new PickStep(
            step, [this] { moveInHistory(&PickHistory::undo); }, [this] { moveInHistory(&PickHistory::redo); }));
    }
    refresh();
    if (afterRun->readDefaultList) {
        // The default list is read as a step of its own, after the command that asked for it.
        runCommand("Read Default Fund List", [this] { analyzer_.openDefaultList(); });
    }
    if (afterRun->reloadFunds) {
        reloadChangedFunds();
    }
    if (afterRun->close) {
        // closeEvent runs again, and now the gate can let the window close.
        close();
    }
    return true;
}

CommandRunner MainWindow::commandRunner() {
    // Other windows run their commands through this; with no origin, a refusal's tip shows under
    // the main window.
    return [this](const std::string& step, const std::function<void()>& command) { return runCommand(step, command); };
}

void MainWindow::reloadDefaultList() {
    // Reads the list only when the gate says it may now.
    if (gate_.readDefaultListNow()) {
        runCommand("Read Default Fund List", [this] { analyzer_.openDefaultList(); });
    }
}

void MainWindow::reloadChangedFunds() {
    // Reloads only when the gate says it may now.
    if (gate_.reloadFundsNow()) {
        runCommand(kReadChangedFundsStep, [this] { analyzer_.reloadChangedFunds(); });
    }
}

void MainWindow::showRefusal(QWidget* origin) {
    // Put a selector the user moved back to what the running command left.
    if (origin) {
        // Sets a selector the user moved back to the analyzer's state.
        refreshSelectors();
    }
    QApplication::beep();
    QWidget* anchor = origin ? origin : this;
    // The tip shows just below the anchor's bottom-left corner.
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())), kCommandRefusedText, anchor);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A running search ends first; the window then closes. A best-six
    // search, which can take minutes, is cancelled rather than waited for.
    if (!gate_.closeNow()) {
        if (bestSix_) {
            bestSix_->cancel();
        }
        outOfSample_.cancel();
        event->ignore();
        return;
    }
    // The other windows are closed first, the fund data editor among them, which may ask about
    // unsaved changes.
    QApplication::closeAllWindows();
    // The fund data editor stays open when its user cancels the question
    // about unsaved changes, and this window with it.
    if (fundFile_ && fundFile_->isVisible()) {
        event->ignore();
        return;
    }
    // The geometry is saved only when the close goes through.
    saveWindowGeometry(*this, analyzer_.settings(), kMainWindowGeometryKey);
    event->accept();
}

void MainWindow::refresh() {
    // Selectors, columns, figures and viewer all read the same MainState; an open charts window
    // follows them.
    refreshSelectors();
    refreshColumns();
    refreshFigures();
    refreshViewer();
    if (charts_) {
        charts_->refresh();
    }
}

void MainWindow::refreshSelectors() {
    const MainState& state = analyzer_.state();
    auto show = [](QComboBox* combo, const ComboBox& selector) {
        // The blocker keeps clear, addItems and setCurrentIndex from emitting signals while the
        // analyzer's state is being shown.
        const QSignalBlocker blocker(combo);
        QStringList entries;
        for (const auto& entry : selector.entries) {
            entries << qt(entry);
        }
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) {
            shown << combo->itemText(i);
        }
        // The list is rebuilt only when its entries differ, so an unchanged list is not cleared on
        // every refresh.
        if (shown != entries) {
            combo->clear();
            combo->addItems(entries);
        }
        combo->setCurrentIndex(selector.position);
        // The edit text is set after the index, because the text shown can differ from the entry
        // at `position`, for example an allocation typed by hand.
        combo->setEditText(qt(selector.text));
    };
    // A fund's tip, in the list and on its selector, says what its type code means.
    auto showTypes = [](QComboBox* combo, const ComboBox& selector) {
        // Runs after `show`, so the combo's count equals the selector's number of entries.
        for (int i = 0; i < combo->count(); ++i) {
            combo->setItemData(i, qt(fundTypeTip(selector.entries[i])), Qt::ToolTipRole);
        }
        combo->setToolTip(qt(fundTypeTip(selector.text)));
    };
    for (int i = 0; i < 6; ++i) {
        show(fundSelectors_[i], state.fundSelectors[i]);
        showTypes(fundSelectors_[i], state.fundSelectors[i]);
        show(allocationSelectors_[i], state.allocationSelectors[i]);
    }
}

void MainWindow::refreshColumns() {
    const MainState& state = analyzer_.state();
    for (int i = 0; i < 6; ++i) {
        setColumn(returnColumns_[i], state.returnColumns[i].text(), Qt::AlignHCenter);
    }
    setColumn(yearColumn_, state.yearColumn.text(), Qt::AlignLeft);
    setColumn(compositeColumn_, state.compositeColumn.text(), Qt::AlignHCenter);
}

void MainWindow::refreshFigures() {
    const MainState& state = analyzer_.state();
    allocationTotalBox_->setText(qt(state.allocationTotalText.text()));
    QPalette totalColours = allocationTotalBox_->palette();
    // The palette's usual text colour when the allocation is full, dark red otherwise.
    totalColours.setColor(QPalette::Text, isFullAllocation(state.allocationTotal)
                                              ? QApplication::palette(allocationTotalBox_).color(QPalette::Text)
                                              : kAllocationTotalOffColour);
    allocationTotalBox_->setPalette(totalColours);
    averageReturnBox_->setText(qt(state.averageReturnText.text()));
    deviationBox_->setText(qt(state.deviationText.text()));
    allocationSpreadBox_->setText(qt(state.allocationSpreadText.text()));
    showProgress(qt(state.progress.text), state.progress.visible);
    refreshYearNotice();
    // The year bar is given both the shared window and the common window, each as a span.
    yearRange_->showYears(spanOf(state.sharedWindow), spanOf(state.commonWindow));
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        styleCells_[cell]->setText(qt(state.styleGrid[cell]));
    }
}

void MainWindow::refreshYearNotice() {
    const MainState& state = analyzer_.state();
    const QString headline = qt(figuresNoticeHeadline(state));
    const auto notices = figuresNotices(state);
    yearNotice_->setText(headline);
    yearNotice_->setToolTip(notices.empty() ? QString() : qt(notices.front()));
    yearNotice_->setAccessibleDescription(yearNotice_->toolTip());
    // The notice is hidden while progress shows, since both take the same band.
    yearNotice_->setVisible(!headline.isEmpty() && !state.progress.visible);
}

void MainWindow::refreshViewer() {
    const ReportViewer& viewer = analyzer_.state().report;
    // An unchanged report is not set again, so the viewer keeps its scroll position across
    // refreshes.
    if (viewer.text == shownReport_ && viewer.format == shownFormat_) {
        return;
    }
    shownReport_ = viewer.text;
    shownFormat_ = viewer.format;
    // The whole text takes one format, set on the document rather than on
    // each of a report's thousands of lines.
    // Reports are laid out in columns, which only a fixed pitch keeps.
    QFont font = viewer.format.centred ? reportViewer_->font()
                                       : withEvenAdvances(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Size and weight come from the report's format, whichever font was picked.
    font.setPointSize(viewer.format.pointSize);
    font.setBold(viewer.format.bold);
    reportViewer_->document()->setDefaultFont(font);
    QPalette palette = reportViewer_->palette();
    // The format's colour is given as an RGB value.
    palette.setColor(QPalette::Text, QColor::fromRgb(viewer.format.colour));
    reportViewer_->setPalette(palette);
    // The welcome text flows within the viewer; a report keeps its columns.
    reportViewer_->setLineWrapMode(viewer.format.centred ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    QString text = qt(viewer.text);
    text.replace("\r\n", "\n");
    reportViewer_->setPlainText(text);
    // Alignment is merged only after the text is set, as in setColumn.
    if (viewer.format.centred) {
        QTextCursor cursor(reportViewer_->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(centred);
    }
    if (report_) {
        // An open report window is kept showing the same text.
        report_->showReport(viewer.text, viewer.format.centred);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is taken here and goes no further.
    if (watched == reportViewer_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        showReportWindow();
        return true;
    }
    // A selector's text box would take Undo and Redo for its own text, which
    // the window sets: unless the user is typing there, they go to the Edit menu.
    const auto* combo = qobject_cast<QComboBox*>(watched);
    // An unmodified text box means the user is not typing. Accepting the ShortcutOverride makes Qt
    // deliver the key as a KeyPress rather than fire the menu shortcut, so the action is triggered
    // once, here on the KeyPress.
    if (const int step = historyKey(*event); step != 0 && combo && !combo->lineEdit()->isModified()) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            (step < 0 ? undoAction_ : redoAction_)->trigger();
        }
        return true;
    }
    const auto selector = std::find(allocationSelectors_.begin(), allocationSelectors_.end(), watched);
    if (selector != allocationSelectors_.end() && endsTyping(*event)) {
        // The selector's index, 0 to 5, within allocationSelectors_.
        takeTypedAllocation(static_cast<int>(selector - allocationSelectors_.begin()));
        // Enter goes no further: the combo box would take only a text that matches an entry exactly.
        return event->type() == QEvent::KeyPress;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::takeTypedAllocation(int selector) {
    QLineEdit* typing = allocationSelectors_[selector]->lineEdit();
    // Text that was not typed into adds no step, for example when focus merely passes through.
    if (!typing->isModified()) {
        return;
    }
    const std::string typed = fileText(typing->text());
    // Cleared before the command runs, so a FocusOut after Enter does not take the same text
    // twice.
    typing->setModified(false);
    // The position only names the step; text that matches no entry names it as position 0.
    const auto position = typedAllocationPosition(typed, analyzer_.numberFormat());
    runCommand(
        allocationStepName(selector, position.value_or(0)),
        [this, selector, typed] { analyzer_.typeAllocation(selector, typed); }, allocationSelectors_[selector]);
}

// The viewer's own menu (Copy, Select All) and the report window.
void MainWindow::showViewerMenu(const QPoint& place) {
    // The menu deletes itself once closed.
    QMenu* menu = reportViewer_->createStandardContextMenu(place);
    menu->setObjectName("ViewerMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* open = menu->addAction("Open in &Report Window");
    open->setObjectName("mnureportwindow");
    connect(open, &QAction::triggered, this, &MainWindow::showReportWindow);
    // `place` is in the viewport's coordinates.
    menu->popup(reportViewer_->viewport()->mapToGlobal(place));
}

void MainWindow::showReportWindow() {
    if (!report_) {
        // Made on first use and parented to this window.
        report_ = new ReportWindow(analyzer_.userInterface(), analyzer_.workingDirectory(),
                                   [this](int width) { return pageHeader(width); }, this);
        report_->useSettings(analyzer_.settings());
    }
    const ReportViewer& viewer = analyzer_.state().report;
    // Shows the report the main viewer holds now, each time it is opened.
    report_->showReport(viewer.text, viewer.format.centred);
    bringForward(report_);
}

ReportWindow* MainWindow::reportWindow() const { return report_; }

void MainWindow::showCharts() {
    if (!charts_) {
        // A map point's allocation is picked as the user picks one by hand.
        charts_ = new ChartsWindow(
            analyzer_,
            [this](const std::array<float, 6>& weights) {
                // The weights are captured by value and applied as an undoable step.
                runCommand(kMapPointStep, [this, weights] { analyzer_.applyAllocation(weights); });
            },
            this);
    }
    bringForward(charts_);
}

ChartsWindow* MainWindow::chartsWindow() const { return charts_; }

void MainWindow::showCompare() {
    if (!compare_) {
        compare_ = new CompareWindow(analyzer_, commandRunner(), this);
    }
    bringForward(compare_);
}

void MainWindow::showBestSix() {
    if (!bestSix_) {
        bestSix_ = new BestSixDialog(analyzer_, commandRunner(), this);
        // Out-of-sample results from a best-six check are kept with the window's own.
        bestSix_->whenChecked([this](const OutOfSampleResult& result) { outOfSample_.keep(result); });
    }
    bringForward(bestSix_);
}

// The results table opens once the search has ended and its report is shown.
void MainWindow::searchTenFunds() {
    bool found = false;
    // `found` stays false when the gate refuses the command, and nothing opens then.
    runCommand("Optimize Ten Funds", [this, &found] { found = analyzer_.searchTenFunds(); });
    if (!found) {
        return;
    }
    if (!tenFundResults_) {
        tenFundResults_ = new TenFundResultsDialog(analyzer_, commandRunner(), this);
    }
    // The dialog is made once and reused; it shows the newest results each time.
    tenFundResults_->showResults();
    bringForward(tenFundResults_);
}

void MainWindow::showProgress(const QString& text, bool visible) {
    progressBox_->setText(text);
    progressBox_->setVisible(visible);
    if (visible) {
        // Paints at once rather than on the next pass of the event loop.
        progressBox_->repaint();
    }
}

void MainWindow::showAbout() {
    if (!about_) {
        about_ = new AboutWindow(this);
    }
    bringForward(about_);
}

HelpWindow* MainWindow::helpWindow() const { return help_; }

HelpWindow* MainWindow::openHelp() {
    if (!help_) {
        // Made on first use from the help collection given to the constructor.
        help_ = new HelpWindow(helpCollection_, this);
    }
    return help_;
}

void MainWindow::showHelpContents() { openHelp()->showContents(); }

void MainWindow::showHelpIndex() { openHelp()->showIndex(); }

void MainWindow::showFundFileEditor() {
    if (!fundFile_) {
        // The editor is given the current calendar year.
        fundFile_ = new FundFileWindow(analyzer_.userInterface(), analyzer_.workingDirectory(),
                                       QDate::currentDate().year(), analyzer_.numberFormat(), this);
        fundFile_->useSettings(analyzer_.settings());
        // After the editor writes files, the changed funds are reloaded through the gate.
        fundFile_->whenFilesWritten([this] { reloadChangedFunds(); });
    }
    bringForward(fundFile_);
}

void MainWindow::bringForward(QWidget* window) {
    // Shows the window, raises it above the others and gives it focus.
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace marivelt
