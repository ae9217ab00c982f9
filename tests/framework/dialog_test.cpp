// CDialog: the modal run, its OK and cancel commands, and the main window pointer.
#include "runningdialog.h"
#include "testapp.h"
#include "testdialog.h"
#include "testids.h"
#include "labelledrow.h"
#include "win32/uniquehandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace
{

using testsupport::RunningDialog;

const DWORD kLimitMs = testsupport::kWaitLimitMs;

// Starts dialogs, ends them in each of their ways and checks the result, the members and the
// application's main window pointer. The ending messages are posted, so they pass through the
// modal loop as real input does; a key sent directly would reach the edit's procedure without the
// loop seeing it. WaitForEnd must succeed before the result and the members are read.
void PostKey(HWND hWnd, WPARAM key)
{
    PostMessageW(hWnd, WM_KEYDOWN, key, 1);
}

TEST(Dialog, EnterEndsThroughOkAfterOneMoreExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"before";
    ASSERT_TRUE(dialog.Start());
    SetWindowTextW(dialog.Control(IDC_FIRST), L"typed");
    PostKey(dialog.Control(IDC_FIRST), VK_RETURN);
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(dialog.Result(), IDOK);
    // The exchange of Start and the save that OK runs.
    EXPECT_EQ(dialog.m_nExchanges, 2);
    EXPECT_TRUE(dialog.m_bLastSave);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), L"typed");
    EXPECT_TRUE(dialog.WindowGoneAtReturn());
}

struct CancelCase
{
    const char* label;
    void (*end)(HWND hWndDialog);
};

class CancelledDialog : public testing::TestWithParam<CancelCase>
{
};

TEST_P(CancelledDialog, EndsWithIdCancelWithoutAnExchange)
{
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"before";
    ASSERT_TRUE(dialog.Start());
    // Makes the edit differ from the member, so that a save on the way out would show in
    // m_strFirst.
    SetWindowTextW(dialog.Control(IDC_FIRST), L"typed");
    GetParam().end(dialog.Window());
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(dialog.Result(), IDCANCEL);
    // Only the exchange of Start; cancelling adds none.
    EXPECT_EQ(dialog.m_nExchanges, 1);
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), L"before");
    EXPECT_TRUE(dialog.WindowGoneAtReturn());
}

