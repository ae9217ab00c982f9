// Classes in this file:
//   CWnd - a window run by a C++ object: its messages go through the object's message map.
#pragma once

#include "cmdtarget.h"
#include "widestring.h"
#include "windowmap.h"
#include "wndhandle.h"

#include <windows.h>

class CDataExchange;

namespace framework
{
class ControlCache;
}

// A window known by its handle, with the message map of the class that runs it. A CWnd never
// destroys its window: the window of a dialog is destroyed by CDialog::DoModal, and windows
// handed in with a message belong to someone else. Only a window taken over with
// SubclassWindow sends its messages through the message map.
class CWnd : public CCmdTarget, public CWndHandle
{
public:
    CWnd() = default;
    // An object that ends before its window, on the window's thread, no longer receives the
    // window's messages: they go to the procedure that the window had before SubclassWindow.
    ~CWnd() override;

    // Runs DoDataExchange once: TRUE moves the controls' texts into the members, FALSE the
    // members into the controls. Notifications from this window's own controls are dropped
    // while it runs, so an exchange never starts a handler.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // The cache that the exchanges keep between runs, or null for none (CDialog keeps one).
    virtual framework::ControlCache* GetControlCache();

    // Every message of a window taken over: the map chain first, then the default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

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
    static LRESULT CALLBACK MapWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    bool IsOwnControl(LPARAM lParam) const;
    void OnWindowGone();

    WNDPROC m_pfnSuper = nullptr;
    bool m_bNotificationsLocked = false;
    framework::WindowMapEntry m_mapEntry;
};
