// Message map entries for window messages: ON_WM_PAINT, ON_WM_QUERYDRAGICON, ON_WM_TIMER,
// ON_WM_SYSCOMMAND, ON_WM_COPYDATA. Each names the handler of the classic name and checks its
// exact signature at compile time.
#pragma once

#include "cmdtarget.h"
#include "wnd.h"

namespace framework
{

// Handler is a template argument, so each handler gets a function of its own with the plain
// signature that a map entry stores, and no member pointer is kept at run time.
template <auto Handler> LRESULT CallQueryDragIcon(CCmdTarget& target, WPARAM, LPARAM)
{
    // The cursor handle itself is the message's result; a null one leaves the system to draw its
    // default.
    return reinterpret_cast<LRESULT>((TargetOf<Handler>(target).*Handler)());
}

template <auto Handler> LRESULT CallTimer(CCmdTarget& target, WPARAM wParam, LPARAM)
{
    (TargetOf<Handler>(target).*Handler)(static_cast<UINT_PTR>(wParam));
    return 0;
}

// The command reaches the handler unmasked. Its low four bits belong to the system, so a handler
// compares nID & 0xFFF0: 0xF012, for one, then matches SC_MOVE, 0xF010.
template <auto Handler> LRESULT CallSysCommand(CCmdTarget& target, WPARAM wParam, LPARAM lParam)
{
    (TargetOf<Handler>(target).*Handler)(static_cast<UINT>(wParam), lParam);
    return 0;
}

// The sender is wrapped for the handler's duration only; no sender gives a null window.
template <auto Handler> LRESULT CallCopyData(CCmdTarget& target, WPARAM wParam, LPARAM lParam)
{
    // Attach only stores the handle and maps nothing, so the destructor leaves the sender's window
    // procedure alone; it still reports this object to the host as gone.
    CWnd sender;
    sender.Attach(reinterpret_cast<HWND>(wParam));
    // The handler's BOOL becomes what the sender's SendMessage returns, TRUE for data taken. The
    // structure and its data are valid only during this call.
    return (TargetOf<Handler>(target).*Handler)(wParam != 0 ? &sender : nullptr,
                                                reinterpret_cast<COPYDATASTRUCT*>(lParam));
}

template <class ThisClass, auto Handler> constexpr MessageMapEntry PaintEntry()
{
    static_assert(kIsHandler<ThisClass, void(), Handler>, "the handler must be void OnPaint()");
    return {WM_PAINT, 0, 0, &CallVoid<Handler>};
}

template <class ThisClass, auto Handler> constexpr MessageMapEntry QueryDragIconEntry()
{
    static_assert(kIsHandler<ThisClass, HCURSOR(), Handler>,
                  "the handler must be HCURSOR OnQueryDragIcon()");
    return {WM_QUERYDRAGICON, 0, 0, &CallQueryDragIcon<Handler>};
}

template <class ThisClass, auto Handler> constexpr MessageMapEntry TimerEntry()
{
    static_assert(kIsHandler<ThisClass, void(UINT_PTR), Handler>,
                  "the handler must be void OnTimer(UINT_PTR)");
    return {WM_TIMER, 0, 0, &CallTimer<Handler>};
}

template <class ThisClass, auto Handler> constexpr MessageMapEntry SysCommandEntry()
{
    static_assert(kIsHandler<ThisClass, void(UINT, LPARAM), Handler>,
                  "the handler must be void OnSysCommand(UINT, LPARAM)");
    return {WM_SYSCOMMAND, 0, 0, &CallSysCommand<Handler>};
}

template <class ThisClass, auto Handler> constexpr MessageMapEntry CopyDataEntry()
{
    static_assert(kIsHandler<ThisClass, BOOL(CWnd*, COPYDATASTRUCT*), Handler>,
                  "the handler must be BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)");
    return {WM_COPYDATA, 0, 0, &CallCopyData<Handler>};
}

} // namespace framework

// The comma that ends each of these macros separates its entry from the next, so a map lists them
// without punctuation.
#define ON_WM_PAINT() ::framework::PaintEntry<ThisClass, &ThisClass::OnPaint>(),
#define ON_WM_QUERYDRAGICON()                                                                      \
    ::framework::QueryDragIconEntry<ThisClass, &ThisClass::OnQueryDragIcon>(),
#define ON_WM_TIMER() ::framework::TimerEntry<ThisClass, &ThisClass::OnTimer>(),
#define ON_WM_SYSCOMMAND() ::framework::SysCommandEntry<ThisClass, &ThisClass::OnSysCommand>(),
#define ON_WM_COPYDATA() ::framework::CopyDataEntry<ThisClass, &ThisClass::OnCopyData>(),
