// Classes in this file:
//   framework::WindowHost - what a window hands on beyond itself: the commands that its map
//                           leaves, and the news that it is gone.
#pragma once

#include <windows.h>

class CWnd;

namespace framework
{

// The application object is the host of a program's windows (CWinApp); without one, a
// window's messages end with the window. The window classes know only this interface.
class WindowHost
{
public:
    // A command that the window's own map did not take; TRUE, and the result, when taken.
    virtual BOOL OnUnhandledCommand(WPARAM wParam, LPARAM lParam, LRESULT* pResult) = 0;
    // `pWnd` runs no window any more: its window has been destroyed, or the object ends.
    virtual void OnWindowGone(CWnd* pWnd) = 0;

protected:
    ~WindowHost() = default;
};

// The process's host; null when there is none. Set by the application object alone.
WindowHost* GetWindowHost();
void SetWindowHost(WindowHost* pHost);

} // namespace framework
