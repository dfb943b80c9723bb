// Korvelt-2020: the desktop front end. The start-up window prepares the
// reference data and asks for the units; the main window follows.
#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/folderlock.h"
#include "gui/base/forms.h"
#include "gui/base/guardedapp.h"
#include "gui/mainwin/mainform.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/globals.h"
#include "gui/project/routines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// KORVELT_STARTUP_BENCH=1: choose I-P units, press Begin, report the time
// from launch to the main window shown and quit. No box waits for an answer.
bool StartupBench()
{
    const char* v = std::getenv("KORVELT_STARTUP_BENCH");
    return v != nullptr && *v != '\0' && *v != '0';
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    korvelt::GuardedApplication app(argc, argv);
    korvelt::SetFileErrorReporter([](const korvelt::FileError& e) { korvelt::ReportFileError(e); });
    korvelt::WireMainwinHooks();

    korvelt::ScriptedDialogs quiet;
    const bool bench = StartupBench();
    if (bench)
        korvelt::SetDialogs(&quiet);

    // Before any window: the start-up window already writes working files.
    // Without the lock a second program could share the working files
    // unseen: a folder that gives none is refused as one in use is.
    korvelt::ProgramFolderLock lock;
    const auto state = lock.take(korvelt::AppDir());
    if (state != korvelt::ProgramFolderLock::State::Held) {
        const bool inUse = state == korvelt::ProgramFolderLock::State::InUse;
        const std::string text = inUse ? korvelt::FolderInUseText(korvelt::AppDir())
                                       : korvelt::FolderNotLockedText(korvelt::AppDir(), lock.error());
        std::fprintf(stderr, "korvelt: %s\n", text.c_str());
        korvelt::Dialogs().messageBox(QString::fromStdString(text), korvelt::msg::OkOnly | korvelt::msg::Critical,
                                      inUse ? QStringLiteral("Korvelt is already running")
                                            : QStringLiteral("Program folder not locked"));
        korvelt::SetDialogs(nullptr);
        return 3;
    }

    korvelt::mainform& start = korvelt::form<korvelt::mainform>();
    start.show();
    if (bench) {
        QTimer::singleShot(0, [&] {
            // Units chosen without the question about the default file.
            start.unitnum_MouseDown(1);
            korvelt::Globals().UnitsFlag = 1;
            start.continue_Click();
            QApplication::processEvents();
            const bool shown = korvelt::form<korvelt::mainmenu>().isVisible();
            std::printf("startup_ms %lld main_window_shown %d\n", static_cast<long long>(clock.elapsed()),
                        shown ? 1 : 0);
            std::fflush(stdout);
            QCoreApplication::exit(shown ? 0 : 1);
        });
    }
    const int status = app.exec();
    korvelt::FormRegistry::unloadAll();
    korvelt::SetDialogs(nullptr);
    return status;
}
