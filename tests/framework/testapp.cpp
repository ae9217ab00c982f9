// TestApp.
#include "testapp.h"

#include "testids.h"

// clang-format off
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_APP_COMMAND, &TestApp::OnAppCommand)
END_MESSAGE_MAP()
// clang-format on
