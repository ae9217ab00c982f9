// Implementation of RegionLoad and of the child roles it starts.
#include "regionpeers.h"

#include "stampedtext.h"

#include "sharedmemory.h"
#include "waitlimit.h"
#include "win32/waituntil.h"
#include "asciitext.h"

#include <climits>
#include <cstring>
#include <random>

using testsupport::Narrow;

using testsupport::ChildRole;
using testsupport::NamedEvent;
using testsupport::RoleArgs;
using win32::ChildProcess;

namespace reliability
{
namespace
{

constexpr DWORD kGoLimitMs = testsupport::kWaitLimitMs;

// What every writer and reader opens: arguments region, counters, lane, go and stop events.
struct PeerLinks
{
    // An argument that is missing makes args.at throw. Index 4 is the stop event, which differs
    // for writers and readers; a role's own arguments start at 5.
    explicit PeerLinks(const RoleArgs& args)
        : lane(std::stoi(args.at(2))), stats(args.at(1)), go(args.at(3)), stop(args.at(4)),
          progress(stats.ProgressEventName(lane), NamedEvent::Reset::Auto)
    {
        // The result is kept for Join, because a constructor has no status to return.
        mapped = region.Create(Narrow(args.at(0)).c_str(), kRegionSize);
    }

    // Tells the parent this child has all it needs, then waits until all the others have.
    DWORD Join()
    {
        if (!mapped || !stats.IsOpen() || !go.IsOpen() || !stop.IsOpen() || !progress.IsOpen())
            return kPeerCannotOpen;
        // RegionLoad::Go takes this first signal as "ready". The event resets itself when a wait
        // takes it, so later signals stand for texts written or read.
        progress.Set();
        return go.WaitFor(kGoLimitMs) ? kPeerOk : kPeerNoGo;
    }

    // Takes the mutex; a wait that finds it abandoned still gives it to us, and is counted.
    void Lock()
    {
        // The wait has no time limit, so false is not a timeout. Should the wait have failed
        // instead, the caller finds out when its Unlock fails.
        if (!region.Lock(INFINITE))
            InterlockedIncrement(&stats.Lane(lane).abandoned);
    }

