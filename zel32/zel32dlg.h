// Classes in this file:
//   CZel32Dlg - the dialog of zel32: sends the edit's text in WM_COPYDATA to the other copy or
//               to the 16-bit peer, and shows the last text that arrived.
#pragma once

#include "framework.h"

class CZel32Dlg : public CDialog
{
public:
    explicit CZel32Dlg(CWnd* pParent = nullptr);
    ~CZel32Dlg() override;

    CEdit m_editSend;
    CStatic m_staticReceived;
    CString m_strReceived;
    CString m_strSend;
    HICON m_hIcon;
    // Handed over by InitInstance before the dialog runs: 1 for the first copy.
    int m_nInstance = 0;
    CString m_strOwnTitle;
    CString m_strPeerTitle;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBnClickedSend();
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    void OnBnClickedSend16();

    DECLARE_MESSAGE_MAP(CDialog)

private:
    // Sends the edit's text to the top-level window titled `lpszTarget`, or tells
    // `lpszNotFound` when there is none.
    void SendTextTo(LPCWSTR lpszTarget, LPCWSTR lpszNotFound);
};
