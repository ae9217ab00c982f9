// Command line of zel16.
#include "options.h"

const wchar_t kUsage[] =
    L"usage: zel16 [options]\n"
    L"A window that shows and records each WM_COPYDATA it receives, as zel32's 16-bit peer.\n"
    L"  --record FILE       append one line per WM_COPYDATA received to FILE; of a record\n"
    L"                      the first MiB is recorded and shown at most\n"
    L"  --title TITLE       window title (default ZEL16)\n"
    L"  --ready-event NAME  set the named event once the window exists\n"
    L"  --hold-until NAME   hold every WM_COPYDATA, once recorded and shown, until the named\n"
    L"                      event is set, before answering it\n"
    L"  --holding-event NAME  set the named event whenever a WM_COPYDATA is held\n"
    L"  --help              this text\n"
    L"Exit status: 0 when its window is closed, 1 when it cannot run, 2 for a bad command line.\n";

bool ParseOptions(const std::vector<std::wstring>& args, PeerOptions& options, std::wstring& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::wstring& name = args[i];
        if (name == L"--help")
        {
            options.helpAsked = true;
            continue;
        }
        if (name != L"--record" && name != L"--title" && name != L"--ready-event" &&
            name != L"--hold-until" && name != L"--holding-event")
        {
            error = L"unknown option '" + name + L"'";
            return false;
        }
        if (i + 1 == args.size())
        {
            error = name + L" needs a value";
            return false;
        }
        const std::wstring& value = args[++i];
        if (name == L"--record")
            options.recordPath = value;
        else if (name == L"--title")
            options.title = value;
        else if (name == L"--ready-event")
            options.readyEventName = value;
        else if (name == L"--hold-until")
            options.holdUntilEventName = value;
        else
            options.holdingEventName = value;
    }
    return true;
}
