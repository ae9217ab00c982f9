// Classes in this file:
//   MinimisedPainting - a dialog of another thread of this process, minimised and asked to
//                       paint, with a count of the icon erases that its painting sends.
#pragma once

#include <windows.h>

#include <atomic>

namespace testsupport
{

// A minimised dialog draws its own icon; the icon erase (WM_ICONERASEBKGND) with the window's
// paint context is the mark of that painting, which the ordinary painting never sends.
// The window is watched through a procedure put above its own, taken away again at the end.
class MinimisedPainting
{
public:
    explicit MinimisedPainting(HWND hWnd);
    ~MinimisedPainting();
    MinimisedPainting(const MinimisedPainting&) = delete;
    MinimisedPainting& operator=(const MinimisedPainting&) = delete;

    // Minimises the window (true when it then is) or restores it (true when it is no longer).
    bool Minimise();
    bool Restore();
    // Sends the window WM_PAINT, as the system does, and gives the icon erases that the
    // painting sent with a paint context of the window.
    int PaintAndCountIconErases();

private:
    static LRESULT CALLBACK WatchingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    WNDPROC m_pfnBeneath;
    // Read by the window's thread whenever the system asks.
    std::atomic<bool> m_bKeepMinimised{false};
    int m_nIconErases = 0;
};

} // namespace testsupport
