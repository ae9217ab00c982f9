// Functions in this file: the two checks that each dialog program's suite runs, with the
// program's plain-Win32 twin beside it as the oracle: one labelled message on a fresh pair,
// and a seeded sweep of random messages on one pair.
#pragma once

#include "dialogtarget.h"
#include "hostilemessage.h"

#include <string>

namespace hostile
{

// The program and its twin, each started afresh, each get `message`, then Exit/Cancel.
// Prints the row; fails for each way the program did worse than its twin.
void CheckRow(Program program, const HostileMessage& message);

// Random messages below WM_USER (RELIABILITY_SEED, printed, repeats a run) to the program and
// its twin, the pair started again whenever one of them did not come through a message.
void CheckSweep(Program program);

} // namespace hostile
