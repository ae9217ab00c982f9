// Implementation of CDialog: the dialog procedure that feeds the message maps.
#include "dialog.h"

#include "winapp.h"

#include <cassert>

namespace
{

// The dialogs whose DoModal runs on this thread, the innermost one first, each linked to the
// one it interrupted (m_pInterrupted): modal runs on one thread nest, so this is a stack whose
// entries are the objects themselves. The dialog procedure is a plain function of the system's;
// this is how it finds the object of a window without trusting anything that a message carries
// or that another process can write (a window's user-data slot).
thread_local CDialog* t_pInnermost = nullptr;

// The messages whose result a dialog procedure returns itself; for every other one it returns
// TRUE and leaves the result in DWLP_MSGRESULT. WM_INITDIALOG, the other one, is answered
// before any handler's result is given.
bool ReturnsItsResult(UINT message)
{
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON;
}

INT_PTR HandledWith(HWND hWnd, UINT message, LRESULT result)
{
    if (ReturnsItsResult(message))
        return static_cast<INT_PTR>(result);
    // Setting the slot is a call into the system, at every tick of a timer; the slot mostly
    // holds the result already.
    if (::GetWindowLongPtrW(hWnd, DWLP_MSGRESULT) != result)
        ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

} // namespace

class CDialog::ModalRun
{
public:
    explicit ModalRun(CDialog& dialog) : m_dialog(dialog)
    {
        m_dialog.m_pInterrupted = t_pInnermost;
        t_pInnermost = &m_dialog;
    }
    ~ModalRun()
    {
        t_pInnermost = m_dialog.m_pInterrupted;
        m_dialog.m_pInterrupted = nullptr;
        m_dialog.m_hWnd = nullptr;
        m_dialog.m_bInitialised = false;
        // No quit message is posted: no loop would read it, and it would end the next modal
        // loop on this thread.
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == &m_dialog)
            pApp->m_pMainWnd = nullptr;
    }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

private:
    CDialog& m_dialog;
};

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
// clang-format on

INT_PTR CDialog::DoModal()
{
    assert(m_hWnd == nullptr && "a dialog object runs one window at a time");
    const HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    const ModalRun run(*this);
    // The dialog manager destroys the window before it returns, and gives -1 when the
    // window cannot be made. The parameter is only compared, at WM_INITDIALOG.
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nIDTemplate),
                             hWndOwner, &DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialog* pDialog = RunningDialogOf(hWnd);
    if (pDialog == nullptr)
        return FALSE;
    // No exception may leave: the 32-bit build unwinds with DWARF tables, which cannot pass
    // the system's frames that called us, and the program would end.
    try
    {
        return pDialog->OnDialogMessage(message, wParam, lParam);
    }
    catch (...)
    {
        return pDialog->OnMessageFailed(message);
    }
}

CDialog* CDialog::RunningDialogOf(HWND hWnd)
{
    for (CDialog* pDialog = t_pInnermost; pDialog != nullptr; pDialog = pDialog->m_pInterrupted)
        if (pDialog->m_hWnd == hWnd)
            return pDialog;
    // Only DoModal gives this procedure to a window, and every dialog that it interrupted
    // has its window already: this is the one that the innermost DoModal is making.
    CDialog* pMade = t_pInnermost;
    if (pMade == nullptr || pMade->m_hWnd != nullptr)
        return nullptr;
    pMade->m_hWnd = hWnd;
    return pMade;
}

INT_PTR CDialog::OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        // DoModal's creation sends it once, with this object as its parameter; any other is
        // left to the default processing, and its parameter is never followed.
        if (m_bInitialised || lParam != reinterpret_cast<LPARAM>(this))
            return FALSE;
        m_bInitialised = true;
        return OnInitDialog();
    }
    if (message == WM_COMMAND && m_bNotificationsLocked && IsOwnControl(lParam))
        return HandledWith(m_hWnd, message, 0);

    const FlagScope passedOn(m_bPassedOn, false);
    LRESULT result = 0;
    BOOL bHandled = OnWndMsg(message, wParam, lParam, &result);
    // Commands that the dialog does not take go on to the application's map.
    CWinApp* pApp = AfxGetApp();
    if (!bHandled && message == WM_COMMAND && pApp != nullptr)
        bHandled = pApp->OnWndMsg(message, wParam, lParam, &result);
    if (!bHandled || m_bPassedOn)
        return FALSE;
    return HandledWith(m_hWnd, message, result);
}

INT_PTR CDialog::OnMessageFailed(UINT message)
{
    switch (message)
    {
    case WM_INITDIALOG:
        // A dialog whose initialisation failed is not left running half made: it ends, and
        // DoModal gives -1 as for a dialog that could not be made.
        ::EndDialog(m_hWnd, -1);
        return FALSE;
    case WM_PAINT:
        // The default painting validates the window; left invalid, it would be asked to
        // paint again and again.
    case WM_QUERYDRAGICON:
        // No drag icon of its own: the system's.
        return FALSE;
    default:
        // 0 is each mapped message's result for "nothing done": WM_COPYDATA not taken, a
        // command or tick that had no effect.
        return HandledWith(m_hWnd, message, 0);
    }
}
