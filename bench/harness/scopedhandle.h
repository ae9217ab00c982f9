// Classes in this file:
//   ScopedHandle - owns one kernel handle and closes it when it ends.
#pragma once

#include <windows.h>

namespace bench
{

// Takes either "no handle" value (null or INVALID_HANDLE_VALUE) as empty.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle()
    {
        if (IsValid())
            CloseHandle(m_handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return m_handle; }
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

} // namespace bench
