// The pipe server tool's command line.
#include "serveroptions.h"

namespace
{

// Turns command-line arguments into a ServerOptions. ParseServerOptions walks them through an
// OptionReader, which keeps the position and writes the caller's error text, and ParseNumber
// checks the numeric values. Each option is stored as it is met, while rules that span several
// options are checked after the loop, so the order of options does not matter to them. Options
// that are not given keep the values the struct came with, and a failure can leave it partly
// filled.
const wchar_t kPipePrefix[] = L"\\\\.\\pipe\\";

// A decimal number from min to max, ASCII digits only: iswdigit would take other scripts'
// digits too, and read U+0663 as 1587.
bool ParseNumber(const std::wstring& text, DWORD min, DWORD max, DWORD& value)
{
    // Ten digits are enough for the largest DWORD, 4294967295, and ten nines still fit the 64-bit
    // sum, so it cannot overflow. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10)
        return false;
    unsigned long long number = 0;
    for (wchar_t ch : text)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        number = number * 10 + (ch - L'0');
    }
    // Compared in 64 bits before the cast, which would otherwise turn 4294967297 into 1.
    if (number < min || number > max)
        return false;
    value = static_cast<DWORD>(number);
    return true;
}

// Walks the arguments; every step that fails leaves a message in `error`.
class OptionReader
{
public:
    // Both references are kept, so the arguments and the error text must outlive the reader.
    OptionReader(const std::vector<std::wstring>& args, std::wstring& error)
        : m_args(args), m_error(error)
    {
    }

    bool AtEnd() const { return m_next == m_args.size(); }
    // Has no bounds check of its own: call it only when AtEnd() is false.
    const std::wstring& Take() { return m_args[m_next++]; }

    // Takes the next argument whatever it looks like: "--name --count" makes "--count" the pipe
    // name. An empty argument is accepted too.
    bool TakeValue(const std::wstring& option, std::wstring& value)
    {
        if (AtEnd())
            return Fail(option + L" needs a value");
        value = Take();
        return true;
    }

    // The value is left unchanged on failure. With limits of 1 and 255, "300" is answered with
    // "needs a number from 1 to 255, not '300'".
    bool TakeNumber(const std::wstring& option, DWORD min, DWORD max, DWORD& value)
    {
        std::wstring text;
        if (!TakeValue(option, text))
            return false;
        if (!ParseNumber(text, min, max, value))
            return Fail(option + L" needs a number from " + std::to_wstring(min) + L" to " +
                        std::to_wstring(max) + L", not '" + text + L"'");
        return true;
    }

    // Returns false so that a caller can set the message and fail in one statement.
    bool Fail(const std::wstring& message)
    {
        m_error = message;
        return false;
    }

private:
    const std::vector<std::wstring>& m_args;
    std::wstring& m_error;
    size_t m_next = 0;
};

} // namespace

// The defaults and limits are plain text here, so a change to ServerOptions or to the parser's
// ranges has to be repeated by hand.
const char kServerUsage[] =
    "usage: pipe-server [options]\n"
    "A message-mode named-pipe server that serves its clients one after another.\n"
    "  --name NAME            pipe name, or a whole \\\\.\\pipe\\ path (default mynamedpipe)\n"
    "  --count N              serve N clients, then end (default: until Ctrl+C)\n"
    "Reply, one of (default: UTF-16 text telling what was received, with its null):\n"
    "  --reply-text TEXT      TEXT in UTF-16 with its null\n"
    "  --reply-bytes N        N bytes of \"ABC...Z\" repeated in UTF-16, the last two zero\n"
    "  --no-null              no null at the end of --reply-text or --reply-bytes\n"
    "  --reply-file FILE      the bytes of FILE as they are\n"
    "  --empty-reply          a message of zero bytes\n"
    "  --close-without-reply  read the request, then close the connection\n"
    "  --break-request        close while the client is still writing its request, so\n"
    "                         that its write fails\n"
    "Pipe:\n"
    "  --byte-mode            a byte-mode pipe, so message read mode is refused\n"
    "  --max-instances N      at most N instances at a time (1 to 255, default 255)\n"
    "  --hold-ms MS           keep each connection MS ms once the reply is read\n"
    "For tests:\n"
    "  --record FILE          write each request's bytes to FILE, one hex line each\n"
    "  --ready-event NAME     set the named event once the first instance listens\n"
    "  --help                 this text\n"
    "Exit status: 0 when done or stopped by Ctrl+C, 1 when the pipe cannot be served,\n"
    "2 for a bad command line, 3 when another server serves the name already (this one\n"
    "then ends without joining it).\n";

