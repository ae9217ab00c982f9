// CZel32Dlg run in the test process: titles and the send target by instance number, records
// that cannot cross processes or are too large to, the system menu, the first focus, the Enter
// key, the box that says a peer is missing, and the icon.
#include "copydatatext.h"
#include "hugerecord.h"
#include "zel32/resource.h"
#include "runningdialog.h"
#include "win32/waituntil.h"
#include "win32/windowenumeration.h"
#include "win32/windowprober.h"
#include "zel16peer.h"
#include "zel32dlg.h"
#include "waitlimit.h"
#include "labelledrow.h"
#include "minimisedpainting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using testsupport::RunningDialog;
using testsupport::WindowText;
using win32::WaitUntil;

const DWORD kLimitMs = testsupport::kWaitLimitMs;

// The big and the small icon, and the drag icon of the minimised window.
void ExpectTheProgramIcon(HWND window)
{
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0)), icon);
}

class Zel32Dialog : public testing::Test
{
protected:
    // Runs the dialog as the application's main window, as InitInstance does.
    bool StartDialog(int instance)
    {
        m_dialog.m_nInstance = instance;
        AfxGetApp()->m_pMainWnd = &m_dialog;
        return m_dialog.Start();
    }

    void Click(int id) { PostMessageW(m_dialog.Control(id), BM_CLICK, 0, 0); }

    HWND FocusedWindow() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(m_dialog.Window(), nullptr), &info);
        return info.hwndFocus;
    }

    bool WaitForRecordLines(const Zel16Peer& peer, size_t count)
    {
        return WaitUntil([&] { return peer.RecordLines().size() == count; }, kLimitMs);
    }

    RunningDialog<CZel32Dlg> m_dialog;
};

struct TitleCase : testsupport::LabelledRow
{
    int instance;
    const wchar_t* ownTitle;
    const wchar_t* peerTitle;
};

class Zel32DialogTitles : public Zel32Dialog, public testing::WithParamInterface<TitleCase>
{
};

// The peer is a stand-in that carries the peer title, so the record shows what "Send" sent.
TEST_P(Zel32DialogTitles, TitleAndSendTargetFollowTheInstanceNumber)
{
    const TitleCase& row = GetParam();
    Zel16Peer peer;
    ASSERT_TRUE(peer.Start({L"--title", row.peerTitle}, row.peerTitle));
    ASSERT_TRUE(StartDialog(row.instance));
    EXPECT_EQ(WindowText(m_dialog.Window()), row.ownTitle);

    SetWindowTextW(m_dialog.Control(IDC_EDIT_SEND), L"hello");
    Click(IDC_SEND);
    ASSERT_TRUE(WaitForRecordLines(peer, 1));
    EXPECT_EQ(peer.RecordLines()[0], Zel16RecordLine(m_dialog.Window(), "hello"));
}

INSTANTIATE_TEST_SUITE_P(Instances, Zel32DialogTitles,
                         testing::Values(TitleCase{"First", 1, L"ZEL32_1", L"ZEL32_2"},
                                         TitleCase{"Later", 2, L"ZEL32_2", L"ZEL32_1"},
                                         TitleCase{"MarkerNotMade", 0, L"ZEL32_2", L"ZEL32_1"}),
                         testsupport::RowLabel());

// The record names the application's main window as its sender, the dialog in the program;
// with no main window, no sender.
TEST_F(Zel32Dialog, SenderIsTheMainWindowOrNone)
{
    Zel16Peer peer;
    ASSERT_TRUE(peer.Start({L"--title", L"ZEL32_2"}, L"ZEL32_2"));
    ASSERT_TRUE(StartDialog(1));
    SetWindowTextW(m_dialog.Control(IDC_EDIT_SEND), L"hello");
    Click(IDC_SEND);
    ASSERT_TRUE(WaitForRecordLines(peer, 1));
    EXPECT_EQ(peer.RecordLines()[0], Zel16RecordLine(m_dialog.Window(), "hello"));

    AfxGetApp()->m_pMainWnd = nullptr;
    Click(IDC_SEND);
    ASSERT_TRUE(WaitForRecordLines(peer, 2));
    EXPECT_EQ(peer.RecordLines()[1], Zel16RecordLine(nullptr, "hello"));
}

