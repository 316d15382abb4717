/*
 * A find bar for a plain text editor. The constructor builds one row: search box, Next, Previous,
 * a note label and a close button, and the bar starts hidden. Next, Previous, Enter and
 * Shift+Enter all lead to find. find searches from the editor's caret. When nothing is found it
 * tries once more from the opposite end, and it reports that wrap or a miss in the note. Escape
 * and the close button hide the bar and give focus back to the editor.
 */
#include "find_bar.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace marivelt {

FindBar::FindBar(QPlainTextEdit* text, QWidget* parent)
    : QWidget(parent), text_(text), words_(new QLineEdit(this)), note_(new QLabel(this)) {
    setObjectName("FindBar");
    auto* label = new QLabel("Fin&d:", this);
    label->setBuddy(words_);
    words_->setObjectName("FindText");
    words_->setClearButtonEnabled(true);
    // The filter lets eventFilter see Enter and Escape in the box before the line edit handles
    // them.
    words_->installEventFilter(this);
    auto* next = new QPushButton("&Next", this);
    next->setObjectName("FindNext");
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    auto* previous = new QPushButton("&Previous", this);
    previous->setObjectName("FindPrevious");
    connect(previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName("FindClose");
    closeButton->setText("Close");
    closeButton->setToolTip("Close the find bar (Escape)");
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
    note_->setObjectName("FindNote");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(label);
    row->addWidget(words_, 1);
    row->addWidget(next);
    row->addWidget(previous);
    row->addWidget(note_, 1);
    row->addWidget(closeButton);
    hide();
}

void FindBar::open() {
    show();
    words_->setFocus();
    words_->selectAll();
}

bool FindBar::findNext() { return find({}); }

bool FindBar::findPrevious() { return find(QTextDocument::FindBackward); }

QString FindBar::note() const { return note_->text(); }

bool FindBar::find(QTextDocument::FindFlags flags) {
    const QString words = words_->text();
    if (words.isEmpty()) {
        // Nothing to search for: the bar is shown and the box focused so the user can type. The
        // note from the last search is left as it was.
        open();
        return false;
    }
    note_->clear();
    // QPlainTextEdit::find searches from the caret and, on a match, selects it and moves the caret
    // there, so repeated calls step from match to match.
    if (text_->find(words, flags)) {
        return true;
    }
    // On round the end: from the other end of the text.
    const QTextCursor caret = text_->textCursor();
    QTextCursor end(text_->document());
    end.movePosition(flags & QTextDocument::FindBackward ? QTextCursor::End : QTextCursor::Start);
    // A forward search now starts at the top and a backward one at the end. For example, a word
    // found only above the caret is missed by the first forward search and found here.
    text_->setTextCursor(end);
    if (text_->find(words, flags)) {
        note_->setText(flags & QTextDocument::FindBackward ? "Went on from the end" : "Went on from the top");
        return true;
    }
    // Nothing found anywhere: the user's caret and selection are restored before reporting.
    text_->setTextCursor(caret);
    note_->setText("Not found");
    QApplication::beep();
    return false;
}

void FindBar::close() {
    hide();
    note_->clear();
    text_->setFocus();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == words_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                findPrevious();
            } else {
                findNext();
            }
            // Consumed, so the line edit never handles Enter itself.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace marivelt
