// Classes in this file:
//   CSharedMemory     - a named block of paging-file-backed memory with a companion named mutex.
//   CSharedMemoryLock - holds a region's mutex for the lifetime of a local object.
#pragma once

#include "widestring.h"

#include <windows.h>

// A block that every process reaches under one name, and the mutex "<name>Mutex" that
// serialises access to it. At most one mutex, one mapping and one view are held at a time.
class CSharedMemory
{
public:
    CSharedMemory();
    ~CSharedMemory();

    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Takes the narrow name (widened with the thread's ANSI code page), then Create(dwSize).
    BOOL Create(const char* szName, DWORD dwSize);
    // Releases what is held, then creates or opens the mutex and the mapping and maps the view.
    // TRUE when a view is mapped.
    BOOL Create(DWORD dwSize);

    // The view's start while mapped, else null.
    char* GetData() const;

    // TRUE only when the wait acquires the mutex normally. After WAIT_ABANDONED the
    // thread owns the mutex all the same, and Unlock releases it.
    BOOL Lock(DWORD dwMilliseconds);
    BOOL Unlock();

private:
    void SetNames(const char* szName);
    void ReleaseView();
    void ReleaseMutexHandle();

    HANDLE m_hMapping;
    void* m_pView;
    DWORD m_dwSize;
    BOOL m_bMapped;
    CString m_strMutexName;
    HANDLE m_hMutex;
    CString m_strMappingName;
};

// Waits for the region's mutex without a limit when made and releases it when it ends.
class CSharedMemoryLock
{
public:
    explicit CSharedMemoryLock(CSharedMemory* pSharedMemory);
    ~CSharedMemoryLock();

    CSharedMemoryLock(const CSharedMemoryLock&) = delete;
    CSharedMemoryLock& operator=(const CSharedMemoryLock&) = delete;

private:
    CSharedMemory* m_pSharedMemory;
};
