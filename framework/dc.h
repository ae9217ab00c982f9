// Classes in this file:
//   CDC      - a device context to draw in, known by its handle.
//   CPaintDC - the device context of one WM_PAINT: begins painting when made, ends it when gone.
#pragma once

#include <windows.h>

class CWnd;

class CDC
{
public:
    HDC GetSafeHdc() const { return m_hDC; }
    // Draws the icon with its upper-left corner at (x, y).
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

protected:
    explicit CDC(HDC hDC) : m_hDC(hDC) {}
    ~CDC() = default;

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();

    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};