    // Declared before `progress`, as is `stats`: members are initialized in this order, and the
    // event's name is made from both.
    int lane;
    CSharedMemory region;
    BOOL mapped = FALSE;
    SharedStats stats;
    NamedEvent go;
    NamedEvent stop;
    NamedEvent progress;
};

// Extra arguments: count (0: until stopped), pause in ms before each text, seed.
int RegionWriter(const RoleArgs& args)
{
    PeerLinks peer(args);
    if (const DWORD verdict = peer.Join(); verdict != kPeerOk)
        return verdict;
    const int count = std::stoi(args.at(5));
    const DWORD pauseMs = std::stoul(args.at(6));
    // Adding the lane gives each writer its own series of texts, while the same seed repeats them
    // in the next run.
    std::mt19937 rng(std::stoul(args.at(7)) + peer.lane);
    LaneCounters& counters = peer.stats.Lane(peer.lane);

    for (int sequence = 0; count == 0 || sequence < count; ++sequence)
    {
        // This wait is both the pause and the check for stop; with a pause of 0 it only looks.
        // Stopping here, before a text is begun, leaves no write half done.
        if (WaitForSingleObject(peer.stop.Handle(), pauseMs) == WAIT_OBJECT_0)
            break;
        // The text is made before the mutex is taken, so the mutex is held only for the copy.
        const std::string text =
            MakeStampedText(peer.lane, sequence, RandomStampedLength(rng), rng);
        peer.Lock();
        // The extra byte is the terminating zero. It cuts off what a longer earlier text left
        // behind in the region.
        std::memcpy(peer.region.GetData(), text.c_str(), text.size() + 1);
        // Read while owning the mutex. The parent counts a kill while the victim still owns it, so
        // a count that includes a kill proves that this text was written after that victim.
        const LONG kills = peer.stats.Kills();
        if (!peer.region.Unlock())
            return kPeerUnlockFailed;
        // The parent waits for killsAtLast and then reads lastSequence, so the sequence is stored
        // first; the signal comes last, so that the woken parent finds both.
        counters.lastSequence = sequence;
        counters.killsAtLast = kills;
        InterlockedIncrement(&counters.operations);
        peer.progress.Set();
    }
    return kPeerOk;
}
// StartWriter passes this name as a string, so the two must be changed together.
ChildRole regionWriter(L"region-writer", &RegionWriter);

// Extra argument: the writer id that the last read must show, -1 for any.
// A text that is no whole stamped text is a fault unless a holder was killed since this
// reader last saw a whole one: a killed holder can leave its text half-written.
int RegionReader(const RoleArgs& args)
{
    PeerLinks peer(args);
    if (const DWORD verdict = peer.Join(); verdict != kPeerOk)
        return verdict;
    const int finalWriter = std::stoi(args.at(5));
    LaneCounters& counters = peer.stats.Lane(peer.lane);
    // Starting at 0 means that a torn text is a fault from the very first read until a kill has
    // been counted.
    LONG killsAtLastWhole = 0;
    bool hadText = false;

    for (;;)
    {
        // Asked before the read, not after it: once stop is seen here, the read below comes after
        // everything written before the stop. Asked later, a reader could end on a copy older than
        // the final text.
        const bool last = peer.stop.IsSet();
        // The whole region is copied out, so all the checks run without holding up the other
        // lanes.
        char copy[kRegionSize];
        peer.Lock();
        std::memcpy(copy, peer.region.GetData(), kRegionSize);
        const LONG kills = peer.stats.Kills();
        if (!peer.region.Unlock())
            return kPeerUnlockFailed;
        InterlockedIncrement(&counters.operations);

        // The search is bounded by the region's size, so a region without a zero is reported
        // instead of being read past its end.
        const char* end = static_cast<const char*>(std::memchr(copy, '\0', kRegionSize));
        if (end == nullptr)
            return kPeerNoTerminator;
        const std::string text(static_cast<const char*>(copy), end);
        const std::optional<Stamp> stamp = ReadStamp(text);
        if (text.empty())
        {
            // An empty region is normal only before the first text. Later writes replace one text
            // by another and do not clear it.
            if (hadText)
                return kPeerEmptyAfterText;
            InterlockedIncrement(&counters.empty);
        }
        else if (!stamp)
        {
            // With 3 kills at the last whole text, a torn one is a fault while the count is 3 and
            // is excused at 4. The remembered count stays at 3 until a whole text is read, so
            // reading the same remains again is excused too.
            if (kills == killsAtLastWhole)
                return kPeerMixedText;
            InterlockedIncrement(&counters.torn);
        }
        else
        {
            killsAtLastWhole = kills;
            // Only ids below kMaxWriters have an entry in newestSeen; texts from other ids are not
            // checked for order.
            if (stamp->writer < kMaxWriters)
            {
                volatile LONG& newest = counters.newestSeen[stamp->writer];
                // An equal number is allowed, since a reader may meet the same text several times.
                // After 7, another 7 passes and 6 is a fault.
                if (static_cast<LONG>(stamp->sequence) < newest)
                    return kPeerSequenceBack;
                newest = stamp->sequence;
            }
            counters.killsAtLast = kills;
            peer.progress.Set();
        }
        hadText = hadText || !text.empty();
        // Checked only on the last read. If a final writer is asked for, an empty or torn region
        // fails as well, because it has no stamp.
        if (last)
            return finalWriter < 0 || (stamp && static_cast<int>(stamp->writer) == finalWriter)
                       ? kPeerOk
                       : kPeerWrongFinal;
    }
}
ChildRole regionReader(L"region-reader", &RegionReader);

// Arguments: region, holding event, sequence number, "cut" or "whole". Writes its text byte
// by byte while holding the mutex and signals at a random byte, so the kill that follows
// lands anywhere in the text; or, for "whole", once the text is written.
int MutexVictim(const RoleArgs& args)
{
    CSharedMemory region;
    NamedEvent holding(args.at(1));
    if (!region.Create(Narrow(args.at(0)).c_str(), kRegionSize) || !holding.IsOpen())
        return kPeerCannotOpen;
    const unsigned sequence = std::stoul(args.at(2));
    // Seeded by the sequence number, so the same number gives the same text and the same signal
    // position.
    std::mt19937 rng(sequence);
    const std::string text =
        MakeStampedText(kVictimWriter, sequence, RandomStampedLength(rng), rng);
    // For a text of 20 characters the loop runs from 0 to 20. A cut signals at one of these
    // positions, while "whole" gives 21, which the loop does not reach, so the signal comes after
    // it.
    const size_t signalAt = args.at(3) == L"whole"
                                ? text.size() + 1
                                : std::uniform_int_distribution<size_t>(0, text.size())(rng);

    region.Lock(INFINITE);
    char* data = region.GetData();
    for (size_t i = 0; i <= text.size(); ++i)
    {
        // The signal goes out before this byte is written; at position 0 the former text may
        // therefore still be complete when the kill comes.
        if (i == signalAt)
            holding.Set();
        // The last pass writes the terminating zero, which c_str() has at index size().
        data[i] = text.c_str()[i];
        SwitchToThread(); // lets the parent's kill land between two bytes
    }
    if (signalAt > text.size())
        holding.Set();
    // Stays, owning the mutex, until the parent kills it.
    Sleep(INFINITE);
    return kPeerOk;
}
ChildRole mutexVictim(L"mutex-victim", &MutexVictim);

} // namespace

// Takes a child's exit status or the value Wait gives when time runs out. Any other status, such
// as that of a crash, is shown as its number.
std::string DescribeVerdict(DWORD status)
{
    switch (status)
    {
    case kPeerOk:
        return "ok";
    case kPeerCannotOpen:
        return "could not open the region, counters or events";
    case kPeerNoGo:
        return "never told to go";
    case kPeerUnlockFailed:
        return "did not own the mutex after its wait";
    case kPeerNoTerminator:
        return "read a region without a zero byte";
    case kPeerMixedText:
        return "read a mix of texts with no killed holder to explain it";
    case kPeerSequenceBack:
        return "read an older text of a writer after a newer one";
    case kPeerEmptyAfterText:
        return "read an empty region after it held text";
    case kPeerWrongFinal:
        return "did not read the last text written";
    case win32::kChildTimedOut:
        return "did not end in time";
    default:
        return "ended with status " + std::to_string(status);
    }
}

// All named objects exist before any child starts, with a progress event for every possible lane.
// The parent's own mapping also keeps the region and its text alive while children come and go.
RegionLoad::RegionLoad(unsigned seed)
    : m_seed(seed), m_regionName(testsupport::UniqueName(L"Load")),
      m_stats(testsupport::UniqueName(L"LoadCounters")), m_go(testsupport::UniqueName(L"LoadGo")),
      m_stopWriters(testsupport::UniqueName(L"LoadStopWriters")),
      m_stopReaders(testsupport::UniqueName(L"LoadStopReaders")), m_children(kMaxLanes)
{
    for (int lane = 0; lane < kMaxLanes; ++lane)
        m_progress.push_back(
            std::make_unique<NamedEvent>(m_stats.ProgressEventName(lane), NamedEvent::Reset::Auto));
    m_region.Create(Narrow(m_regionName).c_str(), kRegionSize);
}

void RegionLoad::Start(int lane, const std::wstring& role, const RoleArgs& extra,
                       const std::wstring& program)
{
    // PeerLinks reads these by position, so the order must match it. The first entry of `extra`
    // has to be the stop event.
    RoleArgs args{m_regionName, m_stats.Name(), std::to_wstring(lane), m_go.Name()};
    args.insert(args.end(), extra.begin(), extra.end());
    m_children[lane] = testsupport::StartRoleOf(program, role, args);
    m_started.push_back(lane);
}

void RegionLoad::StartWriter(int lane, int count, DWORD pauseMs, const std::wstring& program)
{
    m_writers.push_back(lane);
    // These become arguments 4 to 7 of RegionWriter, which reads the count at 5, the pause at 6
    // and the seed at 7.
    Start(lane, L"region-writer",
          {m_stopWriters.Name(), std::to_wstring(count), std::to_wstring(pauseMs),
           std::to_wstring(m_seed)},
          program);
}

void RegionLoad::StartReader(int lane, int finalWriter)
{
    m_readers.push_back(lane);
    Start(lane, L"region-reader", {m_stopReaders.Name(), std::to_wstring(finalWriter)},
          win32::ExecutablePath());
}

std::optional<std::string> RegionLoad::Go(DWORD milliseconds)
{
    // One deadline is shared by all lanes. A lane that is ready before its turn leaves its event
    // set, so the order of the waits does not matter.
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (int lane : m_started)
        if (!WaitForProgress(lane, deadline))
            return "lane " + std::to_string(lane) + " did not get ready: " +
                   (m_children[lane].IsStarted() ? LaneState(lane) : "it could not be started");
    // Set only when every lane has reported, so that they all begin together.
    m_go.Set();
    return std::nullopt;
}

// A signal only says that something happened, and may be left from an earlier text, so the
// condition is tested again after each one. It is tested once more when the wait fails, as it may
// have come true just before the child ended or time ran out.
bool RegionLoad::WaitForLane(int lane, const std::function<bool()>& done, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done())
        if (!WaitForProgress(lane, deadline))
            return done();
    return true;
}

