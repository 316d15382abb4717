#pragma once

#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace marivelt {

// A bar under a text for finding words in it: a box for the words, Next and
// Previous, and a note when the words are not there. A search goes on round
// the end of the text. In the box, Enter finds the next place and
// Shift+Enter the previous one; Escape closes the bar and returns to the text.
class FindBar : public QWidget {
    Q_OBJECT

public:
    FindBar(QPlainTextEdit* text, QWidget* parent = nullptr);

    // Shows the bar with the words selected, ready to be typed over.
    void open();

    // Select the next or previous place of the words from the caret; with
    // no words typed yet, open the bar instead. Return whether they were found.
    bool findNext();
    bool findPrevious();

    // What the bar says about the last search: empty, or why nothing was selected.
    QString note() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool find(QTextDocument::FindFlags flags);
    void close();

    QPlainTextEdit* text_;
    QLineEdit* words_;
    QLabel* note_;
};

}  // namespace marivelt
