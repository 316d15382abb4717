#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QRect;
class QWidget;

namespace marivelt {

// The three linked browsing controls of the setup windows: a drive box
// (Drive1), a folder box (Dir1) and a file box (File1) that lists the
// folder's files matching a pattern. Choosing a drive moves the folder box
// there; entering a folder refills the file box. Only bare file names come
// out: the folder shown is never recorded.
class FolderBrowser : public QObject {
    Q_OBJECT

public:
    FolderBrowser(QWidget* parent, const QString& pattern, const QString& startFolder);

    void place(const QRect& drives, const QRect& folders, const QRect& files);

    QString folder() const { return folder_; }
    void setFolder(const QString& folder);

    // The file box's names, from the first to the last.
    QStringList fileNames() const;

signals:
    void fileClicked(const QString& name);
    // Enter pressed on a file of the file box. The key goes on to the
    // window as well, so a dialog's default button still answers it.
    void fileEntered(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void showDriveOf(const QString& folder);
    void fillFolders();
    void fillFiles();

    QString pattern_;
    QString folder_;
    QComboBox* drives_;
    QListWidget* folders_;
    QListWidget* files_;
};

}  // namespace marivelt
