// MinimisedPainting.
#include "minimisedpainting.h"

namespace testsupport
{

namespace
{

const wchar_t kSelf[] = L"testsupport.MinimisedPainting";

} // namespace

// The window's thread may call the new procedure at once: what it needs is set before.
MinimisedPainting::MinimisedPainting(HWND hWnd)
    : m_hWnd(hWnd), m_pfnBeneath(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC)))
{
    SetPropW(m_hWnd, kSelf, this);
    if (m_pfnBeneath != nullptr &&
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProc)) == 0)
        m_pfnBeneath = nullptr;
}

MinimisedPainting::~MinimisedPainting()
{
    if (m_pfnBeneath != nullptr)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnBeneath));
    RemovePropW(m_hWnd, kSelf);
}

bool MinimisedPainting::Minimise()
{
    // Wine's virtual desktop restores a minimised window at once, after asking it with
    // WM_QUERYOPEN: the answer FALSE keeps it minimised, as a person's desktop does.
    m_bKeepMinimised = true;
    ShowWindow(m_hWnd, SW_MINIMIZE);
    return m_pfnBeneath != nullptr && IsIconic(m_hWnd);
}

bool MinimisedPainting::Restore()
{
    m_bKeepMinimised = false;
    ShowWindow(m_hWnd, SW_RESTORE);
    return !IsIconic(m_hWnd);
}

int MinimisedPainting::PaintAndCountIconErases()
{
    m_nIconErases = 0;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    SendMessageW(m_hWnd, WM_PAINT, 0, 0);
    return m_nIconErases;
}

LRESULT CALLBACK MinimisedPainting::WatchingProc(HWND hWnd, UINT message, WPARAM wParam,
                                                 LPARAM lParam)
{
    MinimisedPainting* pSelf = static_cast<MinimisedPainting*>(GetPropW(hWnd, kSelf));
    if (message == WM_QUERYOPEN && pSelf->m_bKeepMinimised)
        return FALSE;
    if (message == WM_ICONERASEBKGND && WindowFromDC(reinterpret_cast<HDC>(wParam)) == hWnd)
        ++pSelf->m_nIconErases;
    return CallWindowProcW(pSelf->m_pfnBeneath, hWnd, message, wParam, lParam);
}

} // namespace testsupport
