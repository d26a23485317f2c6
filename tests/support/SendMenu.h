#pragma once
// Chooses an item of the main window's Send menu as a user does: the menu
// opens first (its opening enables Window while "FILE 01" is shown), then
// the item, which must be there and enabled.

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

inline void chooseSendItem(const char *name)
{
    MainWindow &m = mainWindow();
    QAction *send = m.menuItems.value(QStringLiteral("mnuMSSend"));
    QVERIFY(send && send->menu());
    emit send->menu()->aboutToShow();
    QAction *a = m.menuItems.value(QString::fromLatin1(name));
    QVERIFY2(a, name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
}
