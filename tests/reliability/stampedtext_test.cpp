// The readers' check itself: a reliability test is only as strong as its way of telling one
// whole text from a mix, so the check must reject every kind of mix a region can show.
#include "stampedtext.h"

#include <gtest/gtest.h>

using reliability::MakeStampedText;
using reliability::ReadStamp;

TEST(StampedText, WholeTextReadsBackItsWriterAndSequence)
{
    std::mt19937 rng(7);
    for (size_t length :
         {reliability::kStampHeaderLength, size_t{100}, reliability::kMaxStampedLength})
    {
        const auto stamp = ReadStamp(MakeStampedText(3, 4567, length, rng));
        ASSERT_TRUE(stamp) << "length " << length;
        EXPECT_EQ(stamp->writer, 3u);
        EXPECT_EQ(stamp->sequence, 4567u);
    }
}

TEST(StampedText, EveryMixOfTwoTextsIsRejected)
{
    std::mt19937 rng(11);
    const std::string older = MakeStampedText(1, 1, 400, rng);
    const std::string newer = MakeStampedText(2, 2, 300, rng);
    // A writer cut short leaves its first bytes over the older text's rest; while those bytes
    // equal the older text's own ("W"), the region still holds the older text whole.
    for (size_t cut = 1; cut < newer.size(); ++cut)
    {
        const std::string mix = newer.substr(0, cut) + older.substr(cut);
        EXPECT_TRUE(mix == older || !ReadStamp(mix)) << "cut at " << cut;
    }
    // A text ended early, or run on past its zero byte.
    EXPECT_FALSE(ReadStamp(newer.substr(0, newer.size() - 1)));
    EXPECT_FALSE(ReadStamp(newer + older.substr(newer.size())));
}
