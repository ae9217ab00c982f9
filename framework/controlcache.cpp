// Implementation of ControlCache.
#include "controlcache.h"

#include "wndhandle.h"

namespace
{

// Finds a dialog's child controls by ID, keeps up to kControlsKept of their handles, and remembers
// the text of single-line edits. Reads and comparisons first call GetControl, which files a newly
// found control, then KnownText, which reads the window when the text is not known yet.
// SetControlText and Forget mark a kept text as unknown, so the next use reads it again. A kept
// entry is matched by ID without regard to the parent, so a cache must serve one parent window and
// be cleared before that window's controls are replaced.
bool IsSingleLineEdit(HWND hWnd)
{
    // Room for seven characters and a null: a longer name that starts with Edit is cut to seven,
    // so its count is not 4 and it fails the test.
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
    // A missing control is not filed, so one created later can still be found. With 16 entries
    // filed, a further control is returned but looked up again next time.
    if (hWndControl != nullptr && m_nControls < kControlsKept)
    {
        KeptControl& kept = m_controls[m_nControls++];
        kept.nID = nID;
        kept.hWnd = hWndControl;
        kept.bTellsChanges = IsSingleLineEdit(hWndControl);
        // The slot may still hold a text from before Clear, which resets just the count.
        kept.bTextKnown = false;
    }
    return hWndControl;
}

BOOL ControlCache::GetControlText(HWND hWndParent, int nID, CString& rString)
{
    const HWND hWndControl = GetControl(hWndParent, nID);
    if (hWndControl == nullptr)
        return FALSE;
    if (const CString* pKnown = KnownText(nID, hWndControl))
        rString = *pKnown;
    else
        ReadWindowText(hWndControl, rString);
    return TRUE;
}

BOOL ControlCache::CompareControlText(HWND hWndParent, int nID, const CString& value, bool& rbSame)
{
    const HWND hWndControl = GetControl(hWndParent, nID);
    if (hWndControl == nullptr)
        return FALSE;
    if (const CString* pKnown = KnownText(nID, hWndControl))
    {
        rbSame = *pKnown == value;
        return TRUE;
    }
    CString shown;
    ReadWindowText(hWndControl, shown);
    rbSame = shown == value;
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

const CString* ControlCache::KnownText(int nID, HWND hWndControl)
{
    KeptControl* pKept = Find(nID);
    // Null sends the caller to read the window itself.
    if (pKept == nullptr || !pKept->bTellsChanges)
        return nullptr;
    if (!pKept->bTextKnown)
    {
        ReadWindowText(hWndControl, pKept->strText);
        pKept->bTextKnown = true;
    }
    return &pKept->strText;
}

ControlCache::KeptControl* ControlCache::Find(int nID)
{
    for (int i = 0; i < m_nControls; ++i)
        if (m_controls[i].nID == nID)
            return &m_controls[i];
    return nullptr;
}

} // namespace framework
