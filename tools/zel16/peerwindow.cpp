// The window of zel16.
#include "peerwindow.h"

#include "copydatarecord.h"

#include <algorithm>

namespace
{

const wchar_t kClassName[] = L"Zel16PeerWindow";
const int kMargin = 8;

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

PeerWindow::PeerWindow(RecordFile& record, DWORD hangMilliseconds)
    : m_record(record), m_hangMilliseconds(hangMilliseconds)
{
}

PeerWindow::~PeerWindow()
{
    if (m_window != nullptr)
        DestroyWindow(m_window);
}

bool PeerWindow::Create(HINSTANCE instance, const std::wstring& title, int showCommand)
{
    if (m_window != nullptr || !RegisterPeerClass(instance, &PeerWindow::WindowProc))
        return false;
    CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    340, 120, nullptr, nullptr, instance, this);
    if (m_window == nullptr || m_text == nullptr)
        return false;
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    return true;
}

LRESULT CALLBACK PeerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        auto* self =
            static_cast<PeerWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PeerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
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
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_window = nullptr;
        m_text = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void PeerWindow::OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data)
{
    // A failed write has no one to tell; the test reading the record sees the gap.
    m_record.Append(FormatCopyDataRecord(wParam, data));
    SetWindowTextW(m_text, data ? ReceivedText(*data).c_str() : L"");
    // A hung peer: the sender stays blocked in its send while this thread sleeps.
    if (m_hangMilliseconds != 0)
        Sleep(m_hangMilliseconds);
}
