// PeImage on this test executable's own file, whole and damaged: a damaged file is refused,
// never read beyond its bytes.
#include "filebytes.h"
#include "peimage.h"
#include "win32/executablefolder.h"

#include "childprocess.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>

namespace
{

#ifdef _WIN64
// Parses the running test program's own file, first whole and then with one kind of damage at a
// time. The offset helpers follow the file's headers to the field a DamageCase changes, so the
// cases fit both 32-bit and 64-bit builds. OwnFile reads the file anew before each test, so damage
// stays in memory and does not reach the next case.
const WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
#else
const WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
#endif

// Fields and offsets of the file, every access checked against its size.
DWORD Get16(const std::vector<BYTE>& file, size_t at)
{
    // The low byte comes first: 4C 01 gives 0x014C. The shift binds tighter than the |, so only
    // the second byte is moved.
    return static_cast<DWORD>(file.at(at) | file.at(at + 1) << 8);
}

size_t HeadersAt(const std::vector<BYTE>& file)
{
    const size_t at = offsetof(IMAGE_DOS_HEADER, e_lfanew);
    return Get16(file, at) | Get16(file, at + 2) << 16;
}

size_t OptionalHeaderAt(const std::vector<BYTE>& file)
{
    return HeadersAt(file) + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
}

size_t SectionTableAt(const std::vector<BYTE>& file)
{
    // The size of the optional header is taken from the file, as PeImage::Parse does, so both find
    // the section table at the same place.
    const size_t sizeAt =
        HeadersAt(file) + sizeof(DWORD) + offsetof(IMAGE_FILE_HEADER, SizeOfOptionalHeader);
    return OptionalHeaderAt(file) + Get16(file, sizeAt);
}

void Put16(std::vector<BYTE>& file, size_t at, WORD value)
{
    file.at(at) = static_cast<BYTE>(value);
    file.at(at + 1) = static_cast<BYTE>(value >> 8);
}

void Put32(std::vector<BYTE>& file, size_t at, DWORD value)
{
    Put16(file, at, static_cast<WORD>(value));
    Put16(file, at + 2, static_cast<WORD>(value >> 16));
}

class OwnFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_file = ReadFileBytes(win32::ExecutablePath());
        ASSERT_FALSE(m_file.empty());
    }

    std::vector<BYTE> m_file;
};

TEST_F(OwnFile, IsReadAsTheImageOfThisBuild)
{
    PeImage image;
    ASSERT_TRUE(PeImage::Parse(m_file, image));
    EXPECT_EQ(image.machine, kOwnMachine);
    // The pointer size of this build tells which kind of optional header its file must have.
    EXPECT_EQ(image.magic,
              sizeof(void*) == 8 ? IMAGE_NT_OPTIONAL_HDR64_MAGIC : IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_EQ(image.subsystem, IMAGE_SUBSYSTEM_WINDOWS_CUI);
    // An exact comparison, since the parser keeps names as the file spells them.
    EXPECT_NE(std::find(image.imports.begin(), image.imports.end(), "KERNEL32.dll"),
              image.imports.end());
}

struct DamageCase : testsupport::LabelledRow
{
    std::function<void(std::vector<BYTE>&)> damage;
};

class DamagedFile : public OwnFile, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedFile, IsRefused)
{
    GetParam().damage(m_file);
    PeImage image;
    EXPECT_FALSE(PeImage::Parse(m_file, image));
}

// IMAGE_OPTIONAL_HEADER is the kind of the current build, which is also the kind of the file under
// test.
const size_t kImportDirectoryAt = offsetof(IMAGE_OPTIONAL_HEADER, DataDirectory) +
                                  IMAGE_DIRECTORY_ENTRY_IMPORT * sizeof(IMAGE_DATA_DIRECTORY);

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    testing::Values(
        DamageCase{"Empty", [](std::vector<BYTE>& f) { f.clear(); }},
        DamageCase{"CutInTheDosHeader", [](std::vector<BYTE>& f) { f.resize(0x20); }},
        DamageCase{"NoMzSignature", [](std::vector<BYTE>& f) { f.at(0) = 'X'; }},
        DamageCase{"HeadersBeyondTheEnd", [](std::vector<BYTE>& f)
                   { Put32(f, offsetof(IMAGE_DOS_HEADER, e_lfanew), DWORD(f.size())); }},
        DamageCase{"NoPeSignature", [](std::vector<BYTE>& f) { f.at(HeadersAt(f)) = 0; }},
        DamageCase{"UnknownOptionalHeader",
                   [](std::vector<BYTE>& f) { Put16(f, OptionalHeaderAt(f), 0x0999); }},
        DamageCase{"CutInTheSectionTable",
                   [](std::vector<BYTE>& f) { f.resize(SectionTableAt(f) + 20); }},
        DamageCase{"ImportsOutsideEverySection", [](std::vector<BYTE>& f)
                   { Put32(f, OptionalHeaderAt(f) + kImportDirectoryAt, 0xFFFFFF00); }}),
    testsupport::RowLabel());

} // namespace
