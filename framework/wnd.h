// Classes in this file:
//   CWnd - a window run by a C++ object: its data exchange and the default handlers of its
//          message map.
#pragma once

#include "cmdtarget.h"
#include "widestring.h"
#include "wndhandle.h"

#include <windows.h>

class CDataExchange;

// A window known by its handle, with the message map of the class that runs it. A CWnd never
// destroys its window and never changes its procedures: the window of a dialog is made and
// destroyed by CDialog::DoModal, which feeds the map from its dialog procedure, and windows
// handed in with a message belong to someone else.
class CWnd : public CCmdTarget, public CWndHandle
{
public:
    // Runs DoDataExchange once: TRUE moves the controls' texts into the members, FALSE the
    // members into the controls. Notifications from this window's own controls are dropped
    // while it runs, so an exchange never starts a handler.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Default processing, for handlers that pass their message on: once the handler returns,
    // the message goes to the dialog manager's default processing, and its result is that
    // processing's. What the handler returns itself is then not used.
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSysCommand(UINT nID, LPARAM lParam);
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);

    // Gives a flag a value for a scope and its old value back when the scope ends, also by an
    // exception (out of memory): a message handled inside another handler's message, or an
    // exchange inside another, leaves the outer one's flag as it was.
    class FlagScope
    {
    public:
        FlagScope(bool& rbFlag, bool bValue) : m_rbFlag(rbFlag), m_bOuter(rbFlag)
        {
            m_rbFlag = bValue;
        }
        ~FlagScope() { m_rbFlag = m_bOuter; }
        FlagScope(const FlagScope&) = delete;
        FlagScope& operator=(const FlagScope&) = delete;

    private:
        bool& m_rbFlag;
        const bool m_bOuter;
    };

    // Whether a handler of the message being handled passed it on.
    bool m_bPassedOn = false;
    // Set while an exchange runs.
    bool m_bNotificationsLocked = false;

    // Whether `lParam`, as a notification carries it, names a child control of this window.
    bool IsOwnControl(LPARAM lParam) const;
};
