#include <QApplication>

#include "shell/lumbra.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The desktop entry (contrib/lumbra.desktop) the window belongs to.
    QGuiApplication::setDesktopFileName(QStringLiteral("lumbra"));
    // The main window's close ends the run; the modal loop returns first.
    theApp.InitInstance();
    return theApp.ExitInstance();
}