bool ParseServerOptions(const std::vector<std::wstring>& args, ServerOptions& options,
                        std::wstring& error)
{
    OptionReader reader(args, error);
    // Counted because each reply option overwrites replyMode, which alone could not show that two
    // were given.
    int replyModes = 0;
    bool noNull = false;
    // --count starts at 1 because 0 stands for no limit. Its top, MAXDWORD - 1, lets the serving
    // loop's counter pass it without wrapping; the same top for --hold-ms keeps out INFINITE,
    // which would make the hold endless.
    while (!reader.AtEnd())
    {
        const std::wstring option = reader.Take();
        bool ok = true;
        // Only sets a flag and reading goes on, so a bad option after --help still fails.
        if (option == L"--help")
            options.help = true;
        else if (option == L"--name")
            ok = reader.TakeValue(option, options.pipeName);
        else if (option == L"--count")
            ok = reader.TakeNumber(option, 1, MAXDWORD - 1, options.count);
        else if (option == L"--reply-text")
        {
            ok = reader.TakeValue(option, options.replyText);
            options.replyMode = ReplyMode::Text;
            ++replyModes;
        }
        else if (option == L"--reply-bytes")
        {
            ok = reader.TakeNumber(option, 0, kMaxMessageBytes, options.replyBytes);
            options.replyMode = ReplyMode::Bytes;
            ++replyModes;
        }
        else if (option == L"--reply-file")
        {
            ok = reader.TakeValue(option, options.replyFile);
            options.replyMode = ReplyMode::File;
            ++replyModes;
        }
        else if (option == L"--empty-reply" || option == L"--close-without-reply" ||
                 option == L"--break-request")
        {
            options.replyMode = option == L"--empty-reply"           ? ReplyMode::Empty
                                : option == L"--close-without-reply" ? ReplyMode::CloseWithoutReply
                                                                     : ReplyMode::BreakRequest;
            ++replyModes;
        }
        else if (option == L"--no-null")
            noNull = true;
        else if (option == L"--byte-mode")
            options.byteMode = true;
        else if (option == L"--max-instances")
            ok = reader.TakeNumber(option, 1, PIPE_UNLIMITED_INSTANCES, options.maxInstances);
        else if (option == L"--hold-ms")
            ok = reader.TakeNumber(option, 0, MAXDWORD - 1, options.holdMs);
        else if (option == L"--record")
            ok = reader.TakeValue(option, options.recordFile);
        else if (option == L"--ready-event")
            ok = reader.TakeValue(option, options.readyEvent);
        else
            ok = reader.Fail(L"unknown option '" + option + L"'");
        if (!ok)
            return false;
    }

    // The same reply option given twice is refused as well.
    if (replyModes > 1)
        return reader.Fail(L"give at most one reply option");
    // The mode is known only after the loop, so --no-null may come before its reply option. Alone
    // it is refused, since the default echo reply has its null in any case.
    if (noNull && options.replyMode != ReplyMode::Text && options.replyMode != ReplyMode::Bytes)
        return reader.Fail(L"--no-null goes with --reply-text or --reply-bytes");
    options.endWithNull = !noNull;
    // TakeValue lets an empty argument through, and the prefix added below would hide that the
    // name is empty.
    if (options.pipeName.empty())
        return reader.Fail(L"--name needs a value");
    // "demo" becomes \\.\pipe\demo. A name that already starts with two backslashes is kept as
    // given, whatever follows them.
    if (options.pipeName.compare(0, 2, L"\\\\") != 0)
        options.pipeName = kPipePrefix + options.pipeName;
    return true;
}
