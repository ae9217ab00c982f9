// Classes in this file:
//   ExchangeDialog - a dialog on the test template that exchanges its two edits and records
//                    its exchanges and the notifications that reach it.
#pragma once

#include "framework.h"

class ExchangeDialog : public CDialog
{
public:
    ExchangeDialog();

    CEdit m_editFirst;
    CString m_strFirst;
    CString m_strSecond;
    int m_nExchanges = 0;
    BOOL m_bLastSave = FALSE;
    int m_nFirstChanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFirstChanged() { ++m_nFirstChanges; }
    void OnSave() { UpdateData(TRUE); }
    void OnLoad() { UpdateData(FALSE); }

    DECLARE_MESSAGE_MAP(CDialog)
};
