// Classes in this file:
//   CDataExchange - one run of a dialog's DoDataExchange, in one direction.
// Also the exchange routines DDX_Text and DDX_Control.
#pragma once

#include "widestring.h"

#include <windows.h>

class CWnd;
class CWndHandle;

// Each exchange asks the dialog for its controls and the controls for their texts afresh: a
// text changed by the user, another thread or the program itself is always the one exchanged.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    // The dialog's control `nIDC`, or null when it has none.
    HWND GetControl(int nIDC) const;

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
};

// From the control the member takes the control's whole text. Towards the control the text is
// set only when it differs from what the control shows, at every length: setting a text moves
// the caret to its start, so an unchanged text is never set again.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Attaches `rControl` to the dialog's control `nIDC` (null when it has none) at every exchange,
// so that it names the control of the window that runs now.
void DDX_Control(CDataExchange* pDX, int nIDC, CWndHandle& rControl);
