#include "mainwindow/frmoption.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumetra"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumetra"));
    // "Sign Setup" comes first; its OK opens the main window.
    auto *setup = new Frmoption();
    setup->atStartup = true;
    setup->show();
    return app.exec();
}
