// Classes in this file:
//   HostileMessage - one message that another process sends a dialog, with its parameters.
//   MessageSweep   - random messages below WM_USER with random parameters, from a seed.
// Functions: HostileTable, the labelled messages that every dialog program must survive
// wherever its twin does.
#pragma once

#include "dialogtarget.h"

#include <windows.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace hostile
{

struct HostileMessage
{
    std::string name; // a test name: letters and digits
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Wine sends WM_NOTIFY, WM_SETFONT and WM_CTLCOLOR* to no other process (the send fails,
    // the dialog never sees it); it posts them.
    bool posted = false;
    // Whether Exit/Cancel afterwards is judged. After a WM_NCDESTROY that it did not send
    // itself, Wine's dialog manager has freed its data on the dialog, and whether EndDialog
    // still ends the dialog depends on what became of that memory: the twin ends in some runs
    // and not in others.
    bool exitJudged = true;
    // Whether the dialog's title and its controls' texts are judged right after the message:
    // for a command that no control sent, which leaves nothing to show.
    bool textsJudged = false;
};

// "WM_INITDIALOG (0x110) wParam 0x0 lParam 0x41414140", and " posted" for a posted one.
std::string Describe(const HostileMessage& message);
inline std::ostream& operator<<(std::ostream& out, const HostileMessage& message)
{
    return out << Describe(message);
}

std::vector<HostileMessage> HostileTable(Program program);

class MessageSweep
{
public:
    explicit MessageSweep(unsigned seed) : m_random(seed) {}

    HostileMessage Next();

private:
    LPARAM Parameter();

    std::mt19937 m_random;
};

} // namespace hostile
