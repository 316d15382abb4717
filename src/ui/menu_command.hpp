#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

#include <utility>

namespace marivelt {

// Adds a command to a menu: its caption (with its Alt letter), an object
// name by which tests find it, a shortcut, and what it does, run with
// `receiver` as the context that ends the connection with it.
template <typename Slot>
QAction* addMenuCommand(QMenu* menu, QObject* receiver, const QString& caption, const QString& name,
                        const QKeySequence& keys, Slot&& slot) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, receiver, std::forward<Slot>(slot));
    return action;
}

}  // namespace marivelt
