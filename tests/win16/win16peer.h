// Classes in this file:
//   Win16Peer - a running 16-bit ZEL16 (zel16w16.exe) that a test starts, reads and drives
//               through its window.
// Functions: Win16Record and Win16NullDataRecord give the record line that it shows of a
// WM_COPYDATA.
#pragma once

#include "win32/childprocess.h"
#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

// The program runs in Wine's 16-bit subsystem, in a winevdm.exe process. Ending the object
// ends that process.
class Win16Peer
{
public:
    // The most bytes that the program keeps of a WM_COPYDATA, and sends of its edit's text.
    static constexpr size_t kBound = 4096;

    Win16Peer() = default;
    ~Win16Peer();
    Win16Peer(const Win16Peer&) = delete;
    Win16Peer& operator=(const Win16Peer&) = delete;

    // Starts zel16w16.exe beside the suite with `args` and waits for its window titled
    // "ZEL16". False when it does not show within the limit, or the window is not the 16-bit
    // program's: of its class, in a process of the 16-bit subsystem.
    bool Start(const win32::Arguments& args = {});

    HWND Window() const { return m_window; }
    // How long the window took to show after the start.
    DWORD StartMilliseconds() const { return m_startMilliseconds; }

    // The record line of the last WM_COPYDATA, as the system keeps the text of the hidden
    // static: read without a message, so a hung program's record is read too.
    std::wstring Record() const;
    // The text shown of the last WM_COPYDATA.
    std::wstring ShownText() const;
    // What the last send did.
    std::wstring Status() const;
    // Replaces the edit's text; false when the program does not answer.
    bool SetEditText(const std::wstring& text) const;
    // Clicks "Send" without waiting for its handler.
    void ClickSend() const;
    // Whether the program answers a message within a short time.
    bool IsResponsive() const;

private:
    win32::ChildProcess m_started;
    win32::UniqueHandle m_process; // the process that owns the window
    HWND m_window = nullptr;
    DWORD m_startMilliseconds = 0;
};

// "dwData=D cbData=N wParam=0xHHHH bytes=HEX": `kept` the bytes kept, at most kBound.
std::wstring Win16Record(DWORD dwData, DWORD cbData, WORD wParam, const std::string& kept);
// The line of a record whose lpData was null.
std::wstring Win16NullDataRecord(DWORD dwData, DWORD cbData, WORD wParam);
