// The one application object of the dialog suites: CLumoraDlg loads its icon through it.
#include "framework.h"

namespace
{
CWinApp theApp;
} // namespace
