// Classes in this file:
//   Outcome - what one hostile message did to a dialog program: whether it answered, how the
//             program was afterwards, whether Exit/Cancel ended it, and the exceptions that Wine
//             saw it raise.
// Functions: Deliver sends the message and looks; TwinFailings and FaultsBeside hold a program
// to its twin.
#pragma once

#include "dialogtarget.h"
#include "hostilemessage.h"
#include "runlog.h"

#include <string>
#include <vector>

namespace hostile
{

enum class After
{
    Working, // answers, does its job
    Broken,  // answers, but its job fails
    Hung,    // no answer within the limit
    Ended,   // the program ended
};

struct Outcome
{
    bool answered = false; // for a posted message: the post was taken
    After after = After::Hung;
    // Only looked at when the program was asked to end: when it answered after the message.
    bool endedOnExit = false;
    bool askedToExit = false;
    // Only looked at for a message whose row judges the texts: they were read before and
    // right after it, and were the same.
    bool textsKept = true;
    std::vector<std::string> exceptions;
};

// Sends `message` to the target's dialog and looks at the program; with `thenExit`, clicks
// Exit/Cancel afterwards when the dialog still answers. The exceptions are those
// raised from the send until the end of the look (and the exit).
Outcome Deliver(DialogTarget& target, const HostileMessage& message, RunLog& log, bool thenExit);

// "answered, working, ends on Exit, no exception".
std::string Describe(const Outcome& outcome);

// How the twin did not survive the message; empty when it did.
std::string TwinFailings(const Outcome& twin);

// Each way the program did worse than its twin, judged only where the twin came through.
std::vector<std::string> FaultsBeside(const Outcome& program, const Outcome& twin);

} // namespace hostile
