// CZel32Dlg with each allocation of an operation failing in turn: after every failure the
// dialog answers, no object is left over, and the same operation then does what it should.
// The peers are windows of the test's own thread that keep what reaches them.
#include "copydatatext.h"
#include "failureloop.h"
#include "operationinturn.h"
#include "startinturn.h"
#include "runningdialog.h"
#include "win32/windowprober.h"
#include "windowobject.h"
#include "zel32/resource.h"
#include "zel32dlg.h"
#include "labelledrow.h"
#include "asciitext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using testsupport::Wide;

namespace
{

using allocfail::FailDuring;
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
        auto* pSelf = testsupport::WindowObject<PeerWindow>(hWnd, message, lParam);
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

bool ClickButton(const RunningDialog<CZel32Dlg>& dialog, int nID)
{
    return win32::SendWithLimit(dialog.Window(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                                reinterpret_cast<LPARAM>(dialog.Control(nID)),
                                testsupport::kWaitLimitMs);
}

std::string Numbered(const char* prefix, long n)
{
    return prefix + std::to_string(n);
}

class AllocFailZel32;

struct Zel32Operation : testsupport::LabelledRow
{
    void (AllocFailZel32::*prepare)(long n);
    bool (AllocFailZel32::*run)(long n, long failAt);
    void (AllocFailZel32::*expectDone)(long n);
};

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
    // The button's notification itself, with a limit: a dialog that stops answering (a message
    // box that it opened) fails the test instead of holding it.
    void Click(int nID) { EXPECT_TRUE(ClickButton(m_dialog, nID)); }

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

    void ExpectNothingLeft(const ObjectCounts& before, long)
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
    const long points = allocfail::FailOperationInTurn(*this, operation);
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
    testsupport::RowLabel());

// The start that names the window, DoModal up to the first paint. After a failure the next
// start of the same object is named and sends the edit's text as the first did.
TEST(AllocFailZel32Start, EveryFailureEndsTheDialogWholeAndTheNextStartRuns)
{
    PeerWindow peer(L"ZEL32_2");
    ASSERT_TRUE(peer.IsMade());
    RunningDialog<CZel32Dlg> dialog;
    dialog.m_nInstance = 1;
    long started = 0;
    const long points = allocfail::FailStartInTurn<CZel32Dlg>(
        dialog,
        [&dialog](const std::function<void(DWORD)>& beforeRun)
        {
            AfxGetApp()->m_pMainWnd = &dialog;
            return dialog.Start(beforeRun);
        },
        [&]
        {
            EXPECT_EQ(WindowText(dialog.Window()), L"ZEL32_1");
            const std::string text = Numbered("start-", ++started);
            peer.Forget();
            SetWindowTextW(dialog.Control(IDC_EDIT_SEND), Wide(text).c_str());
            EXPECT_TRUE(ClickButton(dialog, IDC_SEND));
            EXPECT_EQ(peer.Received(), text);
        },
        [] { EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr); });
    EXPECT_GT(points, 0);
    allocfail::ReportFailurePoints("zel32 DoModal (names the window)", points);
}

} // namespace
