// CapturedProcess against a start that the platform ends before the program has run.
#include "capturedprocess.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

namespace
{

// A console program of the system with a known output.
const wchar_t kProgram[] = L"C:\\windows\\system32\\cmd.exe";
const testsupport::RoleArgs kArgs = {L"/c", L"echo started"};

// Ends the first process that this process starts while the object lives, with exit status
// 0, at the moment the system makes it: before its own code has run, as when the platform
// ends a new process during its start. This process joins a job whose completion port names
// each new member; it stays in the job, which limits nothing.
class ChildEnder
{
public:
    ChildEnder()
        : m_job(CreateJobObjectW(nullptr, nullptr)),
          m_port(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1))
    {
        JOBOBJECT_ASSOCIATE_COMPLETION_PORT link{reinterpret_cast<void*>(kJobKey), m_port.Get()};
        if (m_job.IsValid() && m_port.IsValid() &&
            SetInformationJobObject(m_job.Get(), JobObjectAssociateCompletionPortInformation, &link,
                                    sizeof(link)) &&
            AssignProcessToJobObject(m_job.Get(), GetCurrentProcess()))
            m_thread.Reset(CreateThread(nullptr, 0, &Run, this, 0, nullptr));
    }
    ~ChildEnder()
    {
        PostQueuedCompletionStatus(m_port.Get(), 0, kStopKey, nullptr);
        WaitForSingleObject(m_thread.Get(), testsupport::kWaitLimitMs);
    }
    ChildEnder(const ChildEnder&) = delete;
    ChildEnder& operator=(const ChildEnder&) = delete;

    bool IsRunning() const { return m_thread.IsValid(); }
    // The id of the process it ended, 0 while none.
    DWORD EndedChild() const { return m_endedChild; }

private:
    static constexpr ULONG_PTR kJobKey = 1;
    static constexpr ULONG_PTR kStopKey = 2;

    static DWORD WINAPI Run(void* self)
    {
        static_cast<ChildEnder*>(self)->EndFirstChild();
        return 0;
    }

    void EndFirstChild()
    {
        DWORD message = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* detail = nullptr;
        while (GetQueuedCompletionStatus(m_port.Get(), &message, &key, &detail,
                                         testsupport::kWaitLimitMs) &&
               key == kJobKey)
        {
            // The message's detail is the member's process id; this process joined first.
            const DWORD processId = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail));
            if (message != JOB_OBJECT_MSG_NEW_PROCESS || processId == GetCurrentProcessId())
                continue;
            const win32::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
            if (process.IsValid() && TerminateProcess(process.Get(), 0))
                m_endedChild = processId;
            return;
        }
    }

    win32::UniqueHandle m_job;
    win32::UniqueHandle m_port;
    win32::UniqueHandle m_thread;
    volatile DWORD m_endedChild = 0;
};

TEST(CapturedProcess, AStartEndedBeforeTheProgramRanIsMadeAgainAndTheProgramRuns)
{
    testsupport::CapturedProcess program = []
    {
        ChildEnder ender;
        EXPECT_TRUE(ender.IsRunning()) << "this process cannot watch its new processes";
        testsupport::CapturedProcess started = testsupport::CapturedProcess::Start(kProgram, kArgs);
        EXPECT_NE(ender.EndedChild(), 0u) << "the first start was not ended";
        return started;
    }();
    ASSERT_TRUE(program.IsStarted())
        << "error " << program.StartError() << " after " << program.StartAttempts() << " attempts";
    EXPECT_EQ(program.StartAttempts(), 2);
    EXPECT_EQ(program.Wait(testsupport::kWaitLimitMs), 0u);
    EXPECT_EQ(program.Output(), "started\r\n");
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
