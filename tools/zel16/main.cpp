// zel16: a window titled "ZEL16" that stands in for zel32's 16-bit peer, for demos and tests
// of zel32.
#include "options.h"
#include "peerwindow.h"
#include "recordfile.h"
#include "win32/textconversion.h"
#include "win32/uniquehandle.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::wstring> CommandLineArguments()
{
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr)
        return args;
    if (count > 1)
        args.assign(argv + 1, argv + count);
    LocalFree(argv);
    return args;
}

// Text for whoever started the program: its standard error when it has one (a console or a
// test's pipe), else a message box.
void Tell(const std::wstring& text)
{
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
    {
        MessageBoxW(nullptr, text.c_str(), L"zel16", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::string narrow = win32::ToUtf8(text);
    DWORD written = 0;
    WriteFile(error, narrow.data(), static_cast<DWORD>(narrow.size()), &written, nullptr);
}

// Tells why the program cannot go on, with the system's error code, and gives its status.
int Failure(const std::wstring& what)
{
    Tell(L"zel16: " + what + L" (error " + std::to_wstring(GetLastError()) + L")\n");
    return 1;
}

// Opens, or makes, the manual-reset event `name` into `event`; nothing for an empty name.
bool OpenNamedEvent(const std::wstring& name, win32::UniqueHandle& event)
{
    if (name.empty())
        return true;
    event.Reset(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    return event.IsValid();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    PeerOptions options;
    std::wstring error;
    if (!ParseOptions(CommandLineArguments(), options, error))
    {
        Tell(L"zel16: " + error + L"\ntry: zel16 --help\n");
        return 2;
    }
    if (options.helpAsked)
    {
        Tell(kUsage);
        return 0;
    }

    RecordFile record;
    if (!options.recordPath.empty() && !record.Open(options.recordPath))
        return Failure(L"cannot open the record file " + options.recordPath);
    win32::UniqueHandle holdUntil;
    win32::UniqueHandle holding;
    if (!OpenNamedEvent(options.holdUntilEventName, holdUntil) ||
        !OpenNamedEvent(options.holdingEventName, holding))
        return Failure(L"cannot open the events of --hold-until and --holding-event");
    PeerWindow window(record, holdUntil.Get(), holding.Get());
    if (!window.Create(instance, options.title, showCommand))
        return Failure(L"cannot create its window");
    if (!options.readyEventName.empty())
    {
        win32::UniqueHandle ready(
            CreateEventW(nullptr, TRUE, FALSE, options.readyEventName.c_str()));
        if (!ready.IsValid() || !SetEvent(ready.Get()))
            return Failure(L"cannot set the event " + options.readyEventName);
    }

    MSG msg;
    for (;;)
    {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        // -1: the message could not be read; msg holds nothing then.
        if (got == -1)
            return Failure(L"cannot read its messages");
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
