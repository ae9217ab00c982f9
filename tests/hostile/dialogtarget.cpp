// Implementation of DialogTarget.
#include "dialogtarget.h"

#include "copydatatext.h"
#include "runlog.h"
#include "waitlimit.h"
#include "lumora/resource.h"
#include "win32/executablefolder.h"
#include "win32/waituntil.h"
#include "zel32/resource.h"

#include <cstring>

namespace hostile
{
namespace
{

constexpr DWORD kLimitMs = testsupport::kWaitLimitMs;
constexpr DWORD kRegionSize = 512;

const wchar_t* FileNameOf(Program program, bool twin)
{
    if (program == Program::Lumora)
        return twin ? L"lumoratwin.exe" : L"lumora.exe";
    return twin ? L"zel32twin.exe" : L"zel32.exe";
}

std::wstring Widened(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

DialogTarget::DialogTarget(Program program, bool twin)
    : m_program(program), m_fileName(FileNameOf(program, twin))
{
}

std::string ProgramName(Program program)
{
    return program == Program::Lumora ? "Lumora" : "Zel32";
}

int EditIdOf(Program program)
{
    return program == Program::Lumora ? IDC_EDIT_DATA : IDC_EDIT_SEND;
}

bool DialogTarget::Launch()
{
    // Wine takes a child's WINEDEBUG from the environment that the child is given.
    SetEnvironmentVariableW(L"WINEDEBUG", kChildWineDebug);
    m_process = win32::ChildProcess::Start(win32::BesideExecutable(m_fileName));
    if (m_program == Program::Lumora && !m_region)
        m_region.reset(
            new bench::HandRegion(L"MySharedMemory", L"MySharedMemoryMutex", kRegionSize));
    return m_process.IsStarted();
}

bool DialogTarget::WaitForDialog()
{
    m_dialog = win32::WindowProber(
        win32::WaitForWindow({m_process.Id(), std::nullopt}, kLimitMs, m_process.Handle()));
    return Window() != nullptr;
}

std::optional<std::vector<std::wstring>> DialogTarget::Texts() const
{
    const std::optional<std::wstring> title = m_dialog.Text();
    if (!title)
        return std::nullopt;
    std::vector<std::wstring> texts{*title};
    for (HWND control = GetWindow(Window(), GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
    {
        const std::optional<std::wstring> text = win32::WindowText(control);
        if (!text)
            return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

bool DialogTarget::DoesItsJob()
{
    const std::string text =
        "hostile job " + std::to_string(++m_jobs) + " of " + std::to_string(ProcessId());
    if (m_program == Program::Lumora)
        return m_dialog.SetText(IDC_EDIT_DATA, Widened(text)) && RegionHolds(text);
    return SendCopyData(Window(), static_cast<DWORD>(text.size()), text.data()) &&
           m_dialog.Text(IDC_STATIC_RECEIVED) == Widened(text);
}

bool DialogTarget::RegionHolds(const std::string& text) const
{
    if (!m_region || !m_region->IsReady())
        return false;
    const DWORD waited = WaitForSingleObject(m_region->Mutex(), kLimitMs);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
        return false;
    const bool holds = strncmp(m_region->View(), text.c_str(), kRegionSize) == 0;
    ReleaseMutex(m_region->Mutex());
    return holds;
}

DialogTarget::Settled DialogTarget::Settle()
{
    const std::wstring mark = L"h";
    m_dialog.SetText(EditIdOf(m_program), std::wstring());
    PostMessageW(m_dialog.Control(EditIdOf(m_program)), WM_CHAR, mark[0], 0);
    const bool settled = win32::WaitUntil(
        [&] { return !IsRunning() || m_dialog.Text(EditIdOf(m_program)) == mark; }, kLimitMs);
    if (!IsRunning())
        return Settled::Ended;
    return settled ? Settled::GoesOn : Settled::Stuck;
}

bool DialogTarget::EndsOnExit()
{
    // The click's answer does not matter: the dialog may be gone before it comes.
    m_dialog.Click(IDCANCEL);
    return Settle() == Settled::Ended;
}

} // namespace hostile
