// The stand-in peer as the tests start and read it.
#include "zel16peer.h"

#include "win32/readyevent.h"
#include "win32/windowprober.h"
#include "windowtext.h"
#include "waitlimit.h"

namespace
{

// As generous as a zel32 copy's start: the emulated machine starts programs slowly.
const DWORD kStartLimitMs = testsupport::kWaitLimitMs;

} // namespace

Zel16Peer::~Zel16Peer()
{
    m_process.Kill();
}

bool Zel16Peer::Start(const testsupport::RoleArgs& args, const std::wstring& windowTitle,
                      const std::wstring& program)
{
    if (m_process.IsStarted())
        return false;
    if (m_record.Path().empty())
        return false;

    testsupport::RoleArgs all{L"--record", m_record.Path()};
    all.insert(all.end(), args.begin(), args.end());
    bool ready = false;
    m_process = win32::StartAndAwaitReady(
        testsupport::UniqueName(L"zel16ready"), all, kStartLimitMs,
        [&program](const testsupport::RoleArgs& arguments)
        { return win32::ChildProcess::Start(program, arguments); },
        ready);
    if (!ready)
        return false;

    win32::WindowQuery query;
    query.processId = m_process.Id();
    query.title = windowTitle;
    query.visibleOnly = false;
    const std::vector<HWND> found = win32::FindWindows(query);
    m_window = found.empty() ? nullptr : found.front();
    return m_window != nullptr;
}

std::vector<std::string> Zel16Peer::RecordLines() const
{
    std::vector<std::string> lines;
    const std::string content = m_record.Read();
    size_t start = 0;
    for (size_t end = content.find('\n'); end != std::string::npos; end = content.find('\n', start))
    {
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::wstring Zel16Peer::ShownText() const
{
    HWND text = FindWindowExW(m_window, nullptr, L"Static", nullptr);
    // A text that no test expects, so a missing control does not look like an empty one.
    if (text == nullptr)
        return L"<no text control>";
    return testsupport::WindowText(text);
}
