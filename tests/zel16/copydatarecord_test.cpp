// Records that no other process can deliver, given to the peer's formatting directly.
#include "copydatarecord.h"

#include <gtest/gtest.h>

namespace
{

TEST(CopyDataRecord, NullDataWithASizeIsNotRead)
{
    COPYDATASTRUCT record{3, 4, nullptr};
    EXPECT_EQ(FormatCopyDataRecord(0x1234, &record), "dwData=3 cbData=4 wParam=0x1234 bytes=null");
    EXPECT_EQ(ReceivedText(record), L"");
}

TEST(CopyDataRecord, MessageWithoutRecordIsRecordedAsSuch)
{
    EXPECT_EQ(FormatCopyDataRecord(0x1234, nullptr), "wParam=0x1234 record=null");
}

} // namespace
