// Message maps: each kind of entry reaches its handler with the message's parameters, maps
// chain to the base's, the most derived entry wins, commands nobody takes reach the application,
// and everything else gets the default processing.
#include "runningdialog.h"
#include "testapp.h"
#include "testids.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using testsupport::RunningDialog;

class BaseMapDialog : public CDialog
{
public:
    BaseMapDialog() : CDialog(IDD_TEST) {}

    int m_nActs = 0;
    int m_nBaseBoth = 0;
    UINT_PTR m_nLastTimer = 0;

protected:
    void OnAct() { ++m_nActs; }
    void OnBoth() { ++m_nBaseBoth; }
    void OnTimer(UINT_PTR nIDEvent)
    {
        m_nLastTimer = nIDEvent;
        CDialog::OnTimer(nIDEvent);
    }

    DECLARE_MESSAGE_MAP(CDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(BaseMapDialog, CDialog)
    ON_BN_CLICKED(IDC_ACT, &BaseMapDialog::OnAct)
    ON_COMMAND(ID_BOTH, &BaseMapDialog::OnBoth)
    ON_WM_TIMER()
END_MESSAGE_MAP()
// clang-format on

class MapDialog : public BaseMapDialog
{
public:
    int m_nDerivedBoth = 0;
    int m_nPaints = 0;
    bool m_bPaintHadDc = false;
    HCURSOR m_hDragIcon = LoadCursorW(nullptr, IDC_CROSS);
    UINT m_nLastSysCommand = 0;
    HWND m_hWndCopySender = nullptr;
    std::string m_copied;

protected:
    void OnBoth() { ++m_nDerivedBoth; }
    void OnPaint()
    {
        ++m_nPaints;
        CPaintDC dc(this);
        m_bPaintHadDc = dc.GetSafeHdc() != nullptr;
    }
    HCURSOR OnQueryDragIcon() { return m_hDragIcon; }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        m_nLastSysCommand = nID;
        CDialog::OnSysCommand(nID, lParam);
    }
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
    {
        m_hWndCopySender = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
        m_copied.assign(static_cast<const char*>(pCopyDataStruct->lpData), pCopyDataStruct->cbData);
        return pCopyDataStruct->dwData == 1 ? TRUE : CDialog::OnCopyData(pWnd, pCopyDataStruct);
    }
    void OnRepaint() { RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

    DECLARE_MESSAGE_MAP(BaseMapDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(MapDialog, BaseMapDialog)
    ON_COMMAND(ID_BOTH, &MapDialog::OnBoth)
    ON_COMMAND(ID_LOAD, &MapDialog::OnAct)
    ON_COMMAND(ID_REPAINT, &MapDialog::OnRepaint)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_SYSCOMMAND()
    ON_WM_COPYDATA()
END_MESSAGE_MAP()
// clang-format on

class MessageMap : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Start()); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageW(m_dialog.Window(), message, wParam, lParam);
    }

    RunningDialog<MapDialog> m_dialog;
};

TEST_F(MessageMap, EntryOfTheBaseMapHandlesWhatTheDerivedMapLacks)
{
    SendMessageW(m_dialog.Control(IDC_ACT), BM_CLICK, 0, 0);
    EXPECT_EQ(m_dialog.m_nActs, 1);
    Send(WM_TIMER, 77);
    EXPECT_EQ(m_dialog.m_nLastTimer, 77u);
}

TEST_F(MessageMap, MostDerivedEntryWins)
{
    Send(WM_COMMAND, ID_BOTH);
    EXPECT_EQ(m_dialog.m_nDerivedBoth, 1);
    EXPECT_EQ(m_dialog.m_nBaseBoth, 0);
}

// A command comes with code 0 from a menu and 1 from an accelerator; a control's notification
// with another code under the same id is no command.
TEST_F(MessageMap, CommandEntryTakesMenuAndAcceleratorCodesOnly)
{
    Send(WM_COMMAND, MAKEWPARAM(ID_BOTH, 0));
    Send(WM_COMMAND, MAKEWPARAM(ID_BOTH, 1));
    EXPECT_EQ(m_dialog.m_nDerivedBoth, 2);
    Send(WM_COMMAND, MAKEWPARAM(ID_BOTH, EN_CHANGE));
    EXPECT_EQ(m_dialog.m_nDerivedBoth, 2);
}

TEST_F(MessageMap, EntryMayNameAHandlerOfABaseClass)
{
    Send(WM_COMMAND, ID_LOAD);
    EXPECT_EQ(m_dialog.m_nActs, 1);
}

TEST_F(MessageMap, CommandThatNoWindowEntryTakesReachesTheApplication)
{
    TestApp app;
    Send(WM_COMMAND, ID_APP_COMMAND);
    EXPECT_EQ(app.m_nAppCommands, 1);
}

TEST_F(MessageMap, MessageWithoutEntryGetsTheDefaultProcessing)
{
    // Only the dialog manager's own processing answers this one.
    EXPECT_EQ(Send(DM_GETDEFID), MAKELRESULT(IDOK, DC_HASDEFID));
}

TEST_F(MessageMap, PaintHandlerPaintsThroughItsPaintContext)
{
    const int before = m_dialog.m_nPaints;
    Send(WM_COMMAND, ID_REPAINT);
    EXPECT_EQ(m_dialog.m_nPaints, before + 1);
    EXPECT_TRUE(m_dialog.m_bPaintHadDc);
    // Ending the paint context validated the window.
    EXPECT_FALSE(GetUpdateRect(m_dialog.Window(), nullptr, FALSE));
}

TEST_F(MessageMap, QueryDragIconGivesTheHandlersCursor)
{
    EXPECT_EQ(Send(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(m_dialog.m_hDragIcon));
}

// Closing is the system command whose effect Wine carries out every time (minimising, under
// Xvfb, sometimes does not take).
TEST_F(MessageMap, SystemCommandPassedOnIsCarriedOut)
{
    Send(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(m_dialog.m_nLastSysCommand, static_cast<UINT>(SC_CLOSE));
    ASSERT_TRUE(m_dialog.WaitForEnd());
    EXPECT_EQ(m_dialog.Result(), IDCANCEL);
}

TEST_F(MessageMap, CopyDataReachesTheHandlerWithItsSenderAndResult)
{
    char text[] = "copied";
    COPYDATASTRUCT cds{1, 6, text};
    const HWND hWndSender = m_dialog.Control(IDC_SECOND);
    EXPECT_EQ(
        Send(WM_COPYDATA, reinterpret_cast<WPARAM>(hWndSender), reinterpret_cast<LPARAM>(&cds)),
        TRUE);
    EXPECT_EQ(m_dialog.m_hWndCopySender, hWndSender);
    EXPECT_EQ(m_dialog.m_copied, "copied");

    // No sender gives a null window; the default processing answers FALSE.
    cds.dwData = 0;
    EXPECT_EQ(Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), FALSE);
    EXPECT_EQ(m_dialog.m_hWndCopySender, nullptr);
}

} // namespace
