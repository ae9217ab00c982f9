// winprobe: looks at and acts on the windows of other programs, for scripts that drive them
// (end-to-end tests, demos). Each command does one thing; the exit status is 0 on success.
//
// usage: winprobe DESKTOP COMMAND ARGS...
//   DESKTOP                 the desktop whose windows to see: "-" for this process's own, else a
//                           desktop name (as in explorer /desktop=NAME,WxH)
//   windows TITLE COUNT     waits until COUNT visible top-level windows carry TITLE (a dialog is
//                           shown once initialised); prints their handles
//   text HWND ID            prints the text of control ID of the window (ID 0: the window's own)
//   wait-text HWND ID TEXT  waits until control ID shows TEXT; prints the text last seen
//   click HWND ID           clicks button ID (BM_CLICK) and returns when it has been handled
//   set HWND ID TEXT        sets the text of control ID (WM_SETTEXT)
//   type HWND ID TEXT       types TEXT into control ID, one character message per key
//   point HWND ID           prints the centre of control ID in screen coordinates: "X Y"
//   move HWND X Y           moves the window's upper-left corner to (X, Y)
//   paint HWND              repaints the window and its controls now
//   close HWND              asks the window to close (WM_CLOSE)
// Handles are printed and read in hexadecimal. Waits end after 60 s.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{

const DWORD kLimit = 60000;

void Print(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0], size,
                            nullptr, nullptr);
    printf("%s\n", utf8.c_str());
}

// GetWindowText does not ask a window of another process for its text: the message does.
std::wstring TextOf(HWND hWnd)
{
    const LRESULT length = SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                        reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(copied));
    return text;
}

HWND HandleArg(const wchar_t* text)
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoull(text, nullptr, 16)));
}

HWND Control(HWND hWnd, const wchar_t* id)
{
    const int nID = static_cast<int>(wcstol(id, nullptr, 10));
    return nID == 0 ? hWnd : GetDlgItem(hWnd, nID);
}

// Checks until `done` holds or the limit has passed.
template <class Condition> bool WaitFor(Condition done)
{
    const ULONGLONG deadline = GetTickCount64() + kLimit;
    while (!done())
    {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
    return true;
}

struct TitleSearch
{
    const std::wstring* title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTitled(HWND hWnd, LPARAM lParam)
{
    TitleSearch* search = reinterpret_cast<TitleSearch*>(lParam);
    wchar_t title[256] = {};
    GetWindowTextW(hWnd, title, 256);
    if (IsWindowVisible(hWnd) && *search->title == title)
        search->found.push_back(hWnd);
    return TRUE;
}

std::vector<HWND> WindowsTitled(const std::wstring& title)
{
    TitleSearch search{&title, {}};
    EnumWindows(&CollectTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int Windows(const std::wstring& title, size_t count)
{
    std::vector<HWND> found;
    if (!WaitFor([&] { return (found = WindowsTitled(title)).size() >= count; }))
        return 1;
    for (HWND hWnd : found)
        printf("%llx\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hWnd)));
    return 0;
}

int WaitText(HWND hWndControl, const std::wstring& expected)
{
    std::wstring seen;
    const bool shown = WaitFor([&] { return (seen = TextOf(hWndControl)) == expected; });
    Print(seen);
    return shown ? 0 : 1;
}

int Point(HWND hWndControl)
{
    RECT rect;
    if (!GetWindowRect(hWndControl, &rect))
        return 1;
    printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
}

bool UseDesktop(const wchar_t* name)
{
    if (wcscmp(name, L"-") == 0)
        return true;
    // The desktop may still be in the making. Only a thread with no windows yet may change
    // its desktop.
    HDESK hDesktop = nullptr;
    return WaitFor([&]
                   { return (hDesktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL)) != nullptr; }) &&
           SetThreadDesktop(hDesktop);
}

int Usage()
{
    fprintf(stderr, "usage: winprobe DESKTOP windows TITLE COUNT | text HWND ID | wait-text HWND "
                    "ID TEXT | click HWND ID | set HWND ID TEXT | type HWND ID TEXT | point HWND "
                    "ID | move HWND X Y | paint HWND | close HWND\n");
    return 2;
}

int Run(int argc, wchar_t** argv)
{
    if (argc < 4)
        return Usage();
    if (!UseDesktop(argv[1]))
    {
        fprintf(stderr, "winprobe: cannot use that desktop\n");
        return 1;
    }
    const std::wstring command = argv[2];
    if (command == L"windows" && argc == 5)
        return Windows(argv[3], wcstoul(argv[4], nullptr, 10));
    const HWND hWnd = HandleArg(argv[3]);
    if (!IsWindow(hWnd))
    {
        fprintf(stderr, "winprobe: no such window\n");
        return 1;
    }
    if (command == L"text" && argc == 5)
    {
        Print(TextOf(Control(hWnd, argv[4])));
        return 0;
    }
    if (command == L"wait-text" && argc == 6)
        return WaitText(Control(hWnd, argv[4]), argv[5]);
    if (command == L"click" && argc == 5)
    {
        SendMessageW(Control(hWnd, argv[4]), BM_CLICK, 0, 0);
        return 0;
    }
    if (command == L"set" && argc == 6)
    {
        SendMessageW(Control(hWnd, argv[4]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[5]));
        return 0;
    }
    if (command == L"type" && argc == 6)
    {
        // The edit inserts each character and notifies its dialog, as for a key typed.
        for (const wchar_t* ch = argv[5]; *ch != L'\0'; ++ch)
            SendMessageW(Control(hWnd, argv[4]), WM_CHAR, *ch, 1);
        return 0;
    }
    if (command == L"point" && argc == 5)
        return Point(Control(hWnd, argv[4]));
    if (command == L"move" && argc == 6)
        return SetWindowPos(hWnd, nullptr, _wtoi(argv[4]), _wtoi(argv[5]), 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    if (command == L"paint" && argc == 4)
        return RedrawWindow(hWnd, nullptr, nullptr,
                            RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN)
                   ? 0
                   : 1;
    if (command == L"close" && argc == 4)
        return PostMessageW(hWnd, WM_CLOSE, 0, 0) ? 0 : 1;
    return Usage();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    return Run(argc, argv);
}
