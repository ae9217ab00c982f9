// CLumoraDlg with each allocation of an operation failing in turn: after every failure the
// dialog answers, the region's mutex is free, no object is left over, and the same operation
// then does what it should.
#include "childprocess.h"
#include "drivenlumoradlg.h"
#include "failureloop.h"
#include "operationinturn.h"
#include "startinturn.h"
#include "tconvert.h"
#include "win32/waituntil.h"
#include "labelledrow.h"
#include "asciitext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

using testsupport::Wide;

namespace
{

using allocfail::FailDuring;
using allocfail::ObjectCounts;
using testsupport::RunningDialog;

constexpr DWORD kLimit = testsupport::kWaitLimitMs;

// The dialog as it runs, with a way to fail an allocation of one whole timer tick: the tick
// after a request writes the requested text into the region, then runs as usual with the
// requested allocation failing.
class TickFailingLumoraDlg : public TickingLumoraDlg
{
public:
    TickFailingLumoraDlg() : m_hTickDone(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

    // Asks the next tick to write `text` first and fail its `failAt`th allocation (0: none);
    // true when that allocation was reached.
    bool FailTick(const std::string& text, long failAt)
    {
        m_tickText = text;
        m_nTickFailAt.store(failAt);
        return win32::PumpingWait(m_hTickDone.Get(), kLimit) && m_bTickFailed;
    }

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        const long failAt = m_nTickFailAt.exchange(kNoRequest);
        if (failAt == kNoRequest)
        {
            TickingLumoraDlg::OnTimer(nIDEvent);
            return;
        }
        {
            CSharedMemoryLock locker(&m_sharedMemory);
            strncpy(m_sharedMemory.GetData(), m_tickText.c_str(), kRegionSize - 1);
        }
        // Says how the tick ended also when its handler ends in the exception.
        struct Report
        {
            TickFailingLumoraDlg& dialog;
            const allocfail::FailingAllocation& failing;
            ~Report()
            {
                dialog.m_bTickFailed = failing.Failed();
                SetEvent(dialog.m_hTickDone.Get());
            }
        };
        const allocfail::FailingAllocation failing(GetCurrentThreadId(), failAt);
        const Report report{*this, failing};
        TickingLumoraDlg::OnTimer(nIDEvent);
    }

    DECLARE_MESSAGE_MAP(TickingLumoraDlg)

private:
    static constexpr long kNoRequest = -1;

    std::atomic<long> m_nTickFailAt{kNoRequest};
    std::string m_tickText;
    bool m_bTickFailed = false;
    win32::UniqueHandle m_hTickDone;
};

// clang-format off
BEGIN_MESSAGE_MAP(TickFailingLumoraDlg, TickingLumoraDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()
// clang-format on

std::string Numbered(const char* prefix, long n)
{
    return prefix + std::to_string(n);
}

// Whether this thread can take the mutex of the region `name` at once; a mutex that does not
// exist is held by nobody.
bool RegionMutexIsFree(const std::string& name)
{
    const std::wstring mutexName = Wide(name) + L"Mutex";
    const win32::UniqueHandle mutex(
        OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, mutexName.c_str()));
    if (!mutex.IsValid())
        return true;
    // A tick of the timer holds it for a moment; only a mutex left owned outlasts the limit.
    if (WaitForSingleObject(mutex.Get(), kLimit) != WAIT_OBJECT_0)
        return false;
    ReleaseMutex(mutex.Get());
    return true;
}

class AllocFailLumora;

struct LumoraOperation : testsupport::LabelledRow
{
    // Sets up run n: a text that only this run uses.
    void (AllocFailLumora::*prepare)(long n);
    // The operation, with its failAt'th allocation failing; true when that one was reached.
    bool (AllocFailLumora::*run)(long n, long failAt);
    // What the operation must have done when it ran to its end.
    void (AllocFailLumora::*expectDone)(long n);
    bool timerRunning;
};

// The operations are public: the table names them.
class AllocFailLumora : public testing::TestWithParam<LumoraOperation>
{
public:
    void SetUp() override
    {
        m_name = testsupport::UniqueNarrowName("LumoraAllocFail");
        ASSERT_TRUE(m_dialog.Start([this](DWORD threadId) { m_dialogThread = threadId; }));
        ASSERT_TRUE(m_peer.Create(m_name.c_str(), TickingLumoraDlg::kRegionSize));
        SetText(IDC_EDIT_NAME, Wide(m_name));
        Click(IDC_SET_NAME);
    }

    HWND Control(int nID) const { return m_dialog.Control(nID); }
    std::wstring Text(int nID) const { return testsupport::WindowText(Control(nID)); }
    void SetText(int nID, const std::wstring& text) { SetWindowTextW(Control(nID), text.c_str()); }
    void Click(int nID) { SendMessageW(Control(nID), BM_CLICK, 0, 0); }
    bool FailWhile(long failAt, const std::function<void()>& operation)
    {
        return FailDuring(m_dialogThread, failAt, operation);
    }

    // With a limit: a mutex that the dialog left owned must fail the test, not hold it.
    void PeerWrite(const std::string& text)
    {
        ASSERT_TRUE(m_peer.Lock(kLimit));
        strncpy(m_peer.GetData(), text.c_str(), TickingLumoraDlg::kRegionSize - 1);
        m_peer.Unlock();
    }
    std::string PeerText() const
    {
        return std::string(m_peer.GetData(), strnlen(m_peer.GetData(), 512));
    }
    std::string NameOfRun(long n) const { return m_name + "-" + std::to_string(n); }

