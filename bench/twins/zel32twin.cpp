// zel32's twin on plain Win32, the floor that the benchmarks hold zel32 to: the same dialog
// template and resources, the same instance marker and titles, and the same work wherever the
// benchmarks look (start-up, "Send" and the receiving field), written with a dialog procedure
// and no class library. "Send16", the about entry's command and the minimised icon are left
// out: no benchmark touches them.
#include "win32/codepages.h"
#include "win32/uniquehandle.h"

#include "zel32/resource.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace
{

constexpr UINT kSendLimitMs = 5000;

// What the dialog procedure works on. One dialog per process, so it lives in one place.
struct Twin
{
    const wchar_t* ownTitle;
    const wchar_t* peerTitle;
    HICON icon;
    // Found once: Wine's server answers each lookup of a control.
    HWND edit;
    HWND field;
};
Twin g_twin;

// An allocation that fails gives null instead of throwing: nothing may leave a dialog
// procedure, which the system calls.
template <typename Unit> std::unique_ptr<Unit[]> Allocate(int count)
{
    return std::unique_ptr<Unit[]>(new (std::nothrow) Unit[static_cast<size_t>(count)]);
}

// The edit's text in the thread's ANSI code page, without a zero byte, in WM_COPYDATA to the
// window titled as the other copy, with the limit and flags that zel32 uses. Nothing is sent
// when the text finds no room.
void SendToPeer(HWND dialog)
{
    const HWND peer = FindWindowW(nullptr, g_twin.peerTitle);
    if (peer == nullptr)
    {
        MessageBoxW(dialog, L"Unable to find other app.", L"zel32", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int length = GetWindowTextLengthW(g_twin.edit);
    const std::unique_ptr<wchar_t[]> text = Allocate<wchar_t>(length + 1);
    if (!text)
        return;
    const int copied = GetWindowTextW(g_twin.edit, text.get(), length + 1);
    const int size = win32::NarrowInto(CP_THREAD_ACP, text.get(), copied, nullptr, 0);
    const std::unique_ptr<char[]> narrow = Allocate<char>(size > 0 ? size : 1);
    if (!narrow)
        return;
    const int written = win32::NarrowInto(CP_THREAD_ACP, text.get(), copied, narrow.get(), size);
    COPYDATASTRUCT record{0, static_cast<DWORD>(written), narrow.get()};
    DWORD_PTR result = 0;
    SendMessageTimeoutW(peer, WM_COPYDATA, reinterpret_cast<WPARAM>(dialog),
                        reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG, kSendLimitMs, &result);
}

// zel32's bound on a record: its first MiB at most.
constexpr DWORD kMaxReceivedBytes = 1 << 20;

// At most cbData bytes of any sender's record, and at most its first MiB, up to the first zero
// byte among them, widened with the thread's code page into the field; no record or no bytes
// clear it. A text that finds no room leaves the field as it was.
void ShowReceived(const COPYDATASTRUCT* record)
{
    const char* data = record != nullptr ? static_cast<const char*>(record->lpData) : nullptr;
    int bytes = 0;
    if (data != nullptr)
    {
        bytes = static_cast<int>(std::min(record->cbData, kMaxReceivedBytes));
        if (const void* zero = memchr(data, '\0', static_cast<size_t>(bytes)))
            bytes = static_cast<int>(static_cast<const char*>(zero) - data);
    }
    const int length = win32::WidenInto(CP_THREAD_ACP, data, bytes, nullptr, 0);
    const std::unique_ptr<wchar_t[]> text = Allocate<wchar_t>(length + 1);
    if (!text)
        return;
    text[win32::WidenInto(CP_THREAD_ACP, data, bytes, text.get(), length)] = L'\0';
    SetWindowTextW(g_twin.field, text.get());
}

INT_PTR CALLBACK TwinDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        g_twin.edit = GetDlgItem(dialog, IDC_EDIT_SEND);
        g_twin.field = GetDlgItem(dialog, IDC_STATIC_RECEIVED);
        SetWindowTextW(dialog, g_twin.ownTitle);
        wchar_t about[64];
        const HMENU menu = GetSystemMenu(dialog, FALSE);
        if (menu != nullptr && LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, about, 64) > 0)
        {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, about);
        }
        SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_twin.icon));
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_twin.icon));
        return TRUE;
    }
    case WM_COPYDATA:
        ShowReceived(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case IDC_SEND:
            SendToPeer(dialog);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    // Held until the program ends: its existence marks a later copy.
    const win32::UniqueHandle marker(CreateSemaphoreW(nullptr, 0, 1, L"ZEL32DUMMYSEMAPHORE"));
    const bool first = marker.IsValid() && GetLastError() != ERROR_ALREADY_EXISTS;
    g_twin = {first ? L"ZEL32_1" : L"ZEL32_2", first ? L"ZEL32_2" : L"ZEL32_1",
              LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME)), nullptr, nullptr};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ZEL32_DIALOG), nullptr, &TwinDialogProc, 0);
    return 0;
}
