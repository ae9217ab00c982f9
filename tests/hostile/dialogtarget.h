// Classes in this file:
//   DialogTarget - lumora, zel32 or one of their plain-Win32 twins, started with Wine's
//                  exception trace on, and the steps that show whether it still does its job.
// Functions: SuiteProgram, the program that a suite's executable checks; ProgramName; EditIdOf.
#pragma once

#include "handregion.h"
#include "win32/childprocess.h"
#include "win32/windowprober.h"

#include <windows.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace hostile
{

enum class Program
{
    Lumora,
    Zel32,
};

// Defined by each suite's executable.
Program SuiteProgram();
// "Lumora", "Zel32".
std::string ProgramName(Program program);
inline std::ostream& operator<<(std::ostream& out, Program program)
{
    return out << ProgramName(program);
}
// The id of the edit whose notifications the program acts on.
int EditIdOf(Program program);

class DialogTarget
{
public:
    DialogTarget(Program program, bool twin);

    // Starts the program; false when the system refuses (GetLastError says why).
    bool Launch();
    // Waits until the started program's dialog shows; false when it does not within the limit.
    bool WaitForDialog();
    const std::wstring& FileName() const { return m_fileName; }
    DWORD ProcessId() const { return m_process.Id(); }
    HWND Window() const { return m_dialog.Window(); }

    bool IsRunning() const { return m_process.IsRunning(); }
    bool Answers() const { return m_dialog.IsResponsive(); }
    // The dialog's title, then its controls' texts in their order; nothing when one of them
    // did not answer within the limit.
    std::optional<std::vector<std::wstring>> Texts() const;

    enum class Settled
    {
        GoesOn, // the dialog handled a message posted after the last one
        Ended,  // the program ended first
        Stuck,  // neither within the limit
    };
    // A message may end the dialog through one it posts (the dialog manager answers WM_CLOSE
    // with a posted IDCANCEL). Posts a character to the edit, and waits until the edit shows
    // it or the program has ended: whatever was posted before has then been handled.
    Settled Settle();
    // lumora: a text set into the data edit is in the region "MySharedMemory" when the set
    // returns. zel32: a WM_COPYDATA record is in the received field when the send returns.
    bool DoesItsJob();
    // Clicks Exit (lumora) or Cancel (zel32): true when the program then ended.
    bool EndsOnExit();

private:
    bool RegionHolds(const std::string& text) const;

    Program m_program;
    std::wstring m_fileName;
    win32::ChildProcess m_process;
    win32::WindowProber m_dialog;
    std::unique_ptr<bench::HandRegion> m_region;
    unsigned m_jobs = 0;
};

} // namespace hostile
