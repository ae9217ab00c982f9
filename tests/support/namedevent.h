// Classes in this file:
//   NamedEvent - a named auto- or manual-reset event that a parent and its children share.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

namespace testsupport
{

// Created (or opened, when another process made it first) unsignalled; closed when it ends.
// Named events let processes hand over in order instead of polling or sleeping.
class NamedEvent
{
public:
    enum class Reset
    {
        Manual,
        Auto
    };

    explicit NamedEvent(const std::wstring& name, Reset reset = Reset::Manual);
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    bool IsOpen() const { return m_handle.IsValid(); }
    const std::wstring& Name() const { return m_name; }
    HANDLE Handle() const { return m_handle.Get(); }
    void Set();
    // Takes the signal of an auto-reset event, as any wait does.
    bool IsSet() const;
    // True when signalled within the limit; sent messages are handled meanwhile.
    bool WaitFor(DWORD milliseconds) const;

private:
    std::wstring m_name;
    win32::UniqueHandle m_handle;
};

} // namespace testsupport
