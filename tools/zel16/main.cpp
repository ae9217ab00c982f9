// zel16: a stand-in for the 16-bit peer of zel32, for demos and tests.
#include "options.h"
#include "peerwindow.h"
#include "recordfile.h"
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
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    if (size <= 0)
        return;
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &narrow[0], size,
                        nullptr, nullptr);
    DWORD written = 0;
    WriteFile(error, narrow.data(), static_cast<DWORD>(narrow.size()), &written, nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    PeerOptions options;
    std::wstring error;
    if (!ParseOptions(CommandLineArguments(), options, error))
    {
        Tell(L"zel16: " + error + L"\n" + kUsage);
        return 2;
    }
    if (options.helpAsked)
    {
        Tell(kUsage);
        return 0;
    }

    RecordFile record;
    if (!options.recordPath.empty() && !record.Open(options.recordPath))
    {
        Tell(L"zel16: cannot open the record file " + options.recordPath + L"\n");
        return 3;
    }
    PeerWindow window(record, options.hangMilliseconds);
    if (!window.Create(instance, options.title, showCommand))
        return 4;
    if (!options.readyEventName.empty())
    {
        win32::UniqueHandle ready(
            CreateEventW(nullptr, TRUE, FALSE, options.readyEventName.c_str()));
        if (!ready.IsValid() || !SetEvent(ready.Get()))
            return 5;
    }

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
