// Classes in this file:
//   TestApp - an application object for the tests of the application's part: made by such a
//             test alone (the window classes need none), it counts the commands that reach its
//             own message map.
#pragma once

#include "framework.h"

class TestApp : public CWinApp
{
public:
    int m_nAppCommands = 0;

protected:
    void OnAppCommand() { ++m_nAppCommands; }

    DECLARE_MESSAGE_MAP(CWinApp)
};
