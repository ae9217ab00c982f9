// Shared checks of the programs' resources.
#include "resourcechecks.h"

#include "icondirectory.h"
#include "programfolder.h"
#include "versioninfo.h"

#include <string>

namespace
{

// Find matches a language exactly, so a manifest stored under a real language counts as missing in
// ExpectEmptyManifest.
const WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
// The number serves in two forms: as MAKEINTRESOURCEW(24) to look the manifest up, and as the text
// "#24" to recognise it among the listed entries.
const WORD kManifestType = 24; // RT_MANIFEST

// Compared byte for byte, so the bare \n line ends and the final line break count as well as the
// XML.
const char kEmptyManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\"/>\n";

std::vector<BYTE> ReferenceIcon(WORD id)
{
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    if (data == nullptr)
        return std::vector<BYTE>();
    return std::vector<BYTE>(data, data + SizeofResource(nullptr, resource));
}

// One row describes a square image: `size` is checked as both width and height. A bitCount of 4
// goes with the 16 colours that ExpectProgramIcon requires.
struct ExpectedImage
{
    BYTE size;
    WORD bitCount;
};

// The order matters: row i is compared with entry i of the program's group and with entry i of the
// reference icon, so the 32-pixel image must come first in both.
const ExpectedImage kIconImages[] = {{32, 4}, {16, 4}};

// A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
// to avoid going on with an unfilled `dialog`. ASSERT also requires a void return type, which is
// why the result comes back through a parameter.
void LoadDialog(const ResourceModule& module, WORD id, WORD language, DialogTemplate& dialog)
{
    std::optional<std::vector<BYTE>> bytes = module.Find(RT_DIALOG, MAKEINTRESOURCEW(id), language);
    ASSERT_TRUE(bytes) << "no dialog " << id << " in language " << language;
    ASSERT_TRUE(DialogTemplate::Parse(*bytes, dialog)) << "dialog " << id << " is not readable";
}

// EXPECT rather than ASSERT lets one run report every field that differs.
void ExpectControl(const DialogItem& item, const ExpectedControl& expected)
{
    EXPECT_EQ(item.id, expected.id);
    // The resource compiler may store a predefined class by name, in any case, or by ordinal.
    EXPECT_EQ(CompareStringOrdinal(item.className.c_str(), -1, expected.className, -1, TRUE),
              CSTR_EQUAL)
        << "class " << std::string(item.className.begin(), item.className.end());
    EXPECT_EQ(item.text, expected.text);
    // The whole style word is compared, so a table row must also list bits such as WS_CHILD and
    // WS_VISIBLE. A mismatch prints the actual value in hex.
    EXPECT_EQ(item.style, expected.style) << std::hex << "0x" << item.style;
    EXPECT_EQ(item.exStyle, 0u);
    EXPECT_EQ(item.helpId, 0u);
    EXPECT_EQ(item.x, expected.x);
    EXPECT_EQ(item.y, expected.y);
    EXPECT_EQ(item.cx, expected.cx);
    EXPECT_EQ(item.cy, expected.cy);
    EXPECT_EQ(item.creationDataSize, 0);
}

} // namespace

// m_module is opened from m_path, which works because the class declares m_path first: members are
// initialised in declaration order, whatever the order written here.
ProgramResources::ProgramResources(const wchar_t* program)
    : m_path(testsupport::ProgramPath(program)), m_module(m_path)
{
}

// The constructor cannot stop a test, so a failed load is reported here. A fatal failure in SetUp
// makes the framework skip the test body, so the bodies can rely on a loaded module.
void ProgramResources::SetUp()
{
    ASSERT_TRUE(m_module.IsLoaded()) << "cannot read " << std::string(m_path.begin(), m_path.end());
}

void ExpectDialog(const ResourceModule& module, WORD id, WORD language,
                  const ExpectedDialog& expected)
{
    DialogTemplate dialog;
    ASSERT_NO_FATAL_FAILURE(LoadDialog(module, id, language, dialog));
    EXPECT_EQ(dialog.caption, expected.caption);
    EXPECT_EQ(dialog.style, expected.style);
    EXPECT_EQ(dialog.exStyle, expected.exStyle);
    EXPECT_EQ(dialog.helpId, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, expected.cx);
    EXPECT_EQ(dialog.cy, expected.cy);
    EXPECT_EQ(dialog.menu, L"");
    EXPECT_EQ(dialog.className, L"");
    EXPECT_EQ(dialog.pointSize, expected.pointSize);
    EXPECT_EQ(dialog.weight, expected.weight);
    EXPECT_EQ(dialog.italic, 0);
    EXPECT_EQ(dialog.charset, DEFAULT_CHARSET);
    EXPECT_EQ(dialog.typeface, expected.typeface);
    // Only the count is checked here; ExpectControlInDialog checks the controls one at a time.
    EXPECT_EQ(dialog.items.size(), expected.controlCount);
}

void ExpectControlInDialog(const ResourceModule& module, WORD id, WORD language,
                           const ExpectedControl& expected)
{
    DialogTemplate dialog;
    ASSERT_NO_FATAL_FAILURE(LoadDialog(module, id, language, dialog));
    // Both bounds must hold before the index below is formed. Place 1 becomes items[0]; place 0
    // would wrap around to a huge index.
    ASSERT_GE(expected.order, 1u);
    ASSERT_LE(expected.order, dialog.items.size());
    ExpectControl(dialog.items[expected.order - 1], expected);
}

