/*
 * Builds the report window: a read-only plain-text view with a find bar beneath it, File and Edit
 * menus, and a first size taken from the font. report_ holds the text exactly as given, and Save
 * As and Print both work from it rather than from the widget. settings_ points at the window's own
 * memory store until useSettings swaps in a shared one.
 */
#include "report_window.hpp"
#include "ui/qt_text.hpp"
#include "ui/report_font.hpp"

#include "app/file_saving.hpp"
#include "app/printed_pages.hpp"
#include "ui/find_bar.hpp"
#include "ui/menu_command.hpp"
#include "ui/window_memory.hpp"
#include "ui/window_placement.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

namespace marivelt {
namespace {

// Room for a whole six-fund report line (up to 76 characters) and a screenful of rows.
constexpr int kShownColumns = 84;
constexpr int kShownLines = 36;
constexpr const char* kReportGeometryKey = "ReportWindow/geometry";

}  // namespace

ReportWindow::ReportWindow(UserInterface& ui, std::filesystem::path workingDirectory, PageHeader pageHeader,
                           QWidget* parent)
    : QMainWindow(parent), ui_(ui), workingDirectory_(std::move(workingDirectory)), pageHeader_(std::move(pageHeader)) {
    setObjectName("ReportWindow");
    setWindowTitle("Optimized Results");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    text_ = new QPlainTextEdit(body);
    text_->setObjectName("ReportText");
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFont(reportFont());
    find_ = new FindBar(text_, body);
    column->addWidget(text_, 1);
    column->addWidget(find_);
    setCentralWidget(body);
    buildMenus();

    // The first size is 84 digit widths by 36 lines of the report font, capped at nine tenths of
    // the primary screen's free area, and left uncapped when there is no primary screen. Example:
    // 8-pixel digits and 16-pixel lines give 672 by 576.
    const QFontMetrics metrics(text_->font());
    QSize size(metrics.horizontalAdvance('0') * kShownColumns, metrics.lineSpacing() * kShownLines);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
    centreOnScreen(*this);
}

// Runs after the constructor has sized and centred the window, so a kept geometry overrides that
// default.
void ReportWindow::useSettings(SettingsStore& settings) {
    settings_ = &settings;
    restoreWindowGeometry(*this, settings, kReportGeometryKey);
}

// settings_ starts on ownSettings_, so without useSettings the geometry lasts only as long as the
// window.
void ReportWindow::closeEvent(QCloseEvent* event) {
    saveWindowGeometry(*this, *settings_, kReportGeometryKey);
    QMainWindow::closeEvent(event);
}

void ReportWindow::buildMenus() {
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, const QKeySequence& keys,
                      auto slot) { return addMenuCommand(menu, this, caption, name, keys, slot); };
    QMenu* file = menuBar()->addMenu("&File");
    add(file, "Save &As...", "reportsaveas", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveAs(); });
    add(file, "&Print...", "reportprint", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    file->addSeparator();
    add(file, "&Close", "reportclose", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu* edit = menuBar()->addMenu("&Edit");
    add(edit, "&Copy", "reportcopy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy(); });
    add(edit, "Select &All", "reportselectall", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { text_->selectAll(); });
    edit->addSeparator();
    add(edit, "&Find...", "reportfind", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { find_->open(); });
    // F3 and Shift+F3 step through the matches of the find bar's current search.
    add(edit, "Find &Next", "reportfindnext", QKeySequence(Qt::Key_F3), [this] { find_->findNext(); });
    add(edit, "Find &Previous", "reportfindprevious", QKeySequence(Qt::SHIFT | Qt::Key_F3),
        [this] { find_->findPrevious(); });
}

// Returns early when both the text and the wrap mode are unchanged, keeping the cursor and scroll
// position that setPlainText would reset. CR LF becomes LF for display only; report_ keeps the
// original bytes for saving and printing.
void ReportWindow::showReport(const std::string& text, bool flowing) {
    if (text == report_ && (text_->lineWrapMode() == QPlainTextEdit::WidgetWidth) == flowing) {
        return;
    }
    report_ = text;
    QString shown = qt(text);
    shown.replace("\r\n", "\n");
    text_->setLineWrapMode(flowing ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    text_->setPlainText(shown);
}

void ReportWindow::copy() {
    if (text_->textCursor().hasSelection()) {
        text_->copy();
    } else {
        QGuiApplication::clipboard()->setText(text_->toPlainText());
    }
}

bool ReportWindow::saveAs() {
    // The text written is report_, unchanged, and its folder is remembered under Reports;
    // kCreatePrompt is passed along with the overwrite prompt.
    const SaveRequest request{.filter = "Optimized Fund File(*.off)|*.off",
                              .folder = workingDirectory_,
                              .rememberedFolder = FolderPurpose::Reports,
                              .flags = kOverwritePrompt | kCreatePrompt,
                              .whatFailed = "The report could not be saved."};
    return saveFile(ui_, *settings_, request, [this] { return report_; });
}

// One section of report_'s lines under pageHeader_; print and printTo both use it, so the preview
// and direct printing give the same pages.
PrintJob ReportWindow::pages() const { return printJob(pageHeader_, {textLines(report_)}); }

void ReportWindow::print() { printWithPreview(this, "Print Report", pages()); }

void ReportWindow::printTo(QPrinter& printer) const { paintPages(printer, pages()); }

}  // namespace marivelt
