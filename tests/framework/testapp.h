// Classes in this file:
//   TestApp - the one application object of the framework suites; counts the commands that
//             reach its own message map.
#pragma once

#include "framework.h"

class TestApp : public CWinApp
{
public:
    int m_nAppCommands = 0;

protected:
    void OnAppCommand() { ++m_nAppCommands; }

    DECLARE_MESSAGE_MAP()
};

TestApp& TheTestApp();
