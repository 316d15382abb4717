/*
 * Builds the help window around one QHelpEngine opened read-only on a collection file. The engine
 * supplies the contents, index and search widgets, which sit on three tabs. HelpPageView renders
 * each page by fetching its qthelp data from the same engine. Every navigation goes through
 * open(). The content and index models fill in the background, and their signals set
 * contentsReady_ and indexReady_, which gate selection and filtering. ready_ is decided once in
 * the constructor and chooses between the home page and the not-found page.
 */
#include "help_window.hpp"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace marivelt {
namespace {

// HTML shown when the engine holds no page for a qthelp address; the address is escaped so any
// markup in it shows as text.
QString pageNotInManual(const QUrl& page) {
    return QStringLiteral(
               "<html><head><title>Page not found</title></head><body>"
               "<h1>Page not found</h1>"
               "<p>The page <code>%1</code> is not part of the Marivelt manual.</p>"
               "</body></html>")
        .arg(page.toString().toHtmlEscaped());
}

}  // namespace

HelpPageView::HelpPageView(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    // QTextBrowser would hand qthelp:// links to the desktop along with web
    // addresses; the manual's own links must stay here.
    setOpenLinks(false);
    // With openLinks off every click arrives here. qthelp links go to setSource, which fetches
    // through loadResource. Any other scheme goes to the desktop's default handler.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme() == QLatin1String("qthelp")) {
            setSource(link);
        } else {
            QDesktopServices::openUrl(link);
        }
    });
}

// Pages, style sheets and pictures with a qthelp address are all answered from the engine;
// everything else is left to QTextBrowser.
QVariant HelpPageView::loadResource(int type, const QUrl& name) {
    if (name.scheme() != QLatin1String("qthelp")) {
        return QTextBrowser::loadResource(type, name);
    }
    // The engine looks files up by path, so "page.html#part" is fetched as "page.html".
    const QByteArray data = engine_->fileData(name.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery));
    // Only an HTML resource gets the message page; a missing picture or style sheet comes back as
    // empty data.
    if (data.isEmpty() && type == QTextDocument::HtmlResource) {
        // A blank page would look like a fault of the window; say what is missing.
        return pageNotInManual(name);
    }
    return data;
}

const QUrl& HelpWindow::homePage() {
    // Built once, on the first call.
    static const QUrl page(QStringLiteral("qthelp://org.marivelt.manual/doc/overview.html"));
    return page;
}

HelpWindow::HelpWindow(const QString& collectionFile, QWidget* parent)
    : QMainWindow(parent), collectionFile_(collectionFile) {
    // A window of its own, even when the main window owns it.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Marivelt Help"));
    // The width 900 matches the splitter's 260 + 640 below.
    resize(900, 640);

    // The engine is the window's first child, so it is destroyed before the
    // panes it updates from its background threads.
    engine_ = new QHelpEngine(collectionFile_, this);
    // The installed collection may sit in a folder the user cannot write;
    // the window only reads it.
    engine_->setReadOnly(true);

    // The engine's own widgets are used, so they stay tied to its content and index models.
    contents_ = engine_->contentWidget();
    contents_->setObjectName(QStringLiteral("helpContents"));
    contents_->setHeaderHidden(true);
    index_ = engine_->indexWidget();
    index_->setObjectName(QStringLiteral("helpIndex"));

    // Created without a parent; the layout below makes it a child of indexPage, which showIndex
    // relies on to find the Index tab.
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("helpIndexFilter"));
    filter_->setClearButtonEnabled(true);
    filter_->setPlaceholderText(QStringLiteral("Type part of a keyword"));
    auto* filterLabel = new QLabel(QStringLiteral("&Look for:"));
    filterLabel->setBuddy(filter_);

    auto* indexPage = new QWidget;
    indexPage->setObjectName(QStringLiteral("helpIndexPage"));
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexLayout->addWidget(filterLabel);
    indexLayout->addWidget(filter_);
    indexLayout->addWidget(index_);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    tabs_->addTab(contents_, QStringLiteral("&Contents"));
    tabs_->addTab(indexPage, QStringLiteral("&Index"));
    tabs_->addTab(searchPage(), QStringLiteral("&Search"));

    view_ = new HelpPageView(engine_);
    view_->setObjectName(QStringLiteral("helpPageView"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("helpSplitter"));
    splitter->addWidget(tabs_);
    splitter->addWidget(view_);
    // Only the page view stretches when the window is resized; the tab pane keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);

    auto* toolBar = addToolBar(QStringLiteral("Navigation"));
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setMovable(false);
    QAction* back = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), view_,
                                       &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // Both arrows start disabled and follow the view's backwardAvailable and forwardAvailable
    // signals.
    back->setEnabled(false);
    QAction* forward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"),
                                          view_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    // Home goes through open(), so pressing it on the home page reloads it and returns to its top.
    toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"), this,
                       [this] { open(homePage()); });
    connect(view_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(view_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    connect(contents_, &QHelpContentWidget::linkActivated, this, &HelpWindow::open);
    connect(index_, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { open(document.url); });
    // A keyword on several pages opens the first; the manual gives each keyword one page.
    connect(index_, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) {
                    open(documents.first().url);
                }
            });
    // Filtering follows every keystroke.
    connect(filter_, &QLineEdit::textChanged, index_, [this](const QString& text) { index_->filterIndices(text); });
    // Enter activates the highlighted keyword, which reaches open() through documentActivated or
    // documentsActivated.
    connect(filter_, &QLineEdit::returnPressed, index_, &QHelpIndexWidget::activateCurrentItem);
    // Links followed inside the pages move the selection in the contents too.
    connect(view_, &QTextBrowser::sourceChanged, this, &HelpWindow::selectInContents);

    // The panes fill in the background once the collection is open.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        // The page may have opened before the contents existed, so the page already shown is
        // selected now.
        contentsReady_ = true;
        // Expands the top-level entries only.
        contents_->expandToDepth(0);
        selectInContents(view_->source());
    });
    connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, this, [this] {
        indexReady_ = true;
        // A rebuilt index shows every keyword; keep what the user typed applied.
        if (!filter_->text().isEmpty()) {
            // An empty filter is skipped, since a rebuilt index already shows every keyword.
            index_->filterIndices(filter_->text());
        }
    });

    // Only a file that exists is opened: a missing one is not created.
    if (QFileInfo(collectionFile_).isFile() && engine_->setupData()) {
        // An opened collection counts as ready only if it holds data for the home page; when
        // setupData fails, ready_ stays false.
        ready_ = !engine_->fileData(homePage()).isEmpty();
    }
    if (ready_) {
        open(homePage());
    } else {
        showNotFound();
    }
}

