// The application object of lumora and its start-up.
#include "lumora.h"

#include "lumoradlg.h"

namespace
{

CLumoraApp theApp;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CLumoraApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()
// clang-format on

// A null name: the application is named after the executable.
CLumoraApp::CLumoraApp() : CWinApp(nullptr) {}

CLumoraApp::~CLumoraApp() = default;

// Runs the dialog once and returns FALSE, so the program ends without a message loop.
// OK, cancel and a dialog that cannot be made (-1) all end the same way.
BOOL CLumoraApp::InitInstance()
{
    AfxEnableControlContainer(nullptr);
    Enable3dControlsStatic();

    CLumoraDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
