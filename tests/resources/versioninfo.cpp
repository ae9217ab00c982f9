// Reading a version resource.
#include "versioninfo.h"

#include "bytereader.h"

#include <cstring>

namespace
{

// Reads a version resource in two passes: the bytes become a tree of nodes, then the known
// branches are copied into a VersionInfo. ReadNode calls itself for children and confines each
// node to the length it declares. Parse checks the root and its fixed block before it hands each
// child to the reader for string tables or for translations. A failure in any of these steps makes
// the whole parse fail.
const WORD kTextValue = 1;

// One node of the tree: wLength, wValueLength, wType, szKey, padding, Value, padding,
// Children. wLength covers the node with its children, not the padding that follows it.
struct VersionNode
{
    std::wstring key;
    WORD type;
    std::vector<BYTE> value;
    std::vector<VersionNode> children;
};

bool ReadNode(ByteReader& reader, VersionNode& node)
{
    WORD length = reader.U16();
    WORD valueLength = reader.U16();
    node.type = reader.U16();
    // The length includes the three WORDs just read, so anything below 6 is invalid and would wrap
    // in the subtraction below. A length of 52 leaves 46 bytes for the body.
    if (!reader.Ok() || length < 6)
        return false;
    ByteReader body = reader.Part(length - 6u);
    node.key = body.WideString();
    body.AlignTo4();
    // A text value's length counts characters, any other value's counts bytes.
    node.value = body.Bytes(node.type == kTextValue ? valueLength * 2u : valueLength);
    body.AlignTo4();
    // What remains after the value is children; a node with nothing left is a leaf.
    while (body.Ok() && body.Remaining() > 0)
    {
        VersionNode child{};
        if (!ReadNode(body, child))
            return false;
        node.children.push_back(child);
        // The padding after a child is not part of its length, so it is skipped here before the
        // next child is read.
        body.AlignTo4();
    }
    return body.Ok() && reader.Ok();
}

// A text value, up to its terminating null if it has one.
std::wstring TextValue(const std::vector<BYTE>& value)
{
    ByteReader reader(value);
    std::wstring text = reader.WideChars(value.size() / 2);
    // Without a null, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(L'\0'));
}

bool ReadStringTables(const VersionNode& stringFileInfo, VersionInfo& info)
{
    for (const VersionNode& table : stringFileInfo.children)
    {
        // The lookup creates the table's entry even when it has no strings, so an empty table
        // still counts. A name that occurs twice keeps its last value.
        auto& values = info.strings[table.key];
        for (const VersionNode& entry : table.children)
        {
            if (entry.type != kTextValue)
                return false;
            values[entry.key] = TextValue(entry.value);
        }
    }
    return true;
}

bool ReadTranslations(const VersionNode& varFileInfo, VersionInfo& info)
{
    for (const VersionNode& var : varFileInfo.children)
    {
        // Each pair takes 4 bytes, so this check means the loop below ends on a whole pair. The
        // bytes 09 04 B0 04 give language 0x0409 and code page 1200.
        if (var.key != L"Translation" || var.value.size() % 4 != 0)
            return false;
        ByteReader reader(var.value);
        while (reader.Remaining() > 0)
        {
            WORD language = reader.U16();
            WORD codePage = reader.U16();
            info.translations.emplace_back(language, codePage);
        }
    }
    return true;
}

} // namespace

bool VersionInfo::Parse(const std::vector<BYTE>& bytes, VersionInfo& info)
{
    ByteReader reader(bytes);
    VersionNode root{};
    // The exact size check is what lets the memcpy below fill the fixed block. Up to here a
    // failure leaves `info` untouched; later ones can leave it partly filled.
    if (!ReadNode(reader, root) || root.key != L"VS_VERSION_INFO" ||
        root.value.size() != sizeof(VS_FIXEDFILEINFO))
        return false;

    info = VersionInfo{};
    std::memcpy(&info.fixed, root.value.data(), sizeof(info.fixed));
    if (info.fixed.dwSignature != VS_FFI_SIGNATURE)
        return false;
    for (const VersionNode& child : root.children)
    {
        // A child with any other key fails the parse.
        bool read = child.key == L"StringFileInfo" ? ReadStringTables(child, info)
                    : child.key == L"VarFileInfo"  ? ReadTranslations(child, info)
                                                   : false;
        if (!read)
            return false;
    }
    return true;
}