HelpWindow::~HelpWindow() = default;

// The search engine's own query and result panes: words, phrases in quotes
// and wildcards, each page found listed with its title and opened on a click.
QWidget* HelpWindow::searchPage() {
    QHelpSearchEngine* search = engine_->searchEngine();
    auto* query = search->queryWidget();
    query->setObjectName(QStringLiteral("helpSearchQuery"));
    auto* results = search->resultWidget();
    results->setObjectName(QStringLiteral("helpSearchResults"));
    // The query widget's search signal carries no query, so the text is read from the widget when
    // the signal fires.
    connect(query, &QHelpSearchQueryWidget::search, search, [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::open);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("helpSearchPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(query);
    layout->addWidget(results, 1);
    return page;
}

void HelpWindow::showSearch() {
    bringToFront();
    // The search tab is found as the parent of the query widget, which is the page built in
    // searchPage.
    tabs_->setCurrentWidget(engine_->searchEngine()->queryWidget()->parentWidget());
    engine_->searchEngine()->queryWidget()->setFocus();
}

QHelpSearchEngine* HelpWindow::searchEngine() const { return engine_->searchEngine(); }

// Every call reopens the home page, replacing whatever page was shown.
void HelpWindow::showContents() {
    bringToFront();
    tabs_->setCurrentWidget(contents_);
    if (ready_) {
        open(homePage());
    } else {
        showNotFound();
    }
    contents_->setFocus();
}

void HelpWindow::showIndex() {
    bringToFront();
    // The filter's parent is the index page built in the constructor.
    tabs_->setCurrentWidget(filter_->parentWidget());
    filter_->clear();
    // Before the index exists there is nothing to filter, and the indexCreated handler applies no
    // filter to the now empty text.
    if (indexReady_) {
        index_->filterIndices(QString());
    }
    filter_->setFocus();
}

QHelpContentModel* HelpWindow::contentModel() const { return engine_->contentModel(); }

QHelpIndexModel* HelpWindow::indexModel() const { return engine_->indexModel(); }

QUrl HelpWindow::currentPage() const { return view_->source(); }

QString HelpWindow::currentTitle() const { return view_->documentTitle(); }

QString HelpWindow::currentText() const { return view_->toPlainText(); }

void HelpWindow::open(const QUrl& page) {
    // The comparison includes the fragment, so only the same address with the same anchor takes
    // this branch.
    if (page == view_->source()) {
        // setSource ignores the page shown; coming back to it starts at its top.
        view_->reload();
        view_->scrollToAnchor(page.fragment());
        return;
    }
    // setSource fetches through loadResource and emits sourceChanged, which moves the contents
    // selection.
    view_->setSource(page);
}

void HelpWindow::showNotFound() {
    const QFileInfo file(collectionFile_);
    // The absolute path with native separators, escaped for HTML, shows exactly where the
    // collection was looked for.
    const QString place = QDir::toNativeSeparators(file.absoluteFilePath()).toHtmlEscaped();
    QString html = QStringLiteral(
                       "<html><head><title>Manual not found</title></head><body>"
                       "<h1>The Marivelt manual was not found</h1>"
                       "<p>Marivelt looked for its help collection here:</p>"
                       "<p><code>%1</code></p>")
                       .arg(place);
    // A file at that path means setupData failed or the home page was missing, so this paragraph
    // names both causes.
    if (file.exists()) {
        html += QStringLiteral(
            "<p>A file of that name is there, but it is not a help collection Marivelt can read, "
            "or the manual <code>marivelt.qch</code> is missing beside it.</p>");
    }
    html += QStringLiteral(
        "<p>The manual is the pair of files <code>marivelt.qhc</code> and <code>marivelt.qch</code>, "
        "installed beside the program or in its data folder (<code>share/marivelt</code>). "
        "Reinstalling Marivelt puts them back.</p></body></html>");
    view_->setHtml(html);
}

void HelpWindow::selectInContents(const QUrl& page) {
    // Until the contents model is built nothing can be selected; its contentsCreated handler calls
    // this again.
    if (!contentsReady_ || page.isEmpty()) {
        return;
    }
    // A page with no entry in the contents gives an invalid index and leaves the selection as it
    // was.
    const QModelIndex item = contents_->indexOf(page);
    if (item.isValid()) {
        contents_->setCurrentIndex(item);
        contents_->scrollTo(item);
    }
}

void HelpWindow::bringToFront() {
    // A minimized window is restored first, because show() alone would leave it minimized.
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

}  // namespace marivelt
