#include "keyboard_walk.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

namespace marivelt::testing {
namespace {

// One item the user reaches with Alt and a letter.
struct AltItem {
    QKeySequence keys;
    QString name;
};

// The tab page each tab widget shows; a tab widget not named shows its current page.
using PageChoice = QHash<const QTabWidget*, int>;

template <typename Widget>
QList<Widget*> ownWidgets(QWidget* window) {
    QList<Widget*> own;
    for (Widget* widget : window->findChildren<Widget*>()) {
        if (widget->window() == window) {
            own << widget;
        }
    }
    return own;
}

// Whether `widget` shows when each tab widget shows the page `pages` gives it.
bool onShownPages(const QWidget* widget, const QWidget* window, const PageChoice& pages) {
    for (const QWidget* child = widget; child && child != window; child = child->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(child->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(const_cast<QWidget*>(child)) != pages.value(tabs, tabs->currentIndex())) {
            return false;
        }
    }
    return true;
}

void addItem(QList<AltItem>& items, const QString& kind, const QString& caption) {
    const QKeySequence keys = QKeySequence::mnemonic(caption);
    if (!keys.isEmpty()) {
        items.append({keys, QString("%1 \"%2\"").arg(kind, caption)});
    }
}

// A standard button ("Close", "Cancel", "OK") takes its words from the
// desktop, and the common desktops give it its first letter ("&Close").
void addButton(QList<AltItem>& items, QAbstractButton* button) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
    const bool standard = box && box->standardButton(button) != QDialogButtonBox::NoButton;
    if (standard && QKeySequence::mnemonic(button->text()).isEmpty() && !button->text().isEmpty()) {
        items.append({QKeySequence::mnemonic('&' + button->text()),
                      QString("standard button \"%1\" (\"&%1\" on some desktops)").arg(button->text())});
        return;
    }
    addItem(items, "button", button->text());
}

void addClashes(const QString& scope, const QList<AltItem>& items, QStringList& clashes) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            if (items[i].keys == items[j].keys) {
                clashes << QString("%1: %2 opens both %3 and %4")
                               .arg(scope, items[i].keys.toString(QKeySequence::PortableText), items[i].name,
                                    items[j].name);
            }
        }
    }
}

QString scopeName(const QWidget* window) {
    return window->windowTitle().trimmed().isEmpty() ? window->objectName() : window->windowTitle().trimmed();
}

// The window's own items while the tab widgets show `pages`.
QList<AltItem> windowItems(QWidget* window, const PageChoice& pages) {
    QList<AltItem> items;
    for (QMenuBar* bar : ownWidgets<QMenuBar>(window)) {
        for (const QAction* action : bar->actions()) {
            if (action->isVisible() && !action->isSeparator()) {
                addItem(items, action->menu() ? "menu" : "menu bar item", action->text());
            }
        }
    }
    for (const QTabWidget* tabs : ownWidgets<QTabWidget>(window)) {
        if (onShownPages(tabs, window, pages)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabVisible(tab)) {
                    addItem(items, "tab", tabs->tabText(tab));
                }
            }
        }
    }
    for (QAbstractButton* button : ownWidgets<QAbstractButton>(window)) {
        if (onShownPages(button, window, pages)) {
            addButton(items, button);
        }
    }
    for (const QGroupBox* group : ownWidgets<QGroupBox>(window)) {
        if (onShownPages(group, window, pages)) {
            addItem(items, "group", group->title());
        }
    }
    for (const QLabel* label : ownWidgets<QLabel>(window)) {
        if (label->buddy() && onShownPages(label, window, pages)) {
            addItem(items, "label", label->text());
        }
    }
    return items;
}

void addMenuClashes(const QString& scope, QMenu* menu, QSet<QMenu*>& checked, QStringList& clashes) {
    if (checked.contains(menu)) {
        return;
    }
    checked.insert(menu);
    const QString name = scope + " > " + (menu->title().isEmpty() ? menu->objectName() : menu->title());
    QList<AltItem> items;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator()) {
            addItem(items, "item", action->text());
            if (action->menu()) {
                addMenuClashes(name, action->menu(), checked, clashes);
            }
        }
    }
    addClashes(name, items, clashes);
}

QWidget* endOfProxies(QWidget* widget) {
    while (widget->focusProxy()) {
        widget = widget->focusProxy();
    }
    return widget;
}

// The control the user sees for the focused widget: the outermost widget
// within the window that hands its focus on to it. A button box hands its
// focus to its default button, which stays a control of its own.
QWidget* stopOf(QWidget* focused, const QWidget* window) {
    QWidget* stop = focused;
    for (QWidget* outer = focused->parentWidget(); outer && outer != window; outer = outer->parentWidget()) {
        if (endOfProxies(outer) == focused && !qobject_cast<QDialogButtonBox*>(outer)) {
            stop = outer;
        }
    }
    return stop;
}

// Whether the user sees the control: shown, of some size, within its
// parents and not under another widget.
bool isSeen(QWidget* stop) {
    QWidget* focused = endOfProxies(stop);
    QWidget* window = focused->window();
    QRect shown(focused->mapTo(window, QPoint(0, 0)), focused->size());
    for (const QWidget* parent = focused->parentWidget(); parent != window; parent = parent->parentWidget()) {
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    shown &= window->rect();
    if (!focused->isVisible() || shown.isEmpty()) {
        return false;
    }
    const QWidget* top = window->childAt(shown.center());
    return top && (top == focused || focused->isAncestorOf(top));
}

struct Place {
    QRect rect;
    int centre() const { return rect.center().y(); }
};

// Where the focus shows: a tab widget's place is its tab bar's.
Place placeOf(QWidget* stop) {
    const QWidget* focused = endOfProxies(stop);
    return {QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size())};
}

