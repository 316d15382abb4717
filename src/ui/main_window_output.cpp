/*
 * The File menu's output commands each pass the command gate before they read the analyzer's
 * state. Export and import hand that state to the CSV and import helpers. printJob builds the
 * pages that Print and PDF share: the window's figures first, then the report text, under a header
 * rebuilt for each page width. It also adds the printed summary with the out-of-sample check of
 * this window's slots.
 */
#include "ui/qt_text.hpp"
// The main window's File commands that take its results out: CSV, print, PDF, and the import of returns.
#include "ui/main_window.hpp"

#include "app/csv_export.hpp"
#include "app/printed_pages.hpp"
#include "app/program_title.hpp"
#include "app/summary_page.hpp"
#include "app/summary_pdf.hpp"
#include "app/window_figures.hpp"
#include "ui/fund_file_window.hpp"
#include "ui/import_dialog.hpp"

#include <QDate>
#include <QMenu>

namespace marivelt {
namespace {

const QString kPrintTitle = kProgramTitle;

// The date is taken anew on each call, so the header and the summary show the day of printing.
std::string today() { return fileText(QDate::currentDate().toString(Qt::ISODate)); }

}  // namespace

void MainWindow::addOutputCommands(QMenu* file) {
    // They read the state a running search is changing: refused until it ends.
    auto add = [this, file](const QString& caption, const QString& name, void (MainWindow::*command)()) {
        return addCommand(file, caption, name, [this, command] {
            // The gate is asked when the command is chosen, not when the menu is built; the
            // refusal points at no control.
            if (gate_.mayRunNow()) {
                (this->*command)();
            } else {
                showRefusal(nullptr);
            }
        });
    };
    add("&Import Returns...", "mnuimport", &MainWindow::importReturns);
    file->addSeparator();
    add("Export &Results as CSV...", "mnuexportresults", &MainWindow::exportResults);
    add("Export &Figures as CSV...", "mnuexportfigures", &MainWindow::exportFigures);
    file->addSeparator();
    // The Ctrl+P shortcut goes through the same gate as the menu entry.
    add("&Print...", "mnuprint", &MainWindow::print)->setShortcut(Qt::CTRL | Qt::Key_P);
    add("Export as P&DF...", "mnupdf", &MainWindow::exportPdf);
}

void MainWindow::exportResults() {
    exportResultsCsv(analyzer_.userInterface(), analyzer_.settings(), analyzer_.workingDirectory(),
                     analyzer_.state().report.text);
}

void MainWindow::exportFigures() {
    exportFiguresCsv(analyzer_.userInterface(), analyzer_.settings(), analyzer_.workingDirectory(), analyzer_.state(),
                     analyzer_.numberFormat());
}

std::vector<std::string> MainWindow::pageHeader(int width) const {
    return marivelt::pageHeader(windowFigures(analyzer_.state()), today(), width);
}

PrintJob MainWindow::printJob() const {
    const ReportViewer& viewer = analyzer_.state().report;
    std::vector<std::vector<std::string>> sections{figuresLines(windowFigures(analyzer_.state()))};
    // The welcome text flows in the viewer and is no report to print.
    if (!viewer.format.centred) {
        sections.push_back(textLines(viewer.text));
    }
    // The header is passed as a function of width so the printer can lay it out for whatever page
    // width it gets.
    PrintJob job = marivelt::printJob([this](int width) { return pageHeader(width); }, std::move(sections));
    job.summary = printedSummary(analyzer_, today());
    // This is the check of this window's slots, even when the last check was of the Best Six
    // window's choices.
    job.summary->outOfSample = outOfSample_.summaryOfSlots();
    return job;
}

void MainWindow::print() { printWithPreview(this, kPrintTitle, printJob()); }

void MainWindow::exportPdf() {
    saveSummaryPdf(analyzer_.userInterface(), analyzer_.settings(), analyzer_.workingDirectory(), today(),
                   [this] { return pdfOf(printJob(), kPrintTitle).toStdString(); });
}

void MainWindow::importReturns() {
    ImportDialog dialog(analyzer_.userInterface(), analyzer_.workingDirectory(), analyzer_.numberFormat(), this);
    dialog.offerFollowUp(analyzer_, commandRunner());
    dialog.exec();
    // The editor is opened first, so that fundFile_ points at a window before the file is given to
    // it.
    if (const auto& file = dialog.fileToEdit()) {
        showFundFileEditor();
        fundFile_->openFile(*file);
    }
}

}  // namespace marivelt
