// Implementation of CSharedMemory and CSharedMemoryLock.
#include "sharedmemory.h"

#include <utility>

CSharedMemory::CSharedMemory()
    : m_hMapping(nullptr), m_pView(nullptr), m_dwSize(0), m_bMapped(FALSE), m_hMutex(nullptr)
{
    SetNames("SharedMemory");
}

CSharedMemory::~CSharedMemory()
{
    ReleaseView();
    ReleaseMutexHandle();
}

BOOL CSharedMemory::Create(const char* szName, DWORD dwSize)
{
    SetNames(szName);
    return Create(dwSize);
}

BOOL CSharedMemory::Create(DWORD dwSize)
{
    ReleaseMutexHandle();
    ReleaseView();

    // A mutex that cannot be made is not fatal: the region then works without exclusion.
    m_hMutex = CreateMutexW(nullptr, FALSE, m_strMutexName);
    m_dwSize = dwSize;

    // A mapping that exists already under the name is opened with the size it was made with,
    // whatever m_dwSize asks: a smaller one makes the view below fail, which is our only sign.
    m_hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, m_dwSize,
                                    m_strMappingName);
    if (m_hMapping == nullptr)
    {
        m_bMapped = FALSE;
        return FALSE;
    }
    m_pView = MapViewOfFile(m_hMapping, FILE_MAP_WRITE, 0, 0, m_dwSize);
    if (m_pView == nullptr)
    {
        m_bMapped = FALSE;
        CloseHandle(m_hMapping);
        m_hMapping = nullptr;
        return FALSE;
    }
    m_bMapped = TRUE;
    return TRUE;
}

char* CSharedMemory::GetData() const
{
    return m_bMapped ? static_cast<char*>(m_pView) : nullptr;
}

BOOL CSharedMemory::Lock(DWORD dwMilliseconds)
{
    return WaitForSingleObject(m_hMutex, dwMilliseconds) == WAIT_OBJECT_0;
}

BOOL CSharedMemory::Unlock()
{
    return ReleaseMutex(m_hMutex);
}

// Both names are made before either is kept: a failure (out of memory) keeps the old pair.
void CSharedMemory::SetNames(const char* szName)
{
    CString strMappingName(szName);
    CString strMutexName = strMappingName + L"Mutex";
    m_strMappingName = std::move(strMappingName);
    m_strMutexName = std::move(strMutexName);
}

void CSharedMemory::ReleaseView()
{
    if (m_bMapped)
    {
        UnmapViewOfFile(m_pView);
        CloseHandle(m_hMapping);
        m_pView = nullptr;
        m_hMapping = nullptr;
        m_bMapped = FALSE;
    }
}

void CSharedMemory::ReleaseMutexHandle()
{
    if (m_hMutex != nullptr)
    {
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
}

CSharedMemoryLock::CSharedMemoryLock(CSharedMemory* pSharedMemory) : m_pSharedMemory(pSharedMemory)
{
    m_pSharedMemory->Lock(INFINITE);
}

CSharedMemoryLock::~CSharedMemoryLock()
{
    m_pSharedMemory->Unlock();
}
