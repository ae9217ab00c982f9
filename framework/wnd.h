// Classes in this file:
//   CWnd - a window known by its handle, with the message map of the class that runs it.
#pragma once

#include "cmdtarget.h"
#include "widestring.h"

#include <windows.h>

class CDataExchange;
class CMenu;

// A window known by its handle. A CWnd never destroys its window: the window of a dialog is
// destroyed by CDialog::DoModal, controls by their dialog, and windows found by title or handed
// in with a message belong to someone else. Only a window taken over with SubclassWindow sends
// its messages through the message map; every other wrapper just calls the window.
class CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    ~CWnd() override = default;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // Wraps a window without taking over its messages.
    void Attach(HWND hWnd) { m_hWnd = hWnd; }

    void SetWindowText(LPCWSTR lpszString);
    // The whole current text of the window.
    void GetWindowText(CString& rString) const;
    // bBigIcon TRUE sets ICON_BIG, FALSE ICON_SMALL; gives the previous icon.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    BOOL IsIconic() const;
    void GetClientRect(LPRECT lpRect) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Gives the id that the ticks carry, or 0 when no timer was started.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // The window's system menu, borrowed (the window destroys it); null when it has none.
    CMenu* GetSystemMenu(BOOL bRevert) const;
    // A top-level window of any process by class and title, borrowed; null when none matches.
    // The wrapper stays valid for the application object's life.
    static CWnd* FindWindow(LPCWSTR lpszClassName, LPCWSTR lpszWindowName);

    // Runs DoDataExchange once: TRUE moves the controls' texts into the members, FALSE the
    // members into the controls. Notifications from this window's own controls are dropped
    // while it runs, so an exchange never starts a handler.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The child control `nID`, or null. The first controls found are kept until the window is
    // gone, so the exchange at every timer tick asks Wine's server for none of them again.
    HWND GetControlHandle(int nID);
    // The whole text of child control `nID`; FALSE, and `rString` unchanged, when there is none.
    // A single-line edit tells this window of every change to its text (EN_UPDATE, EN_CHANGE),
    // so the text read from a kept one is kept too until it changes: an exchange at every timer
    // tick sends unchanged edits no message.
    BOOL GetControlText(int nID, CString& rString);
    // Sets the text of child control `nID`, if there is one.
    void SetControlText(int nID, LPCWSTR lpszString);

    HWND m_hWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Default processing, for handlers that pass a message on.
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSysCommand(UINT nID, LPARAM lParam);
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);

    // The processing the window had before it was taken over (its class's procedure).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Takes over the window's messages: the map chain first, then the class's procedure.
    void SubclassWindow(HWND hWnd);

    // The result of a message whose handling ended in an exception (out of memory); the
    // program goes on. WM_INITDIALOG ends the dialog with -1, WM_PAINT gets the default
    // painting, and every other message 0.
    LRESULT OnMessageFailed(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Enough for every control the programs exchange; a window with more looks the rest up
    // each time. A fixed array, as a growing one would link in the C++ run time's
    // exception texts.
    static constexpr int kControlsKept = 16;
    struct KeptControl
    {
        int nID;
        HWND hWnd;
        bool bTellsChanges; // a single-line edit
        bool bTextKnown;    // strText is the text it shows
        CString strText;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsOwnControl(LPARAM lParam) const;
    void OnWindowGone();
    KeptControl* FindKeptControl(int nID);
    void ForgetControlText(HWND hWndControl);

    WNDPROC m_pfnSuper = nullptr;
    bool m_bNotificationsLocked = false;
    KeptControl m_controls[kControlsKept];
    int m_nControls = 0;
};
