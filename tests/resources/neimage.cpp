// Reading the headers, segments and relocations of an NE file.
#include "neimage.h"

#include "bytereader.h"

namespace
{

// Reads a 16-bit NE executable by going from the DOS header to the NE header, and from there to
// the segment table, the module references and the resident names. The offsets of these tables
// count from the NE header, whereas a segment's data lies at a scaled offset from the start of the
// file. Each table has its own ByteReader, and a failure in one does not show in another, so each
// is checked separately.
const WORD kNeSignature = 0x454E; // "NE"
const WORD kRelocationsFollow = 0x0100;

// A length-prefixed name; empty and a failed reader past the end.
std::string CountedName(ByteReader& reader)
{
    const BYTE length = reader.U8();
    const std::vector<BYTE> name = reader.Bytes(length);
    return std::string(name.begin(), name.end());
}

bool ReadSegment(const std::vector<BYTE>& file, ByteReader& table, WORD alignShift,
                 NeSegment& segment)
{
    // The table stores the offset in units of 1 << alignShift: 0x0012 with a shift of 4 gives
    // 0x120. Parse limits the shift to 15, so the widened value fits a DWORD.
    segment.fileOffset = static_cast<DWORD>(table.U16()) << alignShift;
    const WORD length = table.U16();
    segment.flags = table.U16();
    const WORD minimum = table.U16();
    if (!table.Ok())
        return false;
    // 0 stands for 64 KiB in both sizes.
    segment.fileLength = segment.fileOffset == 0 ? 0 : (length == 0 ? 0x10000 : length);
    segment.minimumSize = minimum == 0 ? 0x10000 : minimum;
    // A segment without data in the file has offset 0 and length 0 here, which yields empty data
    // and no failure.
    ByteReader data = ByteReader::At(file, segment.fileOffset);
    segment.data = data.Bytes(segment.fileLength);
    if (!data.Ok())
        return false;
    // The relocation count and records come directly after the data, so the same reader carries
    // on. With no data in the file there is nothing for them to follow, whatever the flag says.
    if (segment.fileOffset == 0 || !(segment.flags & kRelocationsFollow))
        return true;
    const WORD count = data.U16();
    for (WORD i = 0; i < count; ++i)
    {
        NeRelocation relocation{};
        relocation.sourceType = data.U8();
        relocation.flags = data.U8();
        relocation.offset = data.U16();
        relocation.module = data.U16();
        relocation.ordinal = data.U16();
        segment.relocations.push_back(relocation);
    }
    return data.Ok();
}

} // namespace

bool NeImage::Parse(const std::vector<BYTE>& file, NeImage& image)
{
    image = NeImage{};
    ByteReader dos(file);
    if (dos.U16() != IMAGE_DOS_SIGNATURE)
        return false;
    // The signature is already read, so its size comes off the distance.
    dos.Skip(offsetof(IMAGE_DOS_HEADER, e_lfarlc) - sizeof(WORD));
    // A relocation table at 0x40 or later marks a file with a new-format header.
    const WORD relocationTable = dos.U16();
    // Reading e_lfarlc has left the reader at e_ovno, the next field.
    dos.Skip(offsetof(IMAGE_DOS_HEADER, e_lfanew) - offsetof(IMAGE_DOS_HEADER, e_ovno));
    const DWORD headerOffset = dos.U32();
    ByteReader header = ByteReader::At(file, headerOffset);
    // A header offset beyond the file gives a failed reader, whose zero does not match the
    // signature.
    if (!dos.Ok() || relocationTable < 0x40 || header.U16() != kNeSignature)
        return false;

    header.Skip(10); // linker version, entry table, CRC
    image.flags = header.U16();
    image.autoDataSegment = header.U16();
    image.heapSize = header.U16();
    image.stackSize = header.U16();
    image.ip = header.U16();
    image.cs = header.U16();
    image.sp = header.U16();
    image.ss = header.U16();
    const WORD segmentCount = header.U16();
    const WORD moduleCount = header.U16();
    header.U16(); // size of the non-resident names
    const WORD segmentTable = header.U16();
    header.U16(); // resource table
    const WORD residentNames = header.U16();
    const WORD moduleReferences = header.U16();
    const WORD importedNames = header.U16();
    header.Skip(6); // non-resident names, movable entries
    const WORD alignShift = header.U16();
    header.U16(); // resource segments
    image.targetOs = header.U8();
    header.Skip(7); // other flags, gangload area, code swap area
    image.expectedVersion = header.U16();
    // Checked before the segments are read, because ReadSegment shifts by this value.
    if (!header.Ok() || alignShift > 15)
        return false;

    ByteReader segments = ByteReader::At(file, headerOffset + segmentTable);
    for (WORD i = 0; i < segmentCount; ++i)
    {
        NeSegment segment;
        if (!ReadSegment(file, segments, alignShift, segment))
            return false;
        image.segments.push_back(std::move(segment));
    }
    ByteReader references = ByteReader::At(file, headerOffset + moduleReferences);
    for (WORD i = 0; i < moduleCount; ++i)
    {
        // A reference is an offset into the imported names table, where the counted name lies. A
        // failed read gives offset 0, which could still find a name, so both readers are tested
        // below.
        ByteReader name = ByteReader::At(file, headerOffset + importedNames + references.U16());
        image.modules.push_back(CountedName(name));
        if (!references.Ok() || !name.Ok())
            return false;
    }
    ByteReader resident = ByteReader::At(file, headerOffset + residentNames);
    image.moduleName = CountedName(resident);
    return resident.Ok();
}
