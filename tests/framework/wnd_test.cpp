// CWnd's own operations: window text, icons, windows found by title and the borrowed
// system menu, the object found from its window whatever another process writes into the
// window; and the application's name, also of a program file named otherwise.
#include "asciitext.h"
#include "childprocess.h"
#include "labelledrow.h"
#include "runningdialog.h"
#include "tempfile.h"
#include "testapp.h"
#include "testdialog.h"
#include "testids.h"
#include "win32/executablefolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <fstream>
#include <string>

namespace
{

using testsupport::RoleArgs;
using testsupport::RunningDialog;
using testsupport::WindowText;
using win32::ChildProcess;

// Appends an entry to its system menu as a dialog program does in its initialisation.
class MenuDialog : public CDialog
{
public:
    MenuDialog() : CDialog(IDD_TEST) {}

    // Kept so that the test can compare it with the handle the system gives for the same window.
    CMenuHandle m_systemMenu;

protected:
    void OnAddAbout()
    {
        // FALSE asks for the window's own copy of the menu, which may be changed; TRUE would reset
        // it to the default.
        m_systemMenu = GetSystemMenu(FALSE);
        if (m_systemMenu.GetSafeHmenu() != nullptr)
        {
            m_systemMenu.AppendMenu(MF_SEPARATOR);
            // The system uses the low four bits of a WM_SYSCOMMAND id itself, so an entry's id
            // must leave them zero, as 0x0010 does.
            m_systemMenu.AppendMenu(MF_STRING, 0x0010, L"&About...");
        }
    }

