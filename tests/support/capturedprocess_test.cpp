// CapturedProcess against a start that the platform ends before the program has run.
#include "capturedprocess.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

namespace
{

// A console program of the system with a known output.
const wchar_t kProgram[] = L"C:\\windows\\system32\\cmd.exe";
const testsupport::RoleArgs kArgs = {L"/c", L"echo started"};

// From its start until it is destroyed, ends the first child of this process that appears,
// with exit status 0. The child is then mostly still in the platform's part of its start, as
// when the platform ends a new process there itself; EndedDuringItsStart() tells whether it was.
class ChildEnder
{
public:
    ChildEnder()
        : m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_thread(m_stop.IsValid() ? CreateThread(nullptr, 0, &Run, this, 0, nullptr) : nullptr)
    {
    }
    ~ChildEnder()
    {
        SetEvent(m_stop.Get());
        WaitForSingleObject(m_thread.Get(), testsupport::kWaitLimitMs);
    }
    ChildEnder(const ChildEnder&) = delete;
    ChildEnder& operator=(const ChildEnder&) = delete;

    bool IsRunning() const { return m_thread.IsValid(); }
    DWORD EndedChild() const { return m_endedChild; }

private:
    static DWORD WINAPI Run(void* self)
    {
        static_cast<ChildEnder*>(self)->EndFirstChild();
        return 0;
    }

    void EndFirstChild()
    {
        while (WaitForSingleObject(m_stop.Get(), 0) == WAIT_TIMEOUT)
        {
            const win32::UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
            PROCESSENTRY32W entry{};
            entry.dwSize = sizeof(entry);
            for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
                 more = Process32NextW(snapshot.Get(), &entry))
            {
                if (entry.th32ParentProcessID == GetCurrentProcessId() &&
                    EndIfYounger(entry.th32ProcessID))
                {
                    m_endedChild = entry.th32ProcessID;
                    return;
                }
            }
        }
    }

    // Process ids are reused: one whose parent has ended may name this process as its parent
    // (a test's or the system's, such as the desktop's), so only a process made after this
    // one is a child of ours.
    bool EndIfYounger(DWORD processId) const
    {
        const win32::UniqueHandle process(
            OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
        FILETIME made{}, unused{};
        if (!process.IsValid() ||
            !GetProcessTimes(process.Get(), &made, &unused, &unused, &unused) ||
            CompareFileTime(&made, &m_ourStart) < 0)
            return false;
        return TerminateProcess(process.Get(), 0) != FALSE;
    }

    static FILETIME OurStart()
    {
        FILETIME made{}, unused{};
        GetProcessTimes(GetCurrentProcess(), &made, &unused, &unused, &unused);
        return made;
    }

    // Before the thread: it reads this from its start.
    const FILETIME m_ourStart = OurStart();
    win32::UniqueHandle m_stop;
    win32::UniqueHandle m_thread;
    volatile DWORD m_endedChild = 0;
};

TEST(CapturedProcess, AStartEndedBeforeTheProgramRanIsMadeAgainAndTheProgramRuns)
{
    // The ender may come too late, once the program runs: then that try shows nothing.
    int endedDuringTheStart = 0;
    // A start lasts milliseconds: beside many other processes the ender often comes too late.
    for (int tries = 0; tries < 50 && endedDuringTheStart == 0; ++tries)
    {
        testsupport::CapturedProcess program = []
        {
            ChildEnder ender;
            EXPECT_TRUE(ender.IsRunning());
            return testsupport::CapturedProcess::Start(kProgram, kArgs);
        }();
        ASSERT_TRUE(program.IsStarted()) << "error " << program.StartError() << " after "
                                         << program.StartAttempts() << " attempts";
        if (program.StartAttempts() == 1)
            continue;
        ++endedDuringTheStart;
        EXPECT_EQ(program.StartAttempts(), 2);
        EXPECT_EQ(program.Wait(testsupport::kWaitLimitMs), 0u);
        EXPECT_EQ(program.Output(), "started\r\n");
    }
    EXPECT_EQ(endedDuringTheStart, 1) << "the ender never came before the program ran";
}

TEST(CapturedProcess, AProgramThatCannotStartIsNotTriedAgain)
{
    testsupport::CapturedProcess program =
        testsupport::CapturedProcess::Start(L"C:\\no such folder\\program.exe");
    EXPECT_FALSE(program.IsStarted());
    EXPECT_EQ(program.StartError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(program.StartAttempts(), 1);
}

} // namespace
