// ScopedHandle: a kernel handle closed at the end of its owner's scope.
#pragma once

#include <windows.h>

#include <memory>

namespace testsupport
{

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// Holds valid handles only; AdoptHandle turns either failure value into an empty holder.
using ScopedHandle = std::unique_ptr<void, HandleCloser>;

inline ScopedHandle AdoptHandle(HANDLE handle)
{
    return ScopedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace testsupport
