// WINQUARN2015: the windowed program.
#include <clocale>

#include <QApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>

#include "StaleFiles.h"
#include "main/ProgramIdentity.h"
#include "main/TMainForm.h"
#include "support/AccessibleControls.h"

namespace {

// Where the program took its engine module and help pages from, and the project it shows once
// its window is up: for checking an installation (QT_LOGGING_RULES="quarn.start.info=true").
// Silent unless asked for.
Q_LOGGING_CATEGORY(lcStart, "quarn.start", QtWarningMsg)

QString Text(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetProgramIdentity();
    // Before any window is made: each control keeps the interface it is first shown with.
    InstallControlAccessibility();
    // Every number in a file is written and read with "."; Qt may have taken the user's.
    std::setlocale(LC_NUMERIC, "C");

    TMainForm mainForm;
    mainForm.show();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    mainForm.FormShow(arguments);
    // What killed runs left in the temporary folder; a project's own leftovers go when it
    // is opened.
    RemoveStaleFiles({});
    QTimer::singleShot(0, &mainForm, [&mainForm] {
        qCInfo(lcStart).noquote() << "engine module:"
                                  << Text(mainForm.EngineFolder() / kEngineModuleName);
        qCInfo(lcStart).noquote() << "help pages:" << Text(mainForm.HelpFolder());
        qCInfo(lcStart).noquote() << "shown:" << mainForm.windowTitle();
    });
    return QApplication::exec();
}
