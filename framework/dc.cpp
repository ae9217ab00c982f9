// Implementation of CPaintDC and of PaintCentredIcon.
#include "dc.h"

#include "rect.h"
#include "wnd.h"

// Ties BeginPaint and EndPaint to an object's lifetime, and uses that to paint a window's
// background and a centred icon.
CPaintDC::CPaintDC(CWnd* pWnd) : CDC(nullptr), m_ps{}, m_hWnd(pWnd->GetSafeHwnd())
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
}

void framework::PaintCentredIcon(CWnd* pWnd, HICON hIcon)
{
    CPaintDC dc(pWnd);
    pWnd->SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    pWnd->GetClientRect(&rect);
    // A client 36 wide and an icon 32 wide give (36 - 32 + 1) / 2 = 2.
    const int x = IconOrigin(rect.Width(), cxIcon);
    const int y = IconOrigin(rect.Height(), cyIcon);
    dc.DrawIcon(x, y, hIcon);
}
