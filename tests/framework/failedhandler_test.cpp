// Handlers that throw, as the library's allocations do when memory runs out: the program goes
// on, the message gets its failure result, and the next messages are handled as usual. On the
// 32-bit build an exception that left a window or dialog procedure would end the program.
#include "framework.h"
#include "runningdialog.h"
#include "testids.h"
#include "win32/uniquehandle.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <new>

namespace
{

using testsupport::RunningDialog;

const DWORD kLimitMs = testsupport::kWaitLimitMs;

// Each handler throws std::bad_alloc while m_bThrow is set, before it has done anything.
class ThrowingDialog : public CDialog
{
public:
    ThrowingDialog() : CDialog(IDD_TEST) {}

    bool m_bThrow = false;
    bool m_bThrowInInit = false;
    HWND m_hWndInInit = nullptr;
    int m_nHandled = 0;
    int m_nPaints = 0;
    int m_nFirstChanges = 0;
    static HCURSOR DragIcon() { return LoadCursorW(nullptr, IDC_CROSS); }

protected:
    BOOL OnInitDialog() override
    {
        m_hWndInInit = m_hWnd;
        if (m_bThrowInInit)
            throw std::bad_alloc();
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        ThrowIfAsked();
        DDX_Text(pDX, IDC_FIRST, m_strFirst);
    }

    void OnAct() { Handled(); }
    void OnSave() { UpdateData(TRUE); }
    void OnRepaint() { RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    void OnFirstChanged() { ++m_nFirstChanges; }
    void OnTimer(UINT_PTR) { Handled(); }
    void OnSysCommand(UINT, LPARAM) { Handled(); }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
    {
        Handled();
        return TRUE;
    }
    HCURSOR OnQueryDragIcon()
    {
        Handled();
        return DragIcon();
    }
    void OnPaint()
    {
        ++m_nPaints;
        ThrowIfAsked();
        CPaintDC dc(this);
    }

    DECLARE_MESSAGE_MAP(CDialog)

private:
    void ThrowIfAsked()
    {
        if (m_bThrow)
            throw std::bad_alloc();
    }
    void Handled()
    {
        ThrowIfAsked();
        ++m_nHandled;
    }

    CString m_strFirst;
};

// clang-format off
BEGIN_MESSAGE_MAP(ThrowingDialog, CDialog)
    ON_BN_CLICKED(IDC_ACT, &ThrowingDialog::OnAct)
    ON_COMMAND(ID_SAVE, &ThrowingDialog::OnSave)
    ON_COMMAND(ID_REPAINT, &ThrowingDialog::OnRepaint)
    ON_EN_CHANGE(IDC_FIRST, &ThrowingDialog::OnFirstChanged)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_COPYDATA()
    ON_WM_QUERYDRAGICON()
    ON_WM_PAINT()
END_MESSAGE_MAP()
// clang-format on

class FailedHandler : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Start()); }

    bool Send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        DWORD_PTR answer = 0;
        const bool bAnswered = SendMessageTimeoutW(m_dialog.Window(), message, wParam, lParam,
                                                   SMTO_NORMAL, kLimitMs, &answer) != 0;
        result = static_cast<LRESULT>(answer);
        return bAnswered;
    }

    RunningDialog<ThrowingDialog> m_dialog;
};

struct MessageCase
{
    const char* label;
    UINT message;
    WPARAM wParam;
    bool withRecord;
    LRESULT handledResult;
    // The failed message goes to the default processing, whose answer is the system's own;
    // else the failed message's result is 0.
    bool failedGetsDefault = false;
};

std::ostream& operator<<(std::ostream& out, const MessageCase& row)
{
    return out << row.label;
}

class FailedMessage : public FailedHandler, public testing::WithParamInterface<MessageCase>
{
};

