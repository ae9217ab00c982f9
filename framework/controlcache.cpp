// Implementation of ControlCache.
#include "controlcache.h"

#include "wndhandle.h"

namespace
{

bool IsSingleLineEdit(HWND hWnd)
{
    wchar_t className[8] = {};
    return ::GetClassNameW(hWnd, className, 8) == 4 && ::lstrcmpiW(className, L"Edit") == 0 &&
           (::GetWindowLongPtrW(hWnd, GWL_STYLE) & ES_MULTILINE) == 0;
}

} // namespace

namespace framework
{

HWND ControlCache::GetControl(HWND hWndParent, int nID)
{
    if (const KeptControl* pKept = Find(nID))
        return pKept->hWnd;
    const HWND hWndControl = ::GetDlgItem(hWndParent, nID);
    if (hWndControl != nullptr && m_nControls < kControlsKept)
    {
        KeptControl& kept = m_controls[m_nControls++];
        kept.nID = nID;
        kept.hWnd = hWndControl;
        kept.bTellsChanges = IsSingleLineEdit(hWndControl);
        kept.bTextKnown = false;
    }
    return hWndControl;
}

BOOL ControlCache::GetControlText(HWND hWndParent, int nID, CString& rString)
{
    const HWND hWndControl = GetControl(hWndParent, nID);
    if (hWndControl == nullptr)
        return FALSE;
    KeptControl* pKept = Find(nID);
    if (pKept == nullptr || !pKept->bTellsChanges)
    {
        ReadWindowText(hWndControl, rString);
        return TRUE;
    }
    if (!pKept->bTextKnown)
    {
        ReadWindowText(hWndControl, pKept->strText);
        pKept->bTextKnown = true;
    }
    rString = pKept->strText;
    return TRUE;
}

void ControlCache::SetControlText(HWND hWndParent, int nID, LPCWSTR lpszString)
{
    const HWND hWndControl = GetControl(hWndParent, nID);
    if (hWndControl == nullptr)
        return;
    ::SetWindowTextW(hWndControl, lpszString);
    // An edit may show the text otherwise than given (in upper case, cut to its limit).
    Forget(hWndControl);
}

void ControlCache::Forget(HWND hWndControl)
{
    for (int i = 0; i < m_nControls; ++i)
        if (m_controls[i].hWnd == hWndControl)
            m_controls[i].bTextKnown = false;
}

ControlCache::KeptControl* ControlCache::Find(int nID)
{
    for (int i = 0; i < m_nControls; ++i)
        if (m_controls[i].nID == nID)
            return &m_controls[i];
    return nullptr;
}

} // namespace framework
