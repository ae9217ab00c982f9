// Command line of zel16.
#include "options.h"

#include <cwchar>

// The option names, the default title and the limits told here are plain text: a change in
// ParseOptions, PeerOptions or kMaxRecordedBytes has to be repeated here by hand.
const wchar_t kUsage[] =
    L"usage: zel16 [options]\n"
    L"A window that shows and records each WM_COPYDATA it receives, as zel32's 16-bit peer.\n"
    L"  --record FILE       append one line per WM_COPYDATA received to FILE; of a record\n"
    L"                      the first MiB is recorded and shown at most\n"
    L"  --title TITLE       window title (default ZEL16)\n"
    L"  --ready-event NAME  set the named event once the window exists\n"
    L"  --hang-ms MS        hold every WM_COPYDATA for MS milliseconds before answering\n"
    L"  --help              this text\n"
    L"Exit status: 0 when its window is closed, 1 when it cannot run, 2 for a bad command line.\n";

namespace
{

// A decimal number that fits a DWORD, digits only.
bool ParseMilliseconds(const std::wstring& text, DWORD& value)
{
    // Ten digits are the length of 4294967295, so wcstoull below cannot overflow. It would accept
    // a sign or leading blanks, hence the digit test.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    unsigned long long number = std::wcstoull(text.c_str(), nullptr, 10);
    // Ten digits can still be too many: 4294967296 stops here, with value unchanged.
    if (number > MAXDWORD)
        return false;
    value = static_cast<DWORD>(number);
    return true;
}

} // namespace

// Options are read left to right into what the caller passed: one not given keeps its default, one
// given twice keeps its last value, and after a failure the earlier ones stay set.
bool ParseOptions(const std::vector<std::wstring>& args, PeerOptions& options, std::wstring& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::wstring& name = args[i];
        if (name == L"--help")
        {
            // Reading goes on, so a bad option after --help still makes the call fail.
            options.helpAsked = true;
            continue;
        }
        if (name != L"--record" && name != L"--title" && name != L"--ready-event" &&
            name != L"--hang-ms")
        {
            error = L"unknown option '" + name + L"'";
            return false;
        }
        if (i + 1 == args.size())
        {
            error = name + L" needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--title --help" sets the title
        // to "--help".
        const std::wstring& value = args[++i];
        // A new option with a value needs a branch here as well as its name in the test above, or
        // its value is parsed as milliseconds.
        if (name == L"--record")
            options.recordPath = value;
        else if (name == L"--title")
            options.title = value;
        else if (name == L"--ready-event")
            options.readyEventName = value;
        else if (!ParseMilliseconds(value, options.hangMilliseconds))
        {
            error = L"--hang-ms needs a number from 0 to 4294967295, not '" + value + L"'";
            return false;
        }
    }
    return true;
}
