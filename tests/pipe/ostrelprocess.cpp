// Starting the client under test.
#include "ostrelprocess.h"

const wchar_t kClientPipeName[] = L"\\\\.\\pipe\\mynamedpipe";

testsupport::CapturedProcess StartOstrel(const testsupport::RoleArgs& args)
{
    return testsupport::CapturedProcess::Start(testsupport::BinPath(L"ostrel.exe"), args);
}
