// Classes in this file:
//   ServerSteps - where a pipe server child stands, step by step, as its parent reads it.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

namespace reliability
{

// In the order of a case; each is where the server waits until the step ends.
enum class ServerStep : LONG
{
    Starting, // no case begun yet
    CreatingInstance,
    Connecting,
    ReadingRequest,
    Stalling,
    Writing,
    Disconnecting,
    WaitingForClientToClose,
    Ended,
};

// A named block written by the server child only; the parent reads it when a case goes wrong,
// so that a failure says which step the server was in, since when, and how the one before
// ended. Steps are stamped with GetTickCount, which both processes share.
class ServerSteps
{
public:
    explicit ServerSteps(const std::wstring& name);
    ~ServerSteps();
    ServerSteps(const ServerSteps&) = delete;
    ServerSteps& operator=(const ServerSteps&) = delete;

    bool IsOpen() const { return m_block != nullptr; }
    const std::wstring& Name() const { return m_name; }

    // Starts a step; the one before counts as ended then. `message` numbers the messages of
    // a reply.
    void Begin(unsigned caseIndex, ServerStep step, unsigned message = 0);
    // The step in progress has ended, with the error it left (0 for success).
    void End(DWORD error);

    // For a failure message, e.g. "case 508: Connecting for 30012 ms, not ended; before it
    // CreatingInstance, 0 ms, error 0".
    std::string Describe() const;

private:
    struct Block
    {
        volatile LONG caseIndex;
        volatile LONG step;
        volatile LONG message;
        volatile LONG startTick;
        volatile LONG ended;
        volatile LONG endTick;
        volatile LONG error;
        volatile LONG previousStep;
        volatile LONG previousMs;
        volatile LONG previousError;
    };

    std::wstring m_name;
    win32::UniqueHandle m_mapping;
    Block* m_block;
};

const char* StepName(ServerStep step);

} // namespace reliability
