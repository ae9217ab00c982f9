// Implementation of the hostile messages.
#include "hostilemessage.h"

#include <cstdio>

namespace hostile
{
namespace
{

// No process maps this: a dialog that follows it faults.
const LPARAM kBogusPointer = 0x41414140;
// Inside the first 64 KiB, which Windows never maps: a null pointer with an offset.
const LPARAM kSmallPointer = 8;
const UINT kUnknownId = 0x7777;
// The standard help command, ID_HELP, which both programs' application maps take.
const WPARAM kHelpCommand = 0xE146;

const char* KnownName(UINT message)
{
    switch (message)
    {
    case WM_CREATE:
        return "WM_CREATE";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_CLOSE:
        return "WM_CLOSE";
    case WM_QUERYENDSESSION:
        return "WM_QUERYENDSESSION";
    case WM_ENDSESSION:
        return "WM_ENDSESSION";
    case WM_SETFONT:
        return "WM_SETFONT";
    case WM_NOTIFY:
        return "WM_NOTIFY";
    case WM_NCCREATE:
        return "WM_NCCREATE";
    case WM_NCDESTROY:
        return "WM_NCDESTROY";
    case WM_INITDIALOG:
        return "WM_INITDIALOG";
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_SYSCOMMAND:
        return "WM_SYSCOMMAND";
    case WM_TIMER:
        return "WM_TIMER";
    case WM_CTLCOLOREDIT:
        return "WM_CTLCOLOREDIT";
    case WM_CTLCOLORBTN:
        return "WM_CTLCOLORBTN";
    case WM_CTLCOLORDLG:
        return "WM_CTLCOLORDLG";
    case WM_CTLCOLORSTATIC:
        return "WM_CTLCOLORSTATIC";
    default:
        return message >= WM_APP ? "WM_APP+" : message >= WM_USER ? "WM_USER+" : "";
    }
}

} // namespace

std::string Describe(const HostileMessage& message)
{
    char text[128];
    std::snprintf(text, sizeof(text), "%s (0x%x) wParam 0x%llx lParam 0x%llx%s",
                  KnownName(message.message), message.message,
                  static_cast<unsigned long long>(message.wParam),
                  static_cast<unsigned long long>(static_cast<ULONG_PTR>(message.lParam)),
                  message.posted ? " posted" : "");
    return text;
}

std::vector<HostileMessage> HostileTable(Program program)
{
    const int editId = EditIdOf(program);
    const WPARAM bogusHandle = static_cast<WPARAM>(kBogusPointer);
    return {
        // The window's life: only the system sends these, and only once.
        {"InitDialogNull", WM_INITDIALOG, 0, 0},
        {"InitDialogSmall", WM_INITDIALOG, 0, kSmallPointer},
        {"InitDialogBogus", WM_INITDIALOG, 0, kBogusPointer},
        {"NcDestroy", WM_NCDESTROY, 0, 0, false, false},
        {"Destroy", WM_DESTROY, 0, 0},
        {"NcCreateNull", WM_NCCREATE, 0, 0},
        {"CreateNull", WM_CREATE, 0, 0},
        // Commands and notifications that no control of the dialog sent.
        {"CommandUnknownId", WM_COMMAND, MAKEWPARAM(kUnknownId, BN_CLICKED), 0, false, true, true},
        {"CommandUnknownIdBogusControl", WM_COMMAND, MAKEWPARAM(kUnknownId, BN_CLICKED),
         kBogusPointer, false, true, true},
        // The help command, as a menu or an accelerator gives it: the dialog leaves it to the
        // application's map, whose handler has no help file to show.
        {"CommandHelp", WM_COMMAND, kHelpCommand, 0, false, true, true},
        {"EditChangeBogusControl", WM_COMMAND, MAKEWPARAM(editId, EN_CHANGE), kBogusPointer},
        {"NotifyNull", WM_NOTIFY, kUnknownId, 0},
        {"NotifySmall", WM_NOTIFY, kUnknownId, kSmallPointer},
        {"NotifyBogus", WM_NOTIFY, static_cast<WPARAM>(editId), kBogusPointer},
        {"NotifyNullPosted", WM_NOTIFY, kUnknownId, 0, true},
        {"NotifySmallPosted", WM_NOTIFY, kUnknownId, kSmallPointer, true},
        {"NotifyBogusPosted", WM_NOTIFY, static_cast<WPARAM>(editId), kBogusPointer, true},
        // Timers that the dialog never set; a sent WM_TIMER is not checked against a callback.
        {"TimerForeignId", WM_TIMER, 0x4242, 0},
        {"TimerForeignIdBogusCallback", WM_TIMER, 0, kBogusPointer},
        // Handles that name nothing.
        {"CtlColorDlgBogus", WM_CTLCOLORDLG, bogusHandle, kBogusPointer},
        {"CtlColorEditBogus", WM_CTLCOLOREDIT, bogusHandle, kBogusPointer},
        {"CtlColorStaticBogus", WM_CTLCOLORSTATIC, bogusHandle, kBogusPointer},
        {"CtlColorBtnBogus", WM_CTLCOLORBTN, bogusHandle, kBogusPointer},
        {"SetFontBogus", WM_SETFONT, bogusHandle, TRUE},
        {"CtlColorDlgBogusPosted", WM_CTLCOLORDLG, bogusHandle, kBogusPointer, true},
        {"CtlColorEditBogusPosted", WM_CTLCOLOREDIT, bogusHandle, kBogusPointer, true},
        {"CtlColorStaticBogusPosted", WM_CTLCOLORSTATIC, bogusHandle, kBogusPointer, true},
        {"CtlColorBtnBogusPosted", WM_CTLCOLORBTN, bogusHandle, kBogusPointer, true},
        {"SetFontBogusPosted", WM_SETFONT, bogusHandle, TRUE, true},
        // Private ranges: whatever a program means by them, nobody else's pointers.
        {"UserBogus", WM_USER, bogusHandle, kBogusPointer},
        {"UserHighBogus", WM_USER + 0x123, bogusHandle, kBogusPointer},
        {"UserLastBogus", WM_APP - 1, bogusHandle, kBogusPointer},
        {"AppBogus", WM_APP, bogusHandle, kBogusPointer},
        {"AppHighBogus", WM_APP + 0x123, bogusHandle, kBogusPointer},
        {"AppLastBogus", 0xBFFF, bogusHandle, kBogusPointer},
        // Messages that end a dialog, or that a dialog answers and lives on.
        {"Close", WM_CLOSE, 0, 0},
        {"CommandCancel", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0},
        {"CommandOk", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0},
        {"SysCommandClose", WM_SYSCOMMAND, SC_CLOSE, 0},
        {"QueryEndSession", WM_QUERYENDSESSION, 0, 0},
        {"EndSession", WM_ENDSESSION, TRUE, 0},
    };
}

HostileMessage MessageSweep::Next()
{
    const UINT message = std::uniform_int_distribution<UINT>(0, WM_USER - 1)(m_random);
    const WPARAM wParam = static_cast<WPARAM>(Parameter());
    return {"", message, wParam, Parameter()};
}

// Zero, a small number, or a small negative one. Either side of zero lies in the parts of the
// address space that Windows never maps, so a parameter that the system reads as a pointer
// in this process, to copy what it points to across, faults here: the send fails, and no
// memory of the suite is read or written in the program's name.
LPARAM MessageSweep::Parameter()
{
    switch (std::uniform_int_distribution<int>(0, 2)(m_random))
    {
    case 0:
        return 0;
    case 1:
        return std::uniform_int_distribution<LPARAM>(1, 0xFFFF)(m_random);
    default:
        return -std::uniform_int_distribution<LPARAM>(1, 0x10000)(m_random);
    }
}

} // namespace hostile
