/*
 * Runs a drive combo box and two list boxes, created on a parent widget, as a small file browser.
 * setFolder is the only way the folder changes. It makes the path absolute and clean, selects the
 * drive entry that holds it, then refills the folder list and the file list from disk. Choosing a
 * drive entry or activating a folder entry both go through setFolder. Clicking a file, or pressing
 * Enter on the current one, emits its bare name. The drive entries are filled once, in the
 * constructor.
 */
#include "folder_browser.hpp"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QStandardPaths>
#include <QStyle>

namespace marivelt {
namespace {

// Activating this entry joins ".." to the current folder, and setFolder's cleanPath then folds
// that into the parent folder.
constexpr const char* kParentFolder = "..";

// Without drive letters there is nothing to pick a drive from, so the drive
// box offers the places a user starts browsing from instead: the file
// system's roots (the drives, where there are any), the home folder and the
// standard folders for documents, the desktop and downloads that exist.
QStringList startingPlaces() {
    QStringList places;
    // QDir::drives gives the file system roots: drive letters on Windows, a single "/" on
    // Unix-like systems.
    for (const QFileInfo& drive : QDir::drives()) {
        places << drive.absoluteFilePath();
    }
    places << QDir::homePath();
    for (const auto location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::DesktopLocation, QStandardPaths::DownloadLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // A standard location that is unknown (empty) or not present on disk is left out.
        if (!path.isEmpty() && QDir(path).exists()) {
            places << QDir::cleanPath(path);
        }
    }
    // Two entries can name the same path, such as a standard folder equal to the home folder. Only
    // the first is kept, so the order above decides where it appears.
    places.removeDuplicates();
    return places;
}

bool isWithin(const QString& folder, const QString& place) {
    // Matches whole path components. With place "/home/u", the folder "/home/u/docs" is within it
    // but "/home/u2" is not, because a "/" is added before the prefix test. A root such as "/"
    // already ends with one.
    return folder == place || folder.startsWith(place.endsWith('/') ? place : place + '/');
}

QListWidget* listBox(QWidget* parent, const QString& name) {
    auto* box = new QListWidget(parent);
    box->setObjectName(name);
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->setIconSize(QSize(16, 16));
    return box;
}

}  // namespace

FolderBrowser::FolderBrowser(QWidget* parent, const QString& pattern, const QString& startFolder)
    : QObject(parent),
      pattern_(pattern),
      drives_(new QComboBox(parent)),
      folders_(listBox(parent, "Dir1")),
      files_(listBox(parent, "File1")) {
    drives_->setObjectName("Drive1");
    fillDrives();
    connect(drives_, &QComboBox::activated, this,
            [this](int index) { setFolder(drives_->itemData(index).toString()); });
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Relative to the current folder, so ".." moves up one level once setFolder cleans the
        // path.
        setFolder(QDir(folder_).filePath(item->text()));
    });
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
    files_->installEventFilter(this);
    setFolder(startFolder);
}

bool FolderBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files_ && event->type() == QEvent::KeyPress && files_->currentItem()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit fileEntered(files_->currentItem()->text());
        }
    }
    return QObject::eventFilter(watched, event);
}

void FolderBrowser::place(const QRect& drives, const QRect& folders, const QRect& files) {
    drives_->setGeometry(drives);
    folders_->setGeometry(folders);
    files_->setGeometry(files);
}

void FolderBrowser::setFolder(const QString& folder) {
    // A relative path resolves against the process's current directory. cleanPath drops "." and
    // ".." parts and doubled separators.
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    // showDriveOf and both fills read folder_, so it must be set first.
    showDriveOf(folder_);
    fillFolders();
    fillFiles();
}

QStringList FolderBrowser::fileNames() const {
    QStringList names;
    for (int row = 0; row < files_->count(); ++row) {
        names << files_->item(row)->text();
    }
    return names;
}

void FolderBrowser::fillDrives() {
    for (const QString& place : startingPlaces()) {
        drives_->addItem(QDir::toNativeSeparators(place), place);
    }
}

// The drive box shows the place that holds the folder, the closest one
// when several do (the home folder rather than the root).
void FolderBrowser::showDriveOf(const QString& folder) {
    int best = -1;
    for (int index = 0; index < drives_->count(); ++index) {
        const QString place = drives_->itemData(index).toString();
        // The longest matching place wins. For "/home/u/docs", both "/" and "/home/u" match, and
        // "/home/u" is shown.
        if (isWithin(folder, place) && (best < 0 || place.size() > drives_->itemData(best).toString().size())) {
            best = index;
        }
    }
    // If no place holds the folder, best stays -1 and the box shows no entry.
    drives_->setCurrentIndex(best);
}

void FolderBrowser::fillFolders() {
    folders_->clear();
    folders_->setToolTip(QDir::toNativeSeparators(folder_));
    const QDir dir(folder_);
    const QIcon icon = folders_->style()->standardIcon(QStyle::SP_DirIcon);
    // A root has no parent, so it gets no ".." entry.
    if (!dir.isRoot()) {
        folders_->addItem(new QListWidgetItem(icon, kParentFolder));
    }
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        folders_->addItem(new QListWidgetItem(icon, name));
    }
}

void FolderBrowser::fillFiles() {
    files_->clear();
    const QDir dir(folder_);
    // One glob pattern such as "*.lst". Hidden files are listed too, sorted by name without regard
    // to case.
    files_->addItems(dir.entryList({pattern_}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

}  // namespace marivelt
