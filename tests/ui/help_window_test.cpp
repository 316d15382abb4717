/*
 * Qt Test suite for HelpWindow, run against the help collection the build generates beside the
 * program. Each test opens a fresh window through openManual, which waits until the window is
 * exposed and both the contents and index panes are filled. The test then acts as a user would,
 * with key presses, mouse clicks or the search widget's link signal, and checks what the window
 * reports through currentPage, currentTitle and currentText. The contentsEntry and forEachEntry
 * helpers walk the contents model by title path or depth-first. The last test builds broken
 * collections in a temporary folder and expects the "Manual not found" page.
 */
#include "ui/help_window.hpp"

#include <QDir>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResult>
#include <QHelpSearchResultWidget>
#include <QSignalSpy>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <functional>
#include <memory>

namespace {

using marivelt::HelpWindow;

// The collection the build generates beside the program.
const QString kCollection = QStringLiteral(MARIVELT_HELP_COLLECTION);

// Milliseconds to wait, here ten seconds, both for the panes to fill in openManual and for a
// search to finish.
constexpr int kPaneTimeout = 10000;

// Top-level contents titles in their expected order; the comparison is exact, so adding, renaming
// or moving a chapter means changing this list. Its size also sets the lower bound on the number
// of contents entries.
const QStringList kChapters = {
    "Overview",
    "Fund Data Files",
    "Fund Lists and the Default List",
    "The Main Window",
    "Optimizing Six Funds",
    "Optimizing Ten Funds",
    "The Best Six of Many Funds",
    "Reports",
    "Charts",
    "Comparing Kept Allocations",
    "Importing Returns and Exporting Results",
    "Files Marivelt Uses",
    "Messages and Troubleshooting",
};

// The model index of the contents entry at a path of titles ("The Main Window/The Style Grid").
QModelIndex contentsEntry(QHelpContentModel* model, const QString& path) {
    // An invalid index stands for the model's root. For "The Main Window/The Style Grid", the
    // top-level row titled "The Main Window" is found first, then its child titled "The Style
    // Grid".
    QModelIndex parent;
    for (const QString& title : path.split('/')) {
        QModelIndex found;
        // The loop stops at the first sibling whose title matches, so among duplicate titles the
        // earliest row wins.
        for (int row = 0; row < model->rowCount(parent) && !found.isValid(); ++row) {
            const QModelIndex child = model->index(row, 0, parent);
            if (model->contentItemAt(child)->title() == title) {
                found = child;
            }
        }
        // One missing segment anywhere in the path makes the whole lookup return an invalid index,
        // which callers check with isValid or compare against.
        if (!found.isValid()) {
            return {};
        }
        parent = found;
    }
    return parent;
}

// Depth-first, pre-order walk: each entry is visited before its own children, and the starting
// parent itself is never visited.
void forEachEntry(QHelpContentModel* model, const QModelIndex& parent,
                  const std::function<void(const QModelIndex&)>& visit) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        visit(child);
        forEachEntry(model, child, visit);
    }
}

// What a user does to open an entry: select it and press Enter.
void activate(QAbstractItemView* view, const QModelIndex& index) {
    // The entry is made current before the key is sent, so Enter acts on that entry through the
    // view's own key handling.
    view->setCurrentIndex(index);
    QTest::keyClick(view, Qt::Key_Return);
}

// A page counts as loaded when it is the manual's own page, not the
// window's stand-in for a page or a manual that is missing.
void verifyRealPage(const HelpWindow& window) {
    // Each failure message carries the URL, so a failed check shows which page was open.
    QVERIFY2(!window.currentTitle().isEmpty(), qPrintable(window.currentPage().toString()));
    QVERIFY2(window.currentTitle() != "Page not found", qPrintable(window.currentPage().toString()));
    QVERIFY2(window.currentTitle() != "Manual not found", qPrintable(window.currentPage().toString()));
    // More than 200 characters rules out a page that loaded with a title but almost no body.
    QVERIFY(window.currentText().size() > 200);
}

