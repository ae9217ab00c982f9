// Records that no other process can deliver, given to the peer's formatting directly.
#include "copydatarecord.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

TEST(CopyDataRecord, NullDataWithASizeIsNotRead)
{
    // The size claims four bytes but the pointer is null, so a formatter that trusted cbData alone
    // would read through null.
    COPYDATASTRUCT record{3, 4, nullptr};
    EXPECT_EQ(FormatCopyDataRecord(0x1234, &record), "dwData=3 cbData=4 wParam=0x1234 bytes=null");
    EXPECT_EQ(ReceivedText(record), L"");
}

TEST(CopyDataRecord, MessageWithoutRecordIsRecordedAsSuch)
{
    // With no structure there is no dwData or cbData to print; "record=null" keeps this apart from
    // "bytes=null", a record whose lpData is null.
    EXPECT_EQ(FormatCopyDataRecord(0x1234, nullptr), "wParam=0x1234 record=null");
}

struct BoundCase : testsupport::LabelledRow
{
    DWORD cbData;
    // The expected line up to the hex digits; "recorded=" appears in it only when cbData exceeds
    // the bound.
    const char* head;
};

class CopyDataRecordBound : public testing::TestWithParam<BoundCase>
{
};

// No zero among the bytes: the text is every byte read.
TEST_P(CopyDataRecordBound, ReadsTheFirstMebibyteAtMost)
{
    const BoundCase& row = GetParam();
    const std::string bytes(row.cbData, 'a');
    const COPYDATASTRUCT record{0, row.cbData, const_cast<char*>(bytes.data())};
    // For cbData 1048577 this gives 1048576: the last byte is left out of both the line and the
    // text.
    const size_t read = std::min<size_t>(row.cbData, kMaxRecordedBytes);

    std::string expected = row.head;
    // 'a' is 0x61, so each byte read adds two digits, 2097152 at the bound.
    for (size_t i = 0; i < read; ++i)
        expected += "61";
    EXPECT_EQ(FormatCopyDataRecord(0x1234, &record), expected);
    EXPECT_EQ(ReceivedText(record), std::wstring(read, L'a'));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyDataRecordBound,
    testing::Values(BoundCase{"AtTheBound", kMaxRecordedBytes,
                              "dwData=0 cbData=1048576 wParam=0x1234 bytes="},
                    BoundCase{"OneByteOver", kMaxRecordedBytes + 1,
                              "dwData=0 cbData=1048577 wParam=0x1234 recorded=1048576 bytes="},
                    BoundCase{"FourTimesOver", 4 * kMaxRecordedBytes,
                              "dwData=0 cbData=4194304 wParam=0x1234 recorded=1048576 bytes="}),
    testsupport::RowLabel());

} // namespace
