// Implementation of HandRegion.
#include "handregion.h"

namespace bench
{

// Makes the mutex, mapping and view in turn; when the mapping or the view fails, the view stays
// null, which IsReady reports.
HandRegion::HandRegion(const wchar_t* mappingName, const wchar_t* mutexName, DWORD size)
    : m_mutex(CreateMutexW(nullptr, FALSE, mutexName)),
      m_mapping(
          CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, mappingName)),
      m_view(nullptr)
{
    if (m_mapping.IsValid())
        m_view = static_cast<char*>(MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, size));
}

HandRegion::~HandRegion()
{
    // Runs before the handle members are destroyed, so the view goes first.
    if (m_view != nullptr)
        UnmapViewOfFile(m_view);
}

} // namespace bench