bool RegionLoad::WaitForProgress(int lane, ULONGLONG deadline)
{
    // The event comes first because the lowest index wins when both are set: a lane that signalled
    // and then ended still counts as progress once.
    const HANDLE handles[] = {m_progress[lane]->Handle(), m_children[lane].Handle()};
    // A child that ended wakes the wait too, so a dead lane fails at once.
    return WaitForMultipleObjects(2, handles, FALSE, win32::MillisecondsLeft(deadline)) ==
           WAIT_OBJECT_0;
}

DWORD RegionLoad::WaitForChild(int lane, DWORD milliseconds)
{
    return m_children[lane].Wait(milliseconds);
}

std::string RegionLoad::LaneState(int lane)
{
    // A limit of 0 only asks for the state and does not wait.
    const DWORD status = m_children[lane].Wait(0);
    return status == win32::kChildTimedOut ? "running" : DescribeVerdict(status);
}

unsigned RegionLoad::HolderSequence(unsigned round) const
{
    // Keeps the number to at most eight digits: seed 99999999 in round 1 gives 0.
    return (m_seed + round) % 100000000;
}

std::optional<std::string> RegionLoad::KillHolder(unsigned round, HolderText text,
                                                  DWORD milliseconds, const std::wstring& program)
{
    // A fresh name for each call, so that no earlier holder can set this event.
    NamedEvent holding(testsupport::UniqueName(L"Holding"));
    ChildProcess victim = testsupport::StartRoleOf(program, L"mutex-victim",
                                                   {m_regionName, holding.Name(),
                                                    std::to_wstring(HolderSequence(round)),
                                                    text == HolderText::Whole ? L"whole" : L"cut"});
    if (!holding.WaitFor(milliseconds))
    {
        const DWORD status = victim.Wait(0);
        return "the holder never got the mutex (" +
               (status == win32::kChildTimedOut ? "it still waits for it"
                                                : DescribeVerdict(status)) +
               ")";
    }
    // Counted while the holder still owns the mutex, so every later owner sees the count.
    m_stats.AddKill();
    // TerminateProcess only starts the end, so the wait is needed: the mutex becomes abandoned
    // when the victim's thread is really gone.
    if (!TerminateProcess(victim.Handle(), 1) || victim.Wait(milliseconds) == win32::kChildTimedOut)
        return "the holder could not be killed";
    return std::nullopt;
}

