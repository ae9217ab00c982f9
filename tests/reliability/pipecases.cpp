// Implementation of the hostile pipe cases.
#include "pipecases.h"

#include <random>

namespace reliability
{
namespace
{

constexpr size_t kPartBytes = 1024;
constexpr size_t kMaxReplyBytes = 10 * 1024;
constexpr unsigned kActCount = 7;

size_t RandomReplyLength(std::mt19937& rng)
{
    // Lengths at and around the 1024-byte parts, tiny ones, and any up to 10 KiB.
    std::uniform_int_distribution<int> pick(0, 3);
    switch (pick(rng))
    {
    case 0:
        return std::uniform_int_distribution<size_t>(0, 5)(rng);
    case 1:
    {
        const size_t boundary = kPartBytes * std::uniform_int_distribution<size_t>(1, 9)(rng);
        return boundary + std::uniform_int_distribution<int>(-3, 3)(rng);
    }
    default:
        return std::uniform_int_distribution<size_t>(0, kMaxReplyBytes)(rng);
    }
}

// UTF-16 text, mostly printable ASCII, some Latin-1, a few code units from U+0100 up (lone
// surrogate halves included), with nulls at random places in half of the replies; an odd
// length ends with one stray byte.
std::string RandomReply(size_t length, std::mt19937& rng)
{
    std::uniform_int_distribution<int> ascii(0x20, 0x7E);
    std::uniform_int_distribution<int> latin1(0xA0, 0xFF);
    std::uniform_int_distribution<int> wider(0x100, 0xFFFF);
    std::uniform_int_distribution<int> permille(0, 999);
    std::uniform_int_distribution<int> byte(0, 255);
    const int nullPermille =
        permille(rng) < 500 ? 0 : std::uniform_int_distribution<int>(1, 50)(rng);
    std::string reply;
    while (reply.size() + 2 <= length)
    {
        const int roll = permille(rng);
        const wchar_t ch = roll < nullPermille ? 0
                           : roll < 900        ? ascii(rng)
                           : roll < 999        ? latin1(rng)
                                               : wider(rng);
        reply += static_cast<char>(ch & 0xFF);
        reply += static_cast<char>(ch >> 8);
    }
    if (reply.size() < length)
        reply += static_cast<char>(byte(rng));
    return reply;
}

std::vector<std::string> SplitAtRandom(const std::string& reply, std::mt19937& rng)
{
    const int pieces = std::uniform_int_distribution<int>(2, 4)(rng);
    std::vector<std::string> messages;
    size_t start = 0;
    for (int piece = 1; piece < pieces; ++piece)
    {
        const size_t cut = std::uniform_int_distribution<size_t>(start, reply.size())(rng);
        messages.push_back(reply.substr(start, cut - start));
        start = cut;
    }
    messages.push_back(reply.substr(start));
    return messages;
}

// One character as the C run time's text mode writes it in its "C" locale: one byte, a line
// feed as CR LF.
void AppendAsWritten(std::string& out, wchar_t ch)
{
    if (ch == L'\n')
        out += '\r';
    out += static_cast<char>(ch);
}

// Above U+00FF the "C" locale has no byte: the run time writes nothing more of that text.
bool WrittenByTheRunTime(wchar_t ch)
{
    return ch <= 0xFF;
}

} // namespace

const char* ActName(ServerAct act)
{
    switch (act)
    {
    case ServerAct::Reply:
        return "reply";
    case ServerAct::SplitReply:
        return "split reply";
    case ServerAct::StallThenReply:
        return "stall, then reply";
    case ServerAct::DisconnectMidReply:
        return "disconnect mid-reply";
    case ServerAct::DisconnectBeforeReply:
        return "disconnect before the reply";
    case ServerAct::Flood:
        return "flood";
    case ServerAct::DisconnectAtOnce:
        return "disconnect at once";
    }
    return "?";
}

PipeCase MakePipeCase(unsigned seed, unsigned index)
{
    std::mt19937 rng(seed * 7919u + index);
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    // The first cases take each act once, so that even a short run meets them all.
    const int act = index < kActCount ? static_cast<int>(index)
                    : roll < 45       ? 0
                    : roll < 65       ? 1
                    : roll < 75       ? 2
                    : roll < 87       ? 3
                    : roll < 92       ? 4
                    : roll < 97       ? 5
                                      : 6;
    PipeCase pipeCase{static_cast<ServerAct>(act), {}, 0};
    const std::string reply = RandomReply(RandomReplyLength(rng), rng);
    switch (pipeCase.act)
    {
    case ServerAct::Reply:
        pipeCase.messages = {reply};
        break;
    case ServerAct::SplitReply:
        pipeCase.messages = SplitAtRandom(reply, rng);
        break;
    case ServerAct::StallThenReply:
        pipeCase.stallMs = std::uniform_int_distribution<DWORD>(1, 300)(rng);
        pipeCase.messages = {reply};
        break;
    case ServerAct::DisconnectMidReply:
        pipeCase.messages = {RandomReply(
            std::uniform_int_distribution<size_t>(2 * kPartBytes, kMaxReplyBytes)(rng), rng)};
        break;
    case ServerAct::Flood:
    {
        const size_t first = std::uniform_int_distribution<size_t>(64, 1024)(rng) * 1024 + 1;
        pipeCase.messages = {RandomReply(first, rng)};
        for (int more = 0; more < 200; ++more)
            pipeCase.messages.push_back(RandomReply(kPartBytes, rng));
        break;
    }
    case ServerAct::DisconnectBeforeReply:
    case ServerAct::DisconnectAtOnce:
        break;
    }
    return pipeCase;
}

size_t PartCount(const std::string& message)
{
    return message.empty() ? 1 : (message.size() + kPartBytes - 1) / kPartBytes;
}

std::string PrintedParts(const std::string& message, size_t parts)
{
    std::string out;
    for (size_t part = 0; part < parts && part < PartCount(message); ++part)
    {
        const std::string bytes = message.substr(part * kPartBytes, kPartBytes);
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        {
            const wchar_t ch = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                    static_cast<unsigned char>(bytes[i + 1]) << 8);
            if (ch == 0 || !WrittenByTheRunTime(ch))
                break;
            AppendAsWritten(out, ch);
        }
        AppendAsWritten(out, L'\n');
    }
    return out;
}

} // namespace reliability
