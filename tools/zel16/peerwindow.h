// Classes in this file:
//   PeerWindow - the top-level window of zel16: records each WM_COPYDATA and shows its text.
#pragma once

#include "recordfile.h"

#include <windows.h>

#include <string>

// A window that other programs find by its title and send WM_COPYDATA to. Each message is
// appended to the record file (when one is open) before it is answered, and its text
// replaces the one shown. With a `holdUntil` event, each message is then held, as by a hung
// peer, until that event is set; `holding`, when given, is set meanwhile. The caller keeps
// both handles open while the window lives.
class PeerWindow
{
public:
    PeerWindow(RecordFile& record, HANDLE holdUntil = nullptr, HANDLE holding = nullptr);
    ~PeerWindow();
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;

    // Makes and shows the window. False when it cannot be made, or when another PeerWindow of
    // this thread has one (ERROR_ALREADY_EXISTS): a thread runs one peer window.
    bool Create(HINSTANCE instance, const std::wstring& title, int showCommand);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data);

    RecordFile& m_record;
    HANDLE m_holdUntil;
    HANDLE m_holding;
    HWND m_window = nullptr;
    HWND m_text = nullptr;
};
