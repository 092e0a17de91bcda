#include "main/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>

void SetProgramIdentity()
{
    QApplication::setApplicationName("Quarn 2015");
    QGuiApplication::setDesktopFileName(kDesktopEntryName);
    // Set once here, every window, dialog and child window of the frame takes it.
    QApplication::setWindowIcon(QIcon(kProgramIconResource));
}
