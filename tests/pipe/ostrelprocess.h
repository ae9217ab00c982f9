// The client under test, started with its output collected, and its exit statuses.
#pragma once

#include "capturedprocess.h"
#include "ostrel/exitstatus.h"
#include "win32/executablefolder.h"

// The fixed name the client opens; tests that use it hold the ctest lock "mynamedpipe".
extern const wchar_t kClientPipeName[];

// ostrel.exe (the one beside the suite, or `program`) without a console: its key wait
// returns at once.
testsupport::CapturedProcess
StartOstrel(const testsupport::RoleArgs& args = {},
            const std::wstring& program = win32::BesideExecutable(L"ostrel.exe"));