// Each row posts and returns at once: the key goes to the edit, the click to the button and the
// close command to the dialog itself, and all three must give IDCANCEL.
INSTANTIATE_TEST_SUITE_P(
    Table, CancelledDialog,
    testing::Values(
        CancelCase{"EscKey", [](HWND h) { PostKey(GetDlgItem(h, IDC_FIRST), VK_ESCAPE); }},
        CancelCase{"CancelButton",
                   [](HWND h) { PostMessageW(GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0); }},
        CancelCase{"CloseBox", [](HWND h) { PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.label; });

TEST(Dialog, MissingTemplateGivesMinusOneAndNoWindow)
{
    CDialog dialog(IDD_MISSING);
    // Called on the test's own thread, since without a template there is no modal loop to wait in.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// The test's own runner: a dialog that cannot be made ends its start at once, saying why.
TEST(Dialog, RunnerOfAMissingTemplateStopsWaitingAndSaysDoModalsResult)
{
    RunningDialog<CDialog> dialog(IDD_MISSING);
    EXPECT_FALSE(dialog.Start());
    EXPECT_EQ(dialog.Result(), -1);
    EXPECT_NE(dialog.WhyNotStarted().find("DoModal returned -1"), std::string::npos)
        << dialog.WhyNotStarted();
}

TEST(Dialog, MainWindowPointerIsClearedWhenItsWindowIsDestroyed)
{
    TestApp app;
    RunningDialog<ExchangeDialog> dialog;
    // Set before Start, as a program does before its DoModal; the pointer must survive the
    // creation and be cleared only by the end.
    app.m_pMainWnd = &dialog;
    ASSERT_TRUE(dialog.Start());
    EXPECT_EQ(app.m_pMainWnd, &dialog);
    PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(Dialog, OtherWindowsLeaveTheMainWindowPointer)
{
    TestApp app;
    // Never gets a window; only its address matters for the comparison.
    CWnd mainWindow;
    app.m_pMainWnd = &mainWindow;
    {
        // The inner scope destroys the dialog object as well, so neither the end of its window nor
        // its destructor may touch a pointer that names another object.
        RunningDialog<ExchangeDialog> dialog;
        ASSERT_TRUE(dialog.Start());
        PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(dialog.WaitForEnd());
    }
    EXPECT_EQ(app.m_pMainWnd, &mainWindow);
}

// Counts the faults (access violations and their kind) that any thread of this process raises
// while it exists: Wine catches one raised in a window procedure, the dialog runs on, and only
// this count shows that a message made the library follow a pointer that it did not make.
class FaultCounter
{
public:
    FaultCounter() : m_pHandler(AddVectoredExceptionHandler(1, &Count)) { s_nFaults = 0; }
    ~FaultCounter() { RemoveVectoredExceptionHandler(m_pHandler); }
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;

    bool IsSet() const { return m_pHandler != nullptr; }
    int Faults() const { return s_nFaults; }

private:
    static LONG CALLBACK Count(EXCEPTION_POINTERS* pPointers)
    {
        // Errors only: the C++ run time's own exceptions and the debugger's notes are others.
        if ((pPointers->ExceptionRecord->ExceptionCode & 0xC0000000) == 0xC0000000)
            ++s_nFaults;
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static std::atomic<int> s_nFaults;
    PVOID m_pHandler;
};
std::atomic<int> FaultCounter::s_nFaults{0};

// Messages that only the system sends, in a window's own life, sent by someone else with the
// parameters that they choose (here from the test's thread, as another process would): the
// dialog is neither initialised again, nor bound to what a parameter names, nor detached from
// its window. It goes on running its map and ends on cancel.
struct ForeignCase
{
    const char* label;
    UINT message;
    LPARAM lParam;
    bool bObjectAddress; // lParam is the dialog object's own address
    // After a foreign WM_NCDESTROY the system's dialog manager has freed its own data of the
    // window, which its modal loop still reads: whether cancel then ends that loop depends on
    // what became of that memory. A quit message ends the loop without it.
    bool bEndsOnCancel = true;
};

std::ostream& operator<<(std::ostream& out, const ForeignCase& row)
{
    return out << row.label;
}

class ForeignLifecycleMessage : public testing::TestWithParam<ForeignCase>
{
};

TEST_P(ForeignLifecycleMessage, LeavesTheDialogRunningItsWindow)
{
    const ForeignCase& row = GetParam();
    RunningDialog<ExchangeDialog> dialog;
    dialog.m_strFirst = L"shown";
    ASSERT_TRUE(dialog.Start());
    const LPARAM lParam =
        row.bObjectAddress ? reinterpret_cast<LPARAM>(static_cast<CDialog*>(&dialog)) : row.lParam;
    const FaultCounter faults;
    ASSERT_TRUE(faults.IsSet());
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutW(dialog.Window(), row.message, 0, lParam, SMTO_NORMAL, kLimitMs,
                                  &answer),
              0);
    EXPECT_EQ(faults.Faults(), 0);
    EXPECT_EQ(dialog.m_nExchanges, 1) << "initialised again";
    EXPECT_EQ(dialog.GetSafeHwnd(), dialog.Window());

    SetWindowTextW(dialog.Control(IDC_FIRST), L"typed");
    EXPECT_EQ(dialog.m_nFirstChanges, 1) << "a notification did not reach the map";
    SendMessageW(dialog.Window(), WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(dialog.m_nExchanges, 2) << "a command did not reach the map";
    EXPECT_EQ(std::wstring(LPCWSTR(dialog.m_strFirst)), L"typed");

    if (row.bEndsOnCancel)
        PostMessageW(dialog.Control(IDCANCEL), BM_CLICK, 0, 0);
    else
        PostThreadMessageW(GetWindowThreadProcessId(dialog.Window(), nullptr), WM_QUIT, 0, 0);
    ASSERT_TRUE(dialog.WaitForEnd());
    if (row.bEndsOnCancel)
    {
        EXPECT_EQ(dialog.Result(), IDCANCEL);
    }
    EXPECT_TRUE(dialog.WindowGoneAtReturn());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForeignLifecycleMessage,
    testing::Values(ForeignCase{"InitDialogNull", WM_INITDIALOG, 0, false},
                    ForeignCase{"InitDialogSmall", WM_INITDIALOG, 8, false},
                    ForeignCase{"InitDialogBogus", WM_INITDIALOG, 0x41414140, false},
                    ForeignCase{"InitDialogNamingTheObject", WM_INITDIALOG, 0, true},
                    ForeignCase{"NcDestroy", WM_NCDESTROY, 0, false, false}),
    [](const testing::TestParamInfo<ForeignCase>& info) { return info.param.label; });

// Passes everything on to the dialog manager's procedure beneath it, as a hook of another
// component would; counts what it saw.
WNDPROC g_pfnDialogBeneath = nullptr;
int g_nSeenAbove = 0;

LRESULT CALLBACK CountingSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_nSeenAbove;
    return CallWindowProcW(g_pfnDialogBeneath, hWnd, message, wParam, lParam);
}

// A subclass made above a running dialog, and still there when the dialog ends: the map and the
// default processing go on beneath it, and the dialog ends as usual.
TEST(Dialog, RunsBeneathALaterSubclassAndEndsUnderIt)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    g_nSeenAbove = 0;
    g_pfnDialogBeneath = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        dialog.Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingSubclassProc)));
    ASSERT_NE(g_pfnDialogBeneath, nullptr);

    SendMessageW(dialog.Window(), WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(dialog.m_nExchanges, 2);
    EXPECT_EQ(SendMessageW(dialog.Window(), DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_GE(g_nSeenAbove, 2);

    PostMessageW(dialog.Control(IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(dialog.WaitForEnd());
    EXPECT_EQ(dialog.Result(), IDCANCEL);
    EXPECT_TRUE(dialog.WindowGoneAtReturn());
}

// Tells when its window has been initialised, for a dialog run inside another one's handler.
class SignallingDialog : public ExchangeDialog
{
public:
    win32::UniqueHandle m_initialised{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HWND m_hWndInInit = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL bResult = ExchangeDialog::OnInitDialog();
        m_hWndInInit = m_hWnd;
        SetEvent(m_initialised.Get());
        return bResult;
    }
};

// Runs a second dialog modally from its command handler, on its own thread.
class NestingDialog : public ExchangeDialog
{
public:
    SignallingDialog m_inner;
    INT_PTR m_nInnerResult = 0;

protected:
    void OnRunInner() { m_nInnerResult = m_inner.DoModal(); }

    DECLARE_MESSAGE_MAP(ExchangeDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(NestingDialog, ExchangeDialog)
    ON_BN_CLICKED(IDC_ACT, &NestingDialog::OnRunInner)
END_MESSAGE_MAP()
// clang-format on

// While a dialog runs inside another's handler, each window's messages reach its own object;
// once the inner one ends, the outer one runs on.
TEST(Dialog, DialogRunInsideAnothersHandlerRunsItsOwnWindow)
{
    RunningDialog<NestingDialog> outer;
    ASSERT_TRUE(outer.Start());
    ASSERT_TRUE(outer.m_inner.m_initialised.IsValid());
    PostMessageW(outer.Control(IDC_ACT), BM_CLICK, 0, 0);
    ASSERT_TRUE(win32::PumpingWait(outer.m_inner.m_initialised.Get(), kLimitMs));
    const HWND hWndInner = outer.m_inner.m_hWndInInit;
    ASSERT_NE(hWndInner, outer.Window());
    EXPECT_EQ(outer.m_inner.m_nExchanges, 1);

    SendMessageW(hWndInner, WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(outer.m_inner.m_nExchanges, 2);
    EXPECT_EQ(outer.m_nExchanges, 1);
    SendMessageW(outer.Window(), WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(outer.m_nExchanges, 2);
    EXPECT_EQ(outer.m_inner.m_nExchanges, 2);

    PostMessageW(hWndInner, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(win32::WaitUntil([&] { return !IsWindow(hWndInner); }, kLimitMs));
    SendMessageW(outer.Window(), WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(outer.m_nExchanges, 3);
    EXPECT_EQ(outer.m_nInnerResult, IDCANCEL);
    EXPECT_EQ(outer.m_inner.GetSafeHwnd(), nullptr);
}

// Takes one message before its map, with a result of the test's choice, as a class that
// overrides OnWndMsg does.
class ResultDialog : public CDialog
{
public:
    ResultDialog() : CDialog(IDD_TEST) {}

    UINT m_nMessage = 0;
    LRESULT m_result = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != m_nMessage)
            return CDialog::OnWndMsg(message, wParam, lParam, pResult);
        *pResult = m_result;
        return TRUE;
    }
};

// The dialog manager gives the sender the dialog procedure's own return value for some
// messages and DWLP_MSGRESULT for the rest: each handled result must reach the sender whole.
struct ResultCase : testsupport::LabelledRow
{
    UINT message;
    LRESULT result;
};

class HandledResult : public testing::TestWithParam<ResultCase>
{
};

TEST_P(HandledResult, ReachesTheSender)
{
    RunningDialog<ResultDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    dialog.m_nMessage = GetParam().message;
    dialog.m_result = GetParam().result;
    EXPECT_EQ(SendMessageW(dialog.Window(), GetParam().message, 0, 0), GetParam().result);
}

const LRESULT kBrush = reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH));

INSTANTIATE_TEST_SUITE_P(
    Table, HandledResult,
    testing::Values(ResultCase{"CtlColorMsgBox", WM_CTLCOLORMSGBOX, kBrush},
                    ResultCase{"CtlColorStatic", WM_CTLCOLORSTATIC, kBrush},
                    ResultCase{"CompareItem", WM_COMPAREITEM, -1},
                    ResultCase{"VKeyToItem", WM_VKEYTOITEM, 3},
                    ResultCase{"CharToItem", WM_CHARTOITEM, 4},
                    ResultCase{"BelowTheColourMessages", WM_CTLCOLORMSGBOX - 1, 0x5678},
                    ResultCase{"AboveTheColourMessages", WM_CTLCOLORSTATIC + 1, 0x5679},
                    ResultCase{"Application", WM_APP, 0x567A}),
    testsupport::RowLabel());

// The owner is disabled while its dialog runs, as a modal dialog's must be, and enabled again
// when the dialog ends.
TEST(Dialog, ParentOwnsTheDialogAndIsDisabledWhileItRuns)
{
    RunningDialog<ExchangeDialog> parent;
    ASSERT_TRUE(parent.Start());
    {
        RunningDialog<CDialog> dialog(IDD_TEST, &parent);
        ASSERT_TRUE(dialog.Start());
        EXPECT_EQ(GetWindow(dialog.Window(), GW_OWNER), parent.Window());
        EXPECT_FALSE(IsWindowEnabled(parent.Window()));
        PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(dialog.WaitForEnd());
    }
    EXPECT_TRUE(IsWindowEnabled(parent.Window()));
}

// Sends itself, at the first message of its window (before the dialog manager's own
// WM_INITDIALOG), a WM_INITDIALOG that another sender made.
class EarlyForeignInitDialog : public ExchangeDialog
{
protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (!m_bSent)
        {
            m_bSent = true;
            ::SendMessageW(m_hWnd, WM_INITDIALOG, 0, 0x41414140);
        }
        return ExchangeDialog::OnWndMsg(message, wParam, lParam, pResult);
    }

private:
    bool m_bSent = false;
};

TEST(Dialog, ForeignInitDialogBeforeTheOwnOneIsNotTheInitialisation)
{
    RunningDialog<EarlyForeignInitDialog> dialog;
    dialog.m_strFirst = L"shown";
    ASSERT_TRUE(dialog.Start());
    EXPECT_EQ(dialog.m_nExchanges, 1);
    EXPECT_EQ(testsupport::WindowText(dialog.Control(IDC_FIRST)), L"shown");
}

// Makes a dialog of its own template with the procedure of the test's choice, in a handler.
class BorrowingDialog : public ExchangeDialog
{
public:
    DLGPROC m_pfnBorrowed = nullptr;
    HWND m_hWndBorrower = nullptr;

protected:
    void OnAct() { m_hWndBorrower = MakeBorrower(m_pfnBorrowed); }

    DECLARE_MESSAGE_MAP(ExchangeDialog)

public:
    static HWND MakeBorrower(DLGPROC pfnProc)
    {
        return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TEST), nullptr,
                                  pfnProc, 0);
    }
};

// clang-format off
BEGIN_MESSAGE_MAP(BorrowingDialog, ExchangeDialog)
    ON_BN_CLICKED(IDC_ACT, &BorrowingDialog::OnAct)
END_MESSAGE_MAP()
// clang-format on

// Code of the same process may give the library's dialog procedure to a window that no DoModal
// made, on a thread that runs no dialog or on the one that runs it: that window gets the
// default processing, and the running dialog stays bound to its own window. The one made on the
// dialog's thread ends with that thread.
TEST(Dialog, WindowThatBorrowsTheProcedureIsNotBound)
{
    RunningDialog<BorrowingDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    const DLGPROC pfnProc =
        reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog.Window(), DWLP_DLGPROC));
    ASSERT_NE(pfnProc, nullptr);

    const HWND hWndHere = BorrowingDialog::MakeBorrower(pfnProc);
    ASSERT_NE(hWndHere, nullptr);
    EXPECT_EQ(SendMessageW(hWndHere, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SendMessageW(hWndHere, WM_COMMAND, ID_SAVE, 0);
    DestroyWindow(hWndHere);

    dialog.m_pfnBorrowed = pfnProc;
    SendMessageW(dialog.Control(IDC_ACT), BM_CLICK, 0, 0);
    ASSERT_NE(dialog.m_hWndBorrower, nullptr);
    SendMessageW(dialog.m_hWndBorrower, WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(dialog.GetSafeHwnd(), dialog.Window());
    EXPECT_EQ(dialog.m_nExchanges, 1);

    SendMessageW(dialog.Window(), WM_COMMAND, ID_SAVE, 0);
    EXPECT_EQ(dialog.m_nExchanges, 2);
}

} // namespace