class HelpWindowTest : public QObject {
    Q_OBJECT

private:
    // A window on the generated collection, shown, with both panes filled;
    // none when that does not happen.
    std::unique_ptr<HelpWindow> openManual() {
        // Passing a null result lets callers fail with QVERIFY(window) after the warning has said
        // which step went wrong.
        auto window = std::make_unique<HelpWindow>(kCollection);
        window->showContents();
        // The exposure check and the pane wait both run before either result is tested, so the
        // warning reports both flags.
        const bool shown = QTest::qWaitForWindowExposed(window.get());
        // qWaitFor polls the lambda while processing events until it returns true or kPaneTimeout
        // runs out.
        const bool filled =
            QTest::qWaitFor([&] { return window->contentsReady() && window->indexReady(); }, kPaneTimeout);
        if (!shown || !filled) {
            qWarning("the help window on %s: shown %d, panes filled %d", qPrintable(kCollection), shown, filled);
            return nullptr;
        }
        return window;
    }

private Q_SLOTS:
    // The search tab finds words anywhere in the pages, from the index built
    // with the manual (the window opens the collection read-only and builds
    // none): typing in its query and pressing Enter lists the pages, and a
    // page found opens in the view.
    void searchFindsWordsInThePages_data() {
        // Each row gives what is typed, the file name of the page expected among the results, and
        // text that page must contain, matched without regard to case.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("a word of one page") << "rebalanced" << "figures.html" << "rebalanced";
        QTest::newRow("a phrase") << "\"efficient frontier\"" << "optimize-six.html" << "efficient frontier";
        QTest::newRow("a wildcard") << "frontie*" << "optimize-six.html" << "frontier";
    }

