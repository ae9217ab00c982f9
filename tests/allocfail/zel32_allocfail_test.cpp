// CZel32Dlg with each allocation of an operation failing in turn: after every failure the
// dialog answers, no object is left over, and the same operation then does what it should.
// The peers are windows of the test's own thread that keep what reaches them.
#include "copydatatext.h"
#include "failureloop.h"
#include "runningdialog.h"
#include "zel32/resource.h"
#include "zel32dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using allocfail::FailDuring;
using allocfail::FailEachAllocationInTurn;
using allocfail::ObjectCounts;
using testsupport::RunningDialog;
using testsupport::WindowText;

// A top-level window titled as a peer, on this thread, that keeps the last WM_COPYDATA record
// and its sender. It answers while this thread waits in a send to the dialog.
class PeerWindow
{
public:
    explicit PeerWindow(const wchar_t* title)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        m_hWnd = CreateWindowExW(0, kClassName, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 windowClass.hInstance, this);
    }
    ~PeerWindow() { DestroyWindow(m_hWnd); }
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;

    bool IsMade() const { return m_hWnd != nullptr; }
    void Forget()
    {
        m_received.reset();
        m_hWndSender = nullptr;
    }
    // The bytes of the last record, if one came since Forget.
    const std::optional<std::string>& Received() const { return m_received; }
    HWND Sender() const { return m_hWndSender; }

private:
    static constexpr const wchar_t* kClassName = L"AllocFailPeer";

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* pSelf = reinterpret_cast<PeerWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (message == WM_COPYDATA && pSelf != nullptr)
        {
            const auto* pRecord = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            pSelf->m_received.emplace(static_cast<const char*>(pRecord->lpData), pRecord->cbData);
            pSelf->m_hWndSender = reinterpret_cast<HWND>(wParam);
            return TRUE;
        }
        return DefWindowProcW(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
    std::optional<std::string> m_received;
    HWND m_hWndSender = nullptr;
};

std::string Numbered(const char* prefix, long n)
{
    return prefix + std::to_string(n);
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

class AllocFailZel32;

struct Zel32Operation
{
    const char* label;
    void (AllocFailZel32::*prepare)(long n);
    bool (AllocFailZel32::*run)(long n, long failAt);
    void (AllocFailZel32::*expectDone)(long n);
};

std::ostream& operator<<(std::ostream& out, const Zel32Operation& operation)
{
    return out << operation.label;
}

// The operations are public: the table names them.
class AllocFailZel32 : public testing::TestWithParam<Zel32Operation>
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.IsMade());
        ASSERT_TRUE(m_peer16.IsMade());
        m_dialog.m_nInstance = 1;
        AfxGetApp()->m_pMainWnd = &m_dialog;
        ASSERT_TRUE(m_dialog.Start([this](DWORD threadId) { m_dialogThread = threadId; }));
    }

    HWND Control(int nID) const { return m_dialog.Control(nID); }
    bool FailWhile(long failAt, const std::function<void()>& operation)
    {
        return FailDuring(m_dialogThread, failAt, operation);
    }
    void Click(int nID) { SendMessageW(Control(nID), BM_CLICK, 0, 0); }

    void PrepareSend(long n)
    {
        SetWindowTextW(Control(IDC_EDIT_SEND), Wide(Numbered("send-", n)).c_str());
        m_peer.Forget();
        m_peer16.Forget();
    }
    bool RunSend(long, long failAt)
    {
        return FailWhile(failAt, [this] { Click(IDC_SEND); });
    }
    bool RunSend16(long, long failAt)
    {
        return FailWhile(failAt, [this] { Click(IDC_SEND16); });
    }
    void ExpectSentTo(const PeerWindow& peer, long n)
    {
        EXPECT_EQ(peer.Received(), Numbered("send-", n));
        EXPECT_EQ(peer.Sender(), m_dialog.Window());
    }
    void ExpectSent(long n) { ExpectSentTo(m_peer, n); }
    void ExpectSent16(long n) { ExpectSentTo(m_peer16, n); }

    void PrepareReceive(long) {}
    bool RunReceive(long n, long failAt)
    {
        const std::string text = Numbered("record-", n);
        return FailWhile(failAt,
                         [&] {
                             EXPECT_TRUE(SendCopyData(
                                 m_dialog.Window(), static_cast<DWORD>(text.size()), text.data()));
                         });
    }
    void ExpectReceived(long n)
    {
        EXPECT_EQ(WindowText(Control(IDC_STATIC_RECEIVED)), Wide(Numbered("record-", n)));
    }

    void ExpectNothingLeft(const ObjectCounts& before)
    {
        EXPECT_TRUE(allocfail::AnswersMessages(m_dialog.Window()));
        allocfail::ExpectNoMoreObjects(before, "after the failed run");
    }

    PeerWindow m_peer{L"ZEL32_2"};
    PeerWindow m_peer16{L"ZEL16"};
    RunningDialog<CZel32Dlg> m_dialog;
    DWORD m_dialogThread = 0;
};

