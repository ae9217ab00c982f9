// Classes in this file:
//   ChildRole - registers a function that runs when the test executable is started in a role.
// Functions: StartRole and StartRoleOf start a test executable in a child role; UniqueName
// makes names that no other run or test uses.
// The child's exit status is its verdict; the parent waits for it with a time limit.
#pragma once

#include "win32/childprocess.h"

#include <windows.h>

#include <string>

namespace testsupport
{

using RoleArgs = win32::Arguments;
using RoleFunction = int (*)(const RoleArgs& args);

// Registers a child role at static initialisation: `static ChildRole r(L"name", &fn);`.
class ChildRole
{
public:
    ChildRole(const wchar_t* name, RoleFunction function);
};

// Runs the role named on the command line, if any. Returns true and sets exitCode when
// the process was started as a child.
bool RunChildRoleIfAsked(int& exitCode);

// This test executable in the given role.
win32::ChildProcess StartRole(const std::wstring& role, const RoleArgs& args = {});
// Another build of a test executable in the given role; `program` is a full path.
win32::ChildProcess StartRoleOf(const std::wstring& program, const std::wstring& role,
                                const RoleArgs& args);

// A name no other run or test uses: base, process id and a counter.
std::wstring UniqueName(const std::wstring& base);
std::string UniqueNarrowName(const std::string& base);

} // namespace testsupport
