#include "files/allocation_tables.hpp"
#include "app/analyzer.hpp"
#include "files/fund_list_file.hpp"
#include "ui/main_window.hpp"
#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"
#include "fund_workspace.hpp"

#include <QAction>
#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const std::filesystem::path kSamples = MARIVELT_SAMPLES_DIR;

// From the click on "Allocation 5% to 75%" to the report shown in the
// viewer and the best row applied, on the sample default list: the search,
// the question and the save dialog answered at once, the 11637-line report
// written, shown and applied.
void BM_SixFundMenuClickToReportShown(benchmark::State& state) {
    marivelt::testing::TemporaryFolder workspace;
    for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
        std::filesystem::copy_file(entry.path(), workspace.path() / entry.path().filename());
    }
    for (const char* table : {marivelt::kWideAllocationFile, marivelt::kNarrowAllocationFile, marivelt::kSubsetFile}) {
        std::filesystem::copy_file(marivelt::testing::shippedTablesFolder() / table, workspace.path() / table);
    }
    marivelt::ScriptedUserInterface ui;
    marivelt::Analyzer analyzer(ui, workspace.path());
    marivelt::MainWindow window(analyzer, QString());
    analyzer.start();
    window.refresh();
    window.show();
    QAction* search = window.findChild<QAction*>("mnuhiopt");
    const auto report = workspace.path() / "report.off";
    for (auto _ : state) {
        ui.answerNext(marivelt::MessageAnswer::Yes);
        ui.chooseNext(report);
        search->trigger();
        QApplication::processEvents();
    }
    state.counters["lines"] = window.findChild<QTextEdit*>("RTB")->document()->blockCount();
}
BENCHMARK(BM_SixFundMenuClickToReportShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
