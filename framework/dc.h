// Classes in this file:
//   CDC      - a device context to draw in, known by its handle.
//   CPaintDC - the device context of one WM_PAINT: begins painting when made, ends it when gone.
// Also PaintCentredIcon and IconOrigin: how a minimised dialog draws its icon.
#pragma once

#include <windows.h>

class CWnd;

namespace framework
{

// Where an icon is drawn to be centred in a client extent: (client - icon + 1) / 2 in signed
// arithmetic, the division truncating toward zero, so a client narrower than the icon gives a
// negative origin.
constexpr int IconOrigin(int nClientExtent, int nIconExtent)
{
    return (nClientExtent - nIconExtent + 1) / 2;
}

// Paints the window with `hIcon` centred in its client area, as a minimised dialog draws
// itself: in a CPaintDC, after WM_ICONERASEBKGND with that context has been sent to the window,
// at IconOrigin of the client and the system's icon extents.
void PaintCentredIcon(CWnd* pWnd, HICON hIcon);

} // namespace framework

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
