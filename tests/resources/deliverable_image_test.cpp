// The 32-bit deliverable's programs and the peer tools shipped with them, as files: x86 PE32
// images of their subsystem, each importing only the system DLLs it needs (libgcc and
// libstdc++ are linked in).
#include "filebytes.h"
#include "peimage.h"
#include "programfolder.h"
#include "labelledrow.h"
#include "asciitext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>

using testsupport::Narrow;

namespace
{

struct ProgramCase : testsupport::LabelledRow
{
    const wchar_t* program;
    WORD subsystem;
    std::set<std::string> imports; // upper case: DLL names are compared without case
};

// The dialogs need USER32 beside the kernel and the C run time; they paint their icon with
// USER32's DrawIcon, so neither imports GDI32.
const ProgramCase kPrograms[] = {
    {"lumora",
     L"lumora.exe",
     IMAGE_SUBSYSTEM_WINDOWS_GUI,
     {"KERNEL32.DLL", "USER32.DLL", "MSVCRT.DLL"}},
    {"zel32",
     L"zel32.exe",
     IMAGE_SUBSYSTEM_WINDOWS_GUI,
     {"KERNEL32.DLL", "USER32.DLL", "MSVCRT.DLL"}},
    {"ostrel", L"ostrel.exe", IMAGE_SUBSYSTEM_WINDOWS_CUI, {"KERNEL32.DLL", "MSVCRT.DLL"}},
    // The peer tools shipped beside them: the pipe server gives its pipe a security descriptor
    // of the user and the system (ADVAPI32); the ZEL16 stand-in takes the stock GUI font
    // (GDI32) and splits its command line (SHELL32).
    {"pipe_server",
     L"pipe-server.exe",
     IMAGE_SUBSYSTEM_WINDOWS_CUI,
     {"ADVAPI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL"}},
    {"zel16",
     L"zel16.exe",
     IMAGE_SUBSYSTEM_WINDOWS_GUI,
     {"GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "SHELL32.DLL", "USER32.DLL"}},
};

std::string Upper(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

class DeliverableImage : public testing::TestWithParam<ProgramCase>
{
protected:
    void SetUp() override
    {
        const std::wstring path = testsupport::ProgramPath(GetParam().program);
        ASSERT_TRUE(PeImage::Parse(ReadFileBytes(path), m_image))
            << Narrow(path) << " is missing or no readable PE file";
    }

    PeImage m_image{};
};

TEST_P(DeliverableImage, IsA32BitX86Image)
{
    EXPECT_EQ(m_image.machine, IMAGE_FILE_MACHINE_I386) << std::hex << "0x" << m_image.machine;
    EXPECT_EQ(m_image.magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC) << std::hex << "0x" << m_image.magic;
}

TEST_P(DeliverableImage, RunsInItsSubsystem)
{
    EXPECT_EQ(m_image.subsystem, GetParam().subsystem);
}

TEST_P(DeliverableImage, ImportsOnlyItsSystemDlls)
{
    std::set<std::string> imports;
    for (const std::string& name : m_image.imports)
        imports.insert(Upper(name));
    EXPECT_EQ(imports, GetParam().imports);
    EXPECT_EQ(m_image.delayImportSize, 0u) << "a DLL is loaded on first use";
}

INSTANTIATE_TEST_SUITE_P(Programs, DeliverableImage, testing::ValuesIn(kPrograms),
                         testsupport::RowLabel());

} // namespace
