#pragma once

#include "app/analyzer.hpp"
#include "app/fund_list_builder.hpp"

#include <QMainWindow>

#include <functional>

class QLabel;
class QListWidget;

namespace marivelt {

class FolderBrowser;

// "Fund Setup": the user clicks fund data files into a list, in the order
// clicked unless sorted, and saves it as a fund list file, optionally as
// the default or opened at once. Widgets carry the names of
// the controls they stand for ("File1", "List1", "Command1", ...). Each
// opening starts afresh: the window deletes itself when closed.
class FundSetupWindow : public QMainWindow {
    Q_OBJECT

public:
    // Messages and dialogs go through the analyzer's user interface, and
    // browsing starts at its working directory. `reloadDefault` rereads the
    // default list into the main window once the new list became the
    // default; `openList` opens the new list in the main window when the
    // user asks for it.
    FundSetupWindow(Analyzer& analyzer, std::function<void()> reloadDefault, FundListBuilder::ListOpener openList,
                    QWidget* parent = nullptr);

private:
    void buildFrame(QWidget* canvas);
    void buildButtons(QWidget* canvas);
    void addFund(const QString& name);
    void addAllFunds();
    void removeFund(int row);
    void sortFunds();
    void showCount();
    void createFundList();

    Analyzer& analyzer_;
    std::function<void()> reloadDefault_;
    FundListBuilder::ListOpener openList_;
    FundListBuilder builder_;
    FolderBrowser* browser_ = nullptr;
    QListWidget* chosenFunds_ = nullptr;
    QLabel* fundCount_ = nullptr;
};

}  // namespace marivelt
