// Implementation of LinuxProcess.
#include "linuxprocess.h"

#include "win32/uniquehandle.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace bench
{
namespace
{

// The Linux root as Wine's drive Z: shows it.
const wchar_t kProc[] = L"Z:\\proc\\";
// Enough for any command line or statistics line that the benchmarks read.
constexpr DWORD kLongestText = 65536;

// The whole of a file of /proc, which reports no size: read until it ends.
bool ReadText(const std::wstring& path, std::string& text)
{
    win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return false;
    text.clear();
    char chunk[4096];
    DWORD read = 0;
    while (text.size() < kLongestText &&
           ReadFile(file.Get(), chunk, sizeof(chunk), &read, nullptr) && read > 0)
        text.append(chunk, read);
    return true;
}

// Calls `visit` with each entry of a /proc folder whose name is a number (a process or a
// thread id); false when the folder cannot be listed.
template <class Visit> bool ForEachNumber(const std::wstring& folder, Visit visit)
{
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do
    {
        wchar_t* end = nullptr;
        const unsigned long number = std::wcstoul(entry.cFileName, &end, 10);
        if (number != 0 && *end == L'\0')
            visit(number, entry.cFileName);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return true;
}

} // namespace

LinuxProcess LinuxProcess::WithArgument(const std::string& argument)
{
    unsigned long found = 0;
    ForEachNumber(kProc,
                  [&](unsigned long pid, const wchar_t* name)
                  {
                      std::string commandLine;
                      if (found != 0 ||
                          !ReadText(kProc + std::wstring(name) + L"\\cmdline", commandLine))
                          return;
                      // The arguments, each ended by a zero byte.
                      for (size_t start = 0; start < commandLine.size();)
                      {
                          const size_t end = commandLine.find('\0', start);
                          if (commandLine.compare(start, end - start, argument) == 0)
                              found = pid;
                          start = end == std::string::npos ? end : end + 1;
                      }
                  });
    return LinuxProcess(found);
}

LinuxProcess LinuxProcess::WineServer()
{
    // "PID (NAME) STATE ..."
    std::string stat;
    if (!ReadText(std::wstring(kProc) + L"self\\stat", stat) ||
        stat.find(" (wineserver") == std::string::npos)
        return LinuxProcess(0);
    return LinuxProcess(std::strtoul(stat.c_str(), nullptr, 10));
}

double LinuxProcess::CpuMicroseconds() const
{
    if (m_pid == 0)
        return -1.0;
    // The first figure of a thread's schedstat is its time on a CPU in nanoseconds. A thread
    // that ends between the listing and the read is left out.
    const std::wstring tasks = kProc + std::to_wstring(m_pid) + L"\\task\\";
    double nanoseconds = 0.0;
    int threads = 0;
    const bool listed = ForEachNumber(tasks,
                                      [&](unsigned long, const wchar_t* name)
                                      {
                                          std::string schedstat;
                                          if (!ReadText(tasks + name + L"\\schedstat", schedstat))
                                              return;
                                          nanoseconds += std::strtod(schedstat.c_str(), nullptr);
                                          ++threads;
                                      });
    return listed && threads > 0 ? nanoseconds / 1000.0 : -1.0;
}

} // namespace bench
