// Implementation of CPaintDC.
#include "dc.h"

#include "wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(nullptr), m_ps{}, m_hWnd(pWnd->GetSafeHwnd())
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
}
