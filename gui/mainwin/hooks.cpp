/*
 * Holds the process-wide table of subsystem slots and the helpers that call through it, showing a
 * not-available notice wherever a slot is empty. ShowHelpFile reads a help text and passes it to
 * the showHelpText slot. EndProgram closes every channel first, then uses either the endProgram
 * slot or hides all top-level windows and leaves the event loop.
 */
#include "gui/mainwin/hooks.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/channels.h"

#include <QApplication>
#include <QWidget>

namespace korvelt {

MainwinHooks& Hooks()
{
    // A function-local static, created on the first call and shared by every caller afterwards.
    static MainwinHooks hooks;
    return hooks;
}

void NotAvailable(const QString& what)
{
    Dialogs().messageBox(what + " is not available in this version.", msg::OkOnly | msg::Information);
}

void RunOrNotice(const MainwinHooks::Action& slot, const QString& what)
{
    if (slot)
        slot();
    else
        NotAvailable(what);
}

void ShowHelpFile(const char* file, const QString& caption)
{
    const std::filesystem::path path = AppPath(file);
    std::string bytes;
    try {
        CloseChannel(7);
        bytes = ReadFileBytes(path);
    } catch (const FileError& e) {
        Dialogs().messageBox(ReferenceFileMessage(path, e.number()), msg::OkOnly | msg::Exclamation, "Error");
        return;
    }
    if (Hooks().showHelpText)
        Hooks().showHelpText(caption, FromCp1252(bytes));
    else
        NotAvailable("The help viewer");
}

void EndProgram()
{
    CloseAllChannels();
    if (Hooks().endProgram) {
        Hooks().endProgram();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

}  // namespace korvelt
