// Classes in this file:
//   TickingLumoraDlg - CLumoraDlg as it runs, with an event set after every tick it handles
//                      (so a test waits for ticks, not time), and a record of whether the
//                      region's mutex is held at each refresh.
//   LumoraDialogTest - the fixture: the real dialog run modally on its own thread, driven with
//                      window messages, and a second handle on the region to look at its bytes.
#pragma once

#include "lumoradlg.h"
#include "runningdialog.h"
#include "win32/uniquehandle.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TickingLumoraDlg : public CLumoraDlg
{
public:
    TickingLumoraDlg();
    ~TickingLumoraDlg() override;

    // The text that the dialog's own view holds, up to its first zero byte; "<none>" unmapped.
    std::string RegionText() const;

    win32::UniqueHandle m_hTick;
    // When set: the mutex whose holding every exchange towards the controls records.
    HANDLE m_hWatchedMutex = nullptr;
    std::vector<bool> m_refreshUnderMutex;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP(CLumoraDlg)
};

class LumoraDialogTest : public testing::Test
{
protected:
    static constexpr DWORD kLimit = testsupport::kWaitLimitMs;

    void SetUp() override;

    HWND Control(int nID) const { return m_dialog.Control(nID); }
    std::wstring Text(int nID) const { return testsupport::WindowText(Control(nID)); }
    // Sets an edit's text as a paste would; the data edit reports the change.
    void SetText(int nID, const std::wstring& text);
    // Real keystrokes at the end of an edit's text.
    void Type(int nID, const std::wstring& text);
    void Click(int nID);
    // Types the name and applies it with "Set" beside the name edit.
    void ApplyName(const std::wstring& name);
    // Waits for `count` ticks that the dialog has handled.
    bool WaitForTicks(int count);

    // Opens a second handle on the region `name`.
    void OpenPeer(const std::string& name);
    // Moves the dialog to the test's own region, with a second handle on it.
    void UseUniqueRegion();
    std::string PeerBytes(size_t count) const;
    void PeerWrite(const std::string& bytes);

    testsupport::RunningDialog<TickingLumoraDlg> m_dialog;
    std::string m_name;
    CSharedMemory m_peer;
};
