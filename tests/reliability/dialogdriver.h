// Classes in this file:
//   DialogDriver - acts on a dialog of another thread or process with window messages that
//                  each have a time limit, so a program that hangs fails a test, not hangs it.
// Functions: WaitForProcessWindow finds a started program's window.
#pragma once

#include "childprocess.h"

#include <windows.h>

#include <optional>
#include <string>

namespace reliability
{

// Borrows the window: it never closes or destroys it.
class DialogDriver
{
public:
    explicit DialogDriver(HWND dialog = nullptr) : m_dialog(dialog) {}

    HWND Window() const { return m_dialog; }
    // The dialog's thread answers a message in time.
    bool IsResponsive() const;
    // Text of control `id` (0: the dialog's own); nothing when no answer came in time.
    std::optional<std::wstring> Text(int id) const;
    // Sets an edit's text as a paste would, so the edit reports the change to the dialog.
    bool SetText(int id, const std::wstring& text) const;
    // Clicks a button; returns when the dialog has handled the click.
    bool Click(int id) const;
    std::optional<bool> IsChecked(int id) const;

private:
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              DWORD_PTR* result = nullptr) const;
    HWND Control(int id) const;

    HWND m_dialog;
};

// Waits until the process shows a visible top-level window titled `title`; null when it
// does not within the limit (or the process ends first).
HWND WaitForProcessWindow(const testsupport::ChildProcess& process, const std::wstring& title,
                          DWORD milliseconds);

} // namespace reliability
