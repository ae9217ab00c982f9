// OwnedHandle: a kernel handle closed with the object that owns it.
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
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

inline OwnedHandle AdoptHandle(HANDLE handle)
{
    return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace testsupport