    void PrepareSet(long n)
    {
        SetText(IDC_EDIT_DATA, Wide(Numbered("set-", n)));
        PeerWrite("stale");
    }
    bool RunSet(long, long failAt)
    {
        return FailWhile(failAt, [this] { Click(IDC_SET_DATA); });
    }
    void ExpectSet(long n) { EXPECT_EQ(PeerText(), Numbered("set-", n)); }

    void PrepareGet(long n) { PeerWrite(Numbered("get-", n)); }
    bool RunGet(long, long failAt)
    {
        return FailWhile(failAt, [this] { Click(IDC_GET_DATA); });
    }
    void ExpectGet(long n) { EXPECT_EQ(Text(IDC_EDIT_DATA), Wide(Numbered("get-", n))); }

    void PrepareTick(long) {}
    bool RunTick(long n, long failAt) { return m_dialog.FailTick(Numbered("tick-", n), failAt); }
    void ExpectTick(long n) { EXPECT_EQ(Text(IDC_EDIT_DATA), Wide(Numbered("tick-", n))); }

    // The caret goes to the end, where the key press adds its character.
    void PrepareChange(long n)
    {
        SetText(IDC_EDIT_DATA, Wide(Numbered("change-", n)));
        SendMessageW(Control(IDC_EDIT_DATA), EM_SETSEL, 0x7FFF, 0x7FFF);
        PeerWrite("stale");
    }
    bool RunChange(long, long failAt)
    {
        return FailWhile(failAt,
                         [this] { SendMessageW(Control(IDC_EDIT_DATA), WM_CHAR, L'!', 1); });
    }
    void ExpectChange(long n) { EXPECT_EQ(PeerText(), Numbered("change-", n) + "!"); }

    void PrepareName(long n) { SetText(IDC_EDIT_NAME, Wide(NameOfRun(n))); }
    bool RunName(long, long failAt)
    {
        return FailWhile(failAt, [this] { Click(IDC_SET_NAME); });
    }
    // The dialog's view is the region of the new name: what another copy writes there shows
    // in it.
    void ExpectName(long n)
    {
        CSharedMemory region;
        ASSERT_TRUE(region.Create(NameOfRun(n).c_str(), TickingLumoraDlg::kRegionSize));
        strcpy(region.GetData(), Numbered("name-", n).c_str());
        EXPECT_EQ(m_dialog.RegionText(), Numbered("name-", n));
    }

    // What a failed run n may leave: nothing but what the operation itself would change.
    void ExpectNothingLeft(const ObjectCounts& before, long n)
    {
        EXPECT_TRUE(allocfail::AnswersMessages(m_dialog.Window()));
        EXPECT_TRUE(RegionMutexIsFree(m_name)) << m_name;
        EXPECT_TRUE(RegionMutexIsFree(NameOfRun(n))) << NameOfRun(n);
        allocfail::ExpectNoMoreObjects(before, "after the failed run");
    }

    RunningDialog<TickFailingLumoraDlg> m_dialog;
    DWORD m_dialogThread = 0;
    std::string m_name;
    CSharedMemory m_peer;
};

TEST_P(AllocFailLumora, EveryFailureLeavesTheDialogWhole)
{
    const LumoraOperation& operation = GetParam();
    if (operation.timerRunning)
        Click(IDC_GET_TIMER);
    const long points = allocfail::FailOperationInTurn(*this, operation);
    EXPECT_GT(points, 0);
    allocfail::ReportFailurePoints(std::string("lumora ") + operation.label, points);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, AllocFailLumora,
    testing::Values(LumoraOperation{"Set", &AllocFailLumora::PrepareSet, &AllocFailLumora::RunSet,
                                    &AllocFailLumora::ExpectSet, false},
                    LumoraOperation{"Get", &AllocFailLumora::PrepareGet, &AllocFailLumora::RunGet,
                                    &AllocFailLumora::ExpectGet, false},
                    LumoraOperation{"TimerTickWithChangedText", &AllocFailLumora::PrepareTick,
                                    &AllocFailLumora::RunTick, &AllocFailLumora::ExpectTick, true},
                    LumoraOperation{"ChangeOfTheDataEdit", &AllocFailLumora::PrepareChange,
                                    &AllocFailLumora::RunChange, &AllocFailLumora::ExpectChange,
                                    false},
                    LumoraOperation{"SetBesideTheName", &AllocFailLumora::PrepareName,
                                    &AllocFailLumora::RunName, &AllocFailLumora::ExpectName,
                                    false}),
    testsupport::RowLabel());

// The start: DoModal up to the first paint. A failure ends the dialog with -1; the next start
// of the same object runs as the first did. The exchange towards the controls copies no text,
// so past the warm-up (whose first start has its first allocation fail) a start may have no
// failure point left.
TEST(AllocFailLumoraStart, EveryFailureEndsTheDialogWholeAndTheNextStartRuns)
{
    RunningDialog<CLumoraDlg> dialog;
    const long points = allocfail::FailStartInTurn<CLumoraDlg>(
        dialog,
        [&dialog](const std::function<void(DWORD)>& beforeRun) { return dialog.Start(beforeRun); },
        [&dialog]
        {
            EXPECT_EQ(testsupport::WindowText(dialog.Control(IDC_EDIT_NAME)), L"MySharedMemory");
            EXPECT_EQ(testsupport::WindowText(dialog.Control(IDC_EDIT_DATA)), L"ABCdef");
        },
        [] { EXPECT_TRUE(RegionMutexIsFree("MySharedMemory")); });
    allocfail::ReportFailurePoints("lumora DoModal", points);
}

} // namespace
