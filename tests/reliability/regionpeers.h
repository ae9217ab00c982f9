// Classes in this file:
//   RegionLoad - starts and drives the writer and reader processes of one load test on a
//                shared region, each in its own lane of a SharedStats block.
// The children are this test executable in the roles "region-writer", "region-reader" and
// "mutex-victim" (writers and holders may be another executable with these roles, such as the
// same suite of another build); their exit status is one of the PeerVerdict values.
#pragma once

#include "sharedstats.h"
#include "win32/executablefolder.h"

#include "sharedmemory.h"

#include "childprocess.h"
#include "namedevent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reliability
{

constexpr DWORD kRegionSize = 512;
// Writer ids outside the lanes: a killed holder's texts and the parent's last text.
constexpr unsigned kVictimWriter = 9;
constexpr unsigned kFinalWriter = 8;

enum PeerVerdict : DWORD
{
    kPeerOk = 0,
    kPeerCannotOpen = 20,     // region, counters or events could not be had
    kPeerNoGo = 21,           // the parent never said go
    kPeerUnlockFailed = 22,   // the mutex was not ours after a wait
    kPeerNoTerminator = 23,   // no zero byte within the region
    kPeerMixedText = 24,      // a text that no writer wrote whole, with no kill to explain it
    kPeerSequenceBack = 25,   // a writer's older text after a newer one
    kPeerEmptyAfterText = 26, // the region read empty after it held text
    kPeerWrongFinal = 27,     // the last read was not the parent's last text
};

// Text for a child's exit status, for failure messages.
std::string DescribeVerdict(DWORD status);

class RegionLoad
{
public:
    explicit RegionLoad(unsigned seed);

    const std::wstring& RegionName() const { return m_regionName; }
    SharedStats& Stats() { return m_stats; }

    // A writer of `count` texts (0: until StopWriters), waiting `pauseMs` before each.
    void StartWriter(int lane, int count, DWORD pauseMs,
                     const std::wstring& program = win32::ExecutablePath());
    // A reader until StopReaders; its last read must be from `finalWriter` (-1: any).
    void StartReader(int lane, int finalWriter);
    // Waits until every child started has opened all it needs, then lets them all run.
    // Nothing when they run; else which lane did not get ready, and its state.
    std::optional<std::string> Go(DWORD milliseconds);

    // Waits, woken by the lane's progress, until `done` holds. True when it does in time.
    bool WaitForLane(int lane, const std::function<bool()>& done, DWORD milliseconds);

    void StopWriters() { m_stopWriters.Set(); }
    void StopReaders() { m_stopReaders.Set(); }
    DWORD WaitForChild(int lane, DWORD milliseconds);
    // "running", or how the lane's child ended.
    std::string LaneState(int lane);

    enum class HolderText
    {
        CutAnywhere, // killed at a random byte of its text
        Whole        // killed once its whole text is written
    };
    // A holder takes the mutex, writes its stamped text (writer kVictimWriter, sequence
    // HolderSequence(round)) and is killed while it still owns the mutex.
    std::optional<std::string> KillHolder(unsigned round, HolderText text, DWORD milliseconds,
                                          const std::wstring& program = win32::ExecutablePath());
    unsigned HolderSequence(unsigned round) const;

    // One fault: a holder takes the mutex and is killed while it writes its text. Then every
    // writer must write again and every reader read a text written after the kill. Returns
    // what went wrong, or nothing; `firstAfterKill` gets each writer's first text after it.
    std::optional<std::string>
    KillHolderAndRecover(unsigned round, std::vector<LONG>& firstAfterKill, DWORD milliseconds);
    // `rounds` faults in turn, each followed by `afterRecovery(firstAfterKill)`, which may add
    // what else must have seen a text written after the kill. Returns the first fault, with
    // its round, or nothing.
    using RecoveryCheck =
        std::function<std::optional<std::string>(const std::vector<LONG>& firstAfterKill)>;
    std::optional<std::string> KillHoldersInRounds(int rounds, DWORD milliseconds,
                                                   const RecoveryCheck& afterRecovery = {});

    // Writes the text of kFinalWriter under the mutex, as the readers' last read expects.
    // False when the mutex is not had normally within the limit.
    bool WriteFinalText(DWORD milliseconds);

private:
    void Start(int lane, const std::wstring& role, const testsupport::RoleArgs& extra,
               const std::wstring& program);
    bool WaitForProgress(int lane, ULONGLONG deadline);

    unsigned m_seed;
    std::wstring m_regionName;
    CSharedMemory m_region; // held for the whole test, so the block outlives any one child
    SharedStats m_stats;
    testsupport::NamedEvent m_go;
    testsupport::NamedEvent m_stopWriters;
    testsupport::NamedEvent m_stopReaders;
    std::vector<std::unique_ptr<testsupport::NamedEvent>> m_progress;
    std::vector<win32::ChildProcess> m_children;
    std::vector<int> m_started;
    std::vector<int> m_writers;
    std::vector<int> m_readers;
};

} // namespace reliability
