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
// Handles are printed and read in hexadecimal. Waits end after 60 s, and so does each message
// to a window that does not answer (exit status 1).
#include "win32/textconversion.h"
#include "win32/windowprober.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace
{

const DWORD kLimit = 60000;

void Print(const std::wstring& text)
{
    printf("%s\n", win32::ToUtf8(text).c_str());
}

HWND HandleArg(const wchar_t* text)
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoull(text, nullptr, 16)));
}

int ControlId(const wchar_t* id)
{
    return static_cast<int>(wcstol(id, nullptr, 10));
}

int Windows(const std::wstring& title, size_t count)
{
    win32::WindowQuery query;
    query.title = title;
    const std::vector<HWND> found = win32::WaitForWindows(query, count, kLimit);
    if (found.size() < count)
        return 1;
    for (HWND hWnd : found)
        printf("%llx\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hWnd)));
    return 0;
}

int Text(const win32::WindowProber& window, int id)
{
    const std::optional<std::wstring> text = window.Text(id);
    if (!text)
    {
        // A script sees an empty output either way: the reason goes to the error output.
        if (window.Control(id) == nullptr)
            fprintf(stderr, "winprobe: the window has no control %d\n", id);
        else
            fprintf(stderr, "winprobe: control %d did not give its text within %lu ms\n", id,
                    kLimit);
        return 1;
    }
    Print(*text);
    return 0;
}

int WaitText(const win32::WindowProber& window, int id, const std::wstring& expected)
{
    std::optional<std::wstring> seen;
    const bool shown = window.WaitForText(id, expected, kLimit, &seen);
    Print(seen.value_or(L""));
    if (!shown)
        fprintf(stderr, "winprobe: control %d did not show the text within %lu ms%s\n", id, kLimit,
                seen ? "" : ": it gave none");
    return shown ? 0 : 1;
}

// The edit inserts each character and notifies its dialog, as for a key typed.
int Type(const win32::WindowProber& window, int id, const wchar_t* text)
{
    for (const wchar_t* ch = text; *ch != L'\0'; ++ch)
        if (!window.Send(id, WM_CHAR, *ch, 1))
            return 1;
    return 0;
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
    // its desktop, so this wait sleeps and touches no message queue until the thread has it.
    const ULONGLONG deadline = GetTickCount64() + kLimit;
    HDESK hDesktop = nullptr;
    while ((hDesktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL)) == nullptr)
    {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
    return SetThreadDesktop(hDesktop) != FALSE;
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
    const win32::WindowProber window(hWnd, kLimit);
    if (command == L"text" && argc == 5)
        return Text(window, ControlId(argv[4]));
    if (command == L"wait-text" && argc == 6)
        return WaitText(window, ControlId(argv[4]), argv[5]);
    if (command == L"click" && argc == 5)
        return window.Click(ControlId(argv[4])) ? 0 : 1;
    if (command == L"set" && argc == 6)
        return window.SetText(ControlId(argv[4]), argv[5]) ? 0 : 1;
    if (command == L"type" && argc == 6)
        return Type(window, ControlId(argv[4]), argv[5]);
    if (command == L"point" && argc == 5)
        return Point(window.Control(ControlId(argv[4])));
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
