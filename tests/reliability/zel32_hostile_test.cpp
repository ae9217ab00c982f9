// zel32.exe, and its stand-in peer zel16.exe, against hostile WM_COPYDATA from another process
// (this one): thousands of random records; and two copies of zel32 that press "Send" at the
// same moment.
#include "soakform.h"

#include "copydatareceiver.h"
#include "copydatatext.h"
#include "zel32/resource.h"
#include "win32/waituntil.h"
#include "zel32copy.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

using reliability::ByForm;
using reliability::ShortForm;

namespace
{

constexpr DWORD kStepLimitMs = testsupport::kWaitLimitMs;
constexpr size_t kMaxRecordBytes = 64 * 1024;

// One message to send. cbData is kept apart from the bytes because some kinds announce a count
// that differs from what is there.
struct Record
{
    const char* kind;
    std::string bytes;
    DWORD cbData;
    bool nullData;
};

// Without zeros the bytes run from 1 to 255, so only the announced count can end the text.
std::string RandomBytes(size_t size, bool withZeros, std::mt19937& rng)
{
    std::uniform_int_distribution<int> byte(withZeros ? 0 : 1, 255);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(byte(rng));
    return bytes;
}

size_t RandomSize(std::mt19937& rng)
{
    // Tiny, odd and all sizes up to 64 KiB, the largest ones less often.
    switch (std::uniform_int_distribution<int>(0, 3)(rng))
    {
    case 0:
        return std::uniform_int_distribution<size_t>(0, 8)(rng);
    case 1:
        // Setting the lowest bit makes the size odd: 0 becomes 1 and 300 becomes 301.
        return std::uniform_int_distribution<size_t>(0, 300)(rng) | 1;
    case 2:
        return std::uniform_int_distribution<size_t>(0, 4096)(rng);
    default:
        // Sizes above 4096 come from this case alone, so they make up a little under a quarter of
        // all records.
        return std::uniform_int_distribution<size_t>(0, kMaxRecordBytes)(rng);
    }
}

// Picks one of six kinds by a roll from 0 to 99. The limits are cumulative, so the shares are 45,
// 15, 10, 10, 10 and 10 percent. Each draw moves the generator on, so adding or reordering draws
// changes what a given seed produces.
Record RandomRecord(std::mt19937& rng)
{
    const size_t size = RandomSize(rng);
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    if (roll < 45)
        return {"random bytes, no zero", RandomBytes(size, false, rng), DWORD(size), false};
    if (roll < 60)
        return {"random bytes with zeros", RandomBytes(size, true, rng), DWORD(size), false};
    if (roll < 70)
    {
        // The zero is sent and counted: a size of 5 gives cbData 6, yet the field should show 5
        // bytes' worth of text.
        std::string bytes = RandomBytes(size, false, rng) + '\0';
        return {"count includes a zero byte", bytes, DWORD(bytes.size()), false};
    }
    if (roll < 80)
    {
        // The upper bound is included, so the count can also equal the size; what matters is that
        // it never exceeds the bytes there.
        const DWORD count = std::uniform_int_distribution<DWORD>(0, DWORD(size))(rng);
        return {"count shorter than the bytes", RandomBytes(size, false, rng), count, false};
    }
    // The lowest bit keeps the count above 0 even for size 0, so this kind always claims data
    // behind its null pointer.
    if (roll < 90)
        return {"null data with a count", std::string(), DWORD(size | 1), true};
    return {"count 0", RandomBytes(size, false, rng), 0, false};
}

// Read at most cbData bytes, stop at the first zero byte, widen with the thread's code page.
std::wstring ExpectedField(const Record& record)
{
    // Both cases must clear the field, not leave the last record's text in it.
    if (record.nullData || record.cbData == 0)
        return std::wstring();
    // The count cuts first, then the zero byte: "ab", a zero and "cd" with count 5 give "ab", and
    // with count 1 give "a". Without a zero, find returns npos and substr keeps everything.
    const std::string counted = record.bytes.substr(0, record.cbData);
    return win32::FromThreadAnsi(counted.substr(0, counted.find('\0')));
}

class HostileRecords : public testing::TestWithParam<CopyDataReceiver::Kind>
{
};

TEST_P(HostileRecords, FieldAlwaysShowsWhatTheReceivingRulesGive)
{
    const unsigned seed = reliability::TestSeed();
    const int records = ByForm(ShortForm(3000, 400), 30000);
    // One receiver takes all the records, so damage done by one can still show up at a later one.
    const std::unique_ptr<CopyDataReceiver> receiver = CopyDataReceiver::Make(GetParam());
    ASSERT_TRUE(receiver->Start());
    std::mt19937 rng(seed);
    std::map<std::string, int> byKind;
    size_t bytesSent = 0;
    int failures = 0;
    const ULONGLONG start = GetTickCount64();

    // Five wrong fields are enough to show a pattern; going on would only flood the output.
    for (int index = 0; index < records && failures < 5; ++index)
    {
        const Record record = RandomRecord(rng);
        ++byKind[record.kind];
        // Counts the bytes announced, not those held; a null record carries none.
        bytesSent += record.nullData ? 0 : record.cbData;
        // A record without an answer ends the test at once, unlike a wrong field, which is counted
        // and passed over.
        ASSERT_TRUE(SendCopyData(receiver->Window(), record.cbData,
                                 record.nullData ? nullptr : record.bytes.data()))
            << "record " << index << " (" << record.kind << ", cbData " << record.cbData
            << ", seed " << seed << "): no answer; " << GetParam() << " "
            << (receiver->IsRunning() ? "still runs" : "ended");
        // Read with no wait, so the receiver must have updated its field by the time SendCopyData
        // returns.
        const std::wstring shown = receiver->ShownText();
        const std::wstring expected = ExpectedField(record);
        if (shown != expected)
        {
            ++failures;
            // Bounded at both ends, so texts of different length are fine: if one is the start of
            // the other, the offset is the shorter one's length.
            const auto differ =
                std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
            ADD_FAILURE() << "record " << index << " (" << record.kind << ", cbData "
                          << record.cbData << ", seed " << seed << "): shows " << shown.size()
                          << " characters, expected " << expected.size() << ", first difference at "
                          << (differ.first - shown.begin());
        }
    }
    // Catches a receiver that answered the last record and then ended.
    EXPECT_TRUE(receiver->IsRunning());

    std::ostringstream figure;
    // Wrong fields do not stop the test, so this line is printed for such a run too, with their
    // number.
    figure << "records=" << records << " wrong-field=" << failures << " bytes-sent=" << bytesSent
           << (GetParam() == CopyDataReceiver::Kind::Zel32 ? " zel32" : " zel16")
           << "-running=" << receiver->IsRunning()
           << " seconds=" << reliability::SecondsSince(start) << " seed=" << seed << " kinds:";
    for (const auto& [kind, count] : byKind)
        figure << " [" << kind << "]=" << count;
    reliability::PrintFigure(GetParam() == CopyDataReceiver::Kind::Zel32 ? "hostile-copydata"
                                                                         : "hostile-copydata-zel16",
                             figure.str());
}

INSTANTIATE_TEST_SUITE_P(Receivers, HostileRecords,
                         testing::Values(CopyDataReceiver::Kind::Zel32,
                                         CopyDataReceiver::Kind::Zel16),
                         [](const testing::TestParamInfo<CopyDataReceiver::Kind>& info)
                         { return KindName(info.param); });

// Printable ASCII only, up to 120 characters, so a difference in the field points to delivery and
// not to code page conversion. The text may be empty.
std::wstring RandomText(std::mt19937& rng)
{
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::wstring text(std::uniform_int_distribution<size_t>(0, 120)(rng), L' ');
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(printable(rng));
    return text;
}

// Each copy waits in its send while the other's send arrives, and handles it meanwhile.
TEST(HostileCopyData, TwoCopiesPressingSendAtTheSameMomentBothDeliver)
{
    const unsigned seed = reliability::TestSeed();
    const int rounds = ByForm(ShortForm(100, 25), 1000);
    Zel32Copy first;
    Zel32Copy second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    // The titles show that the second copy noticed the first and took the next number, so the
    // order of the two starts matters.
    ASSERT_EQ(first.Title(), L"ZEL32_1");
    ASSERT_EQ(second.Title(), L"ZEL32_2");
    std::mt19937 rng(seed);
    ULONGLONG slowest = 0;

    for (int round = 0; round < rounds; ++round)
    {
        // A round number in front, so that every round's texts differ from the last ones.
        const std::wstring fromFirst = std::to_wstring(round) + L"a" + RandomText(rng);
        // The letter names the sender, so a copy showing its own text cannot pass, even when both
        // random parts are empty.
        const std::wstring fromSecond = std::to_wstring(round) + L"b" + RandomText(rng);
        ASSERT_TRUE(first.SetEditText(fromFirst));
        ASSERT_TRUE(second.SetEditText(fromSecond));
        const ULONGLONG pressed = GetTickCount64();
        // Both buttons are pressed before any result is looked at, so that the two sends can
        // overlap.
        first.Click(IDC_SEND);
        second.Click(IDC_SEND);
        // Both fields must be right in the same check; one delivery alone does not end the round.
        ASSERT_TRUE(win32::WaitUntil(
            [&]
            { return first.ReceivedText() == fromSecond && second.ReceivedText() == fromFirst; },
            kStepLimitMs))
            << "round " << round << ": first shows \"" << first.ReceivedText()
            << "\", second shows \"" << second.ReceivedText() << "\"";
        slowest = std::max(slowest, GetTickCount64() - pressed);
    }
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());

    std::ostringstream figure;
    // Reached only when every round has passed its ASSERT, so two deliveries for each round is
    // exact.
    figure << "rounds=" << rounds << " deliveries=" << 2 * rounds << " slowest-round-ms=" << slowest
           << " seed=" << seed;
    reliability::PrintFigure("zel32-simultaneous-send", figure.str());
}

} // namespace