// Whether `a` comes before `b` in reading order.
bool readsBefore(QWidget* a, QWidget* b) {
    const Place first = placeOf(a);
    const Place second = placeOf(b);
    const int halfRow = std::min(first.rect.height(), second.rect.height()) / 2;
    if (std::abs(first.centre() - second.centre()) <= halfRow) {
        return first.rect.left() < second.rect.left();
    }
    return first.centre() < second.centre();
}

QStringList namesOf(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets) {
        names << describe(widget);
    }
    return names;
}

}  // namespace

QString describe(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) {
        return widget->objectName();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return QString("%1 \"%2\"").arg(widget->metaObject()->className(), button->text());
    }
    return widget->metaObject()->className();
}

QStringList altLetterClashes(QWidget* window) {
    const QString scope = scopeName(window);
    QStringList clashes;
    QList<PageChoice> choices{PageChoice{}};
    for (const QTabWidget* tabs : ownWidgets<QTabWidget>(window)) {
        for (int page = 0; page < tabs->count(); ++page) {
            choices.append(PageChoice{{tabs, page}});
        }
    }
    for (const PageChoice& pages : choices) {
        addClashes(scope, windowItems(window, pages), clashes);
    }

    QSet<QMenu*> checked;
    for (QMenuBar* bar : ownWidgets<QMenuBar>(window)) {
        for (const QAction* action : bar->actions()) {
            if (action->menu()) {
                addMenuClashes(scope, action->menu(), checked, clashes);
            }
        }
    }
    // Context menus are windows of their own, children of a widget of this one.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->parentWidget() && menu->parentWidget()->window() == window) {
            addMenuClashes(scope, menu, checked, clashes);
        }
    }
    clashes.removeDuplicates();
    return clashes;
}

QList<QWidget*> tabCycle(QWidget* window, Qt::Key key) {
    window->show();
    window->raise();
    window->activateWindow();
    // Not QTest::qWaitForWindowActive: a window owned by an active one counts as active there.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        qFatal("%s does not become active", qPrintable(describe(window)));
    }
    // A control may keep Tab for a while to move within itself (a table
    // from cell to cell, a help page from link to link) as long as it then
    // lets go; one that never does traps the user.
    constexpr int kMostPressesWithin = 300;
    QList<QWidget*> stops;
    int pressesWithin = 0;
    while (pressesWithin < kMostPressesWithin) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window, key);
        if (!QApplication::focusWidget()) {
            break;
        }
        QWidget* stop = stopOf(QApplication::focusWidget(), window);
        if (!stops.isEmpty() && stops.back() == stop) {
            ++pressesWithin;
            continue;
        }
        pressesWithin = 0;
        const qsizetype earlier = stops.indexOf(stop);
        if (earlier >= 0) {
            return stops.mid(earlier);
        }
        stops << stop;
    }
    // Tab stayed on the last stop: the cycle ends in it.
    return stops.isEmpty() ? stops : stops.mid(stops.size() - 1);
}

bool goesBackTheSameWay(const QList<QWidget*>& tab, const QList<QWidget*>& backtab) {
    if (tab.size() != backtab.size()) {
        return false;
    }
    QList<QWidget*> forwards(backtab.rbegin(), backtab.rend());
    for (qsizetype start = 0; start < forwards.size(); ++start) {
        if (forwards.mid(start) + forwards.mid(0, start) == tab) {
            return true;
        }
    }
    return tab.isEmpty();
}

QList<QWidget*> tabReachable(QWidget* window) {
    QList<QWidget*> reachable;
    for (QWidget* widget : ownWidgets<QWidget>(window)) {
        if (widget->isVisible() && widget->isEnabled() && !widget->focusProxy() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            QWidget* stop = stopOf(widget, window);
            if (!reachable.contains(stop)) {
                reachable << stop;
            }
        }
    }
    return reachable;
}

QStringList tabFaults(QWidget* window, const QList<QWidget*>& cycle, const QStringList& order) {
    const QString scope = scopeName(window);
    QStringList faults;
    for (QWidget* stop : cycle) {
        if (!isSeen(stop)) {
            faults << QString("%1: Tab stops on hidden %2").arg(scope, describe(stop));
        }
        if (!stop->isEnabled()) {
            faults << QString("%1: Tab stops on disabled %2").arg(scope, describe(stop));
        }
    }
    const QList<QWidget*> reachable = tabReachable(window);
    if (cycle.size() == 1 && reachable.size() > 1) {
        faults << QString("%1: Tab stays on %2").arg(scope, describe(cycle.front()));
    }
    for (const QWidget* control : reachable) {
        if (!cycle.contains(control)) {
            faults << QString("%1: Tab never reaches %2").arg(scope, describe(control));
        }
    }
    if (cycle.size() < 2) {
        return faults;
    }

    // The cycle from its first control: the one `order` names first, or the
    // first in reading order.
    QStringList names = namesOf(cycle);
    const auto first = order.isEmpty() ? std::min_element(cycle.begin(), cycle.end(), readsBefore) - cycle.begin()
                                       : std::max<qsizetype>(names.indexOf(order.front()), 0);
    QList<QWidget*> fromFirst = cycle.mid(first) + cycle.mid(0, first);
    names = namesOf(fromFirst);
    if (!order.isEmpty()) {
        if (names != order) {
            faults << QString("%1: Tab goes %2\n  rather than %3").arg(scope, names.join(", "), order.join(", "));
        }
        return faults;
    }
    for (qsizetype i = 1; i < fromFirst.size(); ++i) {
        if (readsBefore(fromFirst[i], fromFirst[i - 1])) {
            faults << QString("%1: Tab goes back from %2 to %3").arg(scope, names[i - 1], names[i]);
        }
    }
    return faults;
}

}  // namespace marivelt::testing
