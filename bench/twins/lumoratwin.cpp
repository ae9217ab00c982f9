// lumora's twin on plain Win32, the floor that the benchmarks hold lumora to: the same dialog
// template and resources, the same named block and mutex, and the same work wherever the
// benchmarks look (start-up, the read timer, "Set" and the data edit's changes), written with
// a dialog procedure and no class library. The name edit, "Get" and the minimised icon are
// left out: no benchmark touches them.
#include "handregion.h"

#include "lumora/resource.h"
#include "win32/codepages.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace
{

constexpr DWORD kRegionSize = 512;
constexpr UINT_PTR kTimerId = 2;
constexpr UINT kTimerPeriodMs = 10;

// Room for the data edit's text: one character more than a text from the block can have, so
// a longer text compares as another.
constexpr int kEditRoom = kRegionSize + 2;

// What the dialog procedure works on. One dialog per process, so it lives in one place.
struct Twin
{
    bench::HandRegion* region;
    HICON icon;
    // Found once: Wine's server answers each lookup of a control.
    HWND dataEdit;
    UINT_PTR timer;
    // Set while the program itself changes an edit, whose change notification must then not
    // write the text back (lumora drops it the same way).
    bool settingText;
    // The data edit's text as last set or read, kept while the edit reports no change of its
    // own (a one-line edit sends EN_CHANGE for every change, WM_SETTEXT included): a tick over
    // an unchanged text asks the edit nothing. lumora's exchange asks it at every tick; the
    // twin stays the cheaper floor.
    wchar_t editText[kEditRoom];
    int editLength;
    bool editTextKnown;
};
Twin g_twin;

// The data edit's text, read only when it is not known.
const wchar_t* EditText(int& length)
{
    if (!g_twin.editTextKnown)
    {
        g_twin.editLength = GetWindowTextW(g_twin.dataEdit, g_twin.editText, kEditRoom);
        g_twin.editTextKnown = true;
    }
    length = g_twin.editLength;
    return g_twin.editText;
}

void SetEditText(HWND edit, const wchar_t* text)
{
    g_twin.settingText = true;
    SetWindowTextW(edit, text);
    g_twin.settingText = false;
}

// Sets the data edit's text, `length` characters, and keeps it as the text the edit shows.
void SetDataText(const wchar_t* text, int length)
{
    SetEditText(g_twin.dataEdit, text);
    wmemcpy(g_twin.editText, text, static_cast<size_t>(length) + 1);
    g_twin.editLength = length;
    g_twin.editTextKnown = true;
}

// The data edit's text into the block, one byte per UTF-16 unit as lumora's converter makes
// it (units from U+0100 up become '?'), at most 511 bytes and a zero byte. As in lumora, the
// result of the wait is not looked at: after an abandoned wait this thread owns the mutex.
void WriteRegion()
{
    int length = 0;
    const wchar_t* text = EditText(length);
    if (length > static_cast<int>(kRegionSize) - 1)
        length = kRegionSize - 1;
    WaitForSingleObject(g_twin.region->Mutex(), INFINITE);
    char* view = g_twin.region->View();
    if (view != nullptr)
    {
        for (int i = 0; i < length; ++i)
            view[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
        view[length] = '\0';
    }
    ReleaseMutex(g_twin.region->Mutex());
}

// One tick: the block's text, up to its first zero byte and at most its 512 bytes, widened
// with the thread's code page, and set into the data edit only when it differs from the text
// that the edit is known to show.
void ReadRegion()
{
    wchar_t text[kRegionSize + 1];
    int length = 0;
    WaitForSingleObject(g_twin.region->Mutex(), INFINITE);
    const char* view = g_twin.region->View();
    if (view != nullptr)
    {
        length = win32::WidenInto(CP_THREAD_ACP, view, static_cast<int>(strnlen(view, kRegionSize)),
                                  text, kRegionSize);
    }
    ReleaseMutex(g_twin.region->Mutex());
    text[length] = L'\0';
    int shownLength = 0;
    const wchar_t* shown = EditText(shownLength);
    if (shownLength != length || wmemcmp(shown, text, static_cast<size_t>(length)) != 0)
        SetDataText(text, length);
}

INT_PTR CALLBACK TwinDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        g_twin.dataEdit = GetDlgItem(dialog, IDC_EDIT_DATA);
        SetEditText(GetDlgItem(dialog, IDC_EDIT_NAME), L"MySharedMemory");
        SetDataText(L"ABCdef", 6);
        SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_twin.icon));
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_twin.icon));
        return TRUE;
    case WM_TIMER:
        if (wParam == g_twin.timer)
            ReadRegion();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case IDC_SET_DATA:
            WriteRegion();
            return TRUE;
        case IDC_EDIT_DATA:
            if (HIWORD(wParam) == EN_CHANGE && !g_twin.settingText)
            {
                g_twin.editTextKnown = false;
                WriteRegion();
            }
            return TRUE;
        case IDC_GET_TIMER:
            if (g_twin.timer != 0)
            {
                KillTimer(dialog, g_twin.timer);
                g_twin.timer = 0;
            }
            else
            {
                g_twin.timer = SetTimer(dialog, kTimerId, kTimerPeriodMs, nullptr);
            }
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    bench::HandRegion region(L"MySharedMemory", L"MySharedMemoryMutex", kRegionSize);
    g_twin = {
        &region, LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME)), nullptr, 0, false, {}, 0,
        false};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LUMORA_DIALOG), nullptr, &TwinDialogProc, 0);
    return 0;
}
