// Functions in this file: WindowObject, the object that a test's own window was made for.
#pragma once

#include <windows.h>

namespace testsupport
{

// The object given as CreateWindowExW's last argument, kept in the window's user-data slot
// from WM_NCCREATE on; null for the messages that come before. Call it first in the window
// procedure of a test window of this process.
template <class Object> Object* WindowObject(HWND hWnd, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            hWnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<Object*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

} // namespace testsupport
