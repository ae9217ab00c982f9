// Implementation of NamedEvent.
#include "namedevent.h"

#include "childprocess.h"

namespace testsupport
{

NamedEvent::NamedEvent(const std::wstring& name, Reset reset)
    : m_name(name), m_handle(CreateEventW(nullptr, reset == Reset::Manual, FALSE, name.c_str()))
{
}

NamedEvent::~NamedEvent()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
}

void NamedEvent::Set()
{
    SetEvent(m_handle);
}

bool NamedEvent::IsSet() const
{
    return WaitForSingleObject(m_handle, 0) == WAIT_OBJECT_0;
}

bool NamedEvent::WaitFor(DWORD milliseconds) const
{
    return PumpingWait(m_handle, milliseconds);
}

} // namespace testsupport
