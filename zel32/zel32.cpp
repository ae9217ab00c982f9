// The application object of zel32 and its start-up.
#include "zel32.h"

#include "zel32dlg.h"

namespace
{

// Its existence when a copy starts marks that copy as a later one.
const wchar_t kMarkerName[] = L"ZEL32DUMMYSEMAPHORE";

CZel32App theApp;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CZel32App, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()
// clang-format on

// A null name: the application is named after the executable.
CZel32App::CZel32App() : CWinApp(nullptr) {}

CZel32App::~CZel32App() = default;

BOOL CZel32App::InitInstance()
{
    Enable3dControlsStatic();

    // The handle is held in this local and deliberately never closed: the marker must exist
    // for as long as this copy runs, and the system closes the handle when the process ends.
    // Nobody waits on the semaphore; only whether it existed before this call matters.
    HANDLE hMarker = CreateSemaphoreW(nullptr, 0, 1, kMarkerName);
    if (hMarker != nullptr)
        m_nInstance = GetLastError() == ERROR_ALREADY_EXISTS ? 2 : 1;

    CZel32Dlg dlg;
    m_pMainWnd = &dlg;
    dlg.m_nInstance = m_nInstance;
    dlg.DoModal();
    return FALSE;
}
