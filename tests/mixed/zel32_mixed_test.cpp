// zel32.exe of the 32-bit and the 64-bit build together: the marker and the titles whichever
// copy starts first, "Send" both ways, and "Send16" to the stand-in peer of the other build.
#include "bitness.h"
#include "copydatatext.h"
#include "lettertext.h"
#include "send16record.h"
#include "zel32copy.h"
#include "zel32start.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class Zel32Mixed : public testing::TestWithParam<BitnessPair>
{
};

// `first` starts first, so it creates the marker.
TEST_P(Zel32Mixed, TitlesFollowTheStartOrderAndSendCarriesTheExactTextBothWays)
{
    Zel32Copy first;
    Zel32Copy second;
    ASSERT_TRUE(StartZel32(GetParam().first, first));
    ASSERT_TRUE(StartZel32(GetParam().second, second));
    EXPECT_EQ(first.Title(), L"ZEL32_1");
    EXPECT_EQ(second.Title(), L"ZEL32_2");

    // A text of the ANSI code page beyond ASCII, whose every byte must arrive as sent, and one
    // longer than a buffer of a fixed size would hold.
    for (const std::wstring& text :
         {std::wstring(L"Gr\u00fc\u00dfe, caf\u00e9: 5 \u20ac"), LetterText(2000)})
    {
        ASSERT_EQ(ThroughThreadAnsi(text), text)
            << "the test needs an ANSI code page that holds the text";
        EXPECT_TRUE(SendBetween(first, second, text, text)) << second.ReceivedText();
        EXPECT_TRUE(SendBetween(second, first, text, text)) << first.ReceivedText();
    }
}

// `first` is the sender, `second` the stand-in peer titled "ZEL16".
TEST_P(Zel32Mixed, Send16ReachesTheStandInOfTheOtherBuildWithTheExactRecord)
{
    Zel16Peer peer;
    const std::wstring peerProgram = ProgramOf(GetParam().second, L"zel16.exe");
    const bool started = peer.Start({}, L"ZEL16", peerProgram);
    ASSERT_TRUE(StartedAs(GetParam().second, peerProgram, started, peer.Process().Handle()));
    Zel32Copy copy;
    ASSERT_TRUE(StartZel32(GetParam().first, copy));

    for (const std::wstring& text :
         {std::wstring(L"Gr\u00fc\u00dfe \u20ac \u03a9"), std::wstring()})
        EXPECT_EQ(Send16Record(copy, peer, text),
                  Zel16RecordLine(copy.Window(), win32::ToThreadAnsi(text)));
}

INSTANTIATE_TEST_SUITE_P(Bitness, Zel32Mixed, testing::ValuesIn(kBothWays), BitnessPairName);

} // namespace
