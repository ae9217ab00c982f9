// Classes in this file:
//   CDialog - a dialog made from a template in the program's resources and run modally.
#pragma once

#include "cmdtarget.h"
#include "controlcache.h"
#include "wnd.h"

#include <windows.h>

// A modal dialog. Its window exists only while DoModal runs; the object takes over the
// window's messages from WM_INITDIALOG on.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Makes the window from the template, runs it until EndDialog and returns only after the
    // window has been destroyed: the value given to EndDialog, or -1 when the window cannot be
    // made (for instance when the template is missing) or OnInitDialog ended in an exception.
    virtual INT_PTR DoModal();

    // The first exchange, towards the controls. TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();

protected:
    // IDOK: exchange from the controls, then end with IDOK.
    virtual void OnOK();
    // IDCANCEL: end with IDCANCEL, without an exchange.
    virtual void OnCancel();
    void EndDialog(int nResult);

    framework::ControlCache* GetControlCache() override;
    // Tells the cache of every change that an edit reports, and empties it when the window is
    // gone.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP(CWnd)

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // The exchange at every timer tick of a dialog reads its controls from here (ControlCache).
    framework::ControlCache m_controls;
};
