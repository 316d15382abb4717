#pragma once

#include <QList>
#include <QStringList>
#include <Qt>

class QWidget;

namespace marivelt::testing {

// Every Alt letter the user can press at one time in `window` names one
// item. The window's scope holds its menu bar titles, the titles of its
// tabs, its buttons, its group boxes and its labels with buddies; a tab
// page's items count with the page, checked once for each page shown. The
// items of each drop-down menu (and of each context menu the window owns)
// form a scope of their own. Widgets hidden for the moment count, as they
// show later. One line for each clash: the scope, the letter, both items.
QStringList altLetterClashes(QWidget* window);

// The stops of Tab in `window`, shown and active, as the user meets them:
// Tab pressed over and over until a control comes round again. A stop is the
// control the user sees (a spin box rather than its text field). A control
// that keeps Tab for a while (a help page going from link to link) is one
// stop; one that keeps it for good ends the cycle alone. With Key_Backtab,
// the stops of Shift+Tab.
QList<QWidget*> tabCycle(QWidget* window, Qt::Key key = Qt::Key_Tab);

// Whether Shift+Tab's cycle is Tab's gone backwards, from any stop.
bool goesBackTheSameWay(const QList<QWidget*>& tab, const QList<QWidget*>& backtab);

// The controls Tab should stop at: shown, enabled, taking focus by Tab.
QList<QWidget*> tabReachable(QWidget* window);

// The faults of a Tab cycle: a stop on a widget the user cannot see (hidden,
// of no size, outside its parents or under another widget) or on a disabled
// one, Tab staying on one control, a control Tab never reaches, and a step against
// reading order. Reading order is top to bottom by rows (widgets whose
// vertical centres lie within half the smaller height of each other share a
// row), left to right within a row; when `order` names the controls'
// object names, the cycle must follow that order instead, starting at its
// first control.
QStringList tabFaults(QWidget* window, const QList<QWidget*>& cycle, const QStringList& order = {});

// A widget as a message names it: its object name, or its class and text.
QString describe(const QWidget* widget);

}  // namespace marivelt::testing