    void searchFindsWordsInThePages() {
        QFETCH(QString, typed);
        QFETCH(QString, page);
        QFETCH(QString, text);
        // Precondition: the full-text index must already sit in .marivelt/fts beside the
        // collection, since the window builds none of its own.
        QVERIFY(QFileInfo(QFileInfo(kCollection).absolutePath() + "/.marivelt/fts").isFile());
        const auto window = openManual();
        QVERIFY(window);
        window->showSearch();
        QHelpSearchEngine* search = window->searchEngine();
        // showSearch must make the tab holding the query widget the current one.
        QCOMPARE(window->tabs()->currentWidget(), search->queryWidget()->parentWidget());
        auto* query = search->queryWidget()->findChild<QLineEdit*>();
        QVERIFY(query);
        // The spy is attached before typing so that a search finishing during the key presses is
        // still recorded.
        QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
        QTest::keyClicks(query, typed);
        QTest::keyClick(query, Qt::Key_Return);
        // wait returns false if the signal came before waiting began, so the spy's count is
        // checked as well.
        QVERIFY(finished.wait(kPaneTimeout) || finished.size() > 0);
        QStringList pages;
        QUrl found;
        // All results are read. Only the first URL whose file name matches is kept to be opened.
        for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount())) {
            pages << result.url().fileName();
            if (result.url().fileName() == page && found.isEmpty()) {
                found = result.url();
            }
        }
        QVERIFY2(pages.contains(page), qPrintable(pages.join(", ")));
        // Emitting the result widget's signal stands in for the user clicking that result.
        emit search->resultWidget()->requestShowLink(found);
        QCOMPARE(window->currentPage().fileName(), page);
        QVERIFY(window->currentText().contains(text, Qt::CaseInsensitive));
    }

    // A freshly opened window must hold the chapters in order, show the contents tab, and sit on
    // the home page with the Overview entry current.
    void contentsListsTheChaptersAndOpensAtHome() {
        const auto window = openManual();
        QVERIFY(window);
        QVERIFY(window->isReady());
        QCOMPARE(window->objectName(), QString("HelpWindow"));
        QCOMPARE(window->windowTitle(), QString("Marivelt Help"));

        QHelpContentModel* model = window->contentModel();
        QStringList chapters;
        for (int row = 0; row < model->rowCount(); ++row) {
            chapters << model->contentItemAt(model->index(row, 0))->title();
        }
        QCOMPARE(chapters, kChapters);

        QCOMPARE(window->tabs()->currentWidget(), window->contentWidget());
        QCOMPARE(window->currentPage(), HelpWindow::homePage());
        QCOMPARE(window->currentTitle(), QString("Marivelt Overview"));
        QCOMPARE(window->contentWidget()->currentIndex(), contentsEntry(model, "Overview"));
    }

    // The first page points to every chapter, so that a reader starting
    // there finds each without the contents.
    void theOverviewLinksEveryChapter() {
        const auto window = openManual();
        QVERIFY(window);
        QCOMPARE(window->currentPage(), HelpWindow::homePage());
        QSet<QString> linked;
        for (QTextBlock block = window->pageView()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QString target = fragment.fragment().charFormat().anchorHref();
                linked << QUrl(target).path().section('/', -1);
            }
        }
        QHelpContentModel* model = window->contentModel();
        for (int row = 1; row < model->rowCount(); ++row) {  // row 0 is the overview itself
            const QString page = model->contentItemAt(model->index(row, 0))->url().fileName();
            QVERIFY2(linked.contains(page), qPrintable(page));
        }
    }

    // Every entry of the contents opens a page of the manual: a page left
    // out of the help project, or named wrongly in its contents, fails here.
    void everyContentsEntryOpensItsPage() {
        const auto window = openManual();
        QVERIFY(window);
        QHelpContentModel* model = window->contentModel();
        int entries = 0;
        // Each entry is opened in turn by pressing Enter in the contents view and must land on
        // exactly the URL the model gives it.
        forEachEntry(model, {}, [&](const QModelIndex& entry) {
            ++entries;
            const QUrl url = model->contentItemAt(entry)->url();
            activate(window->contentWidget(), entry);
            QCOMPARE(window->currentPage(), url);
            verifyRealPage(*window);
        });
        // More entries than chapters proves that sub-entries were visited as well as the top
        // level.
        QVERIFY(entries > kChapters.size());
    }

    void contentsEntryShowsItsText_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        // Entries are given as title paths for contentsEntry. The "anchor in a page" row points
        // into figures.html, and only the file name is compared, so any #fragment is ignored.
        QTest::newRow("figures") << "The Main Window/How the Figures Are Calculated"
                                 << "figures.html" << "1.254^(1/3) = 1.0784";
        QTest::newRow("anchor in a page") << "The Main Window/How the Figures Are Calculated/Standard Deviation"
                                          << "figures.html" << "Standard Deviation = 10.3";
        QTest::newRow("sub-section") << "Fund Data Files/Fund Type Codes" << "fund-types.html"
                                     << "Below investment grade";
        QTest::newRow("editor") << "Fund Data Files/The Fund Data Editor" << "fund-data-editor.html"
                                << "Symbol must be 5 letters";
        QTest::newRow("ten funds") << "Optimizing Ten Funds" << "optimize-ten.html" << "N of 210 iterations";
        QTest::newRow("messages") << "Messages and Troubleshooting" << "troubleshooting.html"
                                  << "You have not selected six funds";
    }

    void contentsEntryShowsItsText() {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        QFETCH(QString, text);
        const auto window = openManual();
        QVERIFY(window);
        const QModelIndex index = contentsEntry(window->contentModel(), entry);
        // An invalid index means a title along the path is missing, and the entry path is printed.
        QVERIFY2(index.isValid(), qPrintable(entry));
        activate(window->contentWidget(), index);
        QCOMPARE(window->currentPage().fileName(), page);
        QVERIFY2(window->currentText().contains(text), qPrintable(window->currentText().left(400)));
    }

    // The style sheet comes out of the compressed manual too: the headings
    // take its colour.
    void pagesTakeTheirStyleSheet() {
        const auto window = openManual();
        QVERIFY(window);
        // The home page's first block is its heading. The expected foreground colour must come
        // from the style sheet packed with the manual.
        const QTextBlock heading = window->pageView()->document()->firstBlock();
        QCOMPARE(heading.text().trimmed(), QString("Marivelt, the Mutual Fund Portfolio Analyzer"));
        QCOMPARE(heading.begin().fragment().charFormat().foreground().color(), QColor(0x27, 0x40, 0x8b));
    }

    // A link inside a page leads to the linked page, and the contents
    // follow it.
    void linkInPageOpensThatPage() {
        const auto window = openManual();
        QVERIFY(window);
        QTextBrowser* view = window->pageView();
        QTextCursor link;
        // The outer loop ends once a cursor is set, and the inner break leaves the block, so only
        // the first link to fund-lists.html is used.
        for (QTextBlock block = view->document()->begin(); block.isValid() && link.isNull(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().anchorHref() == "fund-lists.html") {
                    link = QTextCursor(view->document());
                    // One past the fragment's start puts the cursor inside the link text, so its
                    // rectangle lies over the link rather than at the edge before it.
                    link.setPosition(fragment.fragment().position() + 1);
                    break;
                }
            }
        }
        QVERIFY(!link.isNull());
        view->setTextCursor(link);
        // Scrolling the cursor into view makes its rectangle, in viewport coordinates, a point the
        // click can reach.
        view->ensureCursorVisible();
        const QPoint point = view->cursorRect(link).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // QTRY_COMPARE keeps processing events until the new page is shown or the timeout passes.
        QTRY_COMPARE(window->currentPage().fileName(), QString("fund-lists.html"));
        verifyRealPage(*window);
        QCOMPARE(window->contentWidget()->currentIndex(),
                 contentsEntry(window->contentModel(), "Fund Lists and the Default List"));
    }

    void indexHoldsTheKeywordsAndFiltersPartOfOne() {
        const auto window = openManual();
        QVERIFY(window);
        window->showIndex();
        QHelpIndexModel* model = window->indexModel();
        // Snapshot of the unfiltered keyword list, used to check what the filter keeps and later
        // to check that clearing restores it.
        const QStringList all = model->stringList();
        for (const char* keyword :
             {"average return", "standard deviation", "allocation deviation", "spread", "style grid", "type code",
              "fund data file", "fund list", "default list", "efficient frontier", "optimize", "ten funds", "report",
              "Composite", "rebalancing", "marivelt.ini", "allocate.ini"}) {
            QVERIFY2(all.contains(keyword), keyword);
        }

        // Typing into the filter narrows the model in place. Every keyword kept must contain "dev"
        // in any case, and fewer must remain than before.
        QTest::keyClicks(window->indexFilter(), "dev");
        const QStringList kept = model->stringList();
        QVERIFY(kept.contains("standard deviation"));
        QVERIFY(kept.contains("allocation deviation"));
        QVERIFY(kept.size() < all.size());
        for (const QString& keyword : kept) {
            QVERIFY2(keyword.contains("dev", Qt::CaseInsensitive), qPrintable(keyword));
        }

        window->indexFilter()->clear();
        // Clearing the filter must bring back the same keywords in the same order.
        QCOMPARE(model->stringList(), all);
    }

    // Typing a keyword, whole or in part, and pressing Enter opens its page.
    void indexKeywordOpensItsPage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("efficient frontier") << "efficient frontier" << "optimize-six.html"
                                            << "Print all results or efficient frontier only";
        // "frontier" is only part of "efficient frontier", so Enter must still open a page for a
        // partial match.
        QTest::newRow("part of a keyword") << "frontier" << "optimize-six.html" << "1287";
        QTest::newRow("default list file") << "marivelt.ini" << "fund-lists.html"
                                           << "reads it every time it starts";
        QTest::newRow("rebalancing") << "rebalancing" << "figures.html" << "rebalanced";
        QTest::newRow("tables") << "alloc_max" << "files.html" << "The 210 ways to choose six funds";
        QTest::newRow("message") << "Incorrect number" << "troubleshooting.html" << "Make a list of ten";
    }

    void indexKeywordOpensItsPage() {
        QFETCH(QString, typed);
        QFETCH(QString, page);
        QFETCH(QString, text);
        const auto window = openManual();
        QVERIFY(window);
        window->showIndex();
        // The keyword is typed into the filter and Enter is pressed there, as a user would,
        // without picking a row in the list.
        QTest::keyClicks(window->indexFilter(), typed);
        QTest::keyClick(window->indexFilter(), Qt::Key_Return);
        QCOMPARE(window->currentPage().fileName(), page);
        verifyRealPage(*window);
        QVERIFY2(window->currentText().contains(text), qPrintable(window->currentText().left(400)));
    }

    // Index... always starts afresh: the index tab, nothing typed, every
    // keyword listed and the typing focus in the filter. Contents... goes
    // back to the first page.
    void menuEntriesResetTheWindow() {
        const auto window = openManual();
        QVERIFY(window);
        // Taken right after opening, before anything is typed, as the reference for the unfiltered
        // list.
        const QStringList all = window->indexModel()->stringList();
        window->showIndex();
        QTest::keyClicks(window->indexFilter(), "grid");
        QTest::keyClick(window->indexFilter(), Qt::Key_Return);
        QCOMPARE(window->currentPage().fileName(), QString("style-grid.html"));
        // The contents tab is made current first, so the second showIndex has to switch tabs,
        // clear the filter and move focus back.
        window->tabs()->setCurrentWidget(window->contentWidget());

        window->showIndex();
        QVERIFY(window->isVisible());
        // The filter's parent widget is the index tab's page.
        QCOMPARE(window->tabs()->currentWidget(), window->indexFilter()->parentWidget());
        QCOMPARE(window->indexFilter()->text(), QString());
        QCOMPARE(window->indexModel()->stringList(), all);
        QCOMPARE(window->focusWidget(), window->indexFilter());

        window->showContents();
        QCOMPARE(window->tabs()->currentWidget(), window->contentWidget());
        QCOMPARE(window->currentPage(), HelpWindow::homePage());
    }

    void manualThatCannotBeOpenedIsReported_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("copyCollection");
        // Rows: a path in a folder that does not exist; a file holding plain text; and a copy of
        // the collection alone, placed in a temporary folder away from the files beside the
        // generated one.
        QTest::newRow("no collection") << "missing/marivelt.qhc" << QByteArray() << false;
        QTest::newRow("not a collection") << "marivelt.qhc" << QByteArray("not a help collection\n") << false;
        QTest::newRow("collection without its manual") << "marivelt.qhc" << QByteArray() << true;
    }

    void manualThatCannotBeOpenedIsReported() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, copyCollection);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(name);
        // Only one of the two branches writes anything; the "no collection" row creates no file at
        // all.
        if (copyCollection) {
            QVERIFY(QFile::copy(kCollection, path));
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Whether the file existed is recorded before the window opens, so the end can check that
        // the window created or removed nothing.
        const bool existed = QFile::exists(path);

        HelpWindow window(path);
        // The window must report itself not ready before any menu entry is used.
        QVERIFY(!window.isReady());
        // Both menu entries are used in turn on the unopened manual; afterwards the window must
        // still show the not-found page on the contents tab.
        window.showContents();
        window.showIndex();
        window.showContents();
        QCOMPARE(window.currentTitle(), QString("Manual not found"));
        QVERIFY(window.currentText().contains("was not found"));
        // The message shows the path in the platform's form, for example with backslashes on
        // Windows, so the test converts it the same way before searching.
        QVERIFY2(window.currentText().contains(QDir::toNativeSeparators(path)), qPrintable(window.currentText()));
        QCOMPARE(window.tabs()->currentWidget(), window.contentWidget());
        // Looking is all it does: no collection is created in its place.
        QCOMPARE(QFile::exists(path), existed);
    }
};

}  // namespace

// QTEST_MAIN creates the application the widgets need and runs each private slot, once for every
// row of its matching _data slot.
QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
