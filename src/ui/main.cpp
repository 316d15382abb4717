#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Marivelt");
    QMessageBox::information(nullptr, "Marivelt",
                             "Marivelt, the Mutual Fund Portfolio Analyzer.\n\n"
                             "The main window is still being built; this placeholder will give way to it.");
    return 0;
}
