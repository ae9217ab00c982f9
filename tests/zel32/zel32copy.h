// Classes in this file:
//   Zel32Copy - a running zel32.exe whose dialog a test finds by process and title, reads and
//               drives with window messages.
#pragma once

#include "childprocess.h"
#include "win32/executablefolder.h"
#include "waitlimit.h"

#include <windows.h>

#include <string>
#include <vector>

// Every read goes through a send with a time limit, and clicks are posted, so a message box
// that the copy shows never blocks the test. Ending the object ends the process: a copy that
// still runs is closed, its boxes first, as a person closes it, so that it ends through the
// program's own end (and writes what an instrumented build counted); one that does not end
// within a limit is killed.
class Zel32Copy
{
public:
    Zel32Copy() = default;
    ~Zel32Copy();
    Zel32Copy(const Zel32Copy&) = delete;
    Zel32Copy& operator=(const Zel32Copy&) = delete;

    // Generous: the 32-bit suites run in an emulated machine, where a program starts tens of
    // times slower than here when other machines share the processor.
    static constexpr DWORD kLimitMs = testsupport::kWaitLimitMs;

    // Starts zel32.exe (the one beside the suite, or `program`) and waits until its dialog is
    // visible. False when the program does not start or no dialog of it shows within the limit.
    bool Start(const std::wstring& program = win32::BesideExecutable(L"zel32.exe"));

    HWND Window() const { return m_window; }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    win32::ChildProcess& Process() { return m_process; }
    bool IsRunning() const { return WaitForSingleObject(m_process.Handle(), 0) == WAIT_TIMEOUT; }

    std::wstring Title() const;
    std::wstring EditText() const;
    std::wstring ReceivedText() const;

    // Replaces the edit's text; false when the copy does not answer.
    bool SetEditText(const std::wstring& text) const;
    // Clicks a button of the dialog without waiting for its handler.
    void Click(int id) const;
    // Closes the dialog as its close box does and waits until the process has ended.
    bool Close();

    // A message box of this copy (a dialog that its dialog owns) once it shows; null when none
    // shows within `milliseconds`.
    HWND WaitForMessageBox(DWORD milliseconds) const;

private:
    win32::ChildProcess m_process;
    HWND m_window = nullptr;
};

// Types `text` into `from` and clicks "Send"; true once `to` shows `shown` within the limit.
bool SendBetween(const Zel32Copy& from, const Zel32Copy& to, const std::wstring& text,
                 const std::wstring& shown);

// The visible top-level dialog windows (class "#32770") of a process, in z-order.
std::vector<HWND> VisibleDialogsOf(DWORD processId);