    DECLARE_MESSAGE_MAP(CDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(MenuDialog, CDialog)
    ON_COMMAND(ID_ADD_ABOUT, &MenuDialog::OnAddAbout)
END_MESSAGE_MAP()
// clang-format on

TEST(Wnd, SystemMenuIsBorrowedAndTakesAppendedEntries)
{
    RunningDialog<MenuDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    const HMENU hMenu = GetSystemMenu(dialog.Window(), FALSE);
    ASSERT_NE(hMenu, nullptr);
    // The two new entries land at the positions `before` (the separator) and `before + 1` (the
    // text).
    const int before = GetMenuItemCount(hMenu);

    // Sent, not posted, so the entries are in place when the call returns.
    SendMessageW(dialog.Window(), WM_COMMAND, ID_ADD_ABOUT, 0);
    EXPECT_EQ(dialog.m_systemMenu.GetSafeHmenu(), hMenu);
    ASSERT_EQ(GetMenuItemCount(hMenu), before + 2);
    EXPECT_EQ(GetMenuState(hMenu, before, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(hMenu, before + 1), 0x0010u);
    wchar_t text[32] = {};
    GetMenuStringW(hMenu, before + 1, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&About...");
}

TEST(Wnd, WindowWithoutSystemMenuGivesNull)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    const CWndHandle edit(dialog.Control(IDC_FIRST));
    EXPECT_EQ(edit.GetSystemMenu(FALSE).GetSafeHmenu(), nullptr);
}

TEST(Wnd, FindWindowGivesTheWindowOrANullHandle)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    // The search covers the top-level windows of the whole desktop, so the title must be one that
    // no other window has.
    const std::wstring title = testsupport::UniqueName(L"FindMe");
    SetWindowTextW(dialog.Window(), title.c_str());

    CWndHandle found = CWndHandle::FindWindow(nullptr, title.c_str());
    EXPECT_EQ(found.GetSafeHwnd(), dialog.Window());
    // The reply comes from the dialog manager, which shows that the handle reaches a live dialog.
    EXPECT_EQ(found.SendMessage(DM_GETDEFID), MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_EQ(
        CWndHandle::FindWindow(nullptr, testsupport::UniqueName(L"Nobody").c_str()).GetSafeHwnd(),
        nullptr);
}

// Answers the drag icon query from its own member, which only the object can give.
class DragIconDialog : public CDialog
{
public:
    DragIconDialog() : CDialog(IDD_TEST) {}

    HCURSOR m_hDragIcon = LoadCursorW(nullptr, IDC_CROSS);

protected:
    HCURSOR OnQueryDragIcon() { return m_hDragIcon; }

    DECLARE_MESSAGE_MAP(CDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(DragIconDialog, CDialog)
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()
// clang-format on

const LONG_PTR kForeignValue = 0x0BADF00D;

// Child: writes a value into the user-data slot of the window given by its handle, as any
// process on the desktop may; exit status 0 when the slot took it.
int WritesUserData(const RoleArgs& args)
{
    // The handle arrives as decimal text, as std::to_wstring wrote it in the parent. Window
    // handles mean the same window in every process of the desktop.
    const HWND hWnd = reinterpret_cast<HWND>(
        static_cast<uintptr_t>(std::wcstoull(args.at(0).c_str(), nullptr, 10)));
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, kForeignValue);
    // Reads the slot back, because SetWindowLongPtrW returns the previous value, and a 0 there
    // could mean either an empty slot or a failure.
    return GetWindowLongPtrW(hWnd, GWLP_USERDATA) == kForeignValue ? 0 : 1;
}
// The name has to equal the one the test gives to StartRole.
testsupport::ChildRole writesUserData(L"writes-user-data", &WritesUserData);

TEST(Wnd, ObjectStillRunsItsWindowAfterAnotherProcessWroteTheUserDataSlot)
{
    RunningDialog<DragIconDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    ChildProcess child = testsupport::StartRole(
        L"writes-user-data", {std::to_wstring(reinterpret_cast<uintptr_t>(dialog.Window()))});
    ASSERT_TRUE(child.IsStarted());
    ASSERT_EQ(child.Wait(20000), 0u);
    // Without the foreign value in the slot, the checks below would prove nothing.
    ASSERT_EQ(GetWindowLongPtrW(dialog.Window(), GWLP_USERDATA), kForeignValue);

    // The cursor is a member, so this answer needs the object to be found from its window although
    // the slot was overwritten. The messages after it have no map entry and must still reach the
    // default processing.
    EXPECT_EQ(SendMessageW(dialog.Window(), WM_QUERYDRAGICON, 0, 0),
              reinterpret_cast<LRESULT>(dialog.m_hDragIcon));
    const HDC hDC = GetDC(dialog.Window());
    ASSERT_NE(hDC, nullptr);
    EXPECT_NE(SendMessageW(dialog.Window(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0), 0);
    ReleaseDC(dialog.Window(), hDC);
    EXPECT_EQ(SendMessageW(dialog.Window(), DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

// The procedure that a later subclass puts above an edit's own; it passes everything on.
WNDPROC g_pfnBeneath = nullptr;

LRESULT CALLBACK LaterSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_pfnBeneath, hWnd, message, wParam, lParam);
}

// An object that ends while its window lives on, under a subclass made after the object took
// the window, leaves the window's procedures as they are: the edit keeps its class's processing.
TEST(Wnd, ObjectThatEndsUnderALaterSubclassLeavesTheWindowsProcedures)
{
    struct OwnedWindow
    {
        ~OwnedWindow() { DestroyWindow(hWnd); }
        HWND hWnd;
    } edit{CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr)};
    ASSERT_NE(edit.hWnd, nullptr);
    // Only the edit's own procedure knows its limit; DefWindowProcW answers 0.
    const LRESULT limit = SendMessageW(edit.hWnd, EM_GETLIMITTEXT, 0, 0);
    ASSERT_NE(limit, 0);
    {
        CWnd wnd;
        wnd.Attach(edit.hWnd);
        g_pfnBeneath = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            edit.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclassProc)));
        ASSERT_NE(g_pfnBeneath, nullptr);
    }
    EXPECT_EQ(GetWindowLongPtrW(edit.hWnd, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&LaterSubclassProc));
    EXPECT_EQ(SendMessageW(edit.hWnd, EM_GETLIMITTEXT, 0, 0), limit);
}

struct TextCase
{
    const char* label;
    std::wstring text;
};

class WindowTextRoundTrip : public testing::TestWithParam<TextCase>
{
};

TEST_P(WindowTextRoundTrip, GetGivesTheWholeTextThatSetGave)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    CWndHandle edit(dialog.Control(IDC_SECOND));
    edit.SetWindowText(GetParam().text.c_str());
    // Must be replaced entirely, which the empty case shows: the result has to be "", not "old".
    CString text(L"old");
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring(LPCWSTR(text)), GetParam().text);
}

// U+1F600 takes two UTF-16 code units, so lengths must be counted in units and not in characters.
// The 5000 characters would be cut by a small fixed buffer.
INSTANTIATE_TEST_SUITE_P(Table, WindowTextRoundTrip,
                         testing::Values(TextCase{"Empty", L""},
                                         TextCase{"BeyondLatin1", L"\u20AC \u0410 \U0001F600"},
                                         TextCase{"Length5000", std::wstring(5000, L'q')}),
                         [](const testing::TestParamInfo<TextCase>& info)
                         { return info.param.label; });

TEST(Wnd, SetIconSetsTheBigOrTheSmallIcon)
{
    RunningDialog<ExchangeDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    // Two different icons, so that a mix-up of big and small would be seen.
    const HICON hBig = LoadIconW(nullptr, IDI_APPLICATION);
    const HICON hSmall = LoadIconW(nullptr, IDI_WARNING);
    CWndHandle window(dialog.Window());
    window.SetIcon(hBig, TRUE);
    window.SetIcon(hSmall, FALSE);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0)),
              hBig);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog.Window(), WM_GETICON, ICON_SMALL, 0)),
              hSmall);
}

