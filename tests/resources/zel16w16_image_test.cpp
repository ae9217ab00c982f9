// The 16-bit ZEL16 as a file: an NE executable that Windows' 16-bit loader takes as an
// application, and what the loader refuses when the file is damaged.
#include "filebytes.h"
#include "neimage.h"
#include "programfolder.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const WORD kLibrary = 0x8000;
const WORD kDataModel = 0x0003;
const WORD kDataPerInstance = 0x0002;
const WORD kDataSegment = 0x0001;
// The smallest stack that the loader accepts.
const WORD kMinimumStack = 0x1400;
const BYTE kFarAddress = 3;
const BYTE kImportByOrdinal = 1;
const BYTE kFarCall = 0x9A;

std::vector<BYTE> ProgramBytes()
{
    return ReadFileBytes(testsupport::ProgramPath(L"zel16w16.exe"));
}

class Win16Image : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NeImage::Parse(ProgramBytes(), m_image))
            << "zel16w16.exe is missing or no readable NE file";
    }

    NeImage m_image{};
};

TEST_F(Win16Image, IsAWindowsApplicationWithItsOwnDataAndAStackInIt)
{
    EXPECT_EQ(m_image.targetOs, 2);
    EXPECT_EQ(m_image.expectedVersion, 0x030A);
    EXPECT_EQ(m_image.flags & kLibrary, 0);
    EXPECT_EQ(m_image.flags & kDataModel, kDataPerInstance);
    EXPECT_EQ(m_image.moduleName, "ZEL16W16");

    const size_t count = m_image.segments.size();
    ASSERT_GE(m_image.autoDataSegment, 1);
    ASSERT_LE(m_image.autoDataSegment, count);
    const NeSegment& data = m_image.segments[m_image.autoDataSegment - 1];
    EXPECT_TRUE(data.flags & kDataSegment);
    EXPECT_EQ(m_image.ss, m_image.autoDataSegment);
    EXPECT_GE(m_image.stackSize, kMinimumStack);
    // SP 0: the loader puts the stack after the data; data, stack and heap share 64 KiB.
    EXPECT_EQ(m_image.sp, 0);
    EXPECT_LE(data.minimumSize + m_image.stackSize + m_image.heapSize, 0x10000u);
    EXPECT_GE(data.minimumSize, data.fileLength);

    ASSERT_GE(m_image.cs, 1);
    ASSERT_LE(m_image.cs, count);
    const NeSegment& code = m_image.segments[m_image.cs - 1];
    EXPECT_FALSE(code.flags & kDataSegment);
    EXPECT_LT(m_image.ip, code.data.size());
}

// Each import is a far call whose address the loader writes: a chain of one site, ended by
// 0xFFFF where the offset goes.
TEST_F(Win16Image, EveryRelocationIsAFarCallToAnOrdinalOfAnImportedModule)
{
    EXPECT_EQ(m_image.modules, (std::vector<std::string>{"KERNEL", "USER"}));
    size_t sites = 0;
    for (const NeSegment& segment : m_image.segments)
        for (const NeRelocation& relocation : segment.relocations)
        {
            SCOPED_TRACE("relocation at 0x" + std::to_string(relocation.offset));
            ++sites;
            EXPECT_EQ(relocation.sourceType, kFarAddress);
            EXPECT_EQ(relocation.flags, kImportByOrdinal);
            EXPECT_GE(relocation.module, 1);
            EXPECT_LE(relocation.module, m_image.modules.size());
            EXPECT_NE(relocation.ordinal, 0);
            ASSERT_GE(relocation.offset, 1);
            ASSERT_LE(relocation.offset + 4u, segment.data.size());
            EXPECT_EQ(segment.data[relocation.offset - 1], kFarCall);
            EXPECT_EQ(segment.data[relocation.offset], 0xFF);
            EXPECT_EQ(segment.data[relocation.offset + 1], 0xFF);
        }
    EXPECT_GT(sites, 0u) << "no imported call: the program could not start its task";
}

struct DamageCase : testsupport::LabelledRow
{
    std::function<void(std::vector<BYTE>&)> damage;
};

DWORD NewHeaderOffset(const std::vector<BYTE>& file)
{
    return file[0x3C] | file[0x3D] << 8 | file[0x3E] << 16 | static_cast<DWORD>(file[0x3F]) << 24;
}

class Win16ImageDamaged : public testing::TestWithParam<DamageCase>
{
};

TEST_P(Win16ImageDamaged, IsNoNeFile)
{
    std::vector<BYTE> file = ProgramBytes();
    NeImage image{};
    ASSERT_TRUE(NeImage::Parse(file, image)) << "zel16w16.exe is missing or no readable NE file";
    GetParam().damage(file);
    EXPECT_FALSE(NeImage::Parse(file, image));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, Win16ImageDamaged,
    testing::Values(
        DamageCase{"NoDosSignature", [](std::vector<BYTE>& file) { file[0] = 'X'; }},
        // An old-format DOS program keeps its relocations before 0x40.
        DamageCase{"OldFormatDosHeader", [](std::vector<BYTE>& file) { file[0x18] = 0x1C; }},
        DamageCase{"NoNeSignature",
                   [](std::vector<BYTE>& file) { file[NewHeaderOffset(file)] = 'X'; }},
        DamageCase{"NewHeaderBeyondTheFile", [](std::vector<BYTE>& file) { file[0x3F] = 0x7F; }},
        // The data segment's bytes end the file.
        DamageCase{"LastSegmentCut", [](std::vector<BYTE>& file) { file.pop_back(); }}),
    testsupport::RowLabel());

} // namespace
