// Implementation of NamedEvent.
#include "namedevent.h"

#include "win32/waituntil.h"

namespace testsupport
{

// If the event already exists, CreateEventW ignores `reset` and the initial state: the first
// creator's kind holds, and a signal already set stays set.
NamedEvent::NamedEvent(const std::wstring& name, Reset reset)
    : m_name(name), m_handle(CreateEventW(nullptr, reset == Reset::Manual, FALSE, name.c_str()))
{
}

void NamedEvent::Set()
{
    SetEvent(m_handle.Get());
}

bool NamedEvent::IsSet() const
{
    return WaitForSingleObject(m_handle.Get(), 0) == WAIT_OBJECT_0;
}

bool NamedEvent::WaitFor(DWORD milliseconds) const
{
    return win32::PumpingWait(m_handle.Get(), milliseconds);
}

} // namespace testsupport