std::string ControlTestName(const ExpectedControl& control)
{
    return std::to_string(control.order) + "_" + control.label;
}

void ExpectProgramIcon(const ResourceModule& module, WORD id, WORD language, WORD referenceIcon)
{
    std::optional<std::vector<BYTE>> groupBytes =
        module.Find(RT_GROUP_ICON, MAKEINTRESOURCEW(id), language);
    ASSERT_TRUE(groupBytes) << "no group icon " << id;
    IconDirectory group;
    ASSERT_TRUE(IconDirectory::ParseGroup(*groupBytes, group));
    EXPECT_EQ(group.type, 1);
    std::vector<BYTE> referenceBytes = ReferenceIcon(referenceIcon);
    IconDirectory reference;
    ASSERT_TRUE(IconDirectory::ParseFile(referenceBytes, reference));
    ASSERT_EQ(group.entries.size(), std::size(kIconImages));
    ASSERT_EQ(reference.entries.size(), std::size(kIconImages));

    for (size_t i = 0; i < std::size(kIconImages); ++i)
    {
        const ExpectedImage& expected = kIconImages[i];
        const IconDirectoryEntry& entry = group.entries[i];
        SCOPED_TRACE("image " + std::to_string(expected.size));
        EXPECT_EQ(entry.width, expected.size);
        EXPECT_EQ(entry.height, expected.size);
        EXPECT_EQ(entry.colorCount, 16);
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitCount, expected.bitCount);

        std::optional<std::vector<BYTE>> image =
            module.Find(RT_ICON, MAKEINTRESOURCEW(static_cast<WORD>(entry.idOrOffset)), language);
        ASSERT_TRUE(image) << "no icon image " << entry.idOrOffset;
        EXPECT_EQ(image->size(), entry.bytesInRes);
        IconImageHeader header;
        ASSERT_TRUE(IconImageHeader::Parse(*image, header));
        EXPECT_EQ(header.headerSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(header.width, expected.size);
        EXPECT_EQ(header.height, 2 * expected.size); // colours and mask
        EXPECT_EQ(header.planes, 1);
        EXPECT_EQ(header.bitCount, expected.bitCount);
        EXPECT_EQ(header.compression, static_cast<DWORD>(BI_RGB));
        EXPECT_TRUE(*image == IconFileImage(referenceBytes, reference.entries[i]))
            << "the image differs from the reference icon's";
    }
}

void ExpectVersion(const ResourceModule& module, const ExpectedVersion& expected)
{
    std::optional<std::vector<BYTE>> bytes =
        module.Find(RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), expected.language);
    ASSERT_TRUE(bytes) << "no version resource";
    VersionInfo info;
    ASSERT_TRUE(VersionInfo::Parse(*bytes, info));

    // MAKELONG takes the low word first: MAKELONG(0, 1) is 0x00010000, or 1.0, and MAKELONG(1, 0)
    // is 1, or 0.1. Together they read 1.0.0.1.
    EXPECT_EQ(info.fixed.dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(info.fixed.dwFileVersionLS, MAKELONG(1, 0));
    EXPECT_EQ(info.fixed.dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(info.fixed.dwProductVersionLS, MAKELONG(1, 0));
    EXPECT_EQ(info.fixed.dwFileType, static_cast<DWORD>(VFT_APP));

    // The counts are asserted because translations[0] and strings.at below need those elements to
    // exist.
    ASSERT_EQ(info.translations.size(), 1u);
    EXPECT_EQ(info.translations[0].first, expected.language);
    EXPECT_EQ(info.translations[0].second, expected.codePage);
    ASSERT_EQ(info.strings.size(), 1u);
    ASSERT_EQ(info.strings.count(expected.block), 1u) << "no string table for the language";
    const auto& values = info.strings.at(expected.block);
    // The loop runs over the expected names, so the file's table may hold further ones.
    for (const auto& [name, value] : expected.strings)
    {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        auto found = values.find(name);
        // This has to be fatal: the next line dereferences the iterator.
        ASSERT_NE(found, values.end());
        EXPECT_EQ(found->second, value);
    }
}

void ExpectEmptyManifest(const ResourceModule& module)
{
    std::optional<std::vector<BYTE>> bytes =
        module.Find(MAKEINTRESOURCEW(kManifestType), MAKEINTRESOURCEW(1), kNeutral);
    ASSERT_TRUE(bytes) << "no language-neutral manifest 1";
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), kEmptyManifest);
}

void ExpectOneLanguageButManifest(const ResourceModule& module, WORD language)
{
    // Entries writes an id as "#" and its decimal number, so the manifest type reads "#24".
    const std::wstring manifestType = L"#" + std::to_wstring(kManifestType);
    std::vector<ResourceModule::Entry> entries = module.Entries();
    ASSERT_FALSE(entries.empty());
    int manifests = 0;
    for (const ResourceModule::Entry& entry : entries)
    {
        SCOPED_TRACE(std::string(entry.type.begin(), entry.type.end()) + " " +
                     std::string(entry.name.begin(), entry.name.end()));
        if (entry.type == manifestType)
        {
            ++manifests;
            EXPECT_EQ(entry.language, kNeutral);
        }
        else
            EXPECT_EQ(entry.language, language);
    }
    // The count covers all names and languages, so a second manifest fails the check even if it is
    // neutral too.
    EXPECT_EQ(manifests, 1);
}

std::ostream& operator<<(std::ostream& out, const ExpectedControl& control)
{
    return out << ControlTestName(control);
}
