// ServerOptions: what the pipe server tool is asked to do, read from its command line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// How the server answers a client's request.
enum class ReplyMode
{
    Echo,              // UTF-16 text telling what was received, with its null
    Text,              // the given text in UTF-16
    Bytes,             // a given number of bytes
    File,              // the bytes of a file
    Empty,             // a message of zero bytes
    CloseWithoutReply, // the request is read, then the connection closed
    BreakRequest,      // the connection closed while the request is still being written
};

// Largest request read and largest reply sent, so a client cannot make the server grow.
constexpr DWORD kMaxMessageBytes = 16 * 1024 * 1024;

struct ServerOptions
{
    std::wstring pipeName = L"\\\\.\\pipe\\mynamedpipe";
    DWORD count = 0; // clients to serve before ending; 0 serves until stopped
    ReplyMode replyMode = ReplyMode::Echo;
    std::wstring replyText;
    DWORD replyBytes = 0;
    std::wstring replyFile;
    bool endWithNull = true; // for the Text and Bytes replies
    bool byteMode = false;
    DWORD maxInstances = PIPE_UNLIMITED_INSTANCES;
    DWORD holdMs = 0; // how long a connection is kept after the reply
    std::wstring recordFile;
    std::wstring readyEvent;
    bool help = false;
};

// Reads the arguments that follow the program name. False, with a message that names the
// offending option, when they are not a valid command.
bool ParseServerOptions(const std::vector<std::wstring>& args, ServerOptions& options,
                        std::wstring& error);

// The text that --help prints.
extern const char kServerUsage[];
