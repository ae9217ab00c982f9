// Implementation of the row and the sweep.
#include "hostilechecks.h"

#include "outcome.h"
#include "soakform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace hostile
{
namespace
{

std::string Narrow(const std::wstring& ascii)
{
    return std::string(ascii.begin(), ascii.end());
}

// Starts both at once: in the emulated machine a start takes tens of seconds.
bool StartPair(DialogTarget& program, DialogTarget& twin)
{
    const bool launched = program.Launch() && twin.Launch();
    EXPECT_TRUE(launched) << "the program or its twin did not start (error " << GetLastError()
                          << ")";
    const bool shown = launched && program.WaitForDialog() && twin.WaitForDialog();
    EXPECT_TRUE(!launched || shown) << "the dialog of the program or of its twin did not show";
    return shown;
}

void Print(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

void CheckRow(Program kind, const HostileMessage& message)
{
    RunLog log;
    ASSERT_TRUE(log.Open()) << log.WhyNotOpen();
    DialogTarget program(kind, false);
    DialogTarget twin(kind, true);
    ASSERT_TRUE(StartPair(program, twin));
    const Outcome byTwin = Deliver(twin, message, log, true);
    const Outcome byProgram = Deliver(program, message, log, true);

    const std::string twinFailings = TwinFailings(byTwin);
    Print("row " + message.name + ": " + Describe(message) + "\n  " + Narrow(program.FileName()) +
          ": " + Describe(byProgram) + "\n  " + Narrow(twin.FileName()) + ": " + Describe(byTwin) +
          (twinFailings.empty() ? ""
                                : "\n  the twin does not survive it either (" + twinFailings +
                                      "): judged only where it does") +
          (message.exitJudged ? "" : "\n  Exit/Cancel is not judged after this message"));
    Outcome judgedTwin = byTwin;
    judgedTwin.askedToExit = judgedTwin.askedToExit && message.exitJudged;
    for (const std::string& fault : FaultsBeside(byProgram, judgedTwin))
        ADD_FAILURE() << Narrow(program.FileName()) << ", " << message << ": " << fault;
}

void CheckSweep(Program kind)
{
    // Wine's 32-bit half ends the suite's own process on some of these sends ("wine client
    // error: ...: write: Invalid argument", as it passes a parameter on to its server), which
    // leaves the programs it started running and judges nothing: the sweep is the 64-bit
    // build's.
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "the sweep runs on the 64-bit build: Wine's 32-bit half ends the "
                        "sending process on some random messages";
    RunLog log;
    ASSERT_TRUE(log.Open()) << log.WhyNotOpen();
    const unsigned seed = reliability::TestSeed();
    const int count = reliability::ByForm(reliability::ShortForm(400, 100), 5000);
    MessageSweep sweep(seed);
    std::unique_ptr<DialogTarget> program;
    std::unique_ptr<DialogTarget> twin;
    int starts = 0;
    int twinFailed = 0;
    int faults = 0;

    for (int index = 0; index < count; ++index)
    {
        if (!program)
        {
            program.reset(new DialogTarget(kind, false));
            twin.reset(new DialogTarget(kind, true));
            ++starts;
            ASSERT_TRUE(StartPair(*program, *twin)) << "before message " << index;
        }
        const HostileMessage message = sweep.Next();
        const Outcome byTwin = Deliver(*twin, message, log, false);
        const Outcome byProgram = Deliver(*program, message, log, false);
        const std::string twinFailings = TwinFailings(byTwin);
        if (!twinFailings.empty())
        {
            ++twinFailed;
            Print("sweep " + std::to_string(index) + ": " + Describe(message) +
                  ": the twin does not survive it (" + twinFailings + "); " +
                  Narrow(program->FileName()) + ": " + Describe(byProgram));
        }
        for (const std::string& fault : FaultsBeside(byProgram, byTwin))
        {
            ++faults;
            ADD_FAILURE() << "sweep message " << index << " (seed " << seed << "), "
                          << Narrow(program->FileName()) << ", " << message << ": " << fault;
        }
        if (byProgram.after != After::Working || byTwin.after != After::Working)
        {
            program.reset();
            twin.reset();
        }
    }
    if (program)
    {
        const bool twinEnds = twin->EndsOnExit();
        const bool programEnds = program->EndsOnExit();
        EXPECT_TRUE(!twinEnds || programEnds)
            << Narrow(program->FileName()) << " does not end on Exit/Cancel after the sweep";
    }

    std::ostringstream figure;
    figure << "messages=" << count << " below WM_USER, seed=" << seed << " pairs-started=" << starts
           << " twin-did-not-survive=" << twinFailed << " faults=" << faults;
    reliability::PrintFigure(
        kind == Program::Lumora ? "hostile-sweep-lumora" : "hostile-sweep-zel32", figure.str());
}

} // namespace hostile
