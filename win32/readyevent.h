// StartAndAwaitReady: starts a child that says it is ready by setting a named event, the
// "--ready-event NAME" option of the project's peers, and waits for that or for its end.
#pragma once

#include "win32/childprocess.h"
#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

namespace win32
{

// Makes the manual-reset event `eventName`, starts the child with `start(arguments)`, the
// arguments being "--ready-event", `eventName` and then `args`, and waits up to `milliseconds`
// for the event. `ready` tells whether the child set it: false when the event could not be
// made, the child did not start, ended first or did not get there in time. The child is
// returned either way, so that the caller can read what it wrote or end it. `start` returns a
// child type with IsStarted() and Handle() (ChildProcess, or one that holds one).
template <typename Start>
auto StartAndAwaitReady(const std::wstring& eventName, const Arguments& args, DWORD milliseconds,
                        Start start, bool& ready) -> decltype(start(args))
{
    ready = false;
    const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    Arguments all{L"--ready-event", eventName};
    all.insert(all.end(), args.begin(), args.end());
    decltype(start(args)) child;
    if (!event.IsValid())
        return child;
    child = start(all);
    if (!child.IsStarted())
        return child;
    // The child ending first means it failed; no need to wait out the limit then.
    HANDLE waits[] = {event.Get(), child.Handle()};
    ready = WaitForMultipleObjects(2, waits, FALSE, milliseconds) == WAIT_OBJECT_0;
    return child;
}

} // namespace win32
