// The window of zel16.
#include "peerwindow.h"

#include "copydatarecord.h"

#include <algorithm>
#include <utility>

namespace
{

const wchar_t kClassName[] = L"Zel16PeerWindow";
const int kMargin = 8;

// The peer window of this thread. Its messages all arrive on the thread that made it, so the
// procedure finds its object here, in this process's memory, and not in the window's user-data
// slot, which any process on the desktop can write.
thread_local PeerWindow* t_pPeer = nullptr;

// What a message answers when handling it failed (an allocation, the only thing that can):
// a window that cannot be made says so, a record not taken is answered FALSE.
LRESULT FailedResult(UINT message)
{
    return message == WM_CREATE ? -1 : 0;
}

bool RegisterPeerClass(HINSTANCE instance, WNDPROC windowProc)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

PeerWindow::PeerWindow(RecordFile& record, HANDLE holdUntil, HANDLE holding)
    : m_record(record), m_holdUntil(holdUntil), m_holding(holding)
{
}

PeerWindow::~PeerWindow()
{
    if (m_window != nullptr)
        DestroyWindow(m_window);
    if (t_pPeer == this)
        t_pPeer = nullptr;
}

bool PeerWindow::Create(HINSTANCE instance, const std::wstring& title, int showCommand)
{
    if (m_window != nullptr || (t_pPeer != nullptr && t_pPeer != this))
    {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!RegisterPeerClass(instance, &PeerWindow::WindowProc))
        return false;
    t_pPeer = this;
    CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    340, 120, nullptr, nullptr, instance, nullptr);
    if (m_window == nullptr || m_text == nullptr)
        return false;
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    return true;
}

// The window is bound to its object at WM_NCCREATE; the few messages before it get the default
// processing. No exception may leave the procedure: on 32-bit x86 it cannot cross the system's
// frames and would end the program.
LRESULT CALLBACK PeerWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) noexcept
{
    PeerWindow* self = t_pPeer;
    if (message == WM_NCCREATE && self != nullptr && self->m_window == nullptr)
        self->m_window = window;
    if (self == nullptr || self->m_window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    try
    {
        return self->HandleMessage(message, wParam, lParam);
    }
    catch (...)
    {
        return FailedResult(message);
    }
}

LRESULT PeerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        // SS_NOPREFIX: an ampersand received is shown, not taken for a mnemonic.
        m_text = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                 kMargin, kMargin, 0, 0, m_window, nullptr,
                                 reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance, nullptr);
        if (m_text == nullptr)
            return -1;
        SendMessageW(m_text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        return 0;
    case WM_SIZE:
        MoveWindow(m_text, kMargin, kMargin, std::max(LOWORD(lParam) - 2 * kMargin, 0),
                   std::max(HIWORD(lParam) - 2 * kMargin, 0), TRUE);
        return 0;
    case WM_COPYDATA:
        OnCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
    {
        HWND window = m_window;
        m_window = nullptr;
        m_text = nullptr;
        t_pPeer = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

// Both are made before either is used: an allocation that fails leaves neither the record nor
// the shown text changed.
void PeerWindow::OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data)
{
    std::string line = FormatCopyDataRecord(wParam, data);
    const std::wstring text = data ? ReceivedText(*data) : std::wstring();
    // A failed write has no one to tell; the test reading the record sees the gap.
    m_record.Append(std::move(line));
    SetWindowTextW(m_text, text.c_str());
    // A hung peer: the sender stays blocked in its send while this thread waits.
    if (m_holdUntil == nullptr)
        return;
    if (m_holding != nullptr)
        SetEvent(m_holding);
    WaitForSingleObject(m_holdUntil, INFINITE);
}
