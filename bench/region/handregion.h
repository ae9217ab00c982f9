// Classes in this file:
//   HandRegion - a named mapping, its view and its mutex made with the Win32 calls directly.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

namespace bench
{

// The baseline for CSharedMemory, and lumora's twin's region: the same calls with the same
// arguments, nothing around them.
class HandRegion
{
public:
    // Creates or opens the mutex, then the mapping, and maps the view.
    HandRegion(const wchar_t* mappingName, const wchar_t* mutexName, DWORD size);
    ~HandRegion();

    HandRegion(const HandRegion&) = delete;
    HandRegion& operator=(const HandRegion&) = delete;

    // True when the mutex is made and the view mapped.
    bool IsReady() const { return m_mutex.IsValid() && m_view != nullptr; }
    HANDLE Mutex() const { return m_mutex.Get(); }
    char* View() const { return m_view; }

private:
    win32::UniqueHandle m_mutex;
    win32::UniqueHandle m_mapping;
    char* m_view;
};

} // namespace bench
