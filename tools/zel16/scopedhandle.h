// Classes in this file:
//   ScopedHandle - owns a kernel handle whose "no handle" value is null (events, not files).
#pragma once

#include <windows.h>

#include <utility>

// Closes its handle when it ends. Closing keeps the caller's last error intact.
class ScopedHandle
{
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle() { Close(); }

    ScopedHandle(ScopedHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr))
    {
    }
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
        {
            Close();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return m_handle; }

private:
    void Close()
    {
        if (m_handle == nullptr)
            return;
        DWORD error = GetLastError();
        CloseHandle(m_handle);
        SetLastError(error);
        m_handle = nullptr;
    }

    HANDLE m_handle = nullptr;
};
