// Implementation of the child roles of the test suites.
#include "childprocess.h"

#include "win32/executablefolder.h"

#include <shellapi.h>

#include <map>

namespace testsupport
{
namespace
{

std::map<std::wstring, RoleFunction>& Roles()
{
    // Built on first use: ChildRole objects in other source files register during static
    // initialisation, whose order across files is not fixed, so a plain global might not be
    // constructed yet.
    static std::map<std::wstring, RoleFunction> roles;
    return roles;
}

const wchar_t kChildSwitch[] = L"--child";

} // namespace

ChildRole::ChildRole(const wchar_t* name, RoleFunction function)
{
    // A second role of the same name replaces the first.
    Roles()[name] = function;
}

bool RunChildRoleIfAsked(int& exitCode)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr)
        return false;
    // `--child echo a b` makes argc 5 and gives the role echo {a, b}; `--child` alone does not
    // count.
    bool isChild = argc >= 3 && std::wstring(argv[1]) == kChildSwitch;
    if (isChild)
    {
        RoleArgs args(argv + 3, argv + argc);
        auto role = Roles().find(argv[2]);
        // An unknown role still counts as a child start and yields 99, so the suites do not run
        // instead.
        exitCode = role == Roles().end() ? 99 : role->second(args);
    }
    LocalFree(argv);
    return isChild;
}

win32::ChildProcess StartRole(const std::wstring& role, const RoleArgs& args)
{
    return StartRoleOf(win32::ExecutablePath(), role, args);
}

win32::ChildProcess StartRoleOf(const std::wstring& program, const std::wstring& role,
                                const RoleArgs& args)
{
    RoleArgs all{kChildSwitch, role};
    all.insert(all.end(), args.begin(), args.end());
    return win32::ChildProcess::Start(program, all);
}

std::wstring UniqueName(const std::wstring& base)
{
    static LONG counter = 0;
    // The atomic increment gives threads different numbers: base E in process 1234 becomes
    // E_1234_1, then E_1234_2.
    return base + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(InterlockedIncrement(&counter));
}

std::string UniqueNarrowName(const std::string& base)
{
    std::wstring wide = UniqueName(std::wstring(base.begin(), base.end()));
    return std::string(wide.begin(), wide.end());
}

} // namespace testsupport
