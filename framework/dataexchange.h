// Classes in this file:
//   CDataExchange - one run of a dialog's DoDataExchange, in one direction.
// Also the exchange routines DDX_Text and DDX_Control.
#pragma once

#include "widestring.h"

#include <windows.h>

class CWnd;
class CWndHandle;

namespace framework
{
class ControlCache;
}

class CDataExchange
{
public:
    // `pCache`, when given, keeps the controls and their texts from one run to the next.
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate, framework::ControlCache* pCache = nullptr)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_pCache(pCache)
    {
    }

    // The dialog's control `nIDC`, or null when it has none.
    HWND GetControl(int nIDC) const;
    // The whole text of the control; FALSE, and `rString` unchanged, when there is none.
    BOOL GetControlText(int nIDC, CString& rString) const;
    // FALSE when there is no control; else `rbSame` says whether it shows exactly `value`.
    BOOL CompareControlText(int nIDC, const CString& value, bool& rbSame) const;
    // Sets the text of the control, if there is one.
    void SetControlText(int nIDC, LPCWSTR lpszString) const;

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;

private:
    framework::ControlCache* m_pCache;
};

// From the control the member takes the control's whole text. Towards the control the text is
// set only when it differs from what the control shows, at every length: setting a text moves
// the caret to its start, so an unchanged text is never set again.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Attaches `rControl` to the dialog's control `nIDC` (null when it has none) at every exchange,
// so that it names the control of the window that runs now.
void DDX_Control(CDataExchange* pDX, int nIDC, CWndHandle& rControl);
