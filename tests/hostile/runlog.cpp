// Implementation of RunLog.
#include "runlog.h"

#include "waitlimit.h"
#include "win32/waituntil.h"

#include <cstdio>

namespace hostile
{
namespace
{

std::string Environment(const char* name)
{
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

} // namespace

bool RunLog::Open()
{
    const std::string unixPath = Environment("IPC_RUN_LOG");
    if (unixPath.empty())
    {
        m_whyNotOpen = "IPC_RUN_LOG is not set: run the suite through cmake/gtest-run.sh (ctest "
                       "does), which copies its standard error, and so its children's Wine "
                       "traces, to that file";
        return false;
    }
    // Wine shows the Linux file system as drive Z:.
    const std::string path = "Z:" + unixPath;
    m_file.Reset(CreateFileA(path.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr));
    if (!m_file.IsValid())
    {
        m_whyNotOpen = "the run log " + path + " cannot be opened (error " +
                       std::to_string(GetLastError()) + ")";
        return false;
    }
    // What came before belongs to nobody that this suite asks about.
    SetFilePointer(m_file.Get(), 0, nullptr, FILE_END);
    return true;
}

void RunLog::ReadOn()
{
    char buffer[64 * 1024];
    DWORD read = 0;
    while (ReadFile(m_file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
        m_unread.append(buffer, read);
}

bool RunLog::LinesToMark(std::vector<std::string>& lines)
{
    lines.clear();
    // The full stop ends the number, so that mark 1 is not found in mark 10.
    const std::string mark = "hostile-run-log-mark " + std::to_string(++m_marks) + ".";
    std::fprintf(stderr, "%s\n", mark.c_str());
    std::fflush(stderr);
    size_t found = std::string::npos;
    const bool marked = win32::WaitUntil(
        [&]
        {
            ReadOn();
            found = m_unread.find(mark);
            return found != std::string::npos && m_unread.find('\n', found) != std::string::npos;
        },
        testsupport::kWaitLimitMs);
    if (!marked)
        return false;
    size_t start = 0;
    for (size_t end; (end = m_unread.find('\n', start)) < found; start = end + 1)
    {
        // Our own standard error ends its lines with CR LF.
        const size_t length =
            end > start && m_unread[end - 1] == '\r' ? end - 1 - start : end - start;
        lines.push_back(m_unread.substr(start, length));
    }
    m_unread.erase(0, m_unread.find('\n', found) + 1);
    return true;
}

std::vector<std::string> ExceptionLines(const std::vector<std::string>& lines, DWORD processId)
{
    char prefix[16];
    std::snprintf(prefix, sizeof(prefix), "%04lx:", static_cast<unsigned long>(processId));
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0 &&
            line.find(":seh:") != std::string::npos)
            found.push_back(line);
    return found;
}

} // namespace hostile
