// Classes in this file:
//   RunLog - the log of this suite's run, where the Wine traces of the programs it starts land,
//            read back up to a mark.
// Wine writes a process's debug trace to its Linux standard error, and a process started from
// Windows code keeps its parent's: the traces of the suite's children go to the suite's own
// standard error. cmake/gtest-run.sh copies that, as it comes, to the file it names in
// IPC_RUN_LOG.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace hostile
{

class RunLog
{
public:
    // Opens the log; false when there is none, and WhyNotOpen() says why.
    bool Open();
    const std::string& WhyNotOpen() const { return m_whyNotOpen; }

    // Writes a mark to this process's standard error and waits until it is in the log: every
    // line that a child wrote before the call is then read. The lines since the last mark;
    // false when the mark did not come within the limit.
    bool LinesToMark(std::vector<std::string>& lines);

private:
    void ReadOn();

    win32::UniqueFileHandle m_file;
    std::string m_unread;
    unsigned m_marks = 0;
    std::string m_whyNotOpen;
};

// The trace lines of process `processId` that tell of an exception raised in it: the children
// run with the "pid" prefix and the "seh" channel's warnings on (kChildWineDebug).
std::vector<std::string> ExceptionLines(const std::vector<std::string>& lines, DWORD processId);

// The WINEDEBUG that the suite gives the programs it starts.
constexpr const wchar_t* kChildWineDebug = L"+pid,fixme-all,warn+seh";

} // namespace hostile
