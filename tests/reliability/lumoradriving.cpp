// Implementation of the lumora steps.
#include "lumoradriving.h"

#include "stampedtext.h"

#include "lumora/resource.h"

namespace reliability
{
namespace
{

// How long a copy that is closed may take to end.
const DWORD kEndLimitMs = 10000;

// The data edit's text as the narrow text it came from: stamped texts are ASCII.
std::optional<Stamp> ShownStamp(const win32::WindowProber& lumora)
{
    const std::optional<std::wstring> text = lumora.Text(IDC_EDIT_DATA);
    if (!text)
        return std::nullopt;
    // Each wide character is cut to one char, which keeps its value because stamped texts hold
    // ASCII only.
    return ReadStamp(std::string(text->begin(), text->end()));
}

} // namespace

// The members outlive this body, so the process can still be waited for here; they are destroyed
// afterwards, dialog first.
StartedLumora::~StartedLumora()
{
    if (dialog.Window() == nullptr || !process.IsRunning())
        return;
    // Posting returns at once, so a dialog that no longer handles messages cannot block the test;
    // only the wait below takes time, at most 10 seconds.
    PostMessageW(dialog.Window(), WM_CLOSE, 0, 0);
    process.Wait(kEndLimitMs);
}

// On false the started process stays in `lumora`, whose destructor then skips the close message
// because there is no dialog window.
bool StartLumora(StartedLumora& lumora, DWORD milliseconds, const std::wstring& program)
{
    lumora.process = win32::ChildProcess::Start(program);
    lumora.dialog = win32::WindowProber(win32::WaitForWindow(
        {lumora.process.Id(), L"File Mapping"}, milliseconds, lumora.process.Handle()));
    return lumora.dialog.Window() != nullptr;
}

bool ApplyLumoraName(const win32::WindowProber& lumora, const std::wstring& name)
{
    // The button is clicked only if the text could be set, so an old name is not applied by
    // mistake.
    return lumora.SetText(IDC_EDIT_NAME, name) && lumora.Click(IDC_SET_NAME);
}

bool StartLumoraTimer(const win32::WindowProber& lumora)
{
    // A box whose state cannot be read counts as not started.
    return lumora.Click(IDC_GET_TIMER) && lumora.IsChecked(IDC_GET_TIMER).value_or(false);
}

bool LumoraShowsTextFrom(const win32::WindowProber& lumora, const std::vector<LONG>& firstSequence)
{
    const std::optional<Stamp> stamp = ShownStamp(lumora);
    // The writer id is checked before it is used as an index. With firstSequence {5, 9}, writer 1
    // passes at sequence 9 and fails at 8, and writer 2 fails whatever its sequence.
    return stamp && stamp->writer < firstSequence.size() &&
           static_cast<LONG>(stamp->sequence) >= firstSequence[stamp->writer];
}

bool LumoraShowsTextOf(const win32::WindowProber& lumora, unsigned writer,
                       std::optional<unsigned> sequence)
{
    const std::optional<Stamp> stamp = ShownStamp(lumora);
    return stamp && stamp->writer == writer && (!sequence || stamp->sequence == *sequence);
}

} // namespace reliability
