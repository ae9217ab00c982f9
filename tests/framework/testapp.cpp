// The application object of the framework suites.
#include "testapp.h"

#include "testids.h"

// clang-format off
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_APP_COMMAND, &TestApp::OnAppCommand)
END_MESSAGE_MAP()
// clang-format on

namespace
{
TestApp theApp;
} // namespace

TestApp& TheTestApp()
{
    return theApp;
}