// The title that a window of this thread carries when it is first shown, caught by a hook on
// the two ways a window becomes visible; the window is then closed.
class FirstShowWatch
{
public:
    FirstShowWatch()
    {
        s_pWatch = this;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &OnMessage, nullptr, GetCurrentThreadId());
    }
    ~FirstShowWatch()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_pWatch = nullptr;
    }
    FirstShowWatch(const FirstShowWatch&) = delete;
    FirstShowWatch& operator=(const FirstShowWatch&) = delete;

    bool IsHooked() const { return m_hook != nullptr; }
    bool Seen() const { return m_bSeen; }
    const std::wstring& Title() const { return m_title; }

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
        const bool bShowing =
            (pMessage->message == WM_SHOWWINDOW && pMessage->wParam != FALSE) ||
            (pMessage->message == WM_WINDOWPOSCHANGING &&
             (reinterpret_cast<const WINDOWPOS*>(pMessage->lParam)->flags & SWP_SHOWWINDOW));
        if (code == HC_ACTION && s_pWatch != nullptr && !s_pWatch->m_bSeen && bShowing &&
            GetParent(pMessage->hwnd) == nullptr)
        {
            s_pWatch->m_bSeen = true;
            s_pWatch->m_title = WindowText(pMessage->hwnd);
            PostMessageW(pMessage->hwnd, WM_CLOSE, 0, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static FirstShowWatch* s_pWatch;
    HHOOK m_hook = nullptr;
    bool m_bSeen = false;
    std::wstring m_title;
};

FirstShowWatch* FirstShowWatch::s_pWatch = nullptr;

// The dialog runs on this thread, where the hook sees its messages as they are sent.
TEST_P(Zel32DialogTitles, TemplateCaptionNeverShows)
{
    FirstShowWatch watch;
    ASSERT_TRUE(watch.IsHooked());
    CZel32Dlg dialog;
    dialog.m_nInstance = GetParam().instance;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(watch.Seen());
    EXPECT_EQ(watch.Title(), GetParam().ownTitle);
}

struct LocalRecordCase : testsupport::LabelledRow
{
    bool withRecord;
    const char* lpData;
    DWORD cbData;
    const wchar_t* shown;
};

class Zel32DialogLocalRecords : public Zel32Dialog,
                                public testing::WithParamInterface<LocalRecordCase>
{
};

// Within one process the record reaches the handler as sent; between processes the platform
// would have turned these into well-formed ones. Each follows a text, which it must replace.
TEST_P(Zel32DialogLocalRecords, ShowWhatTheRulesGiveAndKeepRunning)
{
    const LocalRecordCase& row = GetParam();
    ASSERT_TRUE(StartDialog(1));
    HWND received = m_dialog.Control(IDC_STATIC_RECEIVED);
    ASSERT_TRUE(SendCopyData(m_dialog.Window(), 6, "before"));
    ASSERT_EQ(WindowText(received), L"before");

    ASSERT_TRUE(row.withRecord ? SendCopyData(m_dialog.Window(), row.cbData, row.lpData)
                               : SendCopyDataWithoutRecord(m_dialog.Window()));
    EXPECT_EQ(WindowText(received), row.shown);
    ASSERT_TRUE(SendCopyData(m_dialog.Window(), 5, "after"));
    EXPECT_EQ(WindowText(received), L"after");
}

INSTANTIATE_TEST_SUITE_P(
    Records, Zel32DialogLocalRecords,
    testing::Values(LocalRecordCase{"NullDataWithSize", true, nullptr, 4, L""},
                    LocalRecordCase{"NoRecord", false, nullptr, 0, L""},
                    // Counts that do not fit an int still end at the zero byte.
                    LocalRecordCase{"CountAboveIntMax", true, "abc\0", 0x80000000u, L"abc"},
                    LocalRecordCase{"CountAllOnes", true, "abc\0", 0xFFFFFFFFu, L"abc"}),
    testsupport::RowLabel());

class Zel32DialogHugeRecords : public Zel32Dialog,
                               public testing::WithParamInterface<HugeRecordCase>
{
};

// Within one process a record of any size reaches the handler (between processes Wine passes
// none of 2 MiB or more; the receive table has the records up to that). The field takes the
// text of the first MiB, quickly enough to answer the send within its limit, and the dialog
// goes on.
TEST_P(Zel32DialogHugeRecords, ShowTheTextOfTheFirstMebibyteAndGoOn)
{
    const HugeRecordCase& row = GetParam();
    const HugeRecord record(row.cbData, row.textBytes);
    if (record.Data() == nullptr)
        GTEST_SKIP() << "this process cannot allocate a record of " << row.cbData << " bytes";
    ASSERT_TRUE(StartDialog(1));
    HWND received = m_dialog.Control(IDC_STATIC_RECEIVED);
    ASSERT_TRUE(SendCopyData(m_dialog.Window(), 6, "before"));

    ASSERT_TRUE(SendCopyData(m_dialog.Window(), record.Size(), record.Data()));
    const std::wstring expected = ShownText(row);
    const std::wstring shown = WindowText(received);
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
    EXPECT_TRUE(std::wstring(LPCWSTR(m_dialog.m_strReceived)) == expected);

    ASSERT_TRUE(SendCopyData(m_dialog.Window(), 5, "after"));
    EXPECT_EQ(WindowText(received), L"after");
}

INSTANTIATE_TEST_SUITE_P(
    Records, Zel32DialogHugeRecords,
    testing::Values(HugeRecordCase{"Text64MiB", 64 * kMiB, 64 * kMiB},
                    HugeRecordCase{"Text512MiB", 512 * kMiB, 512 * kMiB},
                    // The largest count a record can carry; only its first 64 MiB are text,
                    // so that the pages after them cost no memory.
                    HugeRecordCase{"LargestCount", MAXDWORD, 64 * kMiB}),
    testsupport::RowLabel());

TEST_F(Zel32Dialog, SystemMenuEndsWithASeparatorAndTheAboutEntry)
{
    ASSERT_TRUE(StartDialog(1));
    HMENU menu = GetSystemMenu(m_dialog.Window(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);

    MENUITEMINFOW separator{};
    separator.cbSize = sizeof(separator);
    separator.fMask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfoW(menu, count - 2, TRUE, &separator));
    EXPECT_EQ(separator.fType, static_cast<UINT>(MFT_SEPARATOR));

    wchar_t text[64] = {};
    MENUITEMINFOW about{};
    about.cbSize = sizeof(about);
    about.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    about.dwTypeData = text;
    about.cch = 64;
    ASSERT_TRUE(GetMenuItemInfoW(menu, count - 1, TRUE, &about));
    EXPECT_EQ(about.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(about.wID, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_STREQ(text, L"&About zel32...");
}

std::vector<HWND> WindowsOfThread(DWORD threadId)
{
    std::vector<HWND> windows;
    win32::ForEachThreadWindow(threadId,
                               [&](HWND window)
                               {
                                   windows.push_back(window);
                                   return true;
                               });
    return windows;
}

// A box opened by the handler would hold the send; a window left open would be counted. The
// close command shows that the other commands still reach the default handling.
TEST_F(Zel32Dialog, AboutCommandOpensNothingWhileOthersWork)
{
    ASSERT_TRUE(StartDialog(1));
    const DWORD threadId = GetWindowThreadProcessId(m_dialog.Window(), nullptr);
    const std::vector<HWND> before = WindowsOfThread(threadId);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(m_dialog.Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0, SMTO_NORMAL,
                                    kLimitMs, &result));
    EXPECT_EQ(WindowsOfThread(threadId), before);
    EXPECT_TRUE(IsWindowVisible(m_dialog.Window()));

    PostMessageW(m_dialog.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(m_dialog.WaitForEnd());
    EXPECT_EQ(m_dialog.Result(), IDCANCEL);
}

TEST_F(Zel32Dialog, FocusStartsOnOk)
{
    ASSERT_TRUE(StartDialog(1));
    // The dialog manager sets the focus once the initialisation has returned.
    EXPECT_TRUE(WaitUntil([&] { return FocusedWindow() != nullptr; }, kLimitMs));
    EXPECT_EQ(FocusedWindow(), m_dialog.Control(IDOK));
}

// Both buttons reach their peers first, so a send that Enter made would be recorded.
TEST_F(Zel32Dialog, EnterInTheEditEndsThroughOkWithoutSending)
{
    Zel16Peer otherCopy;
    ASSERT_TRUE(otherCopy.Start({L"--title", L"ZEL32_2"}, L"ZEL32_2"));
    Zel16Peer peer16;
    ASSERT_TRUE(peer16.Start({}, L"ZEL16"));
    ASSERT_TRUE(StartDialog(1));
    HWND edit = m_dialog.Control(IDC_EDIT_SEND);
    SetWindowTextW(edit, L"typed");
    Click(IDC_SEND);
    ASSERT_TRUE(WaitForRecordLines(otherCopy, 1));
    Click(IDC_SEND16);
    ASSERT_TRUE(WaitForRecordLines(peer16, 1));

    SendMessageW(m_dialog.Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return FocusedWindow() == edit; }, kLimitMs));
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(m_dialog.WaitForEnd());
    EXPECT_EQ(m_dialog.Result(), IDOK);
    EXPECT_EQ(std::wstring(m_dialog.m_strSend), L"typed");
    EXPECT_EQ(otherCopy.RecordLines().size(), 1u);
    EXPECT_EQ(peer16.RecordLines().size(), 1u);
}

struct NoPeerCase
{
    const char* label;
    int button;
    const wchar_t* said;
};

std::ostream& operator<<(std::ostream& out, const NoPeerCase& row)
{
    return out << row.label;
}

class Zel32DialogWithoutPeer : public Zel32Dialog, public testing::WithParamInterface<NoPeerCase>
{
};

// With no window of the target's title, the button says so in a box of the program's own, and
// the dialog goes on once it is closed.
TEST_P(Zel32DialogWithoutPeer, ButtonSaysSoInABoxOwnedByTheDialog)
{
    ASSERT_TRUE(StartDialog(1));
    Click(GetParam().button);
    win32::WindowQuery query;
    query.processId = GetCurrentProcessId();
    query.title = L"zel32_dialog_tests";
    const HWND box = win32::WaitForWindow(query, kLimitMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), m_dialog.Window());
    EXPECT_NE(FindWindowExW(box, nullptr, L"Static", GetParam().said), nullptr);

    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kLimitMs));
    ASSERT_TRUE(SendCopyData(m_dialog.Window(), 5, "after"));
    EXPECT_EQ(WindowText(m_dialog.Control(IDC_STATIC_RECEIVED)), L"after");
}

