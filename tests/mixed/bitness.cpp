// Implementation of the bitness helpers of the mixed suites.
#include "bitness.h"

#include "childprocess.h"
#include "win32/executablefolder.h"
#include "programfolder.h"

// Finds the program of a requested build and checks that the process started from it really is of
// that build. The path comes from the suite's own folder or from the one that PEER64_DIR names.
// The check on the start comes before the check on the process, so a failed start is reported as
// such and its handle is not queried.
std::wstring ProgramOf(Bitness bitness, const std::wstring& program)
{
    return bitness == Bitness::k32 ? win32::BesideExecutable(program)
                                   : testsupport::ProgramPath(program, L"PEER64_DIR");
}

testing::AssertionResult RunsAs(HANDLE process, Bitness bitness)
{
    BOOL wow64 = FALSE;
    BOOL ownWow64 = FALSE;
    if (!IsWow64Process(process, &wow64) || !IsWow64Process(GetCurrentProcess(), &ownWow64))
        return testing::AssertionFailure() << "IsWow64Process failed, error " << GetLastError();
    // The 32-bit side is compared with the suite itself: under WoW64 both flags are set, while in
    // a native x86_64 suite both are clear. The 64-bit side must be outside WoW64 in either case.
    const bool expected = bitness == Bitness::k32 ? wow64 == ownWow64 : !wow64;
    if (expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "a program of the " << (bitness == Bitness::k32 ? "32" : "64")
           << "-bit side runs as a " << (wow64 ? "32" : "64")
           << "-bit process: PEER64_DIR must name the x86_64 tree's bin folder";
}

testing::AssertionResult StartedAs(Bitness bitness, const std::wstring& path, bool started,
                                   HANDLE process)
{
    if (!started)
        return testing::AssertionFailure()
               << path << " did not start, or was not ready within its limit";
    return RunsAs(process, bitness);
}

const BitnessPair kBothWays[2] = {
    {"From32To64", Bitness::k32, Bitness::k64},
    {"From64To32", Bitness::k64, Bitness::k32},
};

std::string BitnessPairName(const testing::TestParamInfo<BitnessPair>& info)
{
    return info.param.label;
}
