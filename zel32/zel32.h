// Classes in this file:
//   CZel32App - the application of zel32: tells the first running copy from a later one and
//               runs the dialog as the main window.
#pragma once

#include "framework.h"

class CZel32App : public CWinApp
{
public:
    CZel32App();
    ~CZel32App() override;

    BOOL InitInstance() override;

    // 1 for the first running copy, 2 for a later one, 0 when the marker could not be made.
    int m_nInstance = 0;

    DECLARE_MESSAGE_MAP(CWinApp)
};
