#include "app/analyzer.hpp"
#include "ui/qt_text.hpp"
#include "ui/locale_number_format.hpp"
#include "ui/main_window.hpp"
#include "ui/marivelt_application.hpp"
#include "ui/qt_settings_store.hpp"
#include "ui/qt_user_interface.hpp"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>

#include <filesystem>

namespace {

// Where the program's own files are: beside it in a build, or in the
// installed data folder.
QStringList programDataDirectories() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir(programDir).filePath("../share/marivelt")};
}

QString helpCollection() {
    for (const QString& directory : programDataDirectories()) {
        const QString file = QDir(directory).filePath("marivelt.qhc");
        if (QFileInfo::exists(file)) {
            return QDir::cleanPath(file);
        }
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath("marivelt.qhc");
}

}  // namespace

int main(int argc, char* argv[]) {
    marivelt::MariveltApplication application(argc, argv);
    // The settings file is named after both: ~/.config/Marivelt/Marivelt.conf on Linux.
    QApplication::setOrganizationName("Marivelt");
    QApplication::setApplicationName("Marivelt");
    // The desktop matches the windows to the installed entry of this name.
    QApplication::setDesktopFileName(MARIVELT_APP_ID);
    // Every window shows the program's icon, the picture installed for the desktop.
    QApplication::setWindowIcon(QIcon(":/marivelt.svg"));
    // The window was laid out for a small, narrow type.
    QFont font = QApplication::font();
    font.setPointSize(8);
    font.setStretch(QFont::SemiCondensed);
    QApplication::setFont(font);

    marivelt::QtUserInterface ui;
    application.showFailuresThrough(ui);
    marivelt::Analyzer analyzer(ui, std::filesystem::current_path(), marivelt::numberFormatOf(QLocale()));
    std::vector<std::filesystem::path> tableDirectories;
    for (const QString& directory : programDataDirectories()) {
        tableDirectories.push_back(marivelt::pathOf(directory));
    }
    analyzer.setTableDirectories(tableDirectories);
    marivelt::QtSettingsStore settings;
    analyzer.useSettings(settings);

    marivelt::MainWindow window(analyzer, helpCollection());
    ui.setWindow(&window);
    ui.setProgressSink([&window](const QString& text, bool visible) { window.showProgress(text, visible); });
    ui.setRedraw([&window] { window.refresh(); });
    // The default list loads before the window shows, so it opens with its funds analysed.
    analyzer.start();
    window.refresh();
    window.show();
    return QApplication::exec();
}