// Stops at the first fault and names its round. The check, if one is given, runs only after all
// lanes have recovered.
std::optional<std::string> RegionLoad::KillHoldersInRounds(int rounds, DWORD milliseconds,
                                                           const RecoveryCheck& afterRecovery)
{
    std::vector<LONG> firstAfterKill;
    for (int round = 0; round < rounds; ++round)
    {
        std::optional<std::string> fault =
            KillHolderAndRecover(round, firstAfterKill, milliseconds);
        if (!fault && afterRecovery)
            fault = afterRecovery(firstAfterKill);
        if (fault)
            return "round " + std::to_string(round) + ": " + *fault;
    }
    return std::nullopt;
}

std::optional<std::string> RegionLoad::KillHolderAndRecover(unsigned round,
                                                            std::vector<LONG>& firstAfterKill,
                                                            DWORD milliseconds)
{
    if (std::optional<std::string> fault = KillHolder(round, HolderText::CutAnywhere, milliseconds))
        return fault;
    const LONG kills = m_stats.Kills();

    // LONG_MAX marks lanes without a writer, so that no sequence number below it can pass for a
    // write after the kill.
    firstAfterKill.assign(kMaxWriters, LONG_MAX);
    for (int lane : m_writers)
    {
        LaneCounters& writer = m_stats.Lane(lane);
        // Equality is enough, since no further holder is killed before this round ends.
        if (!WaitForLane(
                lane, [&] { return writer.killsAtLast == kills; }, milliseconds))
            return "writer " + std::to_string(lane) + " wrote nothing after the kill (" +
                   LaneState(lane) + ")";
        // The writer runs on, so this may be later than its first text after the kill, but not
        // earlier.
        firstAfterKill[lane] = writer.lastSequence;
    }
    // Any read after those writes shows one of them or a later text.
    for (int lane : m_readers)
    {
        LaneCounters& reader = m_stats.Lane(lane);
        auto sawNewWrite = [&]
        {
            // One writer's new text is enough, as a reader may happen to miss the others'.
            for (int writer : m_writers)
                if (reader.newestSeen[writer] >= firstAfterKill[writer])
                    return true;
            return false;
        };
        if (!WaitForLane(lane, sawNewWrite, milliseconds))
            return "reader " + std::to_string(lane) + " saw no write after the kill (" +
                   LaneState(lane) + ")";
    }
    return std::nullopt;
}

// Call this only when the writers have ended, or one of them may replace the text. Returns false
// if the region was not mapped or the mutex was not gained in time.
bool RegionLoad::WriteFinalText(DWORD milliseconds)
{
    std::mt19937 rng(m_seed);
    const std::string text = MakeStampedText(kFinalWriter, 0, RandomStampedLength(rng), rng);
    if (m_region.GetData() == nullptr || !m_region.Lock(milliseconds))
        return false;
    std::memcpy(m_region.GetData(), text.c_str(), text.size() + 1);
    return m_region.Unlock() != FALSE;
}

} // namespace reliability
