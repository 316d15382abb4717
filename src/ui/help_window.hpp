#pragma once

#include <QMainWindow>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

class QHelpContentModel;
class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexModel;
class QHelpIndexWidget;
class QHelpSearchEngine;
class QHelpSearchQueryWidget;
class QLineEdit;
class QTabWidget;

namespace marivelt {

// The page view of the help window. Pages, style sheets and pictures of the
// manual live inside the compressed help file, so qthelp:// addresses are
// answered from the help engine rather than from the file system.
class HelpPageView : public QTextBrowser {
    Q_OBJECT

public:
    HelpPageView(QHelpEngine* engine, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine* engine_;
};

// The help window, "Marivelt Help": the manual's table of contents, its
// keyword index and its full-text search on three tabs, and the page view
// beside them. The search index is built with the manual. The manual is a
// Qt help collection (marivelt.qhc with marivelt.qch beside it). A
// collection that is missing or unreadable leaves the window usable: it
// shows a page saying that the manual was not found and where it looked.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    // The manual's first page, which the contents open at.
    static const QUrl& homePage();

    explicit HelpWindow(const QString& collectionFile, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Help > Contents...: shows and raises the window with the table of
    // contents and the manual's first page.
    void showContents();

    // Help > Index...: shows and raises the window with the keyword index,
    // nothing typed in its filter and the typing focus there.
    void showIndex();

    // Help > Search...: shows and raises the window with the full-text
    // search, the typing focus in its query.
    void showSearch();

    // The collection opened and holds the manual.
    bool isReady() const { return ready_; }

    // The panes have been filled; they fill in the background after the
    // collection opens.
    bool contentsReady() const { return contentsReady_; }
    bool indexReady() const { return indexReady_; }

    const QString& collectionFile() const { return collectionFile_; }

    // The parts of the window, for the tests and for the main window.
    QHelpContentModel* contentModel() const;
    QHelpIndexModel* indexModel() const;
    QHelpContentWidget* contentWidget() const { return contents_; }
    QHelpIndexWidget* indexWidget() const { return index_; }
    QLineEdit* indexFilter() const { return filter_; }
    QTabWidget* tabs() const { return tabs_; }
    QHelpSearchEngine* searchEngine() const;
    HelpPageView* pageView() const { return view_; }

    // The page shown: its address, its title and its text.
    QUrl currentPage() const;
    QString currentTitle() const;
    QString currentText() const;

private:
    QWidget* searchPage();
    void open(const QUrl& page);
    void showNotFound();
    void selectInContents(const QUrl& page);
    void bringToFront();

    QString collectionFile_;
    QHelpEngine* engine_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QHelpContentWidget* contents_ = nullptr;
    QHelpIndexWidget* index_ = nullptr;
    QLineEdit* filter_ = nullptr;
    HelpPageView* view_ = nullptr;
    bool ready_ = false;
    bool contentsReady_ = false;
    bool indexReady_ = false;
};

}  // namespace marivelt
