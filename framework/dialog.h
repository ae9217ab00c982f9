// Classes in this file:
//   CDialog - a dialog made from a template in the program's resources and run modally.
#pragma once

#include "cmdtarget.h"
#include "wnd.h"

#include <windows.h>

// A modal dialog, run by its dialog procedure: the dialog manager's own window procedure calls
// it with each message, the object's map takes what it has an entry for, and the rest goes to
// the dialog manager's default processing. Its window exists only while DoModal runs, and the
// object runs that window only: the one that its own DoModal made on this thread. No message,
// whoever sends it, binds the object to a window, ends the binding or names the object.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Makes the window from the template, runs it until EndDialog and returns only after the
    // window has been destroyed: the value given to EndDialog, or -1 when the window cannot be
    // made (for instance when the template is missing) or OnInitDialog ended in an exception.
    // The application's main window pointer, when it names this dialog, is cleared then.
    virtual INT_PTR DoModal();

    // The first exchange, towards the controls. TRUE lets the dialog manager set the focus.
    // Runs once per window, for the WM_INITDIALOG that DoModal's own creation sends.
    virtual BOOL OnInitDialog();

protected:
    // IDOK: exchange from the controls, then end with IDOK.
    virtual void OnOK();
    // IDCANCEL: end with IDCANCEL, without an exchange.
    virtual void OnCancel();
    void EndDialog(int nResult);

    DECLARE_MESSAGE_MAP(CWnd)

private:
    // Ends what DoModal began, also when the modal run fails: the object runs no window any
    // more, and the dialogs of this thread go back to the ones it interrupted.
    class ModalRun;

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The running dialog of this thread whose window is `hWnd`; the dialog being made binds
    // to the window of the first message that reaches DialogProc for no running dialog.
    static CDialog* RunningDialogOf(HWND hWnd);

    // One message for the dialog procedure: TRUE when handled, and then the result is in
    // DWLP_MSGRESULT, or is the return value for the messages that give it so.
    INT_PTR OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The dialog procedure's answer for a message whose handling ended in an exception (out of
    // memory); the program goes on. WM_INITDIALOG ends the dialog with -1, WM_PAINT and
    // WM_QUERYDRAGICON get the default processing, and every other message 0.
    INT_PTR OnMessageFailed(UINT message);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // The dialog that ran on this thread when DoModal began, which this one interrupts.
    CDialog* m_pInterrupted = nullptr;
    // Whether OnInitDialog has run for the window now running.
    bool m_bInitialised = false;
};