TEST_P(AllocFailZel32, EveryFailureLeavesTheDialogWhole)
{
    const Zel32Operation& operation = GetParam();
    for (long warmUp = 0; warmUp < allocfail::kWarmUpRuns; ++warmUp)
    {
        (this->*operation.prepare)(0);
        if ((this->*operation.run)(0, warmUp == 0 ? 1 : 0))
            ExpectNothingLeft(allocfail::CountsNow());
        (this->*operation.prepare)(0);
        ASSERT_FALSE((this->*operation.run)(0, 0));
        (this->*operation.expectDone)(0);
    }

    ObjectCounts before{};
    const long points = FailEachAllocationInTurn(
        [&](long failAt)
        {
            (this->*operation.prepare)(failAt);
            allocfail::ReadCounts(before);
            if ((this->*operation.run)(failAt, failAt))
                return true;
            (this->*operation.expectDone)(failAt);
            return false;
        },
        [&](long n)
        {
            ExpectNothingLeft(before);
            if (HasFailure())
                return;
            (this->*operation.prepare)(n);
            EXPECT_FALSE((this->*operation.run)(n, 0));
            (this->*operation.expectDone)(n);
        });
    EXPECT_GT(points, 0);
    allocfail::ReportFailurePoints(std::string("zel32 ") + operation.label, points);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, AllocFailZel32,
    testing::Values(Zel32Operation{"Send", &AllocFailZel32::PrepareSend, &AllocFailZel32::RunSend,
                                   &AllocFailZel32::ExpectSent},
                    Zel32Operation{"Send16", &AllocFailZel32::PrepareSend,
                                   &AllocFailZel32::RunSend16, &AllocFailZel32::ExpectSent16},
                    Zel32Operation{"ReceiveRecord", &AllocFailZel32::PrepareReceive,
                                   &AllocFailZel32::RunReceive, &AllocFailZel32::ExpectReceived}),
    [](const testing::TestParamInfo<Zel32Operation>& info) { return info.param.label; });

// The start that names the window, DoModal up to the first paint. A failure ends the dialog
// with -1; the next start of the same object is named and sends the edit's text as the first
// did.
TEST(AllocFailZel32Start, EveryFailureEndsTheDialogWholeAndTheNextStartRuns)
{
    PeerWindow peer(L"ZEL32_2");
    ASSERT_TRUE(peer.IsMade());
    RunningDialog<CZel32Dlg> dialog;
    dialog.m_nInstance = 1;
    const auto start = [&dialog](const std::function<void(DWORD)>& beforeRun)
    {
        AfxGetApp()->m_pMainWnd = &dialog;
        return dialog.Start(beforeRun);
    };
    const auto close = [&dialog]
    {
        PostMessageW(dialog.Window(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(dialog.WaitForEnd());
    };
    const auto expectNamedAndSending = [&](long n)
    {
        EXPECT_EQ(WindowText(dialog.Window()), L"ZEL32_1");
        peer.Forget();
        SetWindowTextW(dialog.Control(IDC_EDIT_SEND), Wide(Numbered("start-", n)).c_str());
        SendMessageW(dialog.Control(IDC_SEND), BM_CLICK, 0, 0);
        EXPECT_EQ(peer.Received(), Numbered("start-", n));
    };
    for (long warmUp = 0; warmUp < allocfail::kWarmUpRuns; ++warmUp)
    {
        std::optional<allocfail::FailingAllocation> failing;
        ASSERT_FALSE(start([&](DWORD threadId) { failing.emplace(threadId, 1); }));
        ASSERT_TRUE(dialog.WaitForEnd());
        failing.reset();
        ASSERT_TRUE(start(nullptr));
        expectNamedAndSending(0);
        close();
    }

    ObjectCounts before{};
    const long points = FailEachAllocationInTurn(
        [&](long failAt)
        {
            allocfail::ReadCounts(before);
            std::optional<allocfail::FailingAllocation> failing;
            const bool bStarted = start([&](DWORD threadId) { failing.emplace(threadId, failAt); });
            if (bStarted)
            {
                UpdateWindow(dialog.Window());
                EXPECT_TRUE(allocfail::AnswersMessages(dialog.Window()));
            }
            const bool bFailed = failing->Failed();
            failing.reset();
            if (bFailed && !bStarted)
            {
                EXPECT_TRUE(dialog.WaitForEnd());
                EXPECT_EQ(dialog.Result(), -1);
                EXPECT_TRUE(dialog.WindowGoneAtReturn());
                EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
                return true;
            }
            if (!bFailed)
                expectNamedAndSending(failAt);
            close();
            return bFailed;
        },
        [&](long n)
        {
            allocfail::ExpectNoMoreObjects(before, "after the failed start");
            if (testing::Test::HasFailure())
                return;
            ASSERT_TRUE(start(nullptr));
            expectNamedAndSending(n);
            close();
        });
    EXPECT_GT(points, 0);
    allocfail::ReportFailurePoints("zel32 DoModal (names the window)", points);
}

} // namespace
