// Implementation of HandRegion.
#include "handregion.h"

namespace bench
{

HandRegion::HandRegion(const wchar_t* mappingName, const wchar_t* mutexName, DWORD size)
    : m_mutex(CreateMutexW(nullptr, FALSE, mutexName)),
      m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size,
                                   mappingName)),
      m_view(nullptr)
{
    if (m_mapping != nullptr)
        m_view = static_cast<char*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, size));
}

HandRegion::~HandRegion()
{
    if (m_view != nullptr)
        UnmapViewOfFile(m_view);
    if (m_mapping != nullptr)
        CloseHandle(m_mapping);
    if (m_mutex != nullptr)
        CloseHandle(m_mutex);
}

} // namespace bench
