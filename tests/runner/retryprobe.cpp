// A GoogleTest program that fails as the platform or as a fault of ours would, so that the
// runner's retry (cmake/gtest-run.sh) can be tested. RETRY_PROBE_MODE says how it fails and
// RETRY_PROBE_RUNS names a file that counts its runs, so a failure can be made the first run's
// only:
//   silent-once   the first run ends with status 3 before printing anything
//   silent        every run does so
//   silent0-once  the first run ends with status 0 before printing anything
//   x-error-once  the first run's case ends the process as Xlib does after a refused request
//   failure       a case fails, every run
//   failure-then-x-error  a case fails, then the next ends the process as after a refused request
//   no-desktop-once  the first run's case fails after Wine's word that the desktop's explorer
//                 did not start, as when a program's window was not made then
//   skip          every case skips
//   skip-one      the first case skips, the other passes
// Any other mode passes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Mode()
{
    const char* mode = std::getenv("RETRY_PROBE_MODE");
    return mode ? mode : "";
}

// Counts this run in the counter file and returns its number, 1 for the first.
int CountRun()
{
    const char* path = std::getenv("RETRY_PROBE_RUNS");
    if (!path)
        return 1;
    int runs = 0;
    if (FILE* file = std::fopen(path, "r")) {
        if (std::fscanf(file, "%d", &runs) != 1)
            runs = 0;
        std::fclose(file);
    }
    ++runs;
    if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%d\n", runs);
        std::fclose(file);
    }
    return runs;
}

int g_run = 0;

[[noreturn]] void EndAsAfterARefusedRequest()
{
    std::printf("X Error of failed request:  BadMatch (invalid parameter attributes)\n"
                "  Major opcode of failed request:  55 (X_CreateGC)\n");
    std::fflush(stdout);
    std::_Exit(1);
}

TEST(RetryProbe, FailsAsItsModeSays)
{
    const std::string mode = Mode();
    if (mode == "skip" || mode == "skip-one")
        GTEST_SKIP() << "as its mode says";
    if (mode == "failure" || mode == "failure-then-x-error")
        ADD_FAILURE() << "a fault of ours";
    if (mode == "x-error-once" && g_run == 1)
        EndAsAfterARefusedRequest();
    if (mode == "no-desktop-once" && g_run == 1)
    {
        std::fprintf(stderr, "0790:0794:err:winediag:nodrv_CreateWindow L\"The explorer process "
                             "failed to start.\"\n");
        ADD_FAILURE() << "the dialog did not show";
    }
}

TEST(RetryProbe, ZEndsAfterAnEarlierFailure)
{
    if (Mode() == "skip")
        GTEST_SKIP() << "as its mode says";
    if (Mode() == "failure-then-x-error")
        EndAsAfterARefusedRequest();
}

}  // namespace

int main(int argc, char** argv)
{
    g_run = CountRun();
    const std::string mode = Mode();
    if (mode == "silent" || (mode == "silent-once" && g_run == 1))
        return 3;
    if (mode == "silent0-once" && g_run == 1)
        return 0;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
