// Classes in this file:
//   CLumoraApp - the application of lumora: runs its dialog once as the main window.
#pragma once

#include "framework.h"

class CLumoraApp : public CWinApp
{
public:
    CLumoraApp();
    ~CLumoraApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP(CWinApp)
};
