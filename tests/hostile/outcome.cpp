// Implementation of Deliver and the judgements.
#include "outcome.h"

#include <gtest/gtest.h>

namespace hostile
{
namespace
{

After LookAfter(DialogTarget& target)
{
    switch (target.Settle())
    {
    case DialogTarget::Settled::Ended:
        return After::Ended;
    case DialogTarget::Settled::Stuck:
        return After::Hung;
    case DialogTarget::Settled::GoesOn:
        break;
    }
    if (!target.Answers())
        return After::Hung;
    return target.DoesItsJob() ? After::Working : After::Broken;
}

const char* Name(After after)
{
    switch (after)
    {
    case After::Working:
        return "working";
    case After::Broken:
        return "broken (its job fails)";
    case After::Hung:
        return "hung";
    case After::Ended:
        return "ended";
    }
    return "?";
}

// The part after the process and thread ids: "warn:seh:dispatch_exception ...".
std::string WithoutIds(const std::string& line)
{
    const size_t channel = line.find(":seh:");
    const size_t start = line.rfind(':', channel == std::string::npos ? 0 : channel - 1);
    return start == std::string::npos ? line : line.substr(start + 1);
}

} // namespace

Outcome Deliver(DialogTarget& target, const HostileMessage& message, RunLog& log, bool thenExit)
{
    std::vector<std::string> before;
    EXPECT_TRUE(log.LinesToMark(before)) << "the run log shows no mark before the message";
    Outcome outcome;
    const std::optional<std::vector<std::wstring>> textsBefore =
        message.textsJudged ? target.Texts() : std::nullopt;
    outcome.answered =
        message.posted
            ? PostMessageW(target.Window(), message.message, message.wParam, message.lParam) != 0
            : win32::SendWithLimit(target.Window(), message.message, message.wParam, message.lParam,
                                   win32::kAnswerLimitMs);
    if (message.textsJudged)
        outcome.textsKept = textsBefore && target.Texts() == textsBefore;
    outcome.after = LookAfter(target);
    if (thenExit && (outcome.after == After::Working || outcome.after == After::Broken))
    {
        outcome.askedToExit = true;
        outcome.endedOnExit = target.EndsOnExit();
    }
    std::vector<std::string> lines;
    EXPECT_TRUE(log.LinesToMark(lines)) << "the run log shows no mark after the message";
    outcome.exceptions = ExceptionLines(lines, target.ProcessId());
    return outcome;
}

std::string Describe(const Outcome& outcome)
{
    std::string text = outcome.answered ? "answered, " : "no answer, ";
    text += Name(outcome.after);
    if (!outcome.textsKept)
        text += ", texts changed or unread";
    if (outcome.askedToExit)
        text += outcome.endedOnExit ? ", ends on Exit" : ", does not end on Exit";
    if (outcome.exceptions.empty())
        return text + ", no exception";
    return text + ", raised an exception (" + std::to_string(outcome.exceptions.size()) +
           " lines of trace, the first: " + WithoutIds(outcome.exceptions.front()) + ")";
}

std::string TwinFailings(const Outcome& twin)
{
    std::string failings;
    if (twin.after != After::Working && twin.after != After::Ended)
        failings = Name(twin.after);
    if (!twin.textsKept)
        failings += failings.empty() ? "texts changed or unread" : ", texts changed or unread";
    if (twin.askedToExit && !twin.endedOnExit)
        failings += failings.empty() ? "does not end on Exit" : ", does not end on Exit";
    if (!twin.exceptions.empty())
        failings += failings.empty() ? "raised an exception" : ", raised an exception";
    return failings;
}

std::vector<std::string> FaultsBeside(const Outcome& program, const Outcome& twin)
{
    std::vector<std::string> faults;
    if (twin.answered && !program.answered)
        faults.push_back("the message got no answer");
    if ((twin.after == After::Working || twin.after == After::Ended) && program.after != twin.after)
        faults.push_back(std::string(Name(program.after)) + " where its twin is " +
                         Name(twin.after));
    if (twin.textsKept && !program.textsKept)
        faults.push_back("its title or a control's text changed, or did not come");
    if (twin.askedToExit && twin.endedOnExit && program.askedToExit && !program.endedOnExit)
        faults.push_back("does not end on Exit/Cancel");
    if (twin.exceptions.empty() && !program.exceptions.empty())
        faults.push_back("raised " + WithoutIds(program.exceptions.front()));
    return faults;
}

} // namespace hostile
