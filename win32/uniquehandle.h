// Classes in this file:
//   UniqueHandle     - owns a kernel handle whose "no handle" value is null (mutexes,
//                      mappings, events, threads, processes).
//   UniqueFileHandle - owns a handle whose "no handle" value is INVALID_HANDLE_VALUE (files,
//                      pipes).
#pragma once

#include <windows.h>

#include <utility>

namespace win32
{

// A handle owned by one object and closed with it. Setting and closing keep the caller's last
// error, so `holder.Reset(CreateMutexW(...)); GetLastError() == ERROR_ALREADY_EXISTS` holds,
// and a failure can still be read after the holder has let go of its handle.
template <typename EmptyValue> class BasicUniqueHandle
{
public:
    BasicUniqueHandle() = default;
    explicit BasicUniqueHandle(HANDLE handle) : m_handle(handle) {}
    ~BasicUniqueHandle() { Reset(); }

    BasicUniqueHandle(BasicUniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    BasicUniqueHandle& operator=(BasicUniqueHandle&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    BasicUniqueHandle(const BasicUniqueHandle&) = delete;
    BasicUniqueHandle& operator=(const BasicUniqueHandle&) = delete;

    bool IsValid() const { return m_handle != EmptyValue::Get(); }
    HANDLE Get() const { return m_handle; }

    void Reset(HANDLE handle = EmptyValue::Get())
    {
        if (IsValid() && handle != m_handle)
        {
            const DWORD lastError = GetLastError();
            CloseHandle(m_handle);
            SetLastError(lastError);
        }
        m_handle = handle;
    }

    HANDLE Release() { return std::exchange(m_handle, EmptyValue::Get()); }

private:
    HANDLE m_handle = EmptyValue::Get();
};

struct NullHandleValue
{
    static HANDLE Get() { return nullptr; }
};

struct InvalidHandleValue
{
    static HANDLE Get() { return INVALID_HANDLE_VALUE; }
};

using UniqueHandle = BasicUniqueHandle<NullHandleValue>;
using UniqueFileHandle = BasicUniqueHandle<InvalidHandleValue>;

} // namespace win32