TEST_P(FailedMessage, GetsNothingDoneAndTheNextOneIsHandled)
{
    const MessageCase& row = GetParam();
    COPYDATASTRUCT record{0, 3, const_cast<char*>("abc")};
    const LPARAM lParam = row.withRecord ? reinterpret_cast<LPARAM>(&record) : 0;
    LRESULT result = -1;

    m_dialog.m_bThrow = true;
    ASSERT_TRUE(Send(row.message, row.wParam, lParam, result));
    if (row.failedGetsDefault)
        EXPECT_NE(result, row.handledResult);
    else
        EXPECT_EQ(result, 0);
    EXPECT_EQ(m_dialog.m_nHandled, 0);

    m_dialog.m_bThrow = false;
    ASSERT_TRUE(Send(row.message, row.wParam, lParam, result));
    EXPECT_EQ(result, row.handledResult);
    EXPECT_EQ(m_dialog.m_nHandled, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FailedMessage,
    testing::Values(MessageCase{"Command", WM_COMMAND, MAKEWPARAM(IDC_ACT, BN_CLICKED), false, 0},
                    MessageCase{"Timer", WM_TIMER, 7, false, 0},
                    MessageCase{"SysCommand", WM_SYSCOMMAND, 0x0010, false, 0},
                    MessageCase{"CopyData", WM_COPYDATA, 0, true, TRUE},
                    MessageCase{"QueryDragIcon", WM_QUERYDRAGICON, 0, false,
                                reinterpret_cast<LRESULT>(ThrowingDialog::DragIcon()), true}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.label; });

// A paint left unvalidated would be asked for again and again. The dialog paints on its own
// thread, in the command's handler.
TEST_F(FailedHandler, FailedPaintLeavesTheWindowValidated)
{
    for (const bool bThrow : {true, false})
    {
        m_dialog.m_bThrow = bThrow;
        const int before = m_dialog.m_nPaints;
        LRESULT result = -1;
        ASSERT_TRUE(Send(WM_COMMAND, ID_REPAINT, 0, result));
        EXPECT_EQ(m_dialog.m_nPaints, before + 1) << "throwing " << bThrow;
        EXPECT_FALSE(GetUpdateRect(m_dialog.Window(), nullptr, FALSE)) << "throwing " << bThrow;
    }
}

// The exchange runs with its own controls' notifications locked out; a failed one must not
// leave them locked out.
TEST_F(FailedHandler, FailedExchangeLeavesNotificationsFlowing)
{
    LRESULT result = -1;
    m_dialog.m_bThrow = true;
    ASSERT_TRUE(Send(WM_COMMAND, ID_SAVE, 0, result));
    m_dialog.m_bThrow = false;
    SetWindowTextW(m_dialog.Control(IDC_FIRST), L"typed");
    EXPECT_EQ(m_dialog.m_nFirstChanges, 1);
}

DWORD WINAPI RunModal(void* pParameter)
{
    ThrowingDialog* pDialog = static_cast<ThrowingDialog*>(pParameter);
    return static_cast<DWORD>(pDialog->DoModal());
}

// Run on a thread of its own, so that a dialog that wrongly runs on fails the test instead of
// hanging it.
TEST(FailedInitDialog, EndsTheDialogAndDoModalGivesMinusOne)
{
    ThrowingDialog dialog;
    dialog.m_bThrowInInit = true;
    const win32::UniqueHandle thread(CreateThread(nullptr, 0, &RunModal, &dialog, 0, nullptr));
    ASSERT_TRUE(thread.IsValid());
    const bool bEnded = win32::PumpingWait(thread.Get(), kLimitMs);
    if (!bEnded)
    {
        PostMessageW(dialog.m_hWndInInit, WM_CLOSE, 0, 0);
        win32::PumpingWait(thread.Get(), kLimitMs);
    }
    DWORD result = 0;
    GetExitCodeThread(thread.Get(), &result);

    ASSERT_TRUE(bEnded) << "the dialog ran on after its initialisation failed";
    EXPECT_EQ(result, static_cast<DWORD>(-1));
    EXPECT_NE(dialog.m_hWndInInit, nullptr);
    EXPECT_FALSE(IsWindow(dialog.m_hWndInInit));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

} // namespace
