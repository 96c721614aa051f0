#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>

// Presses a key in the modal dialog that opens next, where the keyboard has it: on its
// focused widget, as a user's key press arrives. For dialogs run by exec(), which blocks the
// test until the dialog ends; gives up after about five seconds without one.
inline void pressInNextModalDialog(Qt::Key key, int tries = 500)
{
    QTimer::singleShot(10, qApp, [key, tries] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (tries > 0)
                pressInNextModalDialog(key, tries - 1);
            return;
        }
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, key);
    });
}