TEST(WinApp, NameIsTheExecutablesFileNameWithoutExtension)
{
    // Holds only while no other application object is alive in the test program, so tests must
    // make theirs as locals.
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(AfxGetApp()->GetAppName(), L"framework_tests");
    }
    // The destructor has to withdraw the pointer, or later callers would get an object that no
    // longer exists.
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// Child: writes the name of an application object made with none given into the file named
// by its argument.
int WritesApplicationName(const RoleArgs& args)
{
    const CWinApp app;
    std::ofstream(args.at(0).c_str()) << testsupport::Narrow(app.GetAppName());
    return 0;
}
testsupport::ChildRole writesApplicationName(L"writes-application-name", &WritesApplicationName);

// A copy of this test executable under another file name, in a folder of its own named as a
// temporary file is; both are deleted with the object.
class RenamedCopy
{
public:
    explicit RenamedCopy(const std::wstring& fileName) : m_folder(L"renamed")
    {
        if (m_folder.Path().empty() || !CreateDirectoryW(m_folder.Path().c_str(), nullptr))
            return;
        m_path = m_folder.Path() + L"\\" + fileName;
        m_bMade = CopyFileW(win32::ExecutablePath().c_str(), m_path.c_str(), TRUE) != 0;
    }
    ~RenamedCopy()
    {
        if (m_path.empty())
            return;
        DeleteFileW(m_path.c_str());
        RemoveDirectoryW(m_folder.Path().c_str());
    }
    RenamedCopy(const RenamedCopy&) = delete;
    RenamedCopy& operator=(const RenamedCopy&) = delete;

    bool IsMade() const { return m_bMade; }
    const std::wstring& Path() const { return m_path; }

private:
    testsupport::TempFile m_folder;
    std::wstring m_path;
    bool m_bMade = false;
};

struct FileNameCase : testsupport::LabelledRow
{
    const wchar_t* fileName;
    const wchar_t* appName;
};

class ApplicationName : public testing::TestWithParam<FileNameCase>
{
};

// The system starts a program file of any name when its whole path is given, also one without
// an extension.
TEST_P(ApplicationName, IsTheProgramFileNameUpToItsExtension)
{
    const RenamedCopy program(GetParam().fileName);
    ASSERT_TRUE(program.IsMade()) << "error " << GetLastError();
    const testsupport::TempFile written(L"appname");
    ChildProcess child =
        testsupport::StartRoleOf(program.Path(), L"writes-application-name", {written.Path()});
    ASSERT_TRUE(child.IsStarted()) << "error " << GetLastError();
    ASSERT_EQ(child.Wait(20000), 0u);
    EXPECT_EQ(written.Read(), testsupport::Narrow(GetParam().appName));
}

// The extension starts at the last dot, unless that dot starts the name.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationName,
    testing::Values(FileNameCase{"DotsWithin", L"frame.work.exe", L"frame.work"},
                    FileNameCase{"NoDot", L"framework", L"framework"},
                    FileNameCase{"OnlyALeadingDot", L".framework", L".framework"},
                    FileNameCase{"LeadingDotAndExtension", L".framework.exe", L".framework"}),
    testsupport::RowLabel());

TEST(WinApp, GivenNameIsKept)
{
    const CWinApp app(L"Given name");
    EXPECT_STREQ(app.GetAppName(), L"Given name");
}

} // namespace
