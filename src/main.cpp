#include "mainwindow/SignSetupWindow.h"
#include "platform/Seam.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::nameApplication();
    // "Sign Setup" comes first; its OK opens the main window.
    if (!ShowSignSetupAtStart())
        return 1;
    return app.exec();
}
