// Functions in this file: what a hostile pipe server does for one client, made from a seed
// so the server and the test derive the same case, and what ostrel must then print.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace reliability
{

// In this order: the first cases of a run take them one by one.
enum class ServerAct
{
    Reply,                 // the reply as one message
    SplitReply,            // the reply cut into several messages at random bytes
    StallThenReply,        // a pause before the reply
    DisconnectMidReply,    // the pipe broken off while a long reply is being read
    DisconnectBeforeReply, // the request read, then the pipe broken off
    Flood,                 // a huge first message, then as many more as the pipe takes
    DisconnectAtOnce,      // the pipe broken off before the request
};

struct PipeCase
{
    ServerAct act;
    std::vector<std::string> messages; // the bytes of each message, in order
    DWORD stallMs;
};

const char* ActName(ServerAct act);

// Case `index` of the run with `seed`; the same arguments always give the same case.
PipeCase MakePipeCase(unsigned seed, unsigned index);

// The bytes ostrel writes for one message read in 1024-byte parts: per part, the wide
// characters up to the first null among its bytes (else all its whole characters), then a
// line break, as the C run time writes them to a file: one byte each, a line feed as CR LF,
// and nothing more of the part from the first character above U+00FF, which its "C" locale
// cannot write. `parts` limits the parts printed.
std::string PrintedParts(const std::string& message, size_t parts);
size_t PartCount(const std::string& message);

} // namespace reliability
