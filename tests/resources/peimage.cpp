// Reading the headers and import table of a PE file.
#include "peimage.h"

#include "bytereader.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace
{

// Reads a PE file from its raw bytes: the DOS header leads to the NT headers, which are followed
// by the section table. The import table is given by addresses in the loaded image, so
// ReadSections and AddressMap first have to turn them into places in the file. PeImage::Parse
// handles 32-bit and 64-bit files on one path, which needs the field positions asserted here to
// agree. ByteReader bounds the reads, and its failed state turns into a false result.
static_assert(offsetof(IMAGE_OPTIONAL_HEADER32, Subsystem) ==
                      offsetof(IMAGE_OPTIONAL_HEADER64, Subsystem) &&
                  offsetof(IMAGE_OPTIONAL_HEADER32, DllCharacteristics) ==
                      offsetof(IMAGE_OPTIONAL_HEADER64, DllCharacteristics),
              "both kinds keep the subsystem at one place");

// Holds three fields that lie next to each other in IMAGE_SECTION_HEADER, in this order;
// ReadSections relies on that when it reads them in a row.
struct Section
{
    DWORD virtualAddress;
    DWORD rawSize;
    DWORD rawOffset;
};

// The sections' bytes as they lie in the file, found by relative virtual address.
class AddressMap
{
public:
    AddressMap(const std::vector<BYTE>& file, std::vector<Section> sections)
        : m_file(file), m_sections(std::move(sections))
    {
    }

    // A reader from `rva` to the end of its section's bytes in the file; failed when no
    // section holds the address in the file.
    ByteReader Read(DWORD rva) const
    {
        for (const Section& section : m_sections)
        {
            // Compares with the raw size because bytes past it exist only in memory. For a section
            // at 0x2000 with 0x400 raw bytes, 0x23FF is found and 0x2400 is not. The first test
            // keeps the subtraction from wrapping.
            if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize)
                continue;
            // Part ends the reader with the section, so an unterminated name fails instead of
            // running into the bytes of the next one.
            ByteReader bytes = ByteReader::At(m_file, section.rawOffset).Part(section.rawSize);
            bytes.Skip(rva - section.virtualAddress);
            return bytes;
        }
        // An offset equal to the size would still give a valid, empty reader, hence the added 1.
        return ByteReader::At(m_file, m_file.size() + 1); // failed: past the end
    }

private:
    // Only a reference: the file's bytes must outlive the map.
    const std::vector<BYTE>& m_file;
    std::vector<Section> m_sections;
};

std::optional<std::vector<Section>> ReadSections(ByteReader table, WORD count)
{
    std::vector<Section> sections;
    for (WORD i = 0; i < count; ++i)
    {
        // Part moves the table on by a whole header, however little of it is read below.
        ByteReader header = table.Part(sizeof(IMAGE_SECTION_HEADER));
        header.Skip(offsetof(IMAGE_SECTION_HEADER, VirtualAddress));
        Section section{};
        section.virtualAddress = header.U32();
        section.rawSize = header.U32();
        section.rawOffset = header.U32();
        if (!header.Ok())
            return std::nullopt;
        sections.push_back(section);
    }
    return sections;
}

bool ReadImports(const AddressMap& addresses, DWORD rva, std::vector<std::string>& imports)
{
    ByteReader descriptors = addresses.Read(rva);
    for (;;)
    {
        const DWORD lookupTable = descriptors.U32();
        descriptors.Skip(2 * sizeof(DWORD)); // time stamp, forwarder chain
        const DWORD name = descriptors.U32();
        const DWORD addressTable = descriptors.U32();
        // Must come before the test for the end: a failed reader returns zeros, which would pass
        // for the closing descriptor.
        if (!descriptors.Ok())
            return false;
        // The table ends with a descriptor of zeros.
        if (lookupTable == 0 && name == 0 && addressTable == 0)
            return true;
        ByteReader nameReader = addresses.Read(name);
        imports.push_back(nameReader.NarrowString());
        if (!nameReader.Ok())
            return false;
    }
}

} // namespace

bool PeImage::Parse(const std::vector<BYTE>& file, PeImage& image)
{
    image = PeImage{};
    ByteReader dos(file);
    if (dos.U16() != IMAGE_DOS_SIGNATURE)
        return false;
    dos.Skip(offsetof(IMAGE_DOS_HEADER, e_lfanew) - sizeof(WORD));
    ByteReader headers = ByteReader::At(file, dos.U32());
    if (!dos.Ok() || headers.U32() != IMAGE_NT_SIGNATURE)
        return false;

    image.machine = headers.U16();
    const WORD sectionCount = headers.U16();
    headers.Skip(offsetof(IMAGE_FILE_HEADER, SizeOfOptionalHeader) -
                 offsetof(IMAGE_FILE_HEADER, TimeDateStamp));
    const WORD optionalSize = headers.U16();
    headers.U16(); // characteristics
    // Part keeps the optional header within its declared size and leaves `headers` at the section
    // table, which starts right behind it.
    ByteReader optional = headers.Part(optionalSize);
    image.magic = optional.U16();
    size_t directoryCountAt;
    if (image.magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        directoryCountAt = offsetof(IMAGE_OPTIONAL_HEADER32, NumberOfRvaAndSizes);
    else if (image.magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        directoryCountAt = offsetof(IMAGE_OPTIONAL_HEADER64, NumberOfRvaAndSizes);
    else
        return false;
    optional.Skip(offsetof(IMAGE_OPTIONAL_HEADER32, Subsystem) - sizeof(WORD));
    image.subsystem = optional.U16();
    // The reader now stands at DllCharacteristics. The count is 22 bytes further on in PE32 and 38
    // in PE32+, whose stack and heap sizes are 64-bit.
    optional.Skip(directoryCountAt - offsetof(IMAGE_OPTIONAL_HEADER32, DllCharacteristics));
    const DWORD directoryCount = optional.U32();
    // Directories past the count are absent.
    IMAGE_DATA_DIRECTORY directories[IMAGE_NUMBEROF_DIRECTORY_ENTRIES] = {};
    // The count comes from the file, so the array's size limits the loop as well.
    for (DWORD i = 0; i < directoryCount && i < IMAGE_NUMBEROF_DIRECTORY_ENTRIES; ++i)
    {
        directories[i].VirtualAddress = optional.U32();
        directories[i].Size = optional.U32();
    }
    const std::optional<std::vector<Section>> sections = ReadSections(headers, sectionCount);
    if (!optional.Ok() || !sections)
        return false;

    image.delayImportSize = directories[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT].Size;
    const IMAGE_DATA_DIRECTORY& imports = directories[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A file without imports is valid and leaves the list empty. Otherwise the size is not used
    // further, since the closing descriptor ends the table.
    return imports.Size == 0 ||
           ReadImports(AddressMap(file, *sections), imports.VirtualAddress, image.imports);
}
