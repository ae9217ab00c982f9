// Command line of zel16.
#include "options.h"

#include <cwchar>

const wchar_t kUsage[] =
    L"usage: zel16.exe [--record FILE] [--title TITLE] [--ready-event NAME] [--hang-ms MS]\n"
    L"  --record FILE       append one line per WM_COPYDATA received to FILE\n"
    L"  --title TITLE       window title (default ZEL16)\n"
    L"  --ready-event NAME  set the named event once the window exists\n"
    L"  --hang-ms MS        hold every WM_COPYDATA for MS milliseconds before answering\n"
    L"  --help              show this text\n";

namespace
{

// A decimal number that fits a DWORD, digits only.
bool ParseMilliseconds(const std::wstring& text, DWORD& value)
{
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    unsigned long long number = std::wcstoull(text.c_str(), nullptr, 10);
    if (number > MAXDWORD)
        return false;
    value = static_cast<DWORD>(number);
    return true;
}

} // namespace

bool ParseOptions(const std::vector<std::wstring>& args, PeerOptions& options, std::wstring& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::wstring& name = args[i];
        if (name == L"--help")
        {
            options.helpAsked = true;
            continue;
        }
        if (name != L"--record" && name != L"--title" && name != L"--ready-event" &&
            name != L"--hang-ms")
        {
            error = L"unknown option: " + name;
            return false;
        }
        if (i + 1 == args.size())
        {
            error = L"missing value for " + name;
            return false;
        }
        const std::wstring& value = args[++i];
        if (name == L"--record")
            options.recordPath = value;
        else if (name == L"--title")
            options.title = value;
        else if (name == L"--ready-event")
            options.readyEventName = value;
        else if (!ParseMilliseconds(value, options.hangMilliseconds))
        {
            error = L"not a number of milliseconds: " + value;
            return false;
        }
    }
    return true;
}
