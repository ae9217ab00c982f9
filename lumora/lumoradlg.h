// Classes in this file:
//   CLumoraDlg - the one window of lumora: names a shared region, writes the data edit's text
//                into it, reads it back, and can read it back at every tick of a timer.
#pragma once

#include "framework.h"
#include "resource.h"
#include "sharedmemory.h"

// The region holds narrow text from its first byte, ended by a zero byte. Every transfer
// between the dialog and the region runs while the region's mutex is held. The waits for it
// have no limit and run on the program's one thread: while another process holds the mutex,
// the dialog answers nothing, by design.
class CLumoraDlg : public CDialog
{
public:
    explicit CLumoraDlg(CWnd* pParent = nullptr);

    enum
    {
        IDD = IDD_LUMORA_DIALOG
    };

    static constexpr DWORD kRegionSize = 512;

    UINT_PTR m_nTimer;
    CString m_strName;
    CString m_strData;
    CSharedMemory m_sharedMemory;
    HICON m_hIcon;

protected:
    static constexpr UINT_PTR kTimerId = 2;
    static constexpr UINT kTimerPeriod = 10; // milliseconds

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBnClickedSetName();
    void OnBnClickedSetData();
    void OnBnClickedGetData();
    void OnEnChangeData();
    void OnBnClickedGetTimer();
    void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP(CDialog)

private:
    // Copies the narrow text into the view: at most 511 bytes and a zero byte, so nothing is
    // written beyond the region; with no view mapped nothing is written.
    static void CopyToRegion(char* pView, const char* szText);
};
