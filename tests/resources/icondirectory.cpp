// Reading icon directories and image headers.
#include "icondirectory.h"

#include "bytereader.h"

namespace
{

// Reads icon directories with one loop for two layouts that differ only in the last field of an
// entry; ParseGroup and ParseFile select the layout through EntryKind. IconFileImage cuts the
// image of a file entry out of the bytes, in the form IconImageHeader::Parse takes. Bytes that end
// too early make the parsers return false.
enum class EntryKind
{
    GroupId,
    FileOffset
};

bool ParseDirectory(const std::vector<BYTE>& bytes, EntryKind kind, IconDirectory& directory)
{
    ByteReader reader(bytes);
    WORD reserved = reader.U16();
    // Cleared before the checks, so a refused input leaves no entries of an earlier call behind.
    directory = IconDirectory{};
    directory.type = reader.U16();
    WORD count = reader.U16();
    if (!reader.Ok() || reserved != 0)
        return false;
    for (WORD i = 0; i < count && reader.Ok(); ++i)
    {
        IconDirectoryEntry entry{};
        entry.width = reader.U8();
        entry.height = reader.U8();
        entry.colorCount = reader.U8();
        reader.U8(); // reserved
        entry.planes = reader.U16();
        entry.bitCount = reader.U16();
        entry.bytesInRes = reader.U32();
        // A group entry takes 14 bytes and a file entry 16, so the wrong kind would shift every
        // entry after the first.
        entry.idOrOffset = kind == EntryKind::GroupId ? reader.U16() : reader.U32();
        directory.entries.push_back(entry);
    }
    return reader.Ok();
}

} // namespace

bool IconDirectory::ParseGroup(const std::vector<BYTE>& bytes, IconDirectory& directory)
{
    return ParseDirectory(bytes, EntryKind::GroupId, directory);
}

bool IconDirectory::ParseFile(const std::vector<BYTE>& bytes, IconDirectory& directory)
{
    return ParseDirectory(bytes, EntryKind::FileOffset, directory);
}

bool IconImageHeader::Parse(const std::vector<BYTE>& image, IconImageHeader& header)
{
    ByteReader reader(image);
    header = IconImageHeader{};
    header.headerSize = reader.U32();
    header.width = static_cast<LONG>(reader.U32());
    header.height = static_cast<LONG>(reader.U32());
    header.planes = reader.U16();
    header.bitCount = reader.U16();
    header.compression = reader.U32();
    return reader.Ok();
}

// Meant for entries from ParseFile: the id in a group entry would be taken for an offset.
std::vector<BYTE> IconFileImage(const std::vector<BYTE>& file, const IconDirectoryEntry& entry)
{
    // The offset is tested first so that the subtraction cannot wrap. In a file of 100 bytes, an
    // entry at 90 with 20 bytes fails because 20 is more than the 10 left.
    if (entry.idOrOffset > file.size() || entry.bytesInRes > file.size() - entry.idOrOffset)
        return std::vector<BYTE>();
    auto first = file.begin() + entry.idOrOffset;
    return std::vector<BYTE>(first, first + entry.bytesInRes);
}
