// Builds the full-text search index of a help collection, so that the help
// window searches from its first opening and never writes beside an
// installed manual. Qt keeps the index in a folder beside the collection:
// ".<name>" for "<name>.qhc".
//
//   marivelt-help-index COLLECTION.qhc
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    // The indexer reads the pages as rich text, which needs the GUI application.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: marivelt-help-index COLLECTION.qhc\n", stderr);
        return 2;
    }
    QHelpEngineCore engine(arguments[1]);
    if (!engine.setupData()) {
        std::fprintf(stderr, "marivelt-help-index: %s\n", qPrintable(engine.error()));
        return 1;
    }
    QHelpSearchEngine search(&engine);
    QObject::connect(&search, &QHelpSearchEngine::indexingFinished, &application, &QCoreApplication::quit);
    search.reindexDocumentation();
    // Indexing a manual of a few dozen pages takes well under a second.
    QTimer::singleShot(60'000, &application, [] { QCoreApplication::exit(1); });
    return application.exec();
}
