#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace marivelt::testing {

// The child of `parent` with this type and object name. A test that looks
// for a widget the window does not have ends at once, naming it, rather
// than going on with a null pointer.
template <typename Widget>
Widget* childNamed(const QObject* parent, const QString& name) {
    auto* widget = parent->findChild<Widget*>(name);
    if (!widget) {
        qFatal("no widget %s", qPrintable(name));
    }
    return widget;
}

}  // namespace marivelt::testing
