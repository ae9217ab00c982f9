// Starting the client under test.
#include "ostrelprocess.h"

// Without the escapes this reads \\.\pipe\mynamedpipe, a pipe on the local machine.
const wchar_t kClientPipeName[] = L"\\\\.\\pipe\\mynamedpipe";

testsupport::CapturedProcess StartOstrel(const testsupport::RoleArgs& args,
                                         const std::wstring& program)
{
    return testsupport::CapturedProcess::Start(program, args);
}
