// Implementation of ServerSteps.
#include "serversteps.h"

#include <sstream>

namespace reliability
{
namespace
{

// The tick count is kept as a LONG because the shared block holds LONGs. The cast keeps the 32
// bits, so a large count shows as negative and only differences between ticks mean anything.
LONG Now()
{
    return static_cast<LONG>(GetTickCount());
}

LONG Since(LONG tick)
{
    // Subtracts as unsigned, so the answer holds when the tick count wraps: a tick stored as -16
    // (0xFFFFFFF0) and a count of 16 now give 32 ms.
    return static_cast<LONG>(GetTickCount() - static_cast<DWORD>(tick));
}

} // namespace

ServerSteps::ServerSteps(const std::wstring& name) : m_name(name), m_block(nullptr)
{
    // Backed by the page file, so the name alone joins the two processes. A new block is filled
    // with zeros, which reads as ServerStep::Starting.
    m_mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                       sizeof(Block), name.c_str()));
    // On failure m_block stays null. Describe copes with that, but Begin and End write through it
    // unchecked, so check IsOpen first.
    if (m_mapping.IsValid())
        m_block = static_cast<Block*>(
            MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(Block)));
}

ServerSteps::~ServerSteps()
{
    if (m_block != nullptr)
        UnmapViewOfFile(m_block);
}

void ServerSteps::Begin(unsigned caseIndex, ServerStep step, unsigned message)
{
    const LONG now = Now();
    // The old step's values must be saved before the lines below overwrite them.
    m_block->previousStep = m_block->step;
    // A step begun at 1000 and ended at 1400 took 400 ms, even if the next begins at 1500; without
    // End it counts as 500.
    m_block->previousMs = (m_block->ended ? m_block->endTick : now) - m_block->startTick;
    m_block->previousError = m_block->error;
    m_block->caseIndex = static_cast<LONG>(caseIndex);
    m_block->step = static_cast<LONG>(step);
    m_block->message = static_cast<LONG>(message);
    m_block->error = 0;
    m_block->ended = 0;
    m_block->startTick = now;
}

void ServerSteps::End(DWORD error)
{
    m_block->error = static_cast<LONG>(error);
    m_block->endTick = Now();
    m_block->ended = 1;
}

std::string ServerSteps::Describe() const
{
    if (m_block == nullptr)
        return "server steps not recorded";
    // One copy serves the whole text, so a field tested below cannot change before it is printed.
    const Block block = *m_block;
    const ServerStep step = static_cast<ServerStep>(block.step);
    if (step == ServerStep::Starting)
        return "has not begun its first case";
    std::ostringstream text;
    text << "case " << block.caseIndex << ": " << StepName(step);
    if (step == ServerStep::Writing)
        text << " message " << block.message;
    if (block.ended)
        text << " ended after " << block.endTick - block.startTick << " ms with error "
             << block.error << ", nothing since for " << Since(block.endTick) << " ms";
    else
        text << " for " << Since(block.startTick) << " ms, not ended";
    text << "; before it " << StepName(static_cast<ServerStep>(block.previousStep)) << ", "
         << block.previousMs << " ms, error " << block.previousError;
    return text.str();
}

const char* StepName(ServerStep step)
{
    switch (step)
    {
    case ServerStep::Starting:
        return "starting";
    case ServerStep::CreatingInstance:
        return "creating the instance";
    case ServerStep::Connecting:
        return "ConnectNamedPipe";
    case ServerStep::ReadingRequest:
        return "reading the request";
    case ServerStep::Stalling:
        return "stalling";
    case ServerStep::Writing:
        return "writing";
    case ServerStep::Disconnecting:
        return "DisconnectNamedPipe";
    case ServerStep::WaitingForClientToClose:
        return "waiting for the client to close";
    case ServerStep::Ended:
        return "ended";
    }
    return "?";
}

} // namespace reliability
