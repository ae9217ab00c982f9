// The one application object that the class library needs in the dialog suite.
#include "framework.h"

namespace
{

CWinApp theApp;

} // namespace