INSTANTIATE_TEST_SUITE_P(Buttons, Zel32DialogWithoutPeer,
                         testing::Values(NoPeerCase{"Send", IDC_SEND, L"Unable to find other app."},
                                         NoPeerCase{"Send16", IDC_SEND16,
                                                    L"Unable to find other app (16-bit)."}),
                         [](const testing::TestParamInfo<NoPeerCase>& info)
                         { return info.param.label; });

// The caption, the task switcher and a drag of the minimised window all show the program's icon.
TEST_F(Zel32Dialog, WindowCarriesTheProgramIcon)
{
    ASSERT_TRUE(StartDialog(1));
    ExpectTheProgramIcon(m_dialog.Window());
}

// A host that embeds dialogs may make them without a system menu: a hook on the dialog's
// thread clears the style bit of its top-level windows as each is made, before the dialog
// manager initialises it.
class SystemMenuRemoval
{
public:
    SystemMenuRemoval() = default;
    ~SystemMenuRemoval()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
    }
    SystemMenuRemoval(const SystemMenuRemoval&) = delete;
    SystemMenuRemoval& operator=(const SystemMenuRemoval&) = delete;

    void Hook(DWORD threadId) { m_hook = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, threadId); }
    bool IsHooked() const { return m_hook != nullptr; }

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND)
        {
            // The window has its style already, the creation parameters are a copy, and it has
            // the system menu of that style: the bit is cleared and the menu dropped, which
            // the system makes again only for a window with the bit.
            const HWND window = reinterpret_cast<HWND>(wParam);
            const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
            if ((style & WS_CHILD) == 0)
            {
                SetWindowLongPtrW(window, GWL_STYLE, style & ~WS_SYSMENU);
                GetSystemMenu(window, TRUE);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook = nullptr;
};

TEST_F(Zel32Dialog, WithoutSystemMenuStartsTitledWithItsIconAndExchanges)
{
    Zel16Peer peer;
    ASSERT_TRUE(peer.Start({L"--title", L"ZEL32_2"}, L"ZEL32_2"));
    SystemMenuRemoval removal;
    m_dialog.m_nInstance = 1;
    ASSERT_TRUE(m_dialog.Start([&removal](DWORD threadId) { removal.Hook(threadId); }));
    ASSERT_TRUE(removal.IsHooked());
    const HWND window = m_dialog.Window();
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(GetSystemMenu(window, FALSE), nullptr);
    EXPECT_EQ(WindowText(window), L"ZEL32_1");
    ExpectTheProgramIcon(window);

    ASSERT_TRUE(SendCopyData(window, 8, "received"));
    EXPECT_EQ(WindowText(m_dialog.Control(IDC_STATIC_RECEIVED)), L"received");
    SetWindowTextW(m_dialog.Control(IDC_EDIT_SEND), L"sent");
    Click(IDC_SEND);
    ASSERT_TRUE(WaitForRecordLines(peer, 1));
    EXPECT_EQ(peer.RecordLines()[0], Zel16RecordLine(nullptr, "sent"));
}

// Minimised, the dialog draws its icon in its paint context; restored, it paints as a dialog.
TEST_F(Zel32Dialog, MinimisedDialogPaintsItsIcon)
{
    ASSERT_TRUE(StartDialog(1));
    testsupport::MinimisedPainting painting(m_dialog.Window());
    ASSERT_TRUE(painting.Minimise());
    EXPECT_EQ(painting.PaintAndCountIconErases(), 1);
    ASSERT_TRUE(painting.Restore());
    EXPECT_EQ(painting.PaintAndCountIconErases(), 0);
}

} // namespace
